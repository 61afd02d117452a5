#pragma once
// TutorialDirector: the stage manager of the first-run tutorial "teach". The
// scene teaches four things in a row, each on a stage of its own: piling one
// number block onto another, cutting a block with a finger line, loading a
// block of 1 onto a skateboard, and a battle of one question. The lessons
// start the director's steps when they are done; each step lowers the
// curtain, swaps the stages behind it, raises it again and switches block
// input and the cut tool as the next lesson needs. The battle's right answer
// drops the gift box; the first press after it has landed opens it, writes
// the first run's progress (car 15 earned and chosen, the tutorial done) and
// goes on to "selectgame".
//
// Each step routine only hands its work to the director: the steps run on
// the director's own object, to their end, whatever becomes of the object
// that started them (the block that asks for the cut lesson lies on the
// stage that the change hides). A step asked for a second time, while the
// first runs or after it, does nothing, so a double tap or a block that
// lands twice moves the tutorial on once; the gift box opens once however
// many presses or overlay passes a frame brings.
//
// The progress is written at the press that opens the box and nowhere
// before it: a run left before that starts the tutorial again, a run left
// after it never does (every write is durable when it returns).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/GiftBox.h"

#include <glm/glm.hpp>

namespace dm {

class LineCutTool;
class ParticleSystem;
class SkeletonAnimation;
class Skateboard;

class TutorialDirector : public Behaviour {
public:
    static void Describe(Reflect<TutorialDirector>& r);

    // Where the curtain covers the view, and where it is raised out of it (local).
    static constexpr glm::vec3 kCurtainDown{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kCurtainUp{0.0f, 20.0f, 0.0f};
    // Where the battle lesson's anchor goes when the lesson is shown (world).
    static constexpr glm::vec3 kBattleAnchorPlace{0.0f, 9.8f, 0.0f};
    // Where the tutorial goes on to, GiftBox::kLeaveDelay after the box shows its car.
    static constexpr const char* kNextScene = "selectgame";
    // The car the gift box holds.
    static constexpr int kRewardCar = 15;

    Ref<LineCutTool> cutTool;
    Ref<GameObject> curtain;
    Ref<GameObject> battleAnchor;
    Ref<GameObject> pileStage;
    Ref<GameObject> cutStage;
    Ref<GameObject> carStage;
    Ref<Skateboard> skateboard;
    Ref<GameObject> battleStage;
    Ref<GameObject> giftBox;
    Ref<SkeletonAnimation> giftBoxSkeleton;
    Ref<ParticleSystem> rewardParticles;
    Ref<GameObject> rewardDisplay;
    // True while a press may open the gift box.
    bool giftBoxReady = false;
    // The hand that points at the gift box once it has waited this long unopened.
    Ref<GameObject> giftHint;
    static constexpr float kGiftHintDelay = 3.0f;

    // Started by the lesson that has just been done (the caller starts it on
    // any host; the work runs on the director).
    Routine ShowCutLesson();
    Routine ShowCarLesson();
    Routine ShowBattleLesson();
    Routine DropGiftBox();
    // Started by the overlay handler at the first press once the box is armed.
    Routine OpenGiftBox();

    // The lessons, in order; `Step` says which step routines have begun.
    enum class Step : int { CutLesson = 0, CarLesson = 1, BattleLesson = 2, GiftBox = 3, OpenBox = 4 };
    bool started(Step step) const { return (startedSteps_ & (1u << static_cast<unsigned>(step))) != 0; }
    // A curtain change is under way.
    bool changing() const { return changing_; }
    // The box has been opened and the way out asked for.
    bool leaving() const { return leaving_; }

    void Start() override;
    void OnGUI() override;

private:
    enum class Lesson { Cut, Car, Battle };
    // Marks the step as begun; false when it had begun before.
    bool Begin(Step step, const char* name);
    // A routine that starts `steps` on the director and ends at once.
    static Routine HandOver(Ref<TutorialDirector> self, Step step, const char* name, Routine (*steps)(Ref<TutorialDirector>));
    static Routine CutLessonSteps(Ref<TutorialDirector> self);
    static Routine CarLessonSteps(Ref<TutorialDirector> self);
    static Routine BattleLessonSteps(Ref<TutorialDirector> self);
    static Routine CurtainChange(Ref<TutorialDirector> self, Lesson lesson, float lead);
    static Routine GiftBoxSteps(Ref<TutorialDirector> self);
    static Routine OpenSteps(Ref<TutorialDirector> self);
    // The scene's gift box and the car it shows.
    GiftBox Gift() const;
    void SwapStages(Lesson lesson);
    void MoveCurtain(const glm::vec3& to);
    static void SetActive(const Ref<GameObject>& go, bool on);
    static void WriteProgress();

    unsigned startedSteps_ = 0;
    bool changing_ = false;
    bool leaving_ = false;
};

}  // namespace dm
