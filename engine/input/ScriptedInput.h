#pragma once
// Plays a script of taps, drags and keys into Input, for unattended runs and
// tests (the game's --input FILE).
//
// One JSON object a line; blank lines and lines starting with '#' or '//' are
// skipped. Each line has a time, "t" (unscaled seconds since the start of the
// run) or "frame" (a frame number), and one action:
//   {"t":1.0,"tap":[x,y]}                     down, up the next frame
//   {"t":1.0,"down":[x,y]}  "move":[x,y]  "up":[x,y]
//   {"t":2.0,"drag":[[x0,y0],[x1,y1]],"duration":0.5}
//                                            down, a move every frame, up once
//                                            the duration (default 0.25 s) passed
//   {"t":3.0,"key":"Escape"}                  down, up the next frame
//   {"t":3.0,"keydown":"A"}  "keyup":"A"
// Pointer actions take an optional "finger" (default 0). Finger 0 is both the
// left mouse button and touch 0; other fingers are touches only. Positions
// are screen pixels, origin at the bottom-left.
//
// Scripted input runs on unscaled time so it still works while the game is
// paused by a time scale of 0.
#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

class ScriptedInput {
public:
    // Replace the script. A line that cannot be used is logged as an error
    // (source, line number, reason) and skipped; the rest loads. LoadFile
    // returns false only when the file cannot be read.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view text, const std::string& sourceName);

    // Queues what is due by now: events with t <= unscaledTime or
    // frame <= frameCount, and the next step of every running drag. Called by
    // the frame loop just before Input::BeginFrame of the same frame.
    void Pump(double unscaledTime, int frameCount);

    // Every event has been played and has reached Input's frame state.
    bool Finished() const;

private:
    enum class Action { Tap, Down, Move, Up, Drag, Key, KeyDown, KeyUp };

    struct Event {
        Action action = Action::Tap;
        double time = 0.0;  // for events timed by "t"
        int frame = 0;      // for events timed by "frame"
        int finger = 0;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        double duration = 0.0;
        KeyCode key = KeyCode::None;
        bool byFrame = false;
        int line = 0;
    };

    struct RunningDrag {
        int finger;
        glm::vec2 from;
        glm::vec2 to;
        double start;
        double duration;
    };

    // Returns why the line cannot be used, or an empty string.
    static std::string ParseLine(std::string_view text, Event& out);
    void Start(const Event& e, double now);
    void CheckOnScreen(glm::vec2 pos, int line);

    std::string source_;
    std::vector<Event> timed_;   // sorted by time
    std::vector<Event> framed_;  // sorted by frame
    size_t nextTimed_ = 0;
    size_t nextFramed_ = 0;
    std::vector<RunningDrag> drags_;
    bool warnedOffScreen_ = false;
};

}  // namespace dm
