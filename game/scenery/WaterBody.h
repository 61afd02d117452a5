#pragma once
// WaterBody: a 2D body of water. A strip of vertical columns whose tops form
// the surface, coupled like a row of springs and drawn as one mesh; ambient
// wave sources travel along it, bodies crossing the surface kick it (through
// the "Trigger" children and their WaterTrigger relays) and bodies carrying
// a Floater float in it.
//
// Build lays the columns out for one of five shapes and makes the mesh, the
// water's own trigger colliders and one "Trigger" child per segment. Its
// results are fields of the component, so a scene may carry them; a water
// whose scene gives no layout is built when it starts. Then, every physics
// step: UpdateWindow, ApplyWaves, StepSprings, UpdateMesh (ending with
// PinEdges) and, in Interaction mode with buoyancy on, ApplyBuoyancy.
//
// All column data is in the water's local space and counts in physics
// steps: velocities are local units a step, and no time enters the springs.
// Only the `simulationWindow` columns around the camera are integrated.
//
// Settings that would divide by zero or index past the strip (fewer than 5
// segments, a width of 0 or less, a stored layout that does not fit its
// column count) are refused with a warning: the water then stays as it is
// and takes no part in physics.
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace dm {

class Collider2D;
class Floater;
class Mesh;
class Rigidbody2D;
class Transform;

// Stored as int in data.
enum class WaterMode : std::int32_t { Animation = 0, Interaction = 1 };
enum class WaterShape : std::int32_t {
    Rectangle = 0,
    BottomEllipse = 1,
    RightHalfBottomEllipse = 2,
    LeftHalfBottomEllipse = 3,
    TopEllipse = 4,
};

class WaterBody : public Behaviour, public ContactListener2D {
public:
    static void Describe(Reflect<WaterBody>& r);

    // The edge reset touches six columns at each end.
    static constexpr int kMinSegments = 5;
    static constexpr int kPinnedColumns = 6;
    static constexpr int kSpreadPasses = 8;
    static constexpr int kWarmUpSteps = 60;

    // Settings.
    WaterMode mode = WaterMode::Interaction;
    WaterShape shape = WaterShape::Rectangle;
    Color topColor{1.0f, 1.0f, 1.0f, 0.5f};
    Color bottomColor{0.0f, 0.5f, 0.5f, 1.0f};
    // The mesh renderer's texture (none: the vertex colours alone).
    std::shared_ptr<Texture> material;
    glm::vec2 size{0.0f};
    int segments = 0;
    int simulationWindow = 200;
    float springStiffness = 0.02f;
    float damping = 0.04f;
    float spread = 0.05f;
    int waveCount = 0;
    float waveAmplitude = 0.0f;
    float waveSpeed = 0.0f;
    std::shared_ptr<Template> splashTemplate;
    Color splashColor{0.0f, 0.0f, 0.0f, 0.0f};
    float splashChance = 0.1f;
    std::vector<std::shared_ptr<AudioClip>> splashSounds;
    std::vector<std::shared_ptr<AudioClip>> entrySounds;
    glm::vec2 splashVelocityScale{1.0f, 1.0f};
    glm::vec2 splashVelocityLimit{30.0f, 30.0f};
    bool buoyancyEnabled = true;
    float waterDrag = 0.4f;
    float waterAngularDrag = 0.1f;

    // Stored layout, written by Build: one entry a column (meshVertices: two).
    std::vector<float> columnX;
    std::vector<float> surfaceY;
    std::vector<glm::vec3> meshVertices;
    std::vector<float> velocities;
    std::vector<float> accelerations;
    std::vector<float> restHeights;
    std::vector<float> bottomHeights;
    std::vector<glm::vec2> outlinePoints;

    // Run-time state.
    float gravity = 0.0f;
    int columnCount = 0;
    int windowStart = 0;
    int windowEnd = 0;
    float activeLeft = 0.0f;
    float activeRight = 0.0f;
    float columnSpacing = 0.0f;
    std::vector<float> waveForces;
    float wavePhase = 0.0f;
    int lastWaveColumn = -1;
    float lastSplashSoundTime = 0.0f;
    // Tracked floating bodies, parallel lists in order of entry.
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<Floater>> floaters;

    // The authoring operation: lays out the columns, the mesh, the colliders
    // and the trigger children; false (with a warning) when the settings
    // cannot make a strip.
    bool Build();
    // Reads the stored layout when the object starts; false when it is unusable.
    bool Prepare();
    void RemoveTriggers();

    // The physics step's parts, in the order they run.
    void UpdateWindow();
    void ApplyWaves();
    void StepSprings();
    void UpdateMesh();
    void PinEdges();
    void ApplyBuoyancy();

    // A body crossed the surface at local x with a velocity in world units a
    // second: kicks the column there, and now and then splashes.
    void Splash(float x, glm::vec2 velocity);

    // The forces ApplyBuoyancy gives one tracked body.
    struct BuoyancyForce {
        glm::vec2 lift{0.0f};
        glm::vec2 drag{0.0f};
        float uprightTorque = 0.0f;
        float dampingTorque = 0.0f;
    };
    BuoyancyForce BuoyancyFor(const Rigidbody2D& body, const Floater& floater, float time) const;
    // The same with the body's rotational inertia given (ApplyBuoyancy gives
    // the one read when the body entered).
    BuoyancyForce BuoyancyFor(const Rigidbody2D& body, const Floater& floater, float time, float inertia) const;

    // The layout is in place and the water takes part in physics.
    bool ready() const { return ready_; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    Transform* cameraTransform() const { return cameraTransform_.Get(); }
    void SetCameraTransform(Transform* camera) { cameraTransform_ = camera; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    // Whether the settings make a strip; logs why not.
    bool CheckSettings() const;
    // Whether the stored arrays fit `segments`.
    bool LayoutFits() const;
    void ComputeRange();
    void PlayClip(const std::shared_ptr<AudioClip>& clip, float volume);
    void UploadMesh();

    bool ready_ = false;
    Ref<Transform> cameraTransform_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<GameObject>> triggers_;
    std::vector<float> leftDelta_, rightDelta_;  // spreading scratch, kept between steps
};

}  // namespace dm
