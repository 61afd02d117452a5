#pragma once
// A small box-level scene for tests: a headless engine, a controller, a main
// camera (so the finger can be put at world points), a cell template and a
// block template made in code, and helpers to make blocks and a board.
//
// How to use it:
//
//   class MyTest : public ::testing::Test {
//   protected:
//       test::BoxLevelFixture fx;
//   };
//
//   TEST_F(MyTest, Something) {
//       NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});  // two cells side by side
//       fx.Frame();                  // the cells start and join fx.controller->cells
//       fx.SetFinger({0.75f, -6.5f}); // finger 0 over a world point from the next frame on
//       fx.Press(a);                 // starts a's pick-up on its first cell, as a press does
//       fx.Frame();
//       ...
//   }
//
// The controller's object is left inactive, so its level start never runs:
// it only answers the blocks and cells (finger, grid, cells in play, tint).
// It is installed as BoxLevelController::instance for the fixture's life.
// Blocks are added to the controller's `blocks`, as the level does. Cells
// carry placeholder seam and contact sprites (fx.seam, fx.contact), so side
// lines can be checked with `edgeTop->sprite() == fx.contact` and so on.
// Block templates made from fx.blockTemplate by other code get their sign
// sprites with fx.Dress(block).
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "tests/support/TestEngine.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm::test {

class BoxLevelFixture {
public:
    // Sign sprites for numbers 1 to kSignCount.
    static constexpr int kSignCount = 12;

    TestEngine engine;
    GameObject* controllerObject = nullptr;
    BoxLevelController* controller = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Template> cellTemplate;
    std::shared_ptr<Template> blockTemplate;
    std::shared_ptr<Sprite> seam = Sprite::Placeholder("seam");
    std::shared_ptr<Sprite> contact = Sprite::Placeholder("contact");
    std::vector<std::shared_ptr<Sprite>> signSprites;

    BoxLevelFixture() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);

        controllerObject = GameObject::Create("BoxLevel");
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<BoxLevelController>();
        controller->inputReady = true;
        BoxLevelController::instance = controller;

        for (int n = 1; n <= kSignCount; ++n) signSprites.push_back(Sprite::Placeholder("number_" + std::to_string(n)));
        cellTemplate = Template::FromJson(CellJson(), "TestCell.template.json");
        blockTemplate = Template::FromJson(BlockJson(), "TestBlock.template.json");
        controller->cellTemplate = cellTemplate;
        controller->blockTemplate = blockTemplate;
    }
    ~BoxLevelFixture() {
        if (BoxLevelController::instance == controller) BoxLevelController::instance = nullptr;
    }
    BoxLevelFixture(const BoxLevelFixture&) = delete;
    BoxLevelFixture& operator=(const BoxLevelFixture&) = delete;

    void Frame() { engine.Frame(); }
    void Frames(int n) { engine.Frames(n); }
    void Seconds(double s) { engine.Seconds(s); }

    // A block from the block template at `position`, built with cells at the
    // given offsets (as the level builds a pile), added to controller->blocks.
    // `values`, when given, sets the cells' values in order (each cell is 1 otherwise)
    // and the block is refreshed so that its number is their sum.
    NumberBlock* MakeBlock(glm::vec2 position, const std::vector<glm::vec2>& offsets,
                           const std::vector<int>& values = {}) {
        GameObject* go = Instantiate(blockTemplate);
        go->transform()->SetPosition({position.x, position.y, 0.0f});
        auto* block = go->GetComponent<NumberBlock>();
        Dress(block);
        block->BuildCells(cellTemplate, offsets);
        for (std::size_t i = 0; i < block->_cells.size(); ++i) {
            BoxCell* cell = block->_cells[i];
            cell->seamLine = seam;
            cell->contactLine = contact;
            cell->boxTrait.boxSolidLine = contact;
            if (i < values.size()) cell->_value = values[i];
        }
        block->RefreshBlock();
        controller->blocks.push_back(block);
        return block;
    }

    // Gives a block made from the template its sign sprites.
    void Dress(NumberBlock* block) const { block->_signSprites = signSprites; }

    // A board at `position` with a slot under each of the given world xs at
    // world y `slotY`, a box container, set as the controller's board.
    NumberBoard* MakeBoard(const std::vector<float>& slotXs, float slotY, glm::vec2 position = {0.0f, 0.0f}) {
        GameObject* go = GameObject::Create("NumberBoard");
        go->transform()->SetPosition({position.x, position.y, 0.0f});
        auto* board = go->AddComponent<NumberBoard>();
        GameObject* container = GameObject::Create("BoxContainer");
        container->transform()->SetParent(go->transform(), false);
        board->_boxContainer = container->transform();
        board->_occupiedSprite = Sprite::Placeholder("occupied");
        for (std::size_t i = 0; i < slotXs.size(); ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i));
            slot->transform()->SetParent(go->transform(), false);
            slot->transform()->SetPosition({slotXs[i], slotY, 0.0f});
            board->_slots.push_back(slot->transform());
            board->_slotRenderers.push_back(slot->AddComponent<SpriteRenderer>());
        }
        controller->numberBoard = board;
        return board;
    }

    // Finger 0 at a world point (z = 0) from the next frame on.
    void SetFinger(glm::vec2 world) {
        glm::vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        Input::QueueMouseMove({screen.x, screen.y});
    }

    // What a press on the block's cell starts when the input is open (the
    // pick-up, on the cell); inputReady is not looked at here.
    void Press(NumberBlock* block, int cell = 0) { block->_cells[cell]->StartRoutine(block->PickUp()); }
    // What a release on the block's cell starts (the drop, on the cell).
    void Release(NumberBlock* block, int cell = 0) { block->_cells[cell]->StartRoutine(block->Drop()); }

    // Picks the block up with the finger on its position, then carries the
    // finger to `to` (world), stepping `frames` frames there.
    void DragTo(NumberBlock* block, glm::vec2 to, int frames = 2) {
        glm::vec3 p = block->transform()->position();
        SetFinger({p.x, p.y});
        Frame();
        Press(block);
        Frame();
        SetFinger(to);
        Frames(frames);
    }

    static glm::vec2 XY(const glm::vec3& p) { return {p.x, p.y}; }

    static nlohmann::json SpriteObject(const std::string& name, const std::string& id,
                                       glm::vec3 position = glm::vec3(0.0f)) {
        return {{"name", name},
                {"id", id},
                {"transform", {{"position", {position.x, position.y, position.z}}}},
                {"components", nlohmann::json::array({{{"type", "SpriteRenderer"}}})}};
    }

    // A cell: the cell object (tagged "MathBox", with its collider) holds a
    // body with the four side renderers under it, and a shadow.
    static nlohmann::json CellJson() {
        using nlohmann::json;
        json body = SpriteObject("Body", "body");
        body["children"] = json::array({SpriteObject("EdgeTop", "top", {0.0f, 0.75f, 0.0f}),
                                        SpriteObject("EdgeBottom", "bottom", {0.0f, -0.75f, 0.0f}),
                                        SpriteObject("EdgeLeft", "left", {-0.75f, 0.0f, 0.0f}),
                                        SpriteObject("EdgeRight", "right", {0.75f, 0.0f, 0.0f})});
        json cell = {
            {"name", "Cell"},
            {"tag", "MathBox"},
            {"components",
             json::array({{{"type", "BoxCell"},
                           {"boxBody", "#body"},
                           {"boxShadow", "#shadow"},
                           {"_BoxTrait", {{"boxSkin", json::array({nullptr, nullptr, nullptr})}}},
                           {"edgeTop", "#top"},
                           {"edgeBottom", "#bottom"},
                           {"edgeLeft", "#left"},
                           {"edgeRight", "#right"}},
                          {{"type", "BoxCollider2D"}, {"size", {1.5, 1.5}}}})},
            {"children", json::array({body, SpriteObject("Shadow", "shadow", {0.0f, -0.75f, 0.0f})})}};
        return {{"objects", json::array({cell})}};
    }

    // A block: the badge with the sign under it, and the two dust puffs.
    static nlohmann::json BlockJson() {
        using nlohmann::json;
        json badge = SpriteObject("Badge", "badge");
        badge["children"] = json::array({SpriteObject("Sign", "sign")});
        auto dust = [](const std::string& name, const std::string& id) {
            return json{{"name", name},
                        {"id", id},
                        {"components", json::array({{{"type", "ParticleSystem"}}})}};
        };
        json block = {{"name", "NumberBlock"},
                      {"components",
                       json::array({{{"type", "NumberBlock"},
                                     {"_number", 1},
                                     {"_numberBadge", "#badge"},
                                     {"_numberSign", "#sign"},
                                     {"_dustLeft", "#dustL"},
                                     {"_dustRight", "#dustR"}}})},
                      {"children", json::array({badge, dust("DustLeft", "dustL"), dust("DustRight", "dustR")})}};
        return {{"objects", json::array({block})}};
    }
};

}  // namespace dm::test
