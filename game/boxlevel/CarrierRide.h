#pragma once
// What the two carriers of the box levels (the number board and the
// skateboard) share: where their rides start and end, how long the move
// takes, and how far beside a slot a box may stand and still fill it.
#include "game/app/App.h"
#include "game/app/MgrAudio.h"

#include <string>

namespace dm::ride {

inline constexpr float kRideInStartX = -25.0f;
inline constexpr float kRideOutX = 35.0f;
inline constexpr float kRideMoveTime = 1.5f;
// Half a cell.
inline constexpr float kSlotHalfWidth = 0.75f;

// The carriers' sounds: tracked, never looped, volume 1, pitch 1.
inline void PlayTracked(const std::string& name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(name, false, 1.0f, 1.0f);
}

}  // namespace dm::ride
