#pragma once
// QuizScene: what a question board needs of the battle it steers. The
// battle scenes (game/battle) derive from it; the quiz sits below the
// battle and so knows them only through this base.
//
// A board holds one such scene in its `battleScene` field: that scene's
// game mode says which battle takes the answers. The answer goes to the
// first active scene of the loaded scenes whose own kind is that mode
// (the island battle takes Basic, the arena Freedom, the tutorial Teach).
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "game/flow/MgrScene.h"
#include "game/quiz/GameMode.h"

namespace dm {

class QuizScene : public MgrScene {
public:
    static void Describe(Reflect<QuizScene>& r);

    // The battle this scene plays (its game mode as the scene data sets it).
    virtual GameMode QuizGameMode() const = 0;
    // The mode whose answers this kind of scene plays out.
    virtual GameMode AnswerKind() const = 0;
    // The routine that plays out one answer. The quiz starts it on itself.
    virtual Routine AnswerResult(bool right) = 0;
    // How hard the questions of the round being played are, 0 Low, 1 Middle,
    // 2 High (the arena's rounds; a battle of one kind of question: 0).
    virtual int QuizDifficulty() const { return 0; }

    // The first active scene of the loaded scenes that plays the answers of
    // `mode`, or null.
    static QuizScene* FindAnswerScene(GameMode mode);
};

}  // namespace dm
