#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Counts the notices it gets, as a game behaviour that listens would.
class Listener : public dm::Behaviour, public dm::ContactListener2D {
public:
    long notices = 0;
    void OnCollisionEnter2D(const dm::Collision2D&) override { ++notices; }
    void OnCollisionStay2D(const dm::Collision2D&) override { ++notices; }
    void OnCollisionExit2D(const dm::Collision2D&) override { ++notices; }
};

// Bricks in a wall: odd rows sit half a brick to the right, with gaps
// between neighbours, so a brick rests on two below it.
float Column(int row, int col) { return static_cast<float>(col) * 1.1f - 11.0f + (row % 2 ? 0.55f : 0.0f); }

// 200 dynamic boxes as a 20 x 10 brick wall on the ground: each rests on the
// two below it, about 400 touching pairs. One iteration is one
// physics step with its notices; the boxes are kept awake so that the step
// does the full work every time.
void BM_PhysicsStep200Bodies(benchmark::State& state) {
    dm::EngineOptions options;
    options.openPreferences = false;
    dm::Runtime runtime(options);
    dm::PhysicsWorld& world = dm::PhysicsWorld::Ensure();
    dm::GameObject* ground = dm::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<dm::BoxCollider2D>()->SetSize({100, 1});
    std::vector<dm::Rigidbody2D*> bodies;
    std::vector<Listener*> listeners;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 20; ++col) {
            dm::GameObject* box = dm::GameObject::Create("Box");
            box->transform()->SetPosition({Column(row, col), 0.5f + static_cast<float>(row), 0});
            bodies.push_back(box->AddComponent<dm::Rigidbody2D>());
            box->AddComponent<dm::BoxCollider2D>();
            listeners.push_back(box->AddComponent<Listener>());
        }
    }
    for (int i = 0; i < 50; ++i) {  // let the wall settle
        world.OnFixedStep(0.02f);
        world.OnAfterFixedStep();
    }
    for (auto _ : state) {
        for (dm::Rigidbody2D* rb : bodies) rb->WakeUp();
        world.OnFixedStep(0.02f);
        world.OnAfterFixedStep();
    }
    long notices = 0;
    for (Listener* l : listeners) notices += l->notices;
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["pairs"] = static_cast<double>(world.touchingPairCount());
    state.counters["notices/step"] =
        static_cast<double>(notices) / static_cast<double>(state.iterations() + 50);
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
