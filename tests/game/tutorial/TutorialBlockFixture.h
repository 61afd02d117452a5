#pragma once
// A small tutorial grid for tests: a headless engine, a main camera (so the
// finger can be put at world points), the tutorial grid with its drop zone,
// and blocks made in code with their cells at given world points. Cells carry
// placeholder seam and contact sprites (fx.seam, fx.contact), so side marks
// can be checked with `edgeTop->sprite() == fx.contact`.
//
//   test::TutorialBlockFixture fx;
//   TutorialNumberBlock* b = fx.MakeBlock({{0.75f, -6.5f}, {2.25f, -6.5f}});
//   fx.Frame();                    // the block and its cells start
//   fx.SetFinger({0.75f, -6.5f});  // finger 0 over a world point from the next frame on
//   fx.Frame();
//   b->PickUp();  ...
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boxlevel/Skateboard.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialNumberBlock.h"
#include "tests/support/TestEngine.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm::test {

class TutorialBlockFixture {
public:
    TestEngine engine;
    Camera* camera = nullptr;
    TutorialBoxGrid* grid = nullptr;
    SpriteRenderer* zone = nullptr;
    std::shared_ptr<Sprite> seam = Sprite::Placeholder("seam");
    std::shared_ptr<Sprite> contact = Sprite::Placeholder("contact");
    std::vector<std::shared_ptr<Sprite>> digits;

    TutorialBlockFixture() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 1.6f, -10.0f});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(9.6f);
        grid = GameObject::Create("Grid")->AddComponent<TutorialBoxGrid>();
        zone = GameObject::Create("DropZone")->AddComponent<SpriteRenderer>();
        zone->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        grid->carTintRenderer = zone;
        for (int n = 1; n <= 12; ++n) digits.push_back(Sprite::Placeholder("digit_" + std::to_string(n)));
    }

    void Frame() { engine.Frame(); }
    void Frames(int n) { engine.Frames(n); }
    void Seconds(double s) { engine.Seconds(s); }

    // A sprite object under `parent` at local `position`.
    static GameObject* Part(const std::string& name, Transform* parent, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(position);
        go->AddComponent<SpriteRenderer>();
        return go;
    }

    // A cell at world `at` under `block`, with its body, shadow and side renderers.
    TutorialBoxCell* MakeCell(GameObject* block, glm::vec2 at, int value = 1) {
        GameObject* go = GameObject::Create("Cell");
        go->SetTag("MathBox");
        go->transform()->SetParent(block->transform(), false);
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
        auto* cell = go->AddComponent<TutorialBoxCell>();
        cell->_value = value;
        cell->boxShadow = Part("Shadow", go->transform(), {0.0f, -0.75f, 0.0f});
        GameObject* body = Part("Body", go->transform(), {0.0f, 0.5f, 0.0f});
        cell->boxBody = body;
        cell->edgeTop = Part("Top", body->transform())->GetComponent<SpriteRenderer>();
        cell->edgeBottom = Part("Bottom", body->transform())->GetComponent<SpriteRenderer>();
        cell->edgeLeft = Part("Left", body->transform())->GetComponent<SpriteRenderer>();
        cell->edgeRight = Part("Right", body->transform())->GetComponent<SpriteRenderer>();
        cell->seamLine = seam;
        cell->contactLine = contact;
        return cell;
    }

    // A block whose cells stand at the given world points (values 1 unless given).
    TutorialNumberBlock* MakeBlock(const std::vector<glm::vec2>& cells, const std::vector<int>& values = {}) {
        GameObject* go = GameObject::Create("Block");
        if (!cells.empty()) go->transform()->SetPosition({cells[0].x, cells[0].y, 0.0f});
        auto* block = go->AddComponent<TutorialNumberBlock>();
        GameObject* badge = Part("Badge", go->transform());
        block->_numberBadge = badge->GetComponent<SpriteRenderer>();
        block->_numberSign = Part("Digit", badge->transform())->GetComponent<SpriteRenderer>();
        block->_signSprites = digits;
        for (std::size_t i = 0; i < cells.size(); ++i) MakeCell(go, cells[i], i < values.size() ? values[i] : 1);
        return block;
    }

    // A skateboard standing at (0, slotY) with slots at the given world xs.
    Skateboard* MakeSkateboard(const std::vector<float>& slotXs, float slotY) {
        GameObject* go = GameObject::Create("Skateboard");
        go->SetActive(false);  // it rides in when first active; tests place it
        go->transform()->SetPosition({0.0f, slotY, 0.0f});
        auto* board = go->AddComponent<Skateboard>();
        GameObject* carrier = GameObject::Create("Carrier");
        carrier->transform()->SetParent(go->transform(), false);
        board->carrier = carrier->transform();
        board->occupiedSprite = Sprite::Placeholder("occupied");
        for (float x : slotXs) {
            GameObject* slot = Part("Slot", go->transform());
            slot->transform()->SetPosition({x, slotY, 0.0f});
            board->slots.emplace_back(slot->transform());
            board->slotMarkers.emplace_back(slot->GetComponent<SpriteRenderer>());
        }
        grid->skateboard = board;
        return board;
    }

    // Finger 0 at a world point (z = 0) from the next frame on.
    void SetFinger(glm::vec2 world) {
        const glm::vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        Input::QueueMouseMove({screen.x, screen.y});
    }
    // Picks the block up with the finger on its first cell, then carries the
    // finger to `to` (world), `frames` frames there.
    void DragTo(TutorialNumberBlock* block, glm::vec2 to, int frames = 3) {
        const glm::vec3 p = block->_cells[0]->transform()->position();
        SetFinger({p.x, p.y});
        Frame();
        block->PickUp();
        Frame();  // the drag takes its grip where the finger is
        SetFinger(to);
        Frames(frames);
    }

    static glm::vec2 XY(const glm::vec3& p) { return {p.x, p.y}; }
    static glm::vec2 CellAt(const TutorialNumberBlock* b, int i) {
        return XY(b->_cells[static_cast<std::size_t>(i)]->transform()->position());
    }
};

}  // namespace dm::test
