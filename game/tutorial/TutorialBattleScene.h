#pragma once
// TutorialBattleScene: the battle lesson of the first-run tutorial, the
// fourth lesson of "teach". Two cars stand ready on the battle stage and one
// question is asked: a right answer has the player's car attack once and
// hands the tutorial on to its gift box; a wrong one brings the same
// question back, as often as it takes.
//
// Unlike the other battles it loads no cars (both stand in the scene), lets
// the camera stand still, takes no start time and never lets the enemy car
// attack. It sets the battle up once, when its stage is first shown.
//
// What the scene lacks is logged and passed over so that a child is never
// stuck: without a question board or a player car the lesson still ends
// with the gift box.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleScene.h"

namespace dm {

class FingerGuide;
class TutorialDirector;
class TutorialQuiz;

class TutorialBattleScene : public BattleScene {
public:
    static void Describe(Reflect<TutorialBattleScene>& r);

    Ref<TutorialQuiz> quiz;
    // The hint that points at the right card; it goes with the right answer.
    Ref<FingerGuide> fingerGuide;
    Ref<TutorialDirector> director;

    // Plays out one answer; the quiz starts it on itself.
    Routine AnswerResult(bool right) override;
    GameMode AnswerKind() const override { return GameMode::Teach; }
    QuizBase* Board() const override;
    // The one hit of the lesson beats the enemy's car at once: all its
    // damage shows, it plays its defeat and the player's car its victory.
    void ResolveHit(BattleCar& car) override;

    // The set-up has run (the stage has been shown).
    bool setUp() const { return setUp_; }
    // The right answer has been given: the lesson is over.
    bool answeredRight() const { return answeredRight_; }

    void Start() override;

private:
    static Routine AnswerSteps(Ref<TutorialBattleScene> self, bool right);
    void SetUp();
    // The tutorial goes on to its gift box, once.
    void FinishLesson();

    bool setUp_ = false;
    bool answeredRight_ = false;
};

}  // namespace dm
