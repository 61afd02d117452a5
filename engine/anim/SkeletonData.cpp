#include "engine/anim/SkeletonData.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace dm {
namespace {

// A time read from data: a finite number not below zero.
bool ReadSeconds(const nlohmann::json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0.0 || v > 1.0e6) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadName(const nlohmann::json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromFile(const std::string& file) {
    std::string error;
    auto doc = Json::ParseFile(file, error);
    if (!doc) {
        Log::Errorf("skeleton data: {}", error);
        return nullptr;
    }
    return FromJson(*doc, file);
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object()) {
        Log::Errorf("{}: skeleton data must be a JSON object", source);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    if (auto it = doc.find("name"); it != doc.end()) {
        if (it->is_string()) data->name_ = it->get<std::string>();
        else Log::Errorf("{}: \"name\" must be a string", source);
    }
    if (doc.contains("defaultMix") && !ReadSeconds(doc, "defaultMix", data->defaultMix_))
        Log::Errorf("{}: \"defaultMix\" must be a number of seconds (0 or more); 0 is used", source);

    if (auto it = doc.find("skins"); it != doc.end()) {
        if (!it->is_array()) {
            Log::Errorf("{}: \"skins\" must be a list of names", source);
        } else {
            for (const auto& s : *it) {
                if (!s.is_string() || s.get<std::string>().empty()) {
                    Log::Errorf("{}: skin {} skipped: expected a name", source, s.dump());
                    continue;
                }
                const std::string skin = s.get<std::string>();
                if (data->HasSkin(skin)) Log::Errorf("{}: skin '{}' listed twice", source, skin);
                else data->skins_.push_back(skin);
            }
        }
    }

    if (auto it = doc.find("clips"); it != doc.end()) {
        if (!it->is_array()) {
            Log::Errorf("{}: \"clips\" must be a list", source);
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& c = (*it)[i];
                AnimationClip clip;
                if (!c.is_object() || !ReadName(c, "name", clip.name)) {
                    Log::Errorf("{}: clip {} skipped: it needs a \"name\"", source, i);
                    continue;
                }
                if (!ReadSeconds(c, "duration", clip.duration)) {
                    Log::Errorf("{}: clip '{}' skipped: \"duration\" must be a number of seconds (0 or more)", source,
                                clip.name);
                    continue;
                }
                if (data->clipIndex_.count(clip.name)) {
                    Log::Errorf("{}: clip '{}' listed twice; the first is kept", source, clip.name);
                    continue;
                }
                if (auto ev = c.find("events"); ev != c.end()) {
                    if (!ev->is_array()) {
                        Log::Errorf("{}: clip '{}': \"events\" must be a list", source, clip.name);
                    } else {
                        for (const auto& e : *ev) {
                            AnimationEvent event;
                            if (!e.is_object() || !ReadName(e, "name", event.name) ||
                                !ReadSeconds(e, "time", event.time) || event.time > clip.duration) {
                                Log::Errorf("{}: clip '{}': event {} skipped: it needs a \"name\" and a \"time\" "
                                            "within the clip (0 to {})",
                                            source, clip.name, e.dump(), clip.duration);
                                continue;
                            }
                            clip.events.push_back(std::move(event));
                        }
                        // Stable: events at one time keep the order of the file.
                        std::stable_sort(clip.events.begin(), clip.events.end(),
                                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
                    }
                }
                data->clipIndex_[clip.name] = data->clips_.size();
                data->clips_.push_back(std::move(clip));
            }
        }
    }

    if (auto it = doc.find("mixes"); it != doc.end()) {
        if (!it->is_array()) {
            Log::Errorf("{}: \"mixes\" must be a list", source);
        } else {
            for (const auto& m : *it) {
                std::string from, to;
                float duration = 0.0f;
                if (!m.is_object() || !ReadName(m, "from", from) || !ReadName(m, "to", to) ||
                    !ReadSeconds(m, "duration", duration)) {
                    Log::Errorf("{}: mix {} skipped: it needs \"from\", \"to\" and a \"duration\" (0 or more)", source,
                                m.dump());
                    continue;
                }
                data->mixes_[{from, to}] = duration;
            }
        }
    }
    return data;
}

std::string SkeletonData::skeletonName() const { return name_.empty() ? name() : name_; }

const AnimationClip* SkeletonData::FindClip(const std::string& clipName) const {
    auto it = clipIndex_.find(clipName);
    return it == clipIndex_.end() ? nullptr : &clips_[it->second];
}

bool SkeletonData::HasSkin(const std::string& skin) const {
    return std::find(skins_.begin(), skins_.end(), skin) != skins_.end();
}

std::string SkeletonData::defaultSkin() const {
    if (HasSkin("default")) return "default";
    return skins_.empty() ? std::string() : skins_.front();
}

float SkeletonData::GetMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

}  // namespace dm
