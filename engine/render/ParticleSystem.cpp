/*
 * Simulates particles on the CPU and draws them as untextured squares. Play arms the emitter;
 * Update moves the living particles, drops the expired ones and then emits what is due; Draw only
 * reads the result. Ending emission leaves the living particles in the vector, where Update goes
 * on moving them. The fraction of a particle still owed is carried from one Update to the next, so
 * a low rate still emits at a high frame rate.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace dm {

void ParticleSystem::Describe(Reflect<ParticleSystem>& r) {
    r.Base<Renderer>();
    r.Field("startColor", &ParticleSystem::startColor_);
    r.Field("startSpeed", &ParticleSystem::startSpeed_);
    r.Field("startLifetime", &ParticleSystem::startLifetime_);
    r.Field("startSize", &ParticleSystem::startSize_);
    r.Field("gravity", &ParticleSystem::gravity_);
    r.Field("emissionRate", &ParticleSystem::emissionRate_);
    r.Field("duration", &ParticleSystem::duration_);
    r.Field("spreadAngle", &ParticleSystem::spreadAngle_);
    r.Field("loop", &ParticleSystem::loop_);
    r.Field("playOnAwake", &ParticleSystem::playOnAwake_);
    r.Field("maxParticles", &ParticleSystem::maxParticles_);
    r.Method("Play", &ParticleSystem::Play);
    r.Method("Stop", &ParticleSystem::Stop);
}

namespace {
// The particles a system may hold: its own maximum, within the engine's limit.
int Capacity(int maxParticles) { return std::clamp(maxParticles, 0, ParticleSystem::kMaxParticles); }
}  // namespace

void ParticleSystem::Start() {
    if (maxParticles_ > kMaxParticles)
        Log::Warningf("ParticleSystem on '{}': maxParticles {} is over the limit; {} are used", name(), maxParticles_,
                      kMaxParticles);
    // A system already playing is left alone, as a second Play would reset its elapsed time.
    if (playOnAwake_ && !playing_) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.0f;
    pending_ = 0.0f;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform()->position();
    const glm::quat rot = transform()->rotation();
    const int room = std::max(0, Capacity(maxParticles_) - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        const float angle = glm::radians(Random::Range(-spreadAngle_, spreadAngle_));
        // Angle 0 gives (0, 1, 0), the up axis before rotation; a positive angle leans towards -x,
        // and the spread stays in the object's xy plane.
        const glm::vec3 dir = rot * glm::vec3(-std::sin(angle), std::cos(angle), 0.0f);
        // The minimum lifetime keeps the division by lifetime in Draw away from zero.
        particles_.push_back({origin, dir * startSpeed_, 0.0f, std::max(startLifetime_, 1e-3f)});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    // Living particles advance before new ones are emitted, so one emitted below starts at age 0
    // and first moves in the next Update.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity_ * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        elapsed_ += dt;
        // With duration 5, dt 0.05 and elapsed 5.02, only 0.03 seconds of this step still count.
        if (!loop_ && elapsed_ >= duration_) {
            // The last part of the duration still emits.
            pending_ += emissionRate_ * std::max(0.0f, dt - (elapsed_ - duration_));
            emitting_ = false;
        } else {
            pending_ += emissionRate_ * dt;
        }
        // Bounded before converting: a rate from data may be huge.
        int n = 0;
        if (pending_ >= 1.0f) {
            // With 2.7 owed, 2 are due and 0.7 stays. The amount is taken off even if Emit finds
            // less room, so particles it turns away are not owed later.
            const float due = std::min(std::floor(pending_), static_cast<float>(Capacity(maxParticles_)));
            n = static_cast<int>(due);
            pending_ -= due;
        }
        Emit(n);
    }
    // A run that reached the end of its duration plays until its last particle is gone.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawList& list, const CameraView& view, const DrawKey& base) {
    if (particles_.empty()) return;
    const DrawKey key = KeyFor(view, base);
    // Kept from call to call (drawing runs on one thread): a running frame allocates nothing.
    static std::vector<glm::vec3> points;
    static std::vector<Rgba8> colors;
    static std::vector<std::uint32_t> indices;
    points.clear();
    colors.clear();
    indices.clear();
    // Half the side. Corners are offset along the world's x and y, so the squares do not turn with
    // the object or the camera.
    const float h = startSize_ * 0.5f;
    for (const Particle& p : particles_) {
        Color c = startColor_;
        const float left = 1.0f - p.age / p.lifetime;
        // A lifetime of 5 at age 4 leaves 0.2 of the life, so alpha is multiplied by 0.6.
        if (left < 1.0f / 3.0f) c.a *= left * 3.0f;
        const Rgba8 rc = Rgba8::From(c);
        // Index of this square's first corner: the second particle starts at 4 and uses 4, 5, 6
        // and 6, 7, 4.
        const auto b = static_cast<std::uint32_t>(points.size());
        points.insert(points.end(), {p.position + glm::vec3(-h, -h, 0), p.position + glm::vec3(h, -h, 0),
                                     p.position + glm::vec3(h, h, 0), p.position + glm::vec3(-h, h, 0)});
        colors.insert(colors.end(), {rc, rc, rc, rc});
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
    AddWorldTriangles(list, view, nullptr, points.data(), nullptr, colors.data(), points.size(), indices.data(),
                      indices.size(), key);
}

}  // namespace dm
