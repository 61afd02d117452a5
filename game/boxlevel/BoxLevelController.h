#pragma once
// BoxLevelController: runs one box level from the moment its scene is made
// until the scene is left. It reads the level file of the stored theme and
// level, plays its five questions through the number board and the number
// blocks, and then loads the machine assembly scene of the island. While the
// level runs it answers the blocks, the cells and the line cutter: the
// finger's world point, the nearest grid point, whether a number is right,
// the car's tint, and the cells in play. Everything else reaches it through
// `instance`. It is the scene's controller: as such it registers with the
// hub when it wakes.
#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boxlevel/BlockGround.h"
#include "game/boxlevel/BoxLevelFile.h"
#include "game/boxlevel/BoxesData.h"
#include "game/boxlevel/CarBoxesData.h"
#include "game/flow/MgrScene.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dm {

class BoxCell;
class NumberBlock;
class NumberBoard;
class Sprite;

class BoxLevelController : public MgrScene, public BlockGround {
public:
    BoxLevelController();
    static void Describe(Reflect<BoxLevelController>& r);

    // The controller of the running level; the next box level overwrites it.
    // Cleared only when this controller is destroyed, so a stale pointer is
    // never handed out.
    static BoxLevelController* instance;

    // The levels that own an entry of `levelExtras`, entry by entry.
    static constexpr std::array<int, 9> levelExtraLevels{2, 3, 4, 7, 8, 9, 12, 13, 14};
    static constexpr int kQuestionCount = 5;

    BoxLevelFile levelData;
    int boxTheme = 1;
    int boxLevel = 1;
    int boxSkinTier = 1;
    int questionIndex = 0;
    int rightNumber = 0;
    int neededNumber = 0;
    CarBoxesData carBoxes;
    std::vector<BoxesData> boxPiles;
    bool inputReady = false;
    std::shared_ptr<Template> blockTemplate;
    std::shared_ptr<Template> cellTemplate;
    Ref<NumberBoard> numberBoard;
    std::vector<Ref<NumberBlock>> blocks;
    std::vector<Ref<BoxCell>> cells;
    std::vector<Ref<GameObject>> levelExtras;
    std::string nextScenePrefix = "machineassemble_";
    // How many of the ground's low rows a block can be set down on (all six
    // unless the scene lowers its car onto fewer).
    int groundRows = 6;

    bool IsRightNumber(int number) const { return number == neededNumber; }
    // The live cells of `cells`, in order, without the given ones.
    std::vector<BoxCell*> GetCellsExcept(const std::vector<BoxCell*>& except) const;
    // Every cell in play updates its contact lines against all of them.
    // Asked for wherever cells move. While the controller runs, the asks of
    // a frame's update and routines (the falls of several blocks, a cut)
    // are met once, before the frame is drawn; other asks at once. A
    // refresh is skipped when no cell moved, changed blocks, reaches or
    // lines since the last one: it would change nothing.
    void RefreshContactEdges();
    // Refreshes carried out (not skipped), for tests and benchmarks.
    int contactRefreshCount() const { return contactRefreshes_; }
    // The next-question routine; the number board starts it on itself.
    Routine AdvanceQuestion();
    // The set-up of question n; started on the controller.
    Routine SetUpQuestion(int n);

    // 1 for levels up to 4, 3 from 11 on, 2 between.
    static int SkinTierFor(int level);
    // Why the question's piles cannot be played on this screen: the first
    // cell whose centre lies more than half a cell beyond the ground's outer
    // columns or rows (its box would be off the screen or off the ground,
    // out of the finger's reach). Empty when every cell lies on the ground.
    std::string OffGroundCell(const BoxLevelQuestion& q) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RefreshContactEdgesNow();
    // What a refresh read and left, cell by cell: while all of it holds, a
    // refresh would leave every line as it is. (The sprites are held, so
    // that no other sprite can take the address of one compared with.)
    struct ContactInputs {
        Ref<BoxCell> cell;
        Ref<NumberBlock> owner;
        glm::vec3 body{0.0f};
        float topReach = 0.0f, bottomReach = 0.0f;
        std::shared_ptr<Sprite> line;
        std::array<std::shared_ptr<Sprite>, 4> edges;
    };
    // Writes only what differs, so that a record that mostly holds costs no shares.
    static void Record(ContactInputs& in, BoxCell* cell);
    static bool Holds(const ContactInputs& in, BoxCell* cell);
    std::vector<BoxCell*> contactCells_;
    std::vector<ContactInputs> contactInputs_;
    bool contactsDue_ = false;
    int contactRefreshes_ = 0;

    Routine LevelStartRoutine();
    void ShowLevelExtras();
    void LeaveLevel();
    bool leaving_ = false;
};

}  // namespace dm
