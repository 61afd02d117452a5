/*
 * Maps an event kind to a fixed lowercase word; a value that matches no enumerator leaves the
 * switch and gives "?".
 */
#include "engine/audio/AudioSink.h"

namespace dm {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Started: return "started";
        case AudioEventKind::Stopped: return "stopped";
        case AudioEventKind::Paused: return "paused";
        case AudioEventKind::Resumed: return "resumed";
        case AudioEventKind::Ended: return "ended";
    }
    return "?";
}

}  // namespace dm
