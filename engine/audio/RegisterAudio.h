#pragma once
// The audio folder's registrations: AudioClip as a resource type (.wav, .ogg),
// so that Resources::Load<AudioClip>("Audios/button_press") works, and the
// AudioSource component for scene files and templates. Idempotent.

namespace dm {

void RegisterAudio();

}  // namespace dm
