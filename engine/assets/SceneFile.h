#pragma once
// The JSON form shared by scene files and templates:
//   {"objects": [ {"name": "Car", "tag": "Untagged", "layer": 0, "active": true,
//                  "id": "car",            (optional, for "#car" references)
//                  "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]},
//                  "components": [ {"type": "CarBody", "enabled": true, "<field>": value, ...} ],
//                  "children": [ ... ] } ]}
// A reference names an object by path from a root ("Car/Wheel"), by id
// ("#car"), or as {"path": ..., "index": n} for the n-th component of a type.
#include "engine/assets/SerializeContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace dm {

class GameObject;
class Transform;

class SceneFile {
public:
    // Objects nested deeper than this many levels (the root being level 1)
    // are left out with an error naming the file.
    static constexpr int kMaxDepth = 64;

    // Checks the outer shape: an object with an "objects" list of objects.
    static bool CheckDocument(const nlohmann::json& doc, const std::string& source, std::string& error);

    // Builds objects without waking them; references wait in ctx.pending.
    static GameObject* BuildObject(const nlohmann::json& obj, Transform* parent, LoadContext& ctx);
    static std::vector<GameObject*> BuildRoots(const nlohmann::json& doc, LoadContext& ctx);

    static nlohmann::json WriteObject(const GameObject* obj, SaveContext& ctx);

private:
    static GameObject* BuildObjectAt(const nlohmann::json& obj, Transform* parent, LoadContext& ctx, int depth);
};

}  // namespace dm
