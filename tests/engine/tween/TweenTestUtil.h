/*
 * MakeAt creates an object and returns its transform, and VecNear compares two vectors for use
 * inside EXPECT_TRUE.
 */
#pragma once
// Small helpers shared by the tweening library's tests.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>

namespace dm::test {

inline Transform* MakeAt(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    // The parent goes on before the position is set, so the position counts as local to it.
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    return go->transform();
}

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    // Each axis is held to the tolerance on its own, and a NaN component fails.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace dm::test
