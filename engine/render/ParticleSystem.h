#pragma once
// ParticleSystem: a small emitter of coloured square particles. While it
// plays it emits `emissionRate` particles a second (for `duration` seconds,
// or for ever when looping); each flies from the object's position in a
// direction within `spreadAngle` degrees of the object's up axis at
// `startSpeed`, and lives `startLifetime` seconds, fading out over its last
// third. A `gravity` above 0 pulls them down the world's -y axis by that
// many units a second, each second. Particles move in the world, by scaled
// game time, and the random
// directions come from dm::Random, so a seeded run repeats.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class ParticleSystem : public Renderer {
public:
    static void Describe(Reflect<ParticleSystem>& r);
    // The most particles one system carries, whatever its maxParticles says.
    static constexpr int kMaxParticles = 10000;

    // Starts emitting (again, from the start of its duration).
    void Play();
    // Stops emitting and playing; living particles fly on until their lifetime ends.
    void Stop();
    // Stops and removes every particle.
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Between Play and Stop; a run that is not looping also plays after its
    // duration until its last particle is gone.
    bool isPlaying() const { return playing_; }
    // Emitting, or particles are alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    float startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float s) { startSpeed_ = s; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float s) { startLifetime_ = s; }
    float startSize() const { return startSize_; }
    void SetStartSize(float s) { startSize_ = s; }
    float gravity() const { return gravity_; }
    void SetGravity(float unitsPerSecondSquared) { gravity_ = unitsPerSecondSquared; }
    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float duration() const { return duration_; }
    void SetDuration(float s) { duration_ = s; }
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n; }

    void Start() override;
    void Update() override;
    void Draw(DrawList& list, const CameraView& view, const DrawKey& key) override;

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    Color startColor_ = Color::white();
    float startSpeed_ = 5.0f;
    float startLifetime_ = 5.0f;
    float startSize_ = 0.1f;
    float gravity_ = 0.0f;
    float emissionRate_ = 10.0f;
    float duration_ = 5.0f;
    float spreadAngle_ = 25.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    int maxParticles_ = 1000;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float pending_ = 0.0f;  // fraction of a particle owed to the next frame
};

}  // namespace dm
