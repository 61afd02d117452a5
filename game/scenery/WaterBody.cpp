/*
 * Simulates a strip of water as a row of vertical springs, draws it as a mesh and pushes floating
 * bodies. Start builds the layout or takes the one stored with the scene, then Prepare sets
 * `ready_`, without which FixedUpdate and Splash do nothing. A physics step picks the columns near
 * the camera, adds waves, moves the springs, uploads the mesh and last applies buoyancy. Splash
 * feeds speed into a column from outside that step, and the trigger callbacks keep `bodies` and
 * `floaters` parallel, because ApplyBuoyancy reads both by one index.
 */
#include "game/scenery/WaterBody.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenery/Floater.h"
#include "game/scenery/WaterTrigger.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace dm {

namespace {

// Build names its trigger children with this and RemoveTriggers finds them by it, so both must use
// the same string.
constexpr const char* kTriggerName = "Trigger";

// Rounded to the nearest whole number, halves to the even one, then clamped:
// the window's bounds and the splash column.
int NearestClamped(float v, int lo, int hi) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const float r = std::nearbyint(v);
    // The bounds are compared as floats before the cast, since converting a float that does not
    // fit an int is undefined.
    if (!(r >= static_cast<float>(lo))) return lo;  // NaN too
    if (r > static_cast<float>(hi)) return hi;
    return static_cast<int>(r);
}

// Returns `target` itself once it is within reach, without overshoot; ApplyWaves relies on this
// when it compares the phase with its end by ==.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Color Blend(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void WaterBody::Describe(Reflect<WaterBody>& r) {
    r.Field("mode", &WaterBody::mode);
    r.Field("shape", &WaterBody::shape);
    r.Field("topColor", &WaterBody::topColor);
    r.Field("bottomColor", &WaterBody::bottomColor);
    r.Field("material", &WaterBody::material);
    r.Field("size", &WaterBody::size);
    r.Field("segments", &WaterBody::segments);
    r.Field("simulationWindow", &WaterBody::simulationWindow);
    r.Field("springStiffness", &WaterBody::springStiffness);
    r.Field("damping", &WaterBody::damping);
    r.Field("spread", &WaterBody::spread);
    r.Field("waveCount", &WaterBody::waveCount);
    r.Field("waveAmplitude", &WaterBody::waveAmplitude);
    r.Field("waveSpeed", &WaterBody::waveSpeed);
    r.Field("splashTemplate", &WaterBody::splashTemplate);
    r.Field("splashColor", &WaterBody::splashColor);
    r.Field("splashChance", &WaterBody::splashChance);
    r.Field("splashSounds", &WaterBody::splashSounds);
    r.Field("entrySounds", &WaterBody::entrySounds);
    r.Field("splashVelocityScale", &WaterBody::splashVelocityScale);
    r.Field("splashVelocityLimit", &WaterBody::splashVelocityLimit);
    r.Field("buoyancyEnabled", &WaterBody::buoyancyEnabled);
    r.Field("waterDrag", &WaterBody::waterDrag);
    r.Field("waterAngularDrag", &WaterBody::waterAngularDrag);
    r.Field("columnX", &WaterBody::columnX);
    r.Field("surfaceY", &WaterBody::surfaceY);
    r.Field("meshVertices", &WaterBody::meshVertices);
    r.Field("velocities", &WaterBody::velocities);
    r.Field("accelerations", &WaterBody::accelerations);
    r.Field("restHeights", &WaterBody::restHeights);
    r.Field("bottomHeights", &WaterBody::bottomHeights);
    r.Field("outlinePoints", &WaterBody::outlinePoints);
}

bool WaterBody::CheckSettings() const {
    // Fewer than two columns has no spacing, a width of 0 spaces them 0 apart
    // (every window and splash column divides by it), and the edge reset
    // writes six columns at each end.
    if (segments < kMinSegments) {
        Log::Warningf("WaterBody on '{}': {} segments is too few (at least {}); the water is not built",
                      gameObject()->name(), segments, kMinSegments);
        return false;
    }
    if (!(size.x > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Warningf("WaterBody on '{}': a width of {} cannot hold columns; the water is not built",
                      gameObject()->name(), size.x);
        return false;
    }
    return true;
}

// The arrays can come from the scene, and the later code indexes them by column without further
// checks, so each must have one entry per column and the vertices two. `outlinePoints` is not
// tested because only Build uses it.
bool WaterBody::LayoutFits() const {
    const auto n = static_cast<std::size_t>(segments) + 1;
    return columnX.size() == n && surfaceY.size() == n && velocities.size() == n && accelerations.size() == n &&
           restHeights.size() == n && bottomHeights.size() == n && meshVertices.size() == 2 * n;
}

// Needs `columnX` filled with at least two columns, and takes the first gap as the spacing of all.
// The active range reaches half a window past both ends: with a spacing of 0.1 and a window of 100
// columns, a strip from -10 to 10 is active while the camera is between -15 and 15.
void WaterBody::ComputeRange() {
    columnSpacing = columnX[1] - columnX[0];
    const float half = columnSpacing * static_cast<float>(simulationWindow) * 0.5f;
    activeLeft = columnX[0] - half;
    activeRight = columnX[static_cast<std::size_t>(columnCount) - 1] + half;
}

// Goes by the name of the direct children, not by `triggers_`, so triggers saved with the scene
// are removed too. An unrelated child of that name would go with them.
void WaterBody::RemoveTriggers() {
    Transform* own = transform();
    std::size_t i = 0;
    while (i < own->children().size()) {
        Transform* child = own->children()[i];
        if (child->gameObject()->name() == kTriggerName) {
            // Gone at once: out of the physics world and out of the children,
            // so the index stays; the object itself goes at the end of the frame.
            GameObject* go = child->gameObject();
            go->SetActive(false);
            child->SetParent(nullptr, false);
            Destroy(go);
        } else {
            ++i;
        }
    }
    triggers_.clear();
}

bool WaterBody::Build() {
    // Cleared first, so that a build that fails leaves the water idle instead of stepping a
    // half-made layout.
    ready_ = false;
    if (!CheckSettings()) return false;
    const float w = size.x, h = size.y;
    const int n = segments;
    columnCount = n + 1;
    const auto count = static_cast<std::size_t>(columnCount);
    waveForces.assign(count, 0.0f);
    if (Camera* cam = Camera::main()) cameraTransform_ = cam->transform();
    // Triggers of an earlier build must go before new ones are made below, or the strip would
    // carry two sets.
    RemoveTriggers();

    columnX.assign(count, 0.0f);
    surfaceY.assign(count, 0.0f);
    velocities.assign(count, 0.0f);
    accelerations.assign(count, 0.0f);
    restHeights.assign(count, 0.0f);
    bottomHeights.assign(count, 0.0f);
    // With a width of 10 and 20 segments, column 5 lies at -5 + 10 * 5 / 20 = -2.5.
    for (int i = 0; i < columnCount; ++i)
        columnX[static_cast<std::size_t>(i)] = -w / 2.0f + w * static_cast<float>(i) / static_cast<float>(n);
    columnX.back() = w / 2.0f;  // the last column ends the strip exactly
    // ComputeRange reads the first and last column, so it has to follow the loop that places them.
    windowStart = 0;
    windowEnd = columnCount;
    ComputeRange();

    meshVertices.assign(2 * count, glm::vec3(0.0f));
    std::vector<glm::vec2> uv(2 * count);
    std::vector<int> triangles(6 * static_cast<std::size_t>(n));

    auto* box = gameObject()->GetComponent<BoxCollider2D>();
    if (!box) box = gameObject()->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    auto* polygon = gameObject()->GetComponent<PolygonCollider2D>();
    if (!polygon) polygon = gameObject()->AddComponent<PolygonCollider2D>();
    polygon->SetTrigger(true);

    // The shape: for column i, u is its distance from the left edge and
    // d(e) = sqrt(h^2 - e^2) the ellipse's depth at e.
    auto d = [h](float e) { return std::sqrt(std::max(0.0f, h * h - e * e)); };
    bool shaped = true;
    // Heights are local, with 0 at half the height of the box. The max inside `d` keeps a tiny
    // negative, left by rounding at an ellipse's rim, out of the square root.
    for (int i = 0; i < columnCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float u = w * static_cast<float>(i) / static_cast<float>(n);
        switch (shape) {
            case WaterShape::Rectangle:
                bottomHeights[k] = -h / 2.0f;
                restHeights[k] = h / 2.0f;
                break;
            case WaterShape::BottomEllipse:
                // With w = 8 and h = 2, the column at u = 6 has e = 2 * 2 / 4 = 1 and d = 1.73, so
                // its bottom is at 1 - 1.73 = -0.73. In the middle the bottom reaches -1, and at
                // both edges it meets the surface at 1.
                bottomHeights[k] = h / 2.0f - d(h * (u - w / 2.0f) / (w / 2.0f));
                restHeights[k] = h / 2.0f;
                break;
            case WaterShape::RightHalfBottomEllipse:
                bottomHeights[k] = h / 2.0f - d(h * u / w);
                restHeights[k] = h / 2.0f;
                break;
            case WaterShape::LeftHalfBottomEllipse:
                bottomHeights[k] = h / 2.0f - d(h * (u - w) / w);
                restHeights[k] = h / 2.0f;
                break;
            case WaterShape::TopEllipse:
                bottomHeights[k] = -h / 2.0f;
                restHeights[k] = -h / 2.0f + d(h * (u - w / 2.0f) / (w / 2.0f));
                break;
            default:
                // An unknown value, possible since the scene sets the field, leaves the heights at
                // 0 and the colliders without a new shape. The build still goes on.
                shaped = false;
                break;
        }
        surfaceY[k] = restHeights[k];
    }
    if (!shaped) {
        Log::Warningf("WaterBody on '{}': shape {} is none of the five; no heights are laid out",
                      gameObject()->name(), static_cast<int>(shape));
    } else if (shape == WaterShape::TopEllipse) {
        // Only the polygon can follow the curved top; the other shapes have a flat top and use the
        // box.
        outlinePoints.resize(count);
        for (std::size_t k = 0; k < count; ++k) outlinePoints[k] = {columnX[k], surfaceY[k]};
        polygon->SetPoints(outlinePoints);
    } else {
        box->SetSize({w, h});
        box->SetOffset({0.0f, 0.0f});
    }

    const float step = 1.0f / static_cast<float>(n);
    // Column k owns vertex 2k at the bottom and 2k + 1 at the surface. The triangles below and
    // UpdateMesh depend on this order.
    for (std::size_t k = 0; k < count; ++k) {
        meshVertices[2 * k] = {columnX[k], bottomHeights[k], 0.0f};
        meshVertices[2 * k + 1] = {columnX[k], surfaceY[k], 0.0f};
        uv[2 * k] = {static_cast<float>(k) * step, 0.0f};
        uv[2 * k + 1] = {static_cast<float>(k) * step, 1.0f};
    }
    for (int s = 0; s < n; ++s) {
        const auto t = 6 * static_cast<std::size_t>(s);
        // Two triangles fill the strip between columns s and s + 1, both wound clockwise: bottom
        // left, top left, top right, then top right, bottom right, bottom left.
        triangles[t + 0] = 2 * s;
        triangles[t + 1] = 2 * s + 1;
        triangles[t + 2] = 2 * s + 3;
        triangles[t + 3] = 2 * s + 3;
        triangles[t + 4] = 2 * s + 2;
        triangles[t + 5] = 2 * s;

        GameObject* child = GameObject::Create(kTriggerName);
        child->SetLayer(gameObject()->layer());
        auto* trigger = child->AddComponent<BoxCollider2D>();
        child->transform()->SetParent(transform(), false);
        // With a width of 10 and 20 segments the triggers are centred at -4.75, -4.25 and so on,
        // each scaled to 0.5 across. The height comes from the rest height of the segment's left
        // column.
        child->transform()->SetLocalPosition(
            {-w / 2.0f + w * (static_cast<float>(s) + 0.5f) / static_cast<float>(n),
             restHeights[static_cast<std::size_t>(s)] - 0.5f, 0.0f});
        child->transform()->SetLocalScale({w / static_cast<float>(n), 1.0f, 1.0f});
        trigger->SetTrigger(true);
        auto* relay = child->AddComponent<WaterTrigger>();
        relay->ownTransform = child->transform();
        relay->water = this;
        triggers_.emplace_back(child);
    }

    std::vector<Color> colors(2 * count);
    // The blend goes by the vertex's local y, clamped to 0..1, not by its share of the depth. In
    // water 2 high the surface at 1 gets `topColor` and the bottom at -1 gets `bottomColor`; in
    // water 1 high the surface at 0.5 gets an even mix.
    for (std::size_t v = 0; v < colors.size(); ++v) colors[v] = Blend(bottomColor, topColor, meshVertices[v].y);

    auto made = std::make_shared<Mesh>();
    made->SetName("WaterMesh");
    // Passed without a move because UpdateMesh goes on rewriting this member; the triangles, UVs
    // and colours are not needed here again.
    made->SetVertices(meshVertices);
    made->SetTriangles(std::move(triangles));
    made->SetUV(std::move(uv));
    made->SetColors(std::move(colors));
    made->RecalculateBounds();
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    filter->SetMesh(made);
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->SetTexture(material);
    mesh_ = made;

    // Warm-up, so that the water does not start dead flat.
    if (waveCount * 10 <= columnCount) {
        // The whole strip takes part, wherever the camera is: later on, columns away from the
        // window stand still and keep the height they have here.
        windowStart = 0;
        windowEnd = columnCount;
        for (int i = 0; i < kWarmUpSteps; ++i) {
            ApplyWaves();
            StepSprings();
            UpdateMesh();
        }
        if (mode == WaterMode::Animation) RemoveTriggers();
    }
    ready_ = true;
    return true;
}

// Readies a built or stored layout for stepping by filling in what Describe does not store: the
// wave forces, the mesh, the camera, the active range and gravity. `ready_` stays off unless all
// checks pass.
bool WaterBody::Prepare() {
    ready_ = false;
    // Kept as a magnitude, so -9.81 becomes 9.81 and the lift formula points up.
    gravity = std::fabs(Physics2D::gravity().y);
    if (!CheckSettings()) return false;
    if (!LayoutFits()) {
        Log::Warningf("WaterBody on '{}': the stored layout does not fit {} segments; the water is not used",
                      gameObject()->name(), segments);
        return false;
    }
    columnCount = segments + 1;
    waveForces.assign(static_cast<std::size_t>(columnCount), 0.0f);
    if (auto* filter = gameObject()->GetComponent<MeshFilter>()) mesh_ = filter->mesh();
    if (Camera* cam = Camera::main()) cameraTransform_ = cam->transform();
    ComputeRange();
    // UpdateWindow divides by the spacing. A valid `size` does not prove it, as stored columns may
    // disagree with the settings.
    if (!(columnSpacing > 0.0f)) {
        Log::Warningf("WaterBody on '{}': its stored columns are not spaced apart; the water is not used",
                      gameObject()->name());
        return false;
    }
    ready_ = true;
    return true;
}

void WaterBody::Start() {
    // A scene that gives no layout gets one now; a stored one is used as saved.
    const bool stored = !columnX.empty() && LayoutFits();
    if (!stored && !Build()) return;
    // The arrays alone give UploadMesh nothing to write to, so the stored heights are given up for
    // a new build.
    if (stored && !gameObject()->GetComponent<MeshFilter>()) {
        Log::Warningf("WaterBody on '{}': a stored layout without its mesh; built afresh", gameObject()->name());
        if (!Build()) return;
    }
    // Needed after Build too, which does not read gravity. The result can be ignored because
    // `ready_` carries it.
    Prepare();
}

void WaterBody::FixedUpdate() {
    if (!ready_) return;
    // The window comes first because the springs and the mesh loop over it, and the waves come
    // before the springs, which use up `waveForces` in the same step.
    UpdateWindow();
    ApplyWaves();
    StepSprings();
    UpdateMesh();
    if (buoyancyEnabled && mode == WaterMode::Interaction) ApplyBuoyancy();
}

// Chooses the half-open range of columns to simulate. Without a camera that is the whole strip.
void WaterBody::UpdateWindow() {
    Transform* cam = cameraTransform_.Get();
    if (!cam) {
        windowStart = 0;
        windowEnd = columnCount;
        return;
    }
    const float c = transform()->InverseTransformPoint(cam->position()).x;
    if (c < activeLeft || c > activeRight) {
        // An empty range rests the springs while the camera is far away. Buoyancy goes on, since
        // it does not use the columns.
        windowStart = windowEnd = 0;
        return;
    }
    if (columnCount < simulationWindow) {
        windowStart = 0;
        windowEnd = columnCount;
        return;
    }
    const float half = static_cast<float>(simulationWindow) * columnSpacing * 0.5f;
    // With a spacing of 0.1, a window of 100 and a strip from -10 to 10 (201 columns), a camera at
    // 0 gives columns 50 to 150. Near an end the clamp cuts the window short.
    windowStart = NearestClamped((c - half - columnX[0]) / columnSpacing, 0, columnCount);
    windowEnd = NearestClamped((c + half - columnX[0]) / columnSpacing, 0, columnCount);
}

// Splits the strip into `waveCount` equal stretches and runs one kick along each, all in step. The
// first test leaves at least ten columns to a stretch.
void WaterBody::ApplyWaves() {
    if (waveCount * 10 > columnCount || waveCount < 1 || !(waveAmplitude > 0.0f)) return;
    // 101 columns and 5 waves give stretches of 20. The phase runs from 0 to 19 and the kicks fall
    // on k, k + 20 up to k + 80, so the highest index is 99.
    const int step = columnCount / waveCount;
    waveForces.assign(static_cast<std::size_t>(columnCount), 0.0f);
    const float end = static_cast<float>(step - 1);
    wavePhase = MoveTowards(wavePhase, end, Time::fixedDeltaTime() * waveSpeed);
    const int k = std::clamp(static_cast<int>(wavePhase), 0, step - 1);
    // A column is kicked once, when the phase reaches it, however many physics steps the phase
    // spends there; on the other steps the forces stay at 0. StepSprings negates the force, so
    // subtracting the amplitude pushes the water up.
    if (k != lastWaveColumn) {
        for (int j = 0; j < waveCount; ++j) waveForces[static_cast<std::size_t>(k + j * step)] -= waveAmplitude;
        lastWaveColumn = k;
    }
    if (wavePhase == end) wavePhase = 0.0f;
}

// Moves the columns in the window by their springs, then lets height differences flow to the
// neighbours. No time step enters, so stiffness, damping and spread are per physics step, and
// changing the step length changes how the water behaves.
void WaterBody::StepSprings() {
    const int n = columnCount;
    for (int i = windowStart; i < windowEnd; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float a = -(springStiffness * (surfaceY[k] - restHeights[k]) + damping * velocities[k] + waveForces[k]);
        accelerations[k] = a;
        // The height uses the speed from before this step's acceleration. With a stiffness of 0.02
        // and a column resting 0.5 too high, a is -0.01: the height stays at 0.5 now and drops to
        // 0.49 in the next step.
        surfaceY[k] += velocities[k];
        velocities[k] += a;
    }
    leftDelta_.resize(static_cast<std::size_t>(n));
    rightDelta_.resize(static_cast<std::size_t>(n));
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        // All differences are taken from the same heights and added in a second loop, so the
        // result does not lean towards the direction of the loop. With a spread of 0.1, a column
        // at 1.0 raises its neighbour at 0.6 by 0.04, and that neighbour's own difference lowers
        // it by 0.04.
        for (int i = windowStart; i < windowEnd; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (i > 0) {
                leftDelta_[k] = spread * (surfaceY[k] - surfaceY[k - 1]);
                // The neighbour just outside the window is not stepped, so its speed is zeroed
                // rather than left to build up until the window reaches it. The right end does the
                // same.
                if (i == windowStart) velocities[k - 1] = 0.0f;
                else velocities[k - 1] += leftDelta_[k];
            }
            if (i < n - 1) {
                rightDelta_[k] = spread * (surfaceY[k] - surfaceY[k + 1]);
                if (i == windowEnd - 1) velocities[k + 1] = 0.0f;
                else velocities[k + 1] += rightDelta_[k];
            }
        }
        for (int i = windowStart; i < windowEnd; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (i > 0) surfaceY[k - 1] += leftDelta_[k];
            if (i < n - 1) surfaceY[k + 1] += rightDelta_[k];
        }
    }
}

void WaterBody::UpdateMesh() {
    for (int i = windowStart; i < windowEnd; ++i) {
        const auto k = static_cast<std::size_t>(i);
        meshVertices[2 * k] = {columnX[k], bottomHeights[k], 0.0f};
        meshVertices[2 * k + 1] = {columnX[k], surfaceY[k], 0.0f};
    }
    UploadMesh();
    // Comes after the upload, so the pinned heights act on the next spring step while the mesh
    // shows the ends as this step left them.
    PinEdges();
}

void WaterBody::UploadMesh() {
    if (!mesh_) return;
    mesh_->SetVertices(meshVertices);
    mesh_->RecalculateBounds();
}

void WaterBody::PinEdges() {
    const int last = columnCount - 1;
    // Works from both ends inwards; the test against `last` keeps a short strip within its arrays.
    for (int i = 0; i < kPinnedColumns && i <= last; ++i) {
        surfaceY[static_cast<std::size_t>(i)] = restHeights[static_cast<std::size_t>(i)];
        surfaceY[static_cast<std::size_t>(last - i)] = restHeights[static_cast<std::size_t>(last - i)];
    }
}

// Reads the inertia from the body on the spot; ApplyBuoyancy uses the other overload with the
// value kept at entry.
WaterBody::BuoyancyForce WaterBody::BuoyancyFor(const Rigidbody2D& body, const Floater& f, float t) const {
    return BuoyancyFor(body, f, t, body.inertia());
}

WaterBody::BuoyancyForce WaterBody::BuoyancyFor(const Rigidbody2D& body, const Floater& f, float t,
                                                float inertia) const {
    BuoyancyForce out;
    // The waterline is the flat top of the box given by `size`, not the moving surface, so waves
    // do not rock the floaters.
    const float top = transform()->TransformPoint({size.x / 2.0f, size.y / 2.0f, 0.0f}).y;
    const glm::vec3 c = f.WorldCenter();
    const float boxBottom = c.y - f.boxSize.y / 2.0f;
    float depth = top - boxBottom - f.sinkOffset;
    // The sine term runs from 0 to 2, so the bob takes between 0 and `bobAmplitude` off the depth
    // and adds nothing to it.
    if (f.bob)
        depth -= f.bobAmplitude * 0.5f * (std::sin(2.0f * glm::pi<float>() * f.bobFrequency * t) + 1.0f);
    // The submerged share of the box. A box 2 high with its bottom 0.5 under the waterline gives
    // 0.25; at density 0.5 the lift is then half the weight. Callers check Usable first, because
    // both the height and the density are divisors.
    const float s = std::clamp(depth / f.boxSize.y, 0.0f, 1.0f);
    out.lift = glm::vec2(0.0f, 1.0f) * s * body.mass() * body.gravityScale() * gravity / f.density;
    out.drag = -body.velocity() * waterDrag * body.mass();
    // The torques count in degrees, so a light body (a small inertia) would
    // be turned past upright, or its turn reversed, within one step, and
    // spin ever faster: each is held to what settles the body in one step.
    const float dt = Time::fixedDeltaTime();
    auto atMost = [](float torque, float limit) { return std::clamp(torque, -limit, limit); };
    if (f.keepUpright) {
        // Brings the angle into -180 to 180, so that the body turns the short way: 350 becomes
        // -10, and -190 becomes 170.
        float a = std::fmod(body.rotation(), 360.0f);
        if (a < 0.0f) a += 360.0f;
        if (a > 180.0f) a -= 360.0f;
        out.uprightTorque = -a * body.mass();
        // With inertia 0.01, a tilt of 10 degrees (0.1745 rad) and a step of 0.02, the limit is
        // 0.01 * 0.1745 / 0.0004, about 4.4, so the torque of -10 for a mass of 1 is held to -4.4.
        // An inertia of 0 gives no usable limit and skips the hold.
        if (inertia > 0.0f && dt > 0.0f)
            out.uprightTorque = atMost(out.uprightTorque, inertia * std::fabs(glm::radians(a)) / (dt * dt));
    }
    const float spin = body.angularVelocity();
    out.dampingTorque = -spin * waterAngularDrag;
    // This limit is the torque that stops the spin within one step, hence one dt here and two for
    // the angle above.
    if (inertia > 0.0f && dt > 0.0f)
        out.dampingTorque = atMost(out.dampingTorque, inertia * std::fabs(glm::radians(spin)) / dt);
    return out;
}

void WaterBody::ApplyBuoyancy() {
    const float t = Time::fixedTime();
    // The index advances only past an entry that stays, since erasing moves the next one into its
    // place.
    for (std::size_t i = 0; i < bodies.size();) {
        Rigidbody2D* body = bodies[i].Get();
        Floater* f = i < floaters.size() ? floaters[i].Get() : nullptr;
        // A body destroyed while floating leaves no exit behind: forget it here.
        if (!body || !f) {
            bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < floaters.size()) floaters.erase(floaters.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A floater with unusable settings stays in the lists and gets forces as soon as its
        // height and density allow them.
        if (f->Usable()) {
            const BuoyancyForce force = BuoyancyFor(*body, *f, t, f->bodyInertia);
            body->AddForce(force.lift + force.drag);
            if (f->keepUpright) body->AddTorque(force.uprightTorque);
            body->AddTorque(force.dampingTorque);
        }
        ++i;
    }
}

void WaterBody::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    Floater* f = go->GetComponent<Floater>();
    if (!f) return;
    // An object with several colliders can enter more than once; a second entry would double its
    // forces.
    for (const Ref<Floater>& tracked : floaters)
        if (tracked.Get() == f) return;
    Rigidbody2D* body = go->GetComponent<Rigidbody2D>();
    if (!body) {
        // The lists must stay parallel and every tracked body gets forces.
        Log::Warningf("WaterBody on '{}': floater '{}' has no Rigidbody2D on its own object; it is not tracked",
                      gameObject()->name(), go->name());
        return;
    }
    if (!entrySounds.empty() && mode == WaterMode::Interaction) {
        const auto& clip = entrySounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(entrySounds.size())))];
        // The volume follows the speed: 10 units a second play at 0.5.
        PlayClip(clip, glm::length(body->velocity()) * 0.05f);
    }
    // Stays as it was at entry, so a change of the body's mass or shape in the water does not
    // reach the torque limits.
    f->bodyInertia = body->inertia();
    bodies.emplace_back(body);
    floaters.emplace_back(f);
}

void WaterBody::OnTriggerExit2D(Collider2D* other) {
    if (!other) return;
    Floater* f = other->gameObject()->GetComponent<Floater>();
    if (!f) return;
    Rigidbody2D* body = other->gameObject()->GetComponent<Rigidbody2D>();
    // The body and its floater were appended together, so the two searches remove the same
    // position and the lists stay parallel.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].Get() == body) {
            bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    for (std::size_t i = 0; i < floaters.size(); ++i)
        if (floaters[i].Get() == f) {
            floaters.erase(floaters.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

// Gives the sound an object of its own, removed after the clip's length, so sounds can overlap.
// Empty slots in the sound lists end at the null test.
void WaterBody::PlayClip(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("Audio:" + clip->name());
    go->transform()->SetParent(transform(), false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
    Destroy(go, clip->length());
}

// `x` is in the water's local space, like `columnX`. The surface is pushed first; the particles
// and the sound are extras that a missing template or the chance can drop.
void WaterBody::Splash(float x, glm::vec2 velocity) {
    if (!ready_ || mode == WaterMode::Animation) return;
    const glm::vec2 v = velocity * 0.1f;
    // With a speed of 10, a scale of 1 and a limit of 10, 1.0 is held to 0.5. The limits must not
    // be negative, because std::clamp needs its lower bound no higher than the upper.
    const float hx = std::clamp(v.x * splashVelocityScale.x, -0.05f * splashVelocityLimit.x, 0.05f * splashVelocityLimit.x);
    const float hy = std::clamp(v.y * splashVelocityScale.y, -0.05f * splashVelocityLimit.y, 0.05f * splashVelocityLimit.y);
    const float first = columnX.front(), last = columnX.back();
    if (!(x >= first && x <= last)) return;
    // On a strip from -5 to 5 with 21 columns, x = 1.3 gives 6.3 / 10 * 20 = 12.6, so column 13.
    const int col = NearestClamped((x - first) / (last - first) * static_cast<float>(columnCount - 1), 0, columnCount - 1);
    const auto k = static_cast<std::size_t>(col);
    // Sideways speed lifts the water whichever way it goes: hx = 0.5 and hy = -0.5 add -0.4 + 0.1
    // = -0.3.
    velocities[k] += hy * 0.8f + std::fabs(hx) * 0.2f;

    if (!splashTemplate) return;
    if (Random::value() >= splashChance) return;
    // Sets the sound's volume, the particles' lifetime and the delay before the splash is removed.
    // For 0.5 both ways it is 1 + 0.5 + 2 = 3.5.
    const float strength = 2.0f * std::fabs(hx) + 0.5f + 4.0f * std::fabs(hy);

    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (renderer && renderer->isVisible() && !splashSounds.empty() && mode == WaterMode::Interaction) {
        const float gap = Random::Range(0.15f, 0.3f);
        // Splashes close together share one sound; the gap is drawn anew for each test, so the
        // sounds do not fall into a steady beat.
        if (Time::time() - lastSplashSoundTime > gap) {
            const auto& clip =
                splashSounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(splashSounds.size())))];
            if (clip) {
                PlayClip(clip, strength * 0.5f);
                lastSplashSoundTime = Time::time();
            }
        }
    }

    GameObject* splash = Instantiate(splashTemplate, nullptr);
    if (!splash) return;
    splash->transform()->SetPosition(transform()->TransformPoint({columnX[k], surfaceY[k] - 0.5f, 0.0f}));
    splash->transform()->SetRotation(
        Transform::EulerToQuat({std::clamp(hx * 45.0f, -75.0f, 75.0f) - 90.0f, 90.0f, -90.0f}));
    splash->transform()->SetParent(transform(), true);
    if (auto* particles = splash->GetComponentInChildren<ParticleSystem>()) {
        particles->SetStartColor(splashColor);
        // With hy at 0.5 this is 2.25, and the start speed 2.25 * 2.25 + 5, about 10.1; squaring
        // sets hard hits further apart from light ones.
        const float speed = std::fabs(hy * 2.5f) + 1.0f;
        particles->SetStartSpeed(speed * speed + 5.0f);
        particles->SetStartLifetime(strength);
        if (renderer) {
            particles->SetSortingLayerID(renderer->sortingLayerID());
            particles->SetSortingOrder(renderer->sortingOrder());
        }
        particles->Play();
    }
    Destroy(splash, strength);
}

}  // namespace dm
