/*
 * Builds the whole shake up front and then plays it back: the constructor fills a table of
 * offsets, Begin records the rest position, and Apply blends two neighbouring offsets and adds the
 * result to that position. Each write starts from the recorded position, not the current one, so
 * nothing accumulates from frame to frame, but Begin must run before Apply.
 */
#include "engine/tween/ShakeDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace dm {

namespace {

constexpr int kMaxOffsets = 10000;

glm::vec3 RandomDirection() {
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        const float len = glm::length(v);
        // Points outside the unit ball are rejected so that directions spread evenly, and tiny
        // ones because dividing by their length is imprecise.
        if (len > 0.01f && len <= 1.0f) return v / len;
    }
    return glm::vec3(1.0f, 0.0f, 0.0f);
}

// `from` turned by `degrees` about an axis at right angles to it.
glm::vec3 Turn(const glm::vec3& from, float degrees) {
    glm::vec3 axis(0.0f);
    for (int i = 0; i < 16 && glm::length(axis) < 0.01f; ++i) axis = glm::cross(from, RandomDirection());
    // Each random axis was nearly parallel to `from`, so cross it with a coordinate axis it is
    // known not to lie close to.
    if (glm::length(axis) < 0.01f)
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    return glm::normalize(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * from);
}

}  // namespace

ShakeDriver::ShakeDriver(Transform* target, float duration, const glm::vec3& strength, int vibrato, float randomness,
                         bool fadeOut)
    : target_(target) {
    Link(target, target ? target->gameObject() : nullptr);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    const float wanted = std::round(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    // Segments, bounded before converting: a long duration times a high
    // vibrato overflows an int.
    const int count = wanted > 2.0f ? static_cast<int>(std::min(wanted, static_cast<float>(kMaxOffsets))) : 2;
    offsets_.reserve(static_cast<std::size_t>(count) + 1);
    offsets_.emplace_back(0.0f);
    glm::vec3 dir = RandomDirection();
    for (int k = 1; k < count; ++k) {
        // With 4 segments the fades for k = 1, 2, 3 are 0.75, 0.5 and 0.25.
        const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
        offsets_.push_back(dir * strength * fade);
        dir = Turn(dir, 180.0f + Random::Range(-spread, spread));
    }
    offsets_.emplace_back(0.0f);
}

void ShakeDriver::Begin(bool /*relative*/) {
    if (Transform* t = target_.Get()) start_ = t->localPosition();
}

void ShakeDriver::Apply(float p, int /*cycle*/, bool /*backward*/) {
    Transform* t = target_.Get();
    if (!t) return;
    const int segments = static_cast<int>(offsets_.size()) - 1;
    const float x = (p > 0.0f ? std::min(p, 1.0f) : 0.0f) * static_cast<float>(segments);  // NaN as 0
    // At p = 1, x equals the segment count. Holding k one lower keeps k + 1 inside the table, and
    // f becomes 1, which lands on the final zero offset.
    const int k = std::min(static_cast<int>(x), segments - 1);
    const float f = x - static_cast<float>(k);
    const glm::vec3& a = offsets_[static_cast<std::size_t>(k)];
    const glm::vec3& b = offsets_[static_cast<std::size_t>(k) + 1];
    t->SetLocalPosition(start_ + (a + (b - a) * f));
}

}  // namespace dm
