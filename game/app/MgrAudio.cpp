/*
 * Turns a clip name into a playing AudioSource and clears it away once the clip has run. Clips
 * come from LoadClip or, for bundle sounds, from a routine that ends in PlayBundleClip; MakeSound
 * then builds the object and SetUpAndPlay starts it. Three tables map a clip name to a source
 * reference that may have died, so the tracked, persistent and bundle plays ask LiveEntry before
 * making anything new. Timed releases are delayed calls of MgrTool that reach ReleaseNow and
 * DestroyByRule, while an untracked one-shot relies on the engine's delayed Destroy.
 */
#include "game/app/MgrAudio.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/WebRequest.h"
#include "game/app/App.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrResource.h"
#include "game/app/MgrTool.h"

#include <algorithm>

namespace dm {
namespace {

// Also the mark by which DestroyByRule recognises an object made for a sound, so names given in
// MakeSound and the test there must keep sharing it.
constexpr const char* kObjectPrefix = "Audio:";

// The live source of a name, or null; a dead entry is dropped on the way.
AudioSource* LiveEntry(MgrAudio::SourceTable& table, const std::string& name) {
    const auto it = table.find(name);
    if (it == table.end()) return nullptr;
    if (AudioSource* source = it->second.Get()) return source;
    table.erase(it);
    return nullptr;
}

// Play comes last so that the sound starts with its clip, loop, volume and pitch in place.
// PlayOnObject runs this on borrowed sources too, whose earlier settings are overwritten.
void SetUpAndPlay(AudioSource* source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume, const float* pitch) {
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetVolume(volume);
    if (pitch) source->SetPitch(*pitch);
    source->SetPlayOnAwake(false);
    source->Play();
}

// The index of a random pick; none for an empty list, which would index past it.
bool PickIndex(const std::vector<std::string>& names, const char* what, std::size_t& index) {
    if (names.empty()) {
        Log::Warningf("{}: no sound names to pick from", what);
        return false;
    }
    // Relies on Range leaving out its upper bound: three names give Range(0, 3) and an index of 0,
    // 1 or 2.
    index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(names.size())));
    return true;
}

}  // namespace

Ref<Transform> MgrAudio::audioRoot_;

void MgrAudio::Describe(Reflect<MgrAudio>&) {}

std::shared_ptr<AudioClip> MgrAudio::LoadClip(const std::string& name) const {
    std::shared_ptr<Asset> asset;
    if (MgrResource* resources = App::GetMgrResource()) asset = resources->LoadResource(name, ResourceRoot::AudioRoot);
    // Casting a null pointer gives null, so an absent resource manager, a missing asset and an
    // asset of another type all end in the same warning and a null result.
    auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    if (!clip) Log::Warning(kMissingClip + name);
    return clip;
}

Transform* MgrAudio::EnsureRoot() {
    // The reference reads null once the root has gone with its scene, so the first sound that
    // needs it afterwards makes a new one.
    if (Transform* root = audioRoot_.Get()) return root;
    GameObject* go = GameObject::Create("Audio Root");
    audioRoot_ = go->transform();
    return go->transform();
}

AudioSource* MgrAudio::MakeSound(const std::string& name, const std::shared_ptr<AudioClip>& clip, bool underRoot,
                                 bool loop, float volume, const float* pitch) {
    GameObject* go = GameObject::Create(kObjectPrefix + name);
    // A persistent sound stays outside the root, which ends with its scene and would take its
    // children along.
    if (underRoot) go->transform()->SetParent(EnsureRoot(), false);
    auto* source = go->AddComponent<AudioSource>();
    // Added to an active object, the source wakes inside AddComponent; it
    // must not start before its clip and settings are in.
    source->SetPlayOnAwake(false);
    SetUpAndPlay(source, clip, loop, volume, pitch);
    return source;
}

AudioSource* MgrAudio::PlaySound(const std::string& name, float volume, float pitch) {
    auto clip = LoadClip(name);
    if (!clip) return nullptr;
    AudioSource* source = MakeSound(name, clip, true, false, volume, &pitch);
    // No table holds this source, so destroying the object is the whole clean-up and MgrTool is
    // not needed.
    Destroy(source->gameObject(), clip->length());
    return source;
}

AudioSource* MgrAudio::PlayTrackedSound(const std::string& name, bool loop, float volume, float pitch) {
    if (AudioSource* running = LiveEntry(trackedSources_, name)) {
        // A sound halted by StopTrackedSound or PauseTrackedSound gets going again here, since
        // both leave its entry in the table.
        if (!running->isPlaying()) running->Play();
        return running;
    }
    auto clip = LoadClip(name);
    if (!clip) return nullptr;
    AudioSource* source = MakeSound(name, clip, true, loop, volume, &pitch);
    trackedSources_[name] = source;
    if (!loop) {
        if (MgrTool* tool = App::GetMgrTool()) {
            // The release goes by name, so it first checks that this very object still lives. If
            // the object went with its scene, a newer sound under the same name is left alone.
            Ref<GameObject> object = source->gameObject();
            tool->DelayCall(clip->length(), this, [this, object, name] {
                if (object) ReleaseSound(name, 0.0f, false);
            });
        }
    }
    return source;
}

AudioSource* MgrAudio::PlayTrackedSound(const std::string& name, float volume) {
    return PlayTrackedSound(name, false, volume, 1.0f);
}

// Plays through the hub's manager, whose tables then hold a tracked pick. Tracked picks loop, so
// no timed release is set for them, and picks with different names can sound together because each
// name has its own entry.
AudioSource* MgrAudio::PlayRandomSound(const std::vector<std::string>& names, bool tracked) {
    std::size_t index = 0;
    if (!PickIndex(names, "PlayRandomSound", index)) return nullptr;
    MgrAudio* audio = App::GetMgrAudio();
    if (!audio) return nullptr;
    return tracked ? audio->PlayTrackedSound(names[index], true, 1.0f, 1.0f) : audio->PlaySound(names[index], 1.0f, 1.0f);
}

void MgrAudio::StopTrackedSound(const std::string& name) {
    const auto it = trackedSources_.find(name);
    if (it == trackedSources_.end()) return;
    if (AudioSource* source = it->second.Get()) source->Stop();
}

AudioSource* MgrAudio::PauseTrackedSound(const std::string& name) {
    const auto it = trackedSources_.find(name);
    if (it == trackedSources_.end()) return nullptr;
    // A dead entry gives null as well, so a null result does not prove that the name is absent
    // from the table.
    AudioSource* source = it->second.Get();
    if (source) source->Pause();
    return source;
}

bool MgrAudio::IsPlaying(const std::string& name) const {
    // The search ends at the first table with the name, even if its source is dead or silent: a
    // stopped tracked "theme" answers false while a persistent "theme" plays.
    for (const SourceTable* table : {&trackedSources_, &persistentSources_, &bundleSources_}) {
        const auto it = table->find(name);
        if (it == table->end()) continue;
        const AudioSource* source = it->second.Get();
        return source && source->isPlaying();
    }
    return false;
}

void MgrAudio::ClearTrackedSounds() {
    trackedSources_.clear();
    bundleSources_.clear();
}

void MgrAudio::ReleaseSound(const std::string& name, float delay, bool persistent) {
    MgrTool* tool = App::GetMgrTool();
    if (!tool) return;
    // The name is captured by value because the caller's string may be gone when the call runs.
    // Without a MgrTool nothing is scheduled and nothing is released.
    tool->DelayCall(delay, this, [this, name, persistent] { ReleaseNow(name, persistent); });
}

void MgrAudio::ReleaseNow(const std::string& name, bool persistent) {
    // The two modes never mix: a persistent release leaves the tracked and bundle tables alone,
    // and the other way round. An unknown name does nothing, so releasing twice is harmless.
    if (persistent) {
        const auto it = persistentSources_.find(name);
        if (it == persistentSources_.end()) return;
        DestroyByRule(it->second.Get());
        persistentSources_.erase(it);
        return;
    }
    if (const auto it = trackedSources_.find(name); it != trackedSources_.end()) {
        DestroyByRule(it->second.Get());
        trackedSources_.erase(it);
    }
    if (const auto it = bundleSources_.find(name); it != bundleSources_.end()) {
        // Unused assets are dropped only when a live bundle source was destroyed; a dead entry is
        // merely erased.
        if (AudioSource* source = it->second.Get()) {
            DestroyByRule(source);
            Resources::UnloadUnusedAssets();
        }
        bundleSources_.erase(it);
    }
}

void MgrAudio::DestroyByRule(AudioSource* source) {
    if (!source) return;
    // The search from position 0 can match only at the very start: "Audio:boing" counts as a sound
    // object, "My Audio:boing" as a borrowed one.
    GameObject* go = source->gameObject();
    // Objects made for a sound go whole; a borrowed object keeps everything but the source.
    if (go->name().rfind(kObjectPrefix, 0) == 0) Destroy(go);
    else Destroy(source);
}

AudioSource* MgrAudio::PlayPersistentSound(const std::string& name, bool loop, float volume, float pitch) {
    if (AudioSource* running = LiveEntry(persistentSources_, name)) {
        if (!running->isPlaying()) running->Play();
        return running;
    }
    auto clip = LoadClip(name);
    if (!clip) return nullptr;
    AudioSource* source = MakeSound(name, clip, false, loop, volume, &pitch);
    // Keeps the object through scene loads, so its entry stays live and a later call in another
    // scene finds the same source.
    DontDestroyOnLoad(source->gameObject());
    persistentSources_[name] = source;
    // The release touches the tracked and bundle sounds of the name, never
    // this one: the next call with the name plays it again.
    if (!loop) ReleaseSound(name, clip->length(), false);
    return source;
}

AudioSource* MgrAudio::PlayOnObject(GameObject* target, const std::string& name, bool loop, float volume, float pitch) {
    auto clip = LoadClip(name);
    if (!clip) return nullptr;
    if (!target) {
        Log::Warning("PlayOnObject: no object to play " + name + " on");
        return nullptr;
    }
    // An existing source is reused, so an object plays one sound at a time through this method and
    // a new clip replaces the earlier one.
    AudioSource* source = target->GetComponent<AudioSource>();
    if (!source) {
        source = target->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
    }
    // An entry already present is kept: the name goes on meaning the source first stored under it.
    trackedSources_.try_emplace(name, source);
    SetUpAndPlay(source, clip, loop, volume, &pitch);
    if (!loop) ReleaseSound(name, clip->length(), false);
    return source;
}

AudioSource* MgrAudio::PlayOnObject(GameObject* target, const std::string& name, float volume) {
    return PlayOnObject(target, name, false, volume, 1.0f);
}

std::string MgrAudio::BundleNameOf(const std::string& clipName) {
    std::string name = WebRequest::EscapeURL(clipName);
    // MgrBundle accepts only letters, digits and -_.~ in a bundle name, so the percent signs of
    // the escape must go: "Music/theme" becomes "Music%2Ftheme" and then "Music2Ftheme".
    name.erase(std::remove(name.begin(), name.end(), '%'), name.end());
    return name;
}

void MgrAudio::PlayBundleSound(const std::string& name, bool loop, float volume) {
    if (loop) {
        const auto it = bundleSources_.find(name);
        if (it != bundleSources_.end() && it->second && it->second->isPlaying()) return;
    }
    MgrBundle* bundles = App::GetMgrBundle();
    if (!bundles) return;
    // The load can finish frames later, so the callback holds a reference and does nothing if the
    // manager has gone by then.
    Ref<MgrAudio> self = this;
    auto play = [self, name, loop, volume](const std::shared_ptr<Asset>& asset) {
        if (MgrAudio* audio = self.Get()) audio->PlayBundleClip(asset, name, loop, volume);
    };
    // The returned routine does nothing until started. With unloadAfter the bundle goes once the
    // callback has run, but the objects loaded from it are kept.
    StartRoutine(bundles->LoadBundleAsset({.bundle = BundleNameOf(name),
                                           .asset = name,
                                           .onLoaded = std::move(play),
                                           .type = &typeid(AudioClip),
                                           .async = true,
                                           .unloadAfter = true}));
}

AudioSource* MgrAudio::PlayBundleClip(const std::shared_ptr<Asset>& asset, const std::string& name, bool loop,
                                      float volume) {
    // Checked again here because two requests for one name can be loading together; the second to
    // arrive finds the first one's source instead of starting an overlapping sound.
    if (AudioSource* running = LiveEntry(bundleSources_, name)) {
        if (!running->isPlaying()) running->Play();
        return running;
    }
    // The clip is shared, not copied: holding it keeps it usable after its
    // bundle is unloaded.
    auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    if (!clip) {
        Log::Warning(kMissingClip + name);
        return nullptr;
    }
    AudioSource* source = MakeSound(name, clip, true, loop, volume, nullptr);
    bundleSources_[name] = source;
    if (!loop) {
        if (MgrTool* tool = App::GetMgrTool()) {
            Ref<GameObject> object = source->gameObject();
            // DestroyAndUnload removes the object, and the release a frame later clears the entry,
            // whose source is dead by then. Without a MgrPrefab that release still destroys the
            // object itself.
            tool->DelayCall(clip->length(), this, [this, object, name] {
                GameObject* go = object.Get();
                if (!go) return;
                if (MgrPrefab* prefabs = App::GetMgrPrefab()) prefabs->DestroyAndUnload(go, 0.0f);
                ReleaseSound(name, 0.0f, false);
            });
        }
    }
    return source;
}

void MgrAudio::PlayRandomBundleSound(const std::vector<std::string>& names) {
    std::size_t index = 0;
    if (!PickIndex(names, "PlayRandomBundleSound", index)) return;
    // Asks for a loop, so a pick that is already playing is left as it is and loads nothing.
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayBundleSound(names[index], true, 1.0f);
}

}  // namespace dm
