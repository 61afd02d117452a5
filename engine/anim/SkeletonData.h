#pragma once
// SkeletonData: the asset behind a skeletal animation. It lists the clips
// (their lengths and the named events they carry), the skins and the mix
// times between clips. Read from `<path>.skeleton.json` under Resources/:
//
//   {
//     "name": "dino",                       // optional; else the file's name
//     "defaultMix": 0.2,                    // seconds, optional (0)
//     "skins": ["default", "red"],          // optional
//     "clips": [
//       {"name": "idle", "duration": 1.0, "events": [{"name": "step", "time": 0.4}]},
//       {"name": "jump", "duration": 0.5}
//     ],
//     "mixes": [{"from": "idle", "to": "jump", "duration": 0.1}]   // optional
//   }
//
// Nothing is posed: art will come later, so a clip is its length and events.
#include "engine/assets/Asset.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dm {

// A named event at a time of a clip.
struct AnimationEvent {
    std::string name;
    float time = 0.0f;
};

// A clip: its length in seconds and its events, in time order.
struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    std::vector<AnimationEvent> events;
};

class SkeletonData : public Asset {
public:
    // Reads the JSON form. Bad items (a clip without a name, a negative
    // length, an event outside its clip...) are logged with `source` and
    // skipped; a document that is not an object gives null.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& doc, const std::string& source);
    // Reads a file; logs and gives null when it cannot be read or parsed.
    static std::shared_ptr<SkeletonData> FromFile(const std::string& file);

    // The name the file gives, or else the asset's own name.
    std::string skeletonName() const;

    const std::vector<AnimationClip>& clips() const { return clips_; }
    const AnimationClip* FindClip(const std::string& name) const;

    const std::vector<std::string>& skins() const { return skins_; }
    bool HasSkin(const std::string& name) const;
    // "default" when there is such a skin, else the first one, else empty.
    std::string defaultSkin() const;

    float defaultMix() const { return defaultMix_; }
    // The mix time from one clip to another: the pair's own, or the default.
    float GetMix(const std::string& from, const std::string& to) const;

private:
    std::string name_;
    std::vector<AnimationClip> clips_;
    std::unordered_map<std::string, std::size_t> clipIndex_;
    std::vector<std::string> skins_;
    float defaultMix_ = 0.0f;
    std::map<std::pair<std::string, std::string>, float> mixes_;
};

}  // namespace dm
