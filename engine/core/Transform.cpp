/*
 * Keeps a tree of poses in which the local position, rotation and scale are the stored truth and
 * the world values are caches rebuilt on demand. A setter writes the local value and marks the
 * node and its descendants stale; a later read climbs through the parents and refreshes just the
 * cache it needs. World-space setters convert through the parent first. Relinking updates both
 * child lists, the hierarchy stamp, the scene of a new root and the active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace dm {
namespace {

// Maps degrees into [0, 360): 725 gives 5 and -30 gives 330.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to 360 itself, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    // Values a hair below 360 are 0 for every practical purpose.
    if (360.0f - d < 1e-4f) d = 0.0f;
    return d;
}

// An axis with a zero divisor yields 0 rather than infinity or NaN, so a parent flattened on one
// axis cannot spoil a child's scale.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 r;
    for (int i = 0; i < 3; ++i) r[i] = b[i] == 0.0f ? 0.0f : a[i] / b[i];
    return r;
}

// Bumped on every change of a parent, in any engine: users only compare it.
std::uint64_t g_hierarchyStamp = 0;

}  // namespace

std::uint64_t Transform::hierarchyStamp() { return g_hierarchyStamp; }

// Applied to a vector, the turn about z comes first, then x, then y. QuatToEuler takes apart this
// same order, so change both together.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto r = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // With x within about a quarter degree of ±90, y and z turn about the same axis and cannot
        // be told apart. All of the turn goes to y: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkWorldDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    MarkWorldDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // Holds because refreshing a cache also refreshes the same kind in each ancestor: a node with
    // every bit stale cannot have a descendant with a fresh one. A new cache must climb the same
    // way, or this early exit would leave old values below.
    if (stale_ == kStaleAll) return;  // so is every descendant
    stale_ = kStaleAll;
    // Not raised again by further changes until some cache of this node has been refreshed.
    ++changeStamp_;
    for (Transform* c : children_) c->MarkWorldDirty();
}

// The reference points at the cache itself, so its contents change at a rebuild; copy it to keep
// an old pose.
const glm::mat4& Transform::WorldMatrix() const {
    if (stale_ & kStaleMatrix) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        stale_ &= static_cast<std::uint8_t>(~kStaleMatrix);
    }
    return world_;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    if (stale_ & kStaleInverse) {
        inverseWorld_ = glm::inverse(WorldMatrix());
        stale_ &= static_cast<std::uint8_t>(~kStaleInverse);
    }
    return inverseWorld_;
}

const glm::quat& Transform::WorldRotation() const {
    if (stale_ & kStaleRotation) {
        worldRotation_ = parent_ ? parent_->WorldRotation() * localRotation_ : localRotation_;
        stale_ &= static_cast<std::uint8_t>(~kStaleRotation);
    }
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotation. Under a parent scaled (2, 1, 1), an
// unscaled child turned 90 degrees about z still reports (2, 1, 1).
const glm::vec3& Transform::WorldScale() const {
    if (stale_ & kStaleScale) {
        worldScale_ = parent_ ? parent_->WorldScale() * localScale_ : localScale_;
        stale_ &= static_cast<std::uint8_t>(~kStaleScale);
    }
    return worldScale_;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

glm::mat4 Transform::worldToLocalMatrix() const { return InverseWorldMatrix(); }

// Needs only the parent's matrix, so this node's own stays unbuilt.
glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? glm::vec3(parent_->InverseWorldMatrix() * glm::vec4(p, 1.0f)) : p;
    MarkWorldDirty();
}

glm::quat Transform::rotation() const { return WorldRotation(); }

void Transform::SetRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->WorldRotation()) * q : q);
    MarkWorldDirty();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const { return WorldScale(); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(WorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(p, 1.0f));
}
// Rotates only, so length is kept and scale and position play no part, unlike TransformPoint.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

// A local delta follows this node's axes but is still measured in world units.
void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    if (worldSpace)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// Multiplying on the left turns about the world axes, on the right about the node's own.
void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would make the climbs to the root endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Errorf("Cannot make '{}' a child of its own descendant '{}'", name(), parent->name());
        return;
    }
    // The world pose must be read before the unlink, while the old parent still defines it.
    glm::vec3 wp{}, ws{};
    glm::quat wr{};
    if (keepWorldPose) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    GameObject* go = gameObject();
    const int scene = go->sceneHandle();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    ++g_hierarchyStamp;
    MarkWorldDirty();
    if (parent_)
        parent_->children_.push_back(this);
    else
        go->scene_ = scene;  // a new root stays in the scene it was in
    if (keepWorldPose) {
        SetPosition(wp);
        SetRotation(wr);
        // A world scale of 1 under a parent of scale 2 becomes a local 0.5.
        SetLocalScale(parent_ ? SafeDivide(ws, parent_->lossyScale()) : ws);
    }
    go->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this node is taken out: in A, B, C, moving A to 1 gives B, A, C,
// and 5 is clamped to 2. The parent's list must contain this node.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// An empty path returns this node, and empty parts are skipped, so "a//b" equals "a/b". The first
// child with a matching name is taken without backtracking: a second "a" is not tried when the
// first lacks "b".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

// Depth first: a match deep under the first child wins over the second child itself. This node is
// not tested.
Transform* Transform::FindDeep(std::string_view n) const {
    for (Transform* c : children_) {
        if (c->name() == n) return c;
        if (Transform* d = c->FindDeep(n)) return d;
    }
    return nullptr;
}

// Counts a node as its own child.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // Iterates over a copy, since SetParent erases each child from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
    ++g_hierarchyStamp;
    // Whoever unlinks the child sets its new parent next; its pose is stale either way.
    child->MarkWorldDirty();
}

}  // namespace dm
