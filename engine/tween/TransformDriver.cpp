/*
 * Connects ValueDriver's arithmetic to one of three transform vectors, chosen by channel_ in both
 * Get and Set. Both look the transform up afresh through target_, so once it is gone reads give
 * zero and writes do nothing.
 */
#include "engine/tween/TransformDriver.h"

#include "engine/core/GameObject.h"

namespace dm {

namespace {
glm::vec3 OneAxis(const glm::vec3& to, int axis) {
    if (axis < 0) return to;
    // The two zeros never reach the transform, because Set takes only component `axis` from the
    // computed value.
    glm::vec3 v(0.0f);
    v[axis] = to[axis];
    return v;
}
}  // namespace

TransformDriver::TransformDriver(Transform* target, Channel channel, const glm::vec3& to, int axis)
    : ValueDriver<glm::vec3>(OneAxis(to, axis)), target_(target), channel_(channel), axis_(axis) {
    Link(target, target ? target->gameObject() : nullptr);
}

glm::vec3 TransformDriver::Get() const {
    Transform* t = target_.Get();
    if (!t) return glm::vec3(0.0f);
    switch (channel_) {
        case Channel::Position: return t->position();
        case Channel::LocalPosition: return t->localPosition();
        case Channel::LocalScale: return t->localScale();
    }
    return glm::vec3(0.0f);
}

void TransformDriver::Set(const glm::vec3& v) {
    Transform* t = target_.Get();
    if (!t) return;
    glm::vec3 value = v;
    if (axis_ >= 0) {
        // The other two components are reread at each write, so changes made to them elsewhere
        // during the tween survive.
        value = Get();
        value[axis_] = v[axis_];
    }
    switch (channel_) {
        case Channel::Position: t->SetPosition(value); break;
        case Channel::LocalPosition: t->SetLocalPosition(value); break;
        case Channel::LocalScale: t->SetLocalScale(value); break;
    }
}

}  // namespace dm
