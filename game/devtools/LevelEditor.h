#pragma once
// LevelEditor: the developer screen "leveleditor", where box piles for the
// box levels are laid out by hand. A press on the field (not on a placed box
// nor on a button, whose objects are named "Box" or tagged "Button") places
// a unit box on the nearest point of a fixed grid; touching boxes join one
// group (BoxGroupBounds) and a press on a box removes it (EditorBlock).
// Three counters show as sprite digits; two of them name the screenshot
// "Level_<levelNumber>_<subNumber>.png", which the screenshot button writes
// into the player's data folder before a white flash. Two switches hide the
// coordinate labels and the editor's toggle buttons. The editor writes no
// level file.
//
// The lists of placed boxes and groups are shared with the boxes and groups
// and hold handles that go empty with their objects; the editor empties
// them when it goes, so that a later visit starts from a clean grid and no
// code reaches the objects of a scene that is gone.
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

class EditorToggle;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;

class LevelEditor : public Behaviour {
public:
    static void Describe(Reflect<LevelEditor>& r);

    // Shared by every editor, box and group.
    static bool markersShown;
    static std::vector<Ref<Transform>> boxes;
    static std::vector<Ref<Transform>> groups;
    // Back to how a run starts (tests).
    static void ResetShared();

    // The field a press may place a box in (all bounds exclusive).
    static constexpr float kFieldHalfWidth = 8.9f;
    static constexpr float kFieldBottom = -7.0f;
    static constexpr float kFieldTop = 9.0f;

    Ref<SpriteRenderer> markNumberSprite;
    std::vector<std::shared_ptr<Sprite>> numberSprites;
    int markNumber = 1;
    Ref<GameObject> markMinusButton;
    Ref<GameObject> markPlusButton;
    std::shared_ptr<Template> boxTemplate;
    bool screenshotReady = true;
    Ref<GameObject> screenshotButton;
    Ref<GameObject> levelPlusButton;
    int levelNumber = 1;
    Ref<SpriteRenderer> levelNumberSprite;
    Ref<GameObject> levelMinusButton;
    Ref<GameObject> subPlusButton;
    int subNumber = 1;
    Ref<SpriteRenderer> subNumberSprite;
    Ref<GameObject> subMinusButton;
    Ref<GameObject> markersButton;
    Ref<GameObject> markersKnob;
    Ref<GameObject> markersObject;
    Ref<GameObject> viewButton;
    Ref<GameObject> viewKnob;
    std::vector<Ref<EditorToggle>> viewToggles;
    bool viewShown = false;
    std::vector<float> gridX{-8.25f, -6.75f, -5.25f, -3.75f, -2.25f, -0.75f, 0.75f, 2.25f, 3.75f, 5.25f, 6.75f, 8.25f};
    std::vector<float> gridY{-6.5f, -5.0f, -3.5f, -2.0f, -0.5f, 1.0f, 2.5f, 4.0f, 5.5f, 7.0f, 8.5f};
    Ref<GameObject> flashObject;
    std::shared_ptr<Template> groupTemplate;
    Ref<Transform> foundBox;

    // The gesture recogniser's finger-down message.
    void OnFingerDown();
    glm::vec2 SnapToEditorGrid(float x, float y) const;
    bool FindBoxAt(const glm::vec3& position);
    void JoinGroup(Transform* box);
    Routine ScreenshotRoutine();
    // The screenshot's file name for the counters as they are.
    std::string ScreenshotName() const;

    void MarkMinus();
    void MarkPlus();
    void TakeScreenshot();
    void LevelMinus();
    void LevelPlus();
    void SubMinus();
    void SubPlus();
    void ToggleMarkers();
    void ToggleView();

    void Start() override;
    void OnDestroy() override;

private:
    void Count(int& counter, int step, int most, SpriteRenderer* shown);
    // Places a box at the world point, if the point lies in the field.
    void PlaceAt(const glm::vec3& world);
};

}  // namespace dm
