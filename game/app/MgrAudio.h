#pragma once
// MgrAudio: plays the game's sounds and music by clip name. Each sound plays
// on a small object of its own, "Audio:" + clip name, under the object
// "Audio Root" of the current scene, made for it and removed when it is done.
//
// Sounds a caller may want to find again (looped ones, ones that must not
// overlap themselves) are held in tables by clip name; one-shots are held
// nowhere. Clips come from the resources "Audios/<name>", or out of asset
// bundles for the bundle sounds. A missing clip logs the warning
// "There is no this audio clip : <name>" and makes nothing.
//
// Timed clean-up runs as delayed calls of MgrTool, so MgrTool's clear before a
// scene load drops it; the objects it would have removed go with their scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dm {

class Asset;
class AudioClip;
class AudioSource;
class GameObject;
class Transform;

class MgrAudio : public Behaviour {
public:
    using SourceTable = std::unordered_map<std::string, Ref<AudioSource>>;

    static void Describe(Reflect<MgrAudio>& r);

    // The warning of a clip that is missing or not a sound.
    static constexpr const char* kMissingClip = "There is no this audio clip : ";

    // A one-shot, not tracked: two calls sound together. The object is
    // destroyed after the clip's length. Null when the clip is missing.
    AudioSource* PlaySound(const std::string& name, float volume, float pitch);
    // Plays the clip once per name: while the name is tracked the running
    // source is returned (started again if it had stopped) and the arguments
    // are ignored. A non-looped sound is released once its clip has played.
    AudioSource* PlayTrackedSound(const std::string& name, bool loop, float volume, float pitch);
    // Loop off, pitch 1.
    AudioSource* PlayTrackedSound(const std::string& name, float volume);
    // One of the names at random: tracked → PlayTrackedSound(name, true, 1, 1),
    // otherwise PlaySound(name, 1, 1). An empty list plays nothing (a warning).
    AudioSource* PlayRandomSound(const std::vector<std::string>& names, bool tracked);

    // Stops the tracked source of the name; its entry stays.
    void StopTrackedSound(const std::string& name);
    // Pauses the tracked source of the name and returns it; null when untracked.
    AudioSource* PauseTrackedSound(const std::string& name);
    // The first table holding the name (tracked, persistent, bundle) decides.
    bool IsPlaying(const std::string& name) const;
    // Forgets the tracked and bundle sounds (destroys nothing); persistent ones stay.
    void ClearTrackedSounds();
    // After `delay` seconds of game time (0 still waits a frame), destroys the
    // sound object(s) of the name and forgets them: the persistent one when
    // `persistent`, else the tracked and the bundle ones.
    void ReleaseSound(const std::string& name, float delay, bool persistent);

    // Like PlayTrackedSound, but the object survives scene loads and is held
    // apart from the tracked sounds; a non-looped one is started again by the
    // next call with its name.
    AudioSource* PlayPersistentSound(const std::string& name, bool loop, float volume, float pitch);
    // Plays on the target's own sound source (added when it has none). The
    // release of a target not named "Audio:..." removes only that source.
    AudioSource* PlayOnObject(GameObject* target, const std::string& name, bool loop, float volume, float pitch);
    AudioSource* PlayOnObject(GameObject* target, const std::string& name, float volume);
    // Loads the clip out of the bundle named after the clip (URL-escaped, "%"
    // removed) and plays it through PlayBundleClip. Nothing is loaded for a
    // looped sound whose bundle source already plays.
    void PlayBundleSound(const std::string& name, bool loop, float volume);
    // Plays a clip asset already loaded from a bundle; tracked as a bundle sound.
    AudioSource* PlayBundleClip(const std::shared_ptr<Asset>& asset, const std::string& name, bool loop, float volume);
    // One of the names at random, as PlayBundleSound(name, true, 1).
    void PlayRandomBundleSound(const std::vector<std::string>& names);

    // The bundle a bundle sound's clip is looked for in.
    static std::string BundleNameOf(const std::string& clipName);

    // The tables, for inspection. Entries may hold dead sources until the
    // next play of their name.
    const SourceTable& trackedSources() const { return trackedSources_; }
    const SourceTable& bundleSources() const { return bundleSources_; }
    const SourceTable& persistentSources() const { return persistentSources_; }
    // The current scene's "Audio Root"; null until a sound needs it or after its scene ended.
    static Transform* audioRoot() { return audioRoot_.Get(); }

private:
    std::shared_ptr<AudioClip> LoadClip(const std::string& name) const;
    Transform* EnsureRoot();
    // A new object "Audio:" + name (under the root when `underRoot`) with a
    // source set up and playing; a null `pitch` keeps the source's default.
    AudioSource* MakeSound(const std::string& name, const std::shared_ptr<AudioClip>& clip, bool underRoot,
                           bool loop, float volume, const float* pitch);
    // The release step of ReleaseSound.
    void ReleaseNow(const std::string& name, bool persistent);
    // Destroys the whole object of a sound object ("Audio:..."), only the
    // source of a borrowed one.
    static void DestroyByRule(AudioSource* source);

    static Ref<Transform> audioRoot_;
    SourceTable trackedSources_;
    SourceTable bundleSources_;
    SourceTable persistentSources_;
};

}  // namespace dm
