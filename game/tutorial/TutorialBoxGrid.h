#pragma once
// TutorialBoxGrid: the placement grid of the tutorial's three block lessons
// (pile, cut, car), one per tutorial scene. The lessons' blocks and cells
// register in it when they first update, read the finger, snap to its points
// and tint the skateboard's drop zone through it; the tutorial director
// switches its input gate and empties its lists between lessons. Everything
// reaches it through `instance`, set when it wakes.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace dm {

class Skateboard;
class Sprite;
class TutorialBoxCell;
class TutorialNumberBlock;

class TutorialBoxGrid : public Behaviour {
public:
    static void Describe(Reflect<TutorialBoxGrid>& r);

    // The grid of the running tutorial; cleared when it goes.
    static TutorialBoxGrid* instance;

    std::vector<float> columns{-8.25f, -6.75f, -5.25f, -3.75f, -2.25f, -0.75f,
                               0.75f,  2.25f,  3.75f,  5.25f,  6.75f,  8.25f};
    const std::array<float, 6> floorRows{-6.5f, -5.0f, -3.5f, -2.0f, -0.5f, 1.0f};
    const std::array<float, 11> allRows{-6.5f, -5.0f, -3.5f, -2.0f, -0.5f, 1.0f, 2.5f, 4.0f, 5.5f, 7.0f, 8.5f};
    bool blockInputEnabled = true;
    bool showNumbers = true;
    Ref<SpriteRenderer> dropZone;
    Color rightColor{0.2f, 0.85f, 0.25f, 1.0f};
    Color errorColor{0.95f, 0.15f, 0.1f, 1.0f};
    // Right or wrong told by a shape as well as by the zone's colour.
    Ref<SpriteRenderer> dropMark;
    std::shared_ptr<Sprite> rightMark;
    std::shared_ptr<Sprite> errorMark;
    Ref<Skateboard> skateboard;
    std::vector<TutorialNumberBlock*> blocks;
    std::vector<TutorialBoxCell*> cells;

    // Finger 0's screen point at depth 10, through the main camera.
    glm::vec3 FingerWorldPosition() const;
    // The nearest column x and the nearest row y (all rows or the floor
    // rows); on a tie the later entry wins.
    glm::vec2 NearestGridPoint(bool allRowsToo, float x, float y) const;
    static bool IsRightNumber(int number) { return number == 1; }
    // Tints the drop zone; turning to `errorColor` sounds "put_car_error".
    void SetCarTint(const Color& color);
    // Every registered cell updates its contact marks against all of them.
    void RefreshContactEdges();
    // The registered cells, in order, without the given ones.
    std::vector<TutorialBoxCell*> GetCellsExcept(const std::vector<TutorialBoxCell*>& except) const;
    // Vanishes every block 0.2 s apart, then empties both lists.
    Routine VanishAll();
    // Forgets a block or a cell that goes.
    void Forget(TutorialNumberBlock* block);
    void Forget(TutorialBoxCell* cell);

    // Rebuilds `columns` for a screen whose right edge lies at world x `rightEdge`.
    void BuildColumns(float rightEdge);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace dm
