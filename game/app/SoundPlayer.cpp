/*
 * Plays the named clip once at start; each direct call to PlayClip asks for another playback, and
 * gives null without MgrAudio.
 */
#include "game/app/SoundPlayer.h"

#include "game/app/App.h"
#include "game/app/MgrAudio.h"

namespace dm {

void SoundPlayer::Describe(Reflect<SoundPlayer>& r) { r.Field("clipName", &SoundPlayer::clipName_); }

AudioSource* SoundPlayer::PlayClip() {
    MgrAudio* audio = App::GetMgrAudio();
    return audio ? audio->PlayTrackedSound(clipName_, true, 1.0f, 1.0f) : nullptr;
}

void SoundPlayer::Start() { PlayClip(); }

}  // namespace dm
