#pragma once
// Transform: position, rotation and scale of an object and its place in the
// hierarchy. Every GameObject has exactly one, as its first component.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace dm {

class Transform : public Component {
public:
    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A path of child names separated by '/', from this transform down.
    Transform* Find(std::string_view path) const;
    // The first descendant with this name, depth first.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // Euler angles in degrees, applied in the order z, x, y (as the game's
    // documents assume); values come back in [0, 360).
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

    // Change stamps, for systems that keep something worked out from a world
    // pose (the physics shapes) and want to skip the work while it holds.
    // The stamp changes whenever the world pose may have changed (this
    // transform, an ancestor or the parent chain) since this transform's own
    // world matrix was last read: a caller that reads localToWorldMatrix()
    // and then the stamp knows, while the stamp stays equal, that the matrix
    // has not changed. (position() of a child reads its parent's matrix
    // only, so it does not count as a read.)
    std::uint32_t changeStamp() const { return changeStamp_; }
    // Counts up whenever some transform anywhere gets another parent.
    static std::uint64_t hierarchyStamp();

private:
    friend class GameObject;
    friend class Engine;
    void RemoveChild(Transform* child);
    // Marks the world pose of this transform and its descendants stale.
    void MarkWorldDirty();
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& InverseWorldMatrix() const;
    const glm::quat& WorldRotation() const;
    const glm::vec3& WorldScale() const;

    // The world pose is cached and recomputed on demand. A stale bit on a
    // transform means the same bit is stale on all its descendants (the
    // inverse follows the matrix), so marking stops at a transform that is
    // already wholly stale.
    enum : std::uint8_t {
        kStaleMatrix = 1,
        kStaleInverse = 2,
        kStaleRotation = 4,
        kStaleScale = 8,
        kStaleAll = 15,
    };
    mutable std::uint8_t stale_ = kStaleAll;
    // Counts the times the pose went from (partly) read to wholly stale; a
    // transform that is wholly stale has changed since it was last read, so
    // marking may stop there without losing a change of a descendant.
    std::uint32_t changeStamp_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace dm
