#pragma once
// SkeletonData: the asset behind a skeletal animation, read from
// `<path>.skeleton.json` under Resources/. It holds
// - bones, parents first: a parent, a local position, rotation and scale;
// - slots in draw order (back to front): a bone, the attachment shown when
//   nothing else says so, and a tint;
// - skins: sets of attachments by slot, each a sprite of the skeleton's
//   atlas with its offset, rotation, size and pivot in the bone's space, and
//   a tint. A slot looks its attachment up in the skin in use, then in the
//   skin "default";
// - clips: a length, named events, and timelines of keys: bone rotation,
//   translation and scale; slot attachment and colour;
// - mix times between clips.
//
//   {
//     "name": "dino",                       // optional; else the file's name
//     "atlas": "Atlases/dinosaurs",         // where the attachments' sprites are
//     "defaultMix": 0.2,                    // seconds, optional (0)
//     "bones": [
//       {"name": "root"},
//       {"name": "body", "parent": "root", "x": 0, "y": 1.2, "rotation": 0, "scaleX": 1, "scaleY": 1}
//     ],
//     "slots": [{"name": "body", "bone": "body", "attachment": "body", "color": [1, 1, 1, 1]}],
//     "skins": [
//       {"name": "default", "attachments": {
//         "body": {"body": {"sprite": "dino_body", "x": 0, "y": 0, "rotation": 0,
//                           "width": 1.2, "height": 1.4, "pivot": [0.5, 0.5], "color": [1, 1, 1, 1]}}}},
//       "red"                               // a skin of no attachments of its own
//     ],
//     "clips": [
//       {"name": "idle", "duration": 1.0, "events": [{"name": "step", "time": 0.4}],
//        "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10, "curve": "eased"}],
//                           "translate": [{"time": 0, "x": 0, "y": 0.1, "curve": "stepped"}],
//                           "scale": [{"time": 0, "x": 1, "y": 1}]}},
//        "slots": {"body": {"attachment": [{"time": 0.9, "name": "body_hurt"}, {"time": 1.0, "name": null}],
//                           "color": [{"time": 0, "color": [1, 0.5, 0.5, 1]}]}}}
//     ],
//     "mixes": [{"from": "idle", "to": "jump", "duration": 0.1}]   // optional
//   }
//
// Keys say where a property is at their time, relative to the setup pose:
// rotation keys add degrees to the bone's rotation, translation keys add to
// its position, scale keys multiply its scale. A key's curve leads to the
// next key: "linear" (the default), "stepped" (holds until the next key) or
// "eased" (slow out, slow in). Before the first key the first one holds,
// after the last the last one. A file without bones is drawn as a
// placeholder box.
#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dm {

class Atlas;
class Sprite;
class Texture;

// A named event at a time of a clip.
struct AnimationEvent {
    std::string name;
    float time = 0.0f;
};

// How a timeline's value goes from one key to the next.
enum class CurveType : std::uint8_t { Linear = 0, Stepped = 1, Eased = 2 };

// A bone's rotation (x: degrees), translation or scale over a clip.
struct BoneTimeline {
    enum class Property : std::uint8_t { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<float> times;       // ascending
    std::vector<glm::vec2> values;  // one a key
    std::vector<CurveType> curves;  // one a key
};

// The attachment a slot shows from each key on (-1: none).
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> keys;  // into the slot's attachment names
};

struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color> colors;
    std::vector<CurveType> curves;
};

// A clip: its length in seconds, its events in time order and its timelines.
struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    std::vector<AnimationEvent> events;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;
};

struct BoneData {
    std::string name;
    int parent = -1;  // an earlier bone, or -1 for a root
    glm::vec2 position{0.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise
    glm::vec2 scale{1.0f};
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // the setup attachment, into `attachmentNames`; -1: none
    Color color;
    // Every attachment name that a skin or a clip uses in this slot.
    std::vector<std::string> attachmentNames;
    int keyBase = 0;  // where the slot's names start in a skin's table
};

struct AttachmentData {
    std::string name;    // its name in the slot
    std::string sprite;  // in the skeleton's atlas
    glm::vec2 offset{0.0f};
    float rotation = 0.0f;
    glm::vec2 size{0.0f};  // world units; 0: the sprite's own
    glm::vec2 pivot{0.5f};  // fraction of the size, from the bottom-left, that sits at `offset`
    Color color;
};

// A 2D affine transform: x' = a x + b y + tx, y' = c x + d y + ty.
struct BoneTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    BoneTransform operator*(const BoneTransform& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    // Translation, then rotation (degrees), then scale.
    static BoneTransform Of(glm::vec2 position, float rotation, glm::vec2 scale);
};

// An attachment made ready to draw: its sprite and its corners in the
// bone's space (bottom-left, bottom-right, top-right, top-left).
struct ResolvedAttachment {
    std::shared_ptr<Sprite> sprite;  // a placeholder when the atlas lacks it
    glm::vec2 corners[4];
    glm::vec2 uvs[4];
};

class SkeletonData : public Asset {
public:
    // Reads the JSON form. Bad items (a clip without a name, a negative
    // length, an event outside its clip, a bone whose parent is unknown...)
    // are logged with `source` and skipped; a document that is not an
    // object gives null.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& doc, const std::string& source);
    // Reads a file; logs and gives null when it cannot be read or parsed.
    static std::shared_ptr<SkeletonData> FromFile(const std::string& file);

    // The name the file gives, or else the asset's own name.
    std::string skeletonName() const;

    const std::vector<AnimationClip>& clips() const { return clips_; }
    const AnimationClip* FindClip(const std::string& name) const;

    const std::vector<std::string>& skins() const { return skins_; }
    bool HasSkin(const std::string& name) const;
    int SkinIndex(const std::string& name) const;  // -1 when unknown
    // "default" when there is such a skin, else the first one, else empty.
    std::string defaultSkin() const;

    float defaultMix() const { return defaultMix_; }
    // The mix time from one clip to another: the pair's own, or the default.
    float GetMix(const std::string& from, const std::string& to) const;

    const std::vector<BoneData>& bones() const { return bones_; }
    int FindBone(const std::string& name) const;  // -1 when unknown
    const std::vector<SlotData>& slots() const { return slots_; }
    int FindSlot(const std::string& name) const;  // -1 when unknown
    const std::vector<AttachmentData>& attachments() const { return attachments_; }
    // The attachment a slot shows for one of its names in a skin (falling
    // back on the skin "default"): an index into attachments(), or -1.
    int AttachmentFor(int skin, int slot, int key) const;

    // The atlas path the file names; the atlas itself is read on first use.
    const std::string& atlasPath() const { return atlasPath_; }
    // Uses this atlas instead of the one the file names.
    void SetAtlas(std::shared_ptr<Atlas> atlas);
    // The attachments with their sprites, one for each of attachments().
    const std::vector<ResolvedAttachment>& Resolved() const;

private:
    std::string name_;
    std::vector<AnimationClip> clips_;
    std::unordered_map<std::string, std::size_t> clipIndex_;
    std::vector<std::string> skins_;
    std::vector<std::vector<int>> skinTables_;  // by skin: slot keyBase + key -> attachment
    int defaultSkinIndex_ = -1;
    float defaultMix_ = 0.0f;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<AttachmentData> attachments_;
    std::string atlasPath_;

    mutable std::shared_ptr<Atlas> atlas_;
    mutable bool resolved_ = false;
    mutable std::vector<ResolvedAttachment> resolvedAttachments_;

    // Parts of FromJson, in the order they must run.
    void ReadBones(const nlohmann::json& doc, const std::string& source);
    void ReadSlots(const nlohmann::json& doc, const std::string& source);
    void ReadSkins(const nlohmann::json& doc, const std::string& source);
    void ReadClips(const nlohmann::json& doc, const std::string& source);
    void ReadTimelines(const nlohmann::json& c, AnimationClip& clip, const std::string& source);
    int AttachmentKey(int slot, const std::string& name) const;
    int AddAttachmentKey(int slot, const std::string& name);
};

}  // namespace dm
