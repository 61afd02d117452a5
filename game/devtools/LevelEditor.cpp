/*
 * Turns presses on the field into snapped boxes, sorts them into groups and runs the editor's
 * buttons. OnFingerDown filters a press, PlaceAt creates and lists the box, JoinGroup gives it a
 * parent, and the listed boxes then refresh their edge pieces. Start ties the buttons to member
 * functions. The static lists hold handles that can go empty, so each entry is checked before use.
 */
#include "game/devtools/LevelEditor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"
#include "game/boxlevel/Grid.h"
#include "game/devtools/BoxGroupBounds.h"
#include "game/devtools/EditorBlock.h"
#include "game/devtools/EditorToggle.h"
#include "game/devtools/ScreenCapture.h"
#include "game/display/TweenHelper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace dm {

bool LevelEditor::markersShown = true;
std::vector<Ref<Transform>> LevelEditor::boxes;
std::vector<Ref<Transform>> LevelEditor::groups;

void LevelEditor::ResetShared() {
    markersShown = true;
    boxes.clear();
    groups.clear();
}

void LevelEditor::Describe(Reflect<LevelEditor>& r) {
    r.Field("markNumberSprite", &LevelEditor::markNumberSprite);
    r.Field("numberSprites", &LevelEditor::numberSprites);
    r.Field("markNumber", &LevelEditor::markNumber);
    r.Field("markMinusButton", &LevelEditor::markMinusButton);
    r.Field("markPlusButton", &LevelEditor::markPlusButton);
    r.Field("boxTemplate", &LevelEditor::boxTemplate);
    r.Field("screenshotReady", &LevelEditor::screenshotReady);
    r.Field("screenshotButton", &LevelEditor::screenshotButton);
    r.Field("levelPlusButton", &LevelEditor::levelPlusButton);
    r.Field("levelNumber", &LevelEditor::levelNumber);
    r.Field("levelNumberSprite", &LevelEditor::levelNumberSprite);
    r.Field("levelMinusButton", &LevelEditor::levelMinusButton);
    r.Field("subPlusButton", &LevelEditor::subPlusButton);
    r.Field("subNumber", &LevelEditor::subNumber);
    r.Field("subNumberSprite", &LevelEditor::subNumberSprite);
    r.Field("subMinusButton", &LevelEditor::subMinusButton);
    r.Field("markersButton", &LevelEditor::markersButton);
    r.Field("markersKnob", &LevelEditor::markersKnob);
    r.Field("markersObject", &LevelEditor::markersObject);
    r.Field("viewButton", &LevelEditor::viewButton);
    r.Field("viewKnob", &LevelEditor::viewKnob);
    r.Field("viewToggles", &LevelEditor::viewToggles);
    r.Field("viewShown", &LevelEditor::viewShown);
    r.Field("gridX", &LevelEditor::gridX);
    r.Field("gridY", &LevelEditor::gridY);
    r.Field("flashObject", &LevelEditor::flashObject);
    r.Field("groupTemplate", &LevelEditor::groupTemplate);
    r.Field("foundBox", &LevelEditor::foundBox);
    r.Method("OnFingerDown", &LevelEditor::OnFingerDown);
    r.Method("MarkMinus", &LevelEditor::MarkMinus);
    r.Method("MarkPlus", &LevelEditor::MarkPlus);
    r.Method("TakeScreenshot", &LevelEditor::TakeScreenshot);
    r.Method("LevelMinus", &LevelEditor::LevelMinus);
    r.Method("LevelPlus", &LevelEditor::LevelPlus);
    r.Method("SubMinus", &LevelEditor::SubMinus);
    r.Method("SubPlus", &LevelEditor::SubPlus);
    r.Method("ToggleMarkers", &LevelEditor::ToggleMarkers);
    r.Method("ToggleView", &LevelEditor::ToggleView);
}

void LevelEditor::Start() {
    Ref<LevelEditor> self(this);
    // Ties a button's click to a member function through a handle, so a click after the editor is
    // gone does nothing. A button that is not set is skipped.
    auto hook = [&self](const Ref<GameObject>& button, void (LevelEditor::*handler)()) {
        GameObject* go = button.Get();
        if (!go) return;
        UIEventListener::Get(go)->onClick.Add([self, handler](GameObject*) {
            if (LevelEditor* editor = self.Get()) (editor->*handler)();
        });
    };
    hook(markMinusButton, &LevelEditor::MarkMinus);
    hook(markPlusButton, &LevelEditor::MarkPlus);
    hook(screenshotButton, &LevelEditor::TakeScreenshot);
    hook(levelMinusButton, &LevelEditor::LevelMinus);
    hook(levelPlusButton, &LevelEditor::LevelPlus);
    hook(subMinusButton, &LevelEditor::SubMinus);
    hook(subPlusButton, &LevelEditor::SubPlus);
    hook(markersButton, &LevelEditor::ToggleMarkers);
    hook(viewButton, &LevelEditor::ToggleView);
}

// Leaves markersShown alone, unlike ResetShared, so the choice carries over to the next editor.
void LevelEditor::OnDestroy() {
    // The boxes and groups belong to this editor's scene and go with it.
    boxes.clear();
    groups.clear();
}

void LevelEditor::OnFingerDown() {
    const glm::vec2 finger = GestureRecognizer::GetFinger(0).position;
    UIEventSystem* events = UIEventSystem::Get();
    const GameObject* under = events ? events->Raycast(finger).object : nullptr;
    // A press that hits no object places nothing either, so the field itself must be something the
    // raycast can find. Presses on boxes are left to EditorBlock.
    if (!under || under->name() == "Box" || under->CompareTag("Button")) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    PlaceAt(cam->ScreenToWorldPoint({finger.x, finger.y, 10.0f}));
}

// The bounds are tested on the raw point, before snapping: x = 8.8 passes and lands on 8.25, while
// x = 8.9 is refused.
void LevelEditor::PlaceAt(const glm::vec3& world) {
    if (!(world.x > -kFieldHalfWidth && world.x < kFieldHalfWidth && world.y > kFieldBottom && world.y < kFieldTop))
        return;
    if (!boxTemplate) return;
    GameObject* box = Instantiate(boxTemplate, nullptr);
    if (!box) return;
    box->SetName("Box");
    const glm::vec2 at = SnapToEditorGrid(world.x, world.y);
    box->transform()->SetPosition({at.x, at.y, 0.0f});
    // Listed before the refresh below, because the boxes above and to the right find the new box
    // through this list.
    boxes.emplace_back(box->transform());
    JoinGroup(box->transform());
    // Loops over a copy, so that a change to the shared list during the calls cannot invalidate
    // the iteration.
    const auto placed = boxes;
    for (const Ref<Transform>& t : placed)
        if (Transform* b = t.Get())
            if (auto* block = b->gameObject()->GetComponent<EditorBlock>()) block->UpdateEdgePieces();
}

glm::vec2 LevelEditor::SnapToEditorGrid(float x, float y) const {
    auto snap = [](float value, const std::vector<float>& grid) {
        if (grid.empty()) return value;
        // The starting best of 0 is not a grid value; the first entry replaces it, since its
        // distance equals the starting distance.
        float best = 0.0f, distance = std::fabs(value - grid[0]);
        // Each entry not farther than the best so far wins: on a tie the later one.
        for (const float entry : grid)
            if (std::fabs(value - entry) <= distance) {
                best = entry;
                distance = std::fabs(value - entry);
            }
        return best;
    };
    return {snap(x, gridX), snap(y, gridY)};
}

// On success foundBox holds the match. On failure it keeps its earlier value, so read it only
// after a true result.
bool LevelEditor::FindBoxAt(const glm::vec3& position) {
    for (const Ref<Transform>& box : boxes)
        if (Transform* t = box.Get(); t && SameSpot(t->position(), position)) {
            foundBox = t;
            return true;
        }
    return false;
}

// Gives a newly placed box its group, then recentres the listed groups. The box must already stand
// at its snapped position, because neighbours are looked up exactly one grid pitch away.
void LevelEditor::JoinGroup(Transform* box) {
    const glm::vec3 p = box->position();
    const glm::vec3 neighbours[] = {{0.0f, kGridPitch, 0.0f}, {0.0f, -kGridPitch, 0.0f}, {kGridPitch, 0.0f, 0.0f},
                                    {-kGridPitch, 0.0f, 0.0f}};
    bool joined = false;
    // Tried in the order above, below, right, left; the first neighbour found decides, and the
    // search stops there even if it has no parent.
    for (const glm::vec3& step : neighbours) {
        if (!FindBoxAt(p + step)) continue;
        if (Transform* group = foundBox.Get() ? foundBox->parent() : nullptr) {
            box->SetParent(group, true);
            joined = true;
        }
        break;
    }
    // Reached with no neighbour, or with one that has no parent. If no group can be made, the box
    // stays without a parent and nothing is recentred.
    if (!joined) {
        GameObject* group = groupTemplate ? Instantiate(groupTemplate, nullptr) : nullptr;
        if (!group) return;
        box->SetParent(group->transform(), true);
        groups.emplace_back(group->transform());
    }
    // A copy, because Recenter takes a group without boxes out of the shared list.
    const auto all = groups;
    for (const Ref<Transform>& t : all)
        if (Transform* g = t.Get())
            if (auto* bounds = g->gameObject()->GetComponent<BoxGroupBounds>()) bounds->Recenter();
}

// Moves a counter within 1 to most and shows its sprite; entry 0 stands for the number 1. At 12
// with a limit of 12, a step up stays at 12 and shows entry 11. If the list is too short, the
// counter still changes but the old sprite stays.
void LevelEditor::Count(int& counter, int step, int most, SpriteRenderer* shown) {
    counter = std::clamp(counter + step, 1, most);
    const auto i = static_cast<std::size_t>(counter - 1);
    if (shown && i < numberSprites.size()) shown->SetSprite(numberSprites[i]);
}

// The limits differ by counter: 20 for the mark, 12 for the level and 5 for the sub number. The
// mark has no part in the screenshot's name.
void LevelEditor::MarkMinus() { Count(markNumber, -1, 20, markNumberSprite.Get()); }
void LevelEditor::MarkPlus() { Count(markNumber, 1, 20, markNumberSprite.Get()); }
void LevelEditor::LevelMinus() { Count(levelNumber, -1, 12, levelNumberSprite.Get()); }
void LevelEditor::LevelPlus() { Count(levelNumber, 1, 12, levelNumberSprite.Get()); }
void LevelEditor::SubMinus() { Count(subNumber, -1, 5, subNumberSprite.Get()); }
void LevelEditor::SubPlus() { Count(subNumber, 1, 5, subNumberSprite.Get()); }

// Built from the counters alone, so it starts as "Level_1_1.png" and repeats until one of the two
// changes.
std::string LevelEditor::ScreenshotName() const {
    return "Level_" + std::to_string(levelNumber) + "_" + std::to_string(subNumber) + ".png";
}

// Presses are ignored while a screenshot routine is still running.
void LevelEditor::TakeScreenshot() {
    if (screenshotReady) StartRoutine(ScreenshotRoutine());
}

Routine LevelEditor::ScreenshotRoutine() {
    // The editor can be destroyed during a wait, so the handle is tested after each one before a
    // member is touched.
    Ref<LevelEditor> self(this);
    // Cleared before the first wait, so that a second press cannot start another routine.
    screenshotReady = false;
    // Into the player's data folder: the one place the game may write.
    ScreenCapture::Capture((std::filesystem::path(Application::persistentDataPath()) / ScreenshotName()).string());
    // Keeps the flash from starting until 0.1 seconds after the capture call.
    co_await WaitForSeconds(0.1f);
    if (!self) co_return;
    if (GameObject* flash = flashObject.Get()) {
        // Back to full white first, so that each flash starts opaque whatever the previous fade
        // left behind.
        if (auto* sprite = flash->GetComponent<SpriteRenderer>()) sprite->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        TweenHelper::TweenAlphaToLinear(flash, 0.3f, 0.0f, 0.1f);
    }
    // With the earlier 0.1 seconds, the button is blocked for about half a second in all.
    co_await WaitForSeconds(0.4f);
    if (!self) co_return;
    screenshotReady = true;
}

// Flips the shared state first; the object, the knob and the groups then follow the new value. The
// knob is 0.6 high when markers show and 0.1 when they do not.
void LevelEditor::ToggleMarkers() {
    markersShown = !markersShown;
    if (GameObject* obj = markersObject.Get()) obj->SetActive(markersShown);
    if (GameObject* knob = markersKnob.Get())
        knob->transform()->SetLocalScale(markersShown ? glm::vec3(0.8f, 0.6f, 0.0f) : glm::vec3(0.8f, 0.1f, 0.0f));
    // A copy again, so the loop does not depend on the shared list staying unchanged.
    const auto all = groups;
    for (const Ref<Transform>& t : all)
        if (Transform* g = t.Get())
            if (auto* bounds = g->gameObject()->GetComponent<BoxGroupBounds>()) {
                if (markersShown) bounds->ShowMarkers();
                else bounds->HideMarkers();
            }
}

// Acts on the toggle buttons only; their panels stay open or closed. viewShown belongs to this
// editor and is false by default, so the first press then shows the buttons.
void LevelEditor::ToggleView() {
    viewShown = !viewShown;
    if (GameObject* knob = viewKnob.Get())
        knob->transform()->SetLocalScale(viewShown ? glm::vec3(0.8f, 0.8f, 0.0f) : glm::vec3(0.4f, 0.4f, 0.0f));
    for (const Ref<EditorToggle>& t : viewToggles)
        if (EditorToggle* toggle = t.Get()) {
            if (viewShown) toggle->ShowButton();
            else toggle->HideButton();
        }
}

}  // namespace dm
