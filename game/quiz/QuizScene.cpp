/*
 * Finds the battle scene for a game mode by comparing the mode with the scenes' AnswerKind; first
 * match wins.
 */
#include "game/quiz/QuizScene.h"

#include "engine/core/Engine.h"

namespace dm {

void QuizScene::Describe(Reflect<QuizScene>& r) { r.Base<MgrScene>(); }

QuizScene* QuizScene::FindAnswerScene(GameMode mode) {
    for (QuizScene* scene : FindObjectsOfType<QuizScene>())
        if (scene->AnswerKind() == mode) return scene;
    return nullptr;
}

}  // namespace dm
