#include "game/machines/MachineCarButton.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UITweener.h"
#include "game/app/App.h"
#include "game/app/MachineCarName.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/display/TweenHelper.h"
#include "game/flow/MgrLevel.h"
#include "game/machines/CarportScreen.h"

namespace dm {

void MachineCarButton::Describe(Reflect<MachineCarButton>& r) {
    r.Field("OwnerScreen", &MachineCarButton::OwnerScreen);
    r.Field("CarNumber", &MachineCarButton::CarNumber);
    r.Field("Body", &MachineCarButton::Body);
    r.Field("Skeleton", &MachineCarButton::Skeleton);
    r.Field("ClickClip", &MachineCarButton::ClickClip);
    r.Field("UnlockPending", &MachineCarButton::UnlockPending);
    r.Field("LockPieces", &MachineCarButton::LockPieces);
}

bool MachineCarButton::HasValidCar() const { return CarNumber >= 1 && CarNumber <= kMachineCarCount; }

bool MachineCarButton::CheckCar(const char* what) {
    if (HasValidCar()) return true;
    if (!warnedBadCar_)
        Log::Errorf("machine car button '{}': CarNumber {} names no machine car (1 to {}); it cannot {}", name(),
                    CarNumber, kMachineCarCount, what);
    warnedBadCar_ = true;
    return false;
}

void MachineCarButton::Tint(const Color& color) {
    SkeletonAnimation* car = Skeleton.Get();
    if (!car) return;
    // The car and the skeletons riding on it (its wheels) light up together.
    for (SkeletonAnimation* s : car->GetComponentsInChildren<SkeletonAnimation>(true)) s->SetColor(color);
}

void MachineCarButton::RefreshFromProgress() {
    UnlockPending = false;
    if (!CheckCar("show its progress")) {
        Tint(LockedTint());
        return;
    }
    const int state = SaveData::GetMachineLock(CarNumber);
    if (state >= 2) {
        Tint(UnlockedTint());
        if (!LockPieces.empty())
            if (GameObject* first = LockPieces.front().Get()) first->SetActive(false);
        return;
    }
    Tint(LockedTint());
    UnlockPending = state == 1;
}

Routine MachineCarButton::UnlockRoutine() {
    // Hosted by the screen: this button may be gone after any wait.
    const Ref<MachineCarButton> self(this);
    if (!CheckCar("be unveiled")) co_return;
    // Stored first: a visit cut short anywhere below still counts the car
    // as unveiled, and it is never unveiled twice.
    SaveData::SetMachineLock(CarNumber, 2);
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(kUnlockSound, 1.0f, 1.0f);
    for (const Ref<GameObject>& piece : LockPieces) {
        GameObject* go = piece.Get();
        if (!go) continue;
        UITweener* tween = go->GetComponent<TweenPosition>();
        if (!tween) tween = go->GetComponent<UITweener>();
        if (tween)
            tween->PlayForward();
        else
            Log::Warningf("machine car button '{}': the lock piece '{}' has no tween; it does not open", name(),
                          go->name());
    }
    co_await WaitForSeconds(kUnveilLightSeconds);
    MachineCarButton* button = self.Get();
    if (!button) co_return;
    button->Tint(UnlockedTint());
    for (const Ref<GameObject>& piece : button->LockPieces)
        if (GameObject* go = piece.Get()) TweenHelper::TweenAlphaToLinear(go, kLockFadeSeconds, 0.0f, 0.0f);
}

void MachineCarButton::Start() {
    UIEventListener::Get(gameObject())->onClick.Add([self = Ref<MachineCarButton>(this)](GameObject* sender) {
        if (self) self->OnClick(sender);
    });
    if (!OwnerScreen) Log::Errorf("machine car button '{}': OwnerScreen is not set; a tap on it does nothing", name());
}

void MachineCarButton::OnClick(GameObject* /*sender*/) {
    CarportScreen* screen = OwnerScreen.Get();
    if (!screen || !screen->canClick_) return;
    if (!CheckCar("be chosen")) return;
    // The loader refuses every load while it is busy (for a moment after the
    // scene came in, or while it takes the player elsewhere): a tap taken
    // now would close the guard for a load that never comes.
    if (MgrLevel* loader = App::GetMgrLevel(); !loader || loader->isLoading()) return;
    screen->canClick_ = false;
    StartRoutine(ClickRoutine());
}

Routine MachineCarButton::ClickRoutine() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(kClickSound, 1.0f, 1.0f);
    if (SkeletonAnimation* car = Skeleton.Get()) {
        car->SetAnimation(0, ClickClip, false);
        car->AddAnimation(0, kStandClip, true, 0.0f);
    }
    GameObject* body = Body.Get();
    TweenHelper::TweenPositionTo(body, kDipDownSeconds, {0.0f, -kDipDepth, 0.0f}, TweenHelper::Method::EaseIn,
                                 TweenHelper::Style::Once, 0.0f);
    co_await WaitForSeconds(kDipDownSeconds);
    TweenHelper::TweenPositionTo(Body.Get(), kDipUpSeconds, {0.0f, 0.0f, 0.0f}, TweenHelper::Method::EaseOut,
                                 TweenHelper::Style::Once, 0.0f);
    const std::string previous = SaveData::PendingMachineName;
    SaveData::PendingMachineName = MachineCarName(CarNumber);
    MgrLevel* loader = App::GetMgrLevel();
    if (loader && loader->LoadScene(kPickScene, kPickLoadDelay, LoadMode::LoadingCacheStreamFadeAsync)) co_return;
    // Refused: the car was not chosen after all.
    SaveData::PendingMachineName = previous;
    if (loader && loader->isLoading()) co_return;  // another load (the return button's) takes the player away
    Log::Warningf("machine car button '{}': the scene loader refused \"{}\"; the cars take taps again", name(),
                  kPickScene);
    if (CarportScreen* screen = OwnerScreen.Get()) screen->canClick_ = true;
}

}  // namespace dm
