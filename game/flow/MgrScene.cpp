#include "game/flow/MgrScene.h"

#include "game/app/App.h"

namespace dm {

void MgrScene::Describe(Reflect<MgrScene>& /*r*/) {}

void MgrScene::Awake() { App::SetMgrScene(this); }

}  // namespace dm
