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
//
// A finger or key changes at most once a frame (Input's rule: a tap is down
// one frame and up the next). An event whose finger or key has already
// changed the other way this frame waits here, in order, behind it, and so
// does everything after it on that finger or key; other fingers and keys go
// on. Holding them here rather than in Input keeps a frame's cost to the
// events it plays, however long the script.
#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dm {

class ScriptedInput {
public:
    // Replace the script. A line that cannot be used is logged as an error
    // (source, line number, reason) and skipped; the rest loads. LoadFile
    // returns false (with an error) only when the file cannot be read: it is
    // missing, unreadable or a folder.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view text, const std::string& sourceName);

    // Queues what is due by now: events with t <= unscaledTime or
    // frame <= frameCount that their finger or key lets through this frame,
    // and the next step of every running drag. Called once a frame by the
    // frame loop, just before Input::BeginFrame of the same frame.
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

    // What one finger (mouse button 0 with it for finger 0) or one key has
    // been given so far, and the events that wait for it.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Channel {
        long long changedAt = -1;  // the pump of its last press or release
        bool changedDown = false;  // which of the two that was
        long long openAt = 0;      // the first pump that may give it anything
        // Its waiting events, oldest first: a list through nextWaiting_.
        std::size_t head = kNone;
        std::size_t tail = kNone;
    };

    // Returns why the line cannot be used, or an empty string.
    static std::string ParseLine(std::string_view text, Event& out);
    static long long ChannelOf(const Event& e);
    // Plays `e` when its channel lets it through this pump; false when it must wait.
    bool TryStart(const Event& e, Channel& c, double now);
    void Offer(std::size_t index, double now);
    void Start(const Event& e, double now);
    void CheckOnScreen(glm::vec2 pos, int line);

    std::string source_;
    std::vector<Event> events_;
    std::vector<std::size_t> timed_;   // indices of events timed by "t", by time
    std::vector<std::size_t> framed_;  // indices of events timed by "frame", by frame
    size_t nextTimed_ = 0;
    size_t nextFramed_ = 0;
    long long pump_ = 0;
    std::unordered_map<long long, Channel> channels_;
    std::vector<std::size_t> nextWaiting_;  // per event: the one waiting behind it
    std::vector<long long> backlogged_;     // channels with waiting events, by when they began waiting
    std::size_t waitingCount_ = 0;
    std::vector<RunningDrag> drags_;
    bool warnedOffScreen_ = false;
};

}  // namespace dm
