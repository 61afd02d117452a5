/*
 * Builds a skeleton from JSON in one pass, then answers lookups on it by index. FromJson reads
 * bones, slots, skins and clips in that order, since slots refer to bones, skins to slots and
 * clips to both; names turn into vector indices as they are read. Skins and clips may both add
 * attachment names to a slot, so a skin's table is kept as triples at first and laid out flat once
 * the clips are in. A bad item is logged and dropped, or gets a default, and reading goes on.
 * Sprites wait until Resolved() is first called; its result is kept until SetAtlas drops it.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace dm {
namespace {

// Bounds a number before it is narrowed to float. The finite test alone would not do: 1e300 is
// finite as a double but lies outside the range of a float.
constexpr double kMaxMagnitude = 1.0e6;

// A time read from data: a finite number not below zero.
bool ReadSeconds(const nlohmann::json& obj, const char* key, float& out) {
    // Unlike in ReadNumber, an absent key is a failure. `out` is written only on success, so the
    // caller's starting value survives a bad one.
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0.0 || v > kMaxMagnitude) return false;
    out = static_cast<float>(v);
    return true;
}

// A required name: an empty string counts as missing. `out` is left as it was on failure, which
// ReadSkins relies on.
bool ReadName(const nlohmann::json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

// An optional finite number: absent keeps `out`; false when present but unusable.
bool ReadNumber(const nlohmann::json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::abs(v) > kMaxMagnitude) return false;
    out = static_cast<float>(v);
    return true;
}

// The call stands left of `&& ok`, so the fields after a bad one are still read. On false some
// outputs may already be changed, so callers must drop the whole item.
bool ReadNumbers(const nlohmann::json& obj, std::initializer_list<std::pair<const char*, float*>> fields) {
    bool ok = true;
    for (const auto& [key, out] : fields) ok = ReadNumber(obj, key, *out) && ok;
    return ok;
}

// An optional colour [r, g, b] or [r, g, b, a], each 0 to 1.
bool ReadColor(const nlohmann::json& obj, const char* key, Color& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() < 3 || it->size() > 4) return false;
    // Three numbers leave alpha at 1: [1, 0.5, 0] gives (1, 0.5, 0, 1). The entries gather here so
    // that a bad one late in the list does not leave `out` half written.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < 0.0 || d > 1.0) return false;
        c[i] = static_cast<float>(d);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// An optional pair of exactly two numbers. Absent keeps `out`, and so does a failure, as both
// numbers are checked before either is stored.
bool ReadPair(const nlohmann::json& obj, const char* key, glm::vec2& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxMagnitude || std::abs(y) > kMaxMagnitude)
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Absent keeps the caller's curve, which is Linear at the call sites. An unknown word fails the
// key instead of passing as linear.
bool ReadCurve(const nlohmann::json& key, CurveType& out) {
    auto it = key.find("curve");
    if (it == key.end()) return true;
    if (!it->is_string()) return false;
    const std::string s = it->get<std::string>();
    if (s == "linear") out = CurveType::Linear;
    else if (s == "stepped") out = CurveType::Stepped;
    else if (s == "eased") out = CurveType::Eased;
    else return false;
    return true;
}

// The keys of one timeline: objects with a "time" within the clip, read by
// `read` (false: the key is skipped), then sorted by time (stably).
template <typename Read>
std::vector<std::size_t> ReadKeys(const nlohmann::json& list, float duration, const std::string& where,
                                  const std::string& source, std::vector<float>& times, Read read) {
    // The result is a permutation; `times` itself stays in file order. The values sit in the
    // caller's own vectors, filled by `read`, so the caller must put `times` and each of those
    // through Reorder. Times 0.5, 0, 0.2 give the order 1, 2, 0.
    std::vector<std::size_t> order;
    if (!list.is_array()) {
        Log::Errorf("{}: {}: expected a list of keys", source, where);
        return order;
    }
    for (const auto& k : list) {
        float t = 0.0f;
        // `read` must be the last test, because it appends to the caller's vectors: run earlier,
        // it could leave a value behind for a key whose time is then refused, and the lists would
        // no longer match.
        if (!k.is_object() || !ReadSeconds(k, "time", t) || t > duration + 1e-6f || !read(k)) {
            Log::Errorf("{}: {}: key {} skipped: it needs a \"time\" within the clip (0 to {}) and usable values",
                        source, where, k.dump(), duration);
            continue;
        }
        // A time let through by the tolerance is pulled back to the end, so no stored key lies
        // beyond the clip: with a duration of 1, a key at 1.0000005 is stored at 1.
        times.push_back(std::min(t, duration));
    }
    // The indices count accepted keys, not entries of the list, since a skipped key has left
    // nothing in the vectors.
    order.resize(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    return order;
}

// Puts v[order[i]] at position i. Applying one order to times, values and curves alike keeps entry
// i of each about the same key; leaving one out would pair times with the wrong values.
template <typename T>
void Reorder(std::vector<T>& v, const std::vector<std::size_t>& order) {
    std::vector<T> out;
    out.reserve(v.size());
    for (std::size_t i : order) out.push_back(v[i]);
    v = std::move(out);
}

}  // namespace

// A point is scaled first, then rotated, then moved, so the position is not itself turned or
// scaled. With position (5, 0), rotation 90 and scale (2, 1) the matrix is about a = 0, b = -1, c
// = 2, d = 0, and the point (1, 0) lands on (5, 2).
BoneTransform BoneTransform::Of(glm::vec2 position, float rotation, glm::vec2 scale) {
    const float r = glm::radians(rotation);
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
}

std::shared_ptr<SkeletonData> SkeletonData::FromFile(const std::string& file) {
    std::string error;
    auto doc = Json::ParseFile(file, error);
    if (!doc) {
        Log::Errorf("skeleton data: {}", error);
        return nullptr;
    }
    // The path doubles as `source`, the prefix of the messages logged while reading.
    return FromJson(*doc, file);
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object()) {
        Log::Errorf("{}: skeleton data must be a JSON object", source);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    // A name of the wrong type is logged and leaves name_ empty, so skeletonName() falls back on
    // the asset's name.
    if (auto it = doc.find("name"); it != doc.end()) {
        if (it->is_string()) data->name_ = it->get<std::string>();
        else Log::Errorf("{}: \"name\" must be a string", source);
    }
    if (auto it = doc.find("atlas"); it != doc.end()) {
        // Only the path is stored here. When it is refused atlasPath_ stays empty, and Resolved()
        // then has no atlas to load unless SetAtlas gives one.
        if (it->is_string() && Resources::IsSafePath(it->get<std::string>())) data->atlasPath_ = it->get<std::string>();
        else Log::Errorf("{}: \"atlas\" must be a resource path", source);
    }
    // ReadSeconds takes absence as a failure, so the key is looked for first; leaving it out is no
    // error.
    if (doc.contains("defaultMix") && !ReadSeconds(doc, "defaultMix", data->defaultMix_))
        Log::Errorf("{}: \"defaultMix\" must be a number of seconds (0 or more); 0 is used", source);

    data->ReadBones(doc, source);
    data->ReadSlots(doc, source);
    data->ReadSkins(doc, source);
    data->ReadClips(doc, source);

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
                // A pair has a direction: idle to jump says nothing about jump to idle. Unlike
                // with bones or clips, the last of two equal pairs wins. The names are not checked
                // against the clips.
                data->mixes_[{from, to}] = duration;
            }
        }
    }

    // Every attachment name of every slot is known now: lay out the skins' tables.
    int keys = 0;
    // Each slot gets a run of entries as long as its list of names. Slots with 2, 0 and 3 names
    // get the bases 0, 2 and 2, and the tables have 5 entries.
    for (SlotData& slot : data->slots_) {
        slot.keyBase = keys;
        keys += static_cast<int>(slot.attachmentNames.size());
    }
    // All tables get the same full length, so one offset serves every skin. -1 marks a name the
    // skin has no attachment for; a skin listed by name alone is -1 throughout.
    for (auto& table : data->skinTables_) {
        // Entries were stored as triples (slot, key, attachment) while reading.
        std::vector<int> flat(static_cast<std::size_t>(keys), -1);
        // With a keyBase of 2, the triple (2, 1, 7) sets entry 3 to attachment 7.
        for (std::size_t i = 0; i + 2 < table.size(); i += 3) {
            const auto& slot = data->slots_[static_cast<std::size_t>(table[i])];
            flat[static_cast<std::size_t>(slot.keyBase + table[i + 1])] = table[i + 2];
        }
        table = std::move(flat);
    }
    // Kept so that AttachmentFor need not search by name. It is -1 when there is no such skin,
    // which AttachmentFor accepts.
    data->defaultSkinIndex_ = data->SkinIndex("default");
    return data;
}

void SkeletonData::ReadBones(const nlohmann::json& doc, const std::string& source) {
    auto it = doc.find("bones");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::Errorf("{}: \"bones\" must be a list", source);
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& b = (*it)[i];
        BoneData bone;
        if (!b.is_object() || !ReadName(b, "name", bone.name)) {
            Log::Errorf("{}: bone {} skipped: it needs a \"name\"", source, i);
            continue;
        }
        // FindBone gives the first match, so a second bone of the same name could not be reached
        // by name.
        if (FindBone(bone.name) >= 0) {
            Log::Errorf("{}: bone '{}' listed twice; the first is kept", source, bone.name);
            continue;
        }
        if (auto p = b.find("parent"); p != b.end()) {
            // Only the bones stored so far are searched, so a parent's index is lower than its
            // child's. That rules out loops and a bone that names itself, and lets one pass from
            // front to back see parents first. When a bone is skipped, its descendants are skipped
            // too.
            bone.parent = p->is_string() ? FindBone(p->get<std::string>()) : -1;
            if (bone.parent < 0) {
                Log::Errorf("{}: bone '{}' skipped: its \"parent\" {} is not a bone listed before it", source,
                            bone.name, p->dump());
                continue;
            }
        }
        // An absent number keeps its default, but a present one of the wrong kind, null included,
        // costs the bone. A failed read may have changed some fields, which does no harm as the
        // bone is dropped.
        if (!ReadNumbers(b, {{"x", &bone.position.x}, {"y", &bone.position.y}, {"rotation", &bone.rotation},
                             {"scaleX", &bone.scale.x}, {"scaleY", &bone.scale.y}})) {
            Log::Errorf("{}: bone '{}' skipped: \"x\", \"y\", \"rotation\", \"scaleX\" and \"scaleY\" must be numbers",
                        source, bone.name);
            continue;
        }
        bones_.push_back(std::move(bone));
    }
}

void SkeletonData::ReadSlots(const nlohmann::json& doc, const std::string& source) {
    auto it = doc.find("slots");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::Errorf("{}: \"slots\" must be a list", source);
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& s = (*it)[i];
        SlotData slot;
        std::string bone;
        if (!s.is_object() || !ReadName(s, "name", slot.name) || !ReadName(s, "bone", bone)) {
            Log::Errorf("{}: slot {} skipped: it needs a \"name\" and a \"bone\"", source, i);
            continue;
        }
        if (FindSlot(slot.name) >= 0) {
            Log::Errorf("{}: slot '{}' listed twice; the first is kept", source, slot.name);
            continue;
        }
        slot.bone = FindBone(bone);
        // This also catches a bone that ReadBones skipped, so a stored slot has a valid bone
        // index.
        if (slot.bone < 0) {
            Log::Errorf("{}: slot '{}' skipped: no bone '{}'", source, slot.name, bone);
            continue;
        }
        // A bad colour does not cost the slot, unlike a bad name or bone.
        if (!ReadColor(s, "color", slot.color)) {
            Log::Errorf("{}: slot '{}': \"color\" must be 3 or 4 numbers from 0 to 1; white is used", source,
                        slot.name);
            slot.color = Color::white();
        }
        slots_.push_back(std::move(slot));
        // This comes after the push because AddAttachmentKey works on a slot already in slots_;
        // `slot` has been moved from by now, hence slots_.back(). Absent and null both leave -1,
        // no attachment. The name need not be in any skin.
        if (auto a = s.find("attachment"); a != s.end() && !a->is_null()) {
            if (a->is_string() && !a->get<std::string>().empty())
                slots_.back().attachment = AddAttachmentKey(static_cast<int>(slots_.size()) - 1, a->get<std::string>());
            else Log::Errorf("{}: slot '{}': \"attachment\" must be a name or null", source, slots_.back().name);
        }
    }
}

// A key counts within its own slot, so one name can have different keys in two slots. `slot` must
// be a valid index; it is not checked.
int SkeletonData::AttachmentKey(int slot, const std::string& attachmentName) const {
    const auto& names = slots_[static_cast<std::size_t>(slot)].attachmentNames;
    auto it = std::find(names.begin(), names.end(), attachmentName);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Names are only ever appended, so keys handed out earlier stay right. Call it only while reading:
// once FromJson has set the keyBase values, a new name would run into the next slot's entries.
int SkeletonData::AddAttachmentKey(int slot, const std::string& attachmentName) {
    const int key = AttachmentKey(slot, attachmentName);
    if (key >= 0) return key;
    auto& names = slots_[static_cast<std::size_t>(slot)].attachmentNames;
    names.push_back(attachmentName);
    return static_cast<int>(names.size()) - 1;
}

void SkeletonData::ReadSkins(const nlohmann::json& doc, const std::string& source) {
    auto it = doc.find("skins");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::Errorf("{}: \"skins\" must be a list", source);
        return;
    }
    for (const auto& s : *it) {
        std::string skin;
        // ReadName's result can be ignored here: on failure `skin` stays empty, and the next test
        // catches that together with an empty string.
        if (s.is_string()) skin = s.get<std::string>();
        else if (s.is_object()) ReadName(s, "name", skin);
        if (skin.empty()) {
            Log::Errorf("{}: skin {} skipped: expected a name", source, s.dump());
            continue;
        }
        // The first skin of a name is kept; the attachments of the second are not merged into it.
        if (HasSkin(skin)) {
            Log::Errorf("{}: skin '{}' listed twice", source, skin);
            continue;
        }
        skins_.push_back(skin);
        // Grows in step with skins_, so one index fits both and skinTables_.back() below is this
        // skin's table. A skin without attachments needs its table as well.
        skinTables_.emplace_back();
        if (!s.is_object()) continue;
        auto a = s.find("attachments");
        if (a == s.end()) continue;
        if (!a->is_object()) {
            Log::Errorf("{}: skin '{}': \"attachments\" must map slots to attachments", source, skin);
            continue;
        }
        for (const auto& [slotName, byName] : a->items()) {
            const int slot = FindSlot(slotName);
            if (slot < 0 || !byName.is_object()) {
                Log::Errorf("{}: skin '{}': attachments of '{}' skipped: no such slot, or not a map of attachments",
                            source, skin, slotName);
                continue;
            }
            for (const auto& [attName, at] : byName.items()) {
                AttachmentData att;
                att.name = attName;
                // The attachment's own name serves as the sprite's when \"sprite\" is absent.
                att.sprite = attName;
                // \"sprite\" is optional, but ReadName fails on an absent key, so contains() is
                // asked first. A size of 0 passes, as it stands for the sprite's own size in
                // Resolved().
                const bool ok = at.is_object() && !attName.empty() &&
                                (!at.contains("sprite") || ReadName(at, "sprite", att.sprite)) &&
                                ReadNumbers(at, {{"x", &att.offset.x}, {"y", &att.offset.y},
                                                 {"rotation", &att.rotation}, {"width", &att.size.x},
                                                 {"height", &att.size.y}}) &&
                                att.size.x >= 0.0f && att.size.y >= 0.0f && ReadPair(at, "pivot", att.pivot) &&
                                ReadColor(at, "color", att.color);
                if (!ok) {
                    Log::Errorf("{}: skin '{}': attachment '{}' of slot '{}' skipped: it needs a \"sprite\" name, "
                                "numbers for \"x\", \"y\", \"rotation\", \"width\" and \"height\" (sizes 0 or more), "
                                "a \"pivot\" of two numbers and a \"color\" of 3 or 4 from 0 to 1",
                                source, skin, attName, slotName);
                    continue;
                }
                // The name is added only now that the attachment has passed, so a bad one leaves
                // no name in the slot.
                const int key = AddAttachmentKey(slot, attName);
                // A triple, because the slot's keyBase is not known before the clips have been
                // read. It must come before the push below: the size at this point is the index
                // the attachment is about to get.
                skinTables_.back().insert(skinTables_.back().end(), {slot, key, static_cast<int>(attachments_.size())});
                attachments_.push_back(std::move(att));
            }
        }
    }
}

void SkeletonData::ReadClips(const nlohmann::json& doc, const std::string& source) {
    auto it = doc.find("clips");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::Errorf("{}: \"clips\" must be a list", source);
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& c = (*it)[i];
        AnimationClip clip;
        if (!c.is_object() || !ReadName(c, "name", clip.name)) {
            Log::Errorf("{}: clip {} skipped: it needs a \"name\"", source, i);
            continue;
        }
        // A duration of 0 is allowed; events and keys of such a clip then end up at time 0.
        if (!ReadSeconds(c, "duration", clip.duration)) {
            Log::Errorf("{}: clip '{}' skipped: \"duration\" must be a number of seconds (0 or more)", source,
                        clip.name);
            continue;
        }
        // Tested before the timelines are read, since reading them would add a dropped clip's
        // attachment names to the slots.
        if (clipIndex_.count(clip.name)) {
            Log::Errorf("{}: clip '{}' listed twice; the first is kept", source, clip.name);
            continue;
        }
        if (auto ev = c.find("events"); ev != c.end()) {
            if (!ev->is_array()) {
                Log::Errorf("{}: clip '{}': \"events\" must be a list", source, clip.name);
            } else {
                for (const auto& e : *ev) {
                    AnimationEvent event;
                    // An event may sit exactly at the clip's end. Its time gets no tolerance,
                    // unlike a key's.
                    if (!e.is_object() || !ReadName(e, "name", event.name) || !ReadSeconds(e, "time", event.time) ||
                        event.time > clip.duration) {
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
        ReadTimelines(c, clip, source);
        // The size before the push is the clip's index. An index stays right while clips_ grows,
        // where a pointer could be left dangling.
        clipIndex_[clip.name] = clips_.size();
        clips_.push_back(std::move(clip));
    }
}

void SkeletonData::ReadTimelines(const nlohmann::json& c, AnimationClip& clip, const std::string& source) {
    const std::string where = "clip '" + clip.name + "'";
    if (auto bones = c.find("bones"); bones != c.end()) {
        if (!bones->is_object()) {
            Log::Errorf("{}: {}: \"bones\" must map bones to timelines", source, where);
        } else {
            for (const auto& [boneName, lines] : bones->items()) {
                const int bone = FindBone(boneName);
                if (bone < 0 || !lines.is_object()) {
                    Log::Errorf("{}: {}: timelines of '{}' skipped: no such bone, or not a map of timelines", source,
                                where, boneName);
                    continue;
                }
                for (const auto& [kind, keys] : lines.items()) {
                    BoneTimeline line;
                    line.bone = bone;
                    const bool rotate = kind == "rotate";
                    if (rotate) line.property = BoneTimeline::Property::Rotate;
                    else if (kind == "translate") line.property = BoneTimeline::Property::Translate;
                    else if (kind == "scale") line.property = BoneTimeline::Property::Scale;
                    else {
                        Log::Errorf("{}: {}: bone '{}': unknown timeline \"{}\" (rotate, translate or scale)", source,
                                    where, boneName, kind);
                        continue;
                    }
                    // Stands in for a coordinate the key leaves out, chosen to change nothing:
                    // {\"x\": 2} reads as (2, 0) in a translation, which is added, and as (2, 1)
                    // in a scale, which multiplies. Rotation uses x alone.
                    const glm::vec2 rest = line.property == BoneTimeline::Property::Scale ? glm::vec2(1.0f)
                                                                                          : glm::vec2(0.0f);
                    const std::string at = where + ": bone '" + boneName + "' " + kind;
                    auto order = ReadKeys(keys, clip.duration, at, source, line.times, [&](const nlohmann::json& k) {
                        glm::vec2 v = rest;
                        CurveType curve = CurveType::Linear;
                        const bool ok = (rotate ? ReadNumber(k, "angle", v.x)
                                                : ReadNumbers(k, {{"x", &v.x}, {"y", &v.y}})) &&
                                        ReadCurve(k, curve);
                        // Nothing may be appended before all checks have passed. ReadKeys stores
                        // no time for a refused key, so a value left here would shift those of the
                        // keys after it.
                        if (!ok) return false;
                        line.values.push_back(v);
                        line.curves.push_back(curve);
                        return true;
                    });
                    // Also covers `keys` not being a list. A stored timeline therefore has at
                    // least one key, and its first and last key exist.
                    if (line.times.empty()) continue;
                    Reorder(line.times, order);
                    Reorder(line.values, order);
                    Reorder(line.curves, order);
                    clip.boneTimelines.push_back(std::move(line));
                }
            }
        }
    }
    if (auto slots = c.find("slots"); slots != c.end()) {
        if (!slots->is_object()) {
            Log::Errorf("{}: {}: \"slots\" must map slots to timelines", source, where);
            // Slots are the last part read, so returning loses nothing; the same error for
            // \"bones\" above must carry on instead.
            return;
        }
        for (const auto& [slotName, lines] : slots->items()) {
            const int slot = FindSlot(slotName);
            if (slot < 0 || !lines.is_object()) {
                Log::Errorf("{}: {}: timelines of slot '{}' skipped: no such slot, or not a map of timelines", source,
                            where, slotName);
                continue;
            }
            for (const auto& [kind, keys] : lines.items()) {
                const std::string at = where + ": slot '" + slotName + "' " + kind;
                if (kind == "attachment") {
                    AttachmentTimeline line;
                    line.slot = slot;
                    // An empty string stands for a null name here. The two cannot be confused, as
                    // an empty name in the data is refused below.
                    std::vector<std::string> names;
                    auto order = ReadKeys(keys, clip.duration, at, source, line.times, [&](const nlohmann::json& k) {
                        auto n = k.find("name");
                        // Null is a value of its own, showing nothing from this key on, so a
                        // missing \"name\" is refused and not taken for null.
                        if (n == k.end() || !(n->is_null() || (n->is_string() && !n->get<std::string>().empty())))
                            return false;
                        names.push_back(n->is_null() ? std::string() : n->get<std::string>());
                        return true;
                    });
                    if (line.times.empty()) continue;
                    // In a slot without names yet, \"a\", null, \"a\" become 0, -1, 0. A name that
                    // no skin defines still gets a key, and AttachmentFor gives -1 for it.
                    for (const std::string& n : names) line.keys.push_back(n.empty() ? -1 : AddAttachmentKey(slot, n));
                    Reorder(line.times, order);
                    Reorder(line.keys, order);
                    clip.attachmentTimelines.push_back(std::move(line));
                } else if (kind == "color") {
                    ColorTimeline line;
                    line.slot = slot;
                    auto order = ReadKeys(keys, clip.duration, at, source, line.times, [&](const nlohmann::json& k) {
                        Color col;
                        CurveType curve = CurveType::Linear;
                        // ReadColor accepts an absent key, so contains() is what makes the colour
                        // required.
                        if (!k.contains("color") || !ReadColor(k, "color", col) || !ReadCurve(k, curve)) return false;
                        line.colors.push_back(col);
                        line.curves.push_back(curve);
                        return true;
                    });
                    if (line.times.empty()) continue;
                    Reorder(line.times, order);
                    Reorder(line.colors, order);
                    Reorder(line.curves, order);
                    clip.colorTimelines.push_back(std::move(line));
                } else {
                    Log::Errorf("{}: {}: slot '{}': unknown timeline \"{}\" (attachment or color)", source, where,
                                slotName, kind);
                }
            }
        }
    }
}

std::string SkeletonData::skeletonName() const { return name_.empty() ? name() : name_; }

// The pointer leads into clips_, which does not change after reading, so it holds as long as this
// object lives.
const AnimationClip* SkeletonData::FindClip(const std::string& clipName) const {
    auto it = clipIndex_.find(clipName);
    return it == clipIndex_.end() ? nullptr : &clips_[it->second];
}

bool SkeletonData::HasSkin(const std::string& skin) const { return SkinIndex(skin) >= 0; }

int SkeletonData::SkinIndex(const std::string& skin) const {
    auto it = std::find(skins_.begin(), skins_.end(), skin);
    return it == skins_.end() ? -1 : static_cast<int>(it - skins_.begin());
}

// An empty result can only mean that there are no skins, since ReadSkins refuses empty names.
std::string SkeletonData::defaultSkin() const {
    if (HasSkin("default")) return "default";
    return skins_.empty() ? std::string() : skins_.front();
}

// A pair listed with a duration of 0 still counts: it gives 0, not the default.
float SkeletonData::GetMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

// A linear search, also used while the list is being filled. An index once found stays good, as
// stored bones are not moved or removed.
int SkeletonData::FindBone(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == slotName) return static_cast<int>(i);
    return -1;
}

// A `skin` of -1 looks in the default skin alone. Otherwise `skin` and `slot` must be valid
// indices and `key` must belong to that slot: with bases 0 and 2, key 2 of the first slot would
// read the second slot's first entry.
int SkeletonData::AttachmentFor(int skin, int slot, int key) const {
    // A key of -1 is the \"none\" of a setup pose or an attachment timeline, so it shows nothing
    // in any skin.
    if (slot < 0 || key < 0) return -1;
    const int at = slots_[static_cast<std::size_t>(slot)].keyBase + key;
    auto look = [&](int s) {
        if (s < 0) return -1;
        const auto& table = skinTables_[static_cast<std::size_t>(s)];
        return at < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(at)] : -1;
    };
    const int found = look(skin);
    // The second test saves looking in the same table twice. As -1 falls through to the default
    // skin, a skin can replace a default attachment but not hide it.
    return found >= 0 || skin == defaultSkinIndex_ ? found : look(defaultSkinIndex_);
}

// A reference got from Resolved() earlier still names the same vector, which is empty from here
// until the next call. Passing null makes that call load the file's atlas again, if it names one.
void SkeletonData::SetAtlas(std::shared_ptr<Atlas> atlas) {
    atlas_ = std::move(atlas);
    resolved_ = false;
    resolvedAttachments_.clear();
}

const std::vector<ResolvedAttachment>& SkeletonData::Resolved() const {
    if (resolved_) return resolvedAttachments_;
    // Set before loading, so an atlas that fails to load is not tried and logged again on each
    // call; SetAtlas clears the flag.
    resolved_ = true;
    if (!atlas_ && !atlasPath_.empty()) {
        atlas_ = Resources::Load<Atlas>(atlasPath_);
        if (!atlas_)
            Log::Warningf("skeleton '{}': no atlas '{}' (its attachments are drawn as placeholders)", skeletonName(),
                          atlasPath_);
    }
    resolvedAttachments_.clear();
    // One entry is added per attachment, in order and with none left out, so an index from
    // AttachmentFor fits this vector too.
    resolvedAttachments_.reserve(attachments_.size());
    for (const AttachmentData& a : attachments_) {
        ResolvedAttachment r;
        r.sprite = atlas_ ? atlas_->GetSprite(a.sprite) : nullptr;
        // Without a sprite the natural size is 1 by 1, used for the placeholder and for any size
        // the data leaves at 0.
        const glm::vec2 natural = r.sprite ? r.sprite->size() : glm::vec2(1.0f);
        if (!r.sprite) r.sprite = Sprite::Placeholder(a.sprite, natural);
        // Each axis falls back on its own and proportions are not kept: width 2 and height 0 with
        // a 1 by 3 sprite give 2 by 3.
        const glm::vec2 size(a.size.x > 0.0f ? a.size.x : natural.x, a.size.y > 0.0f ? a.size.y : natural.y);
        // Puts the pivot at the origin, so the rotation below turns about it and the offset then
        // places it. Size (2, 4) with pivot (0.5, 0) gives lo (-1, 0) and hi (1, 4).
        const glm::vec2 lo = -a.pivot * size, hi = lo + size;
        // The scale is 1 because the size is already in the corners. With offset and rotation
        // worked in here, only the bone's own transform is left to apply when drawing.
        const BoneTransform place = BoneTransform::Of(a.offset, a.rotation, glm::vec2(1.0f));
        const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        for (int i = 0; i < 4; ++i) r.corners[i] = place.Apply(local[i]);
        r.sprite->CornerUVs(r.uvs);
        resolvedAttachments_.push_back(std::move(r));
    }
    return resolvedAttachments_;
}

}  // namespace dm
