/*
 * Turns a text script into queued Input events, frame by frame. LoadText parses each line into
 * events_ and keeps sorted indices to them in a timed and a framed list; Pump walks both lists
 * with cursors that move only forward. A due event goes through Offer and TryStart, which either
 * play it through Start or leave it chained behind earlier events of the same finger or key. pump_
 * counts calls and is the clock of the one-change-a-frame rule, so Pump has to run once per frame,
 * before Input::BeginFrame.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace dm {
namespace {

using nlohmann::json;

// Frame times are sums of float steps; an event at t is due on the frame
// whose time is t give or take rounding.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kDefaultDragDuration = 0.25;

// Writes out only on success. Infinite or NaN coordinates are refused before the narrowing to
// float.
bool ReadPoint(const json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    double x = j[0].get<double>();
    double y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = glm::vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// A non-negative integer that fits an int.
bool ReadCount(const json& j, int& out) {
    // The JSON parser stores a non-negative integer as unsigned, so script values normally take
    // this branch. A value such as 3.0 is a float and fails both tests.
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < 0 || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool ReadSeconds(const json& j, double& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || v < 0.0) return false;
    out = v;
    return true;
}

// Stripping '\r' lets scripts with CRLF line ends work, since LoadFile reads in binary mode and
// LoadText splits on '\n' alone.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Finger 0 is the mouse as well, so both mouse and touch code see it.
void Press(int finger, glm::vec2 pos) {
    if (finger == 0) Input::QueueMouseButton(0, true, pos);
    Input::QueueTouch(finger, TouchPhase::Began, pos);
}

void MoveTo(int finger, glm::vec2 pos) {
    if (finger == 0) Input::QueueMouseMove(pos);
    Input::QueueTouch(finger, TouchPhase::Moved, pos);
}

void Release(int finger, glm::vec2 pos) {
    if (finger == 0) Input::QueueMouseButton(0, false, pos);
    Input::QueueTouch(finger, TouchPhase::Ended, pos);
}

}  // namespace

// Checks run from the line's overall shape to its single values, and the first failure is
// returned. out may be half filled by then, so a caller must drop it on error.
std::string ScriptedInput::ParseLine(std::string_view text, Event& out) {
    // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
    json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return "not valid JSON";
    if (!j.is_object()) return "not a JSON object";

    static constexpr std::pair<const char*, Action> kActions[] = {
        {"tap", Action::Tap},         {"down", Action::Down},     {"move", Action::Move},
        {"up", Action::Up},           {"drag", Action::Drag},     {"key", Action::Key},
        {"keydown", Action::KeyDown}, {"keyup", Action::KeyUp},
    };
    const char* actionName = nullptr;
    for (auto& [name, action] : kActions) {
        if (!j.contains(name)) continue;
        if (actionName) return fmt::format("more than one action ('{}' and '{}')", actionName, name);
        actionName = name;
        out.action = action;
    }
    // Unknown fields are refused, so that a misspelt "duration" is reported rather than quietly
    // replaced by the default.
    for (auto& [field, value] : j.items()) {
        bool known = field == "t" || field == "frame" || field == "finger" || field == "duration";
        for (auto& a : kActions) known = known || field == a.first;
        if (!known) return fmt::format("unknown action or field '{}'", field);
    }
    if (!actionName) return "no action";

    bool hasT = j.contains("t");
    bool hasFrame = j.contains("frame");
    if (hasT && hasFrame) return "both \"t\" and \"frame\"";
    if (!hasT && !hasFrame) return "no time (\"t\" or \"frame\")";
    out.byFrame = hasFrame;
    if (hasT && !ReadSeconds(j.at("t"), out.time)) return "\"t\" must be a number of seconds >= 0";
    if (hasFrame && !ReadCount(j.at("frame"), out.frame)) return "\"frame\" must be an integer >= 0";

    bool pointer = out.action != Action::Key && out.action != Action::KeyDown && out.action != Action::KeyUp;
    const json& value = j.at(actionName);
    if (j.contains("finger")) {
        if (!pointer) return fmt::format("\"finger\" does not apply to '{}'", actionName);
        if (!ReadCount(j.at("finger"), out.finger)) return "\"finger\" must be an integer >= 0";
    }
    if (j.contains("duration") && out.action != Action::Drag)
        return fmt::format("\"duration\" does not apply to '{}'", actionName);

    if (out.action == Action::Drag) {
        if (!value.is_array() || value.size() != 2 || !ReadPoint(value[0], out.from) || !ReadPoint(value[1], out.to))
            return "\"drag\" must be [[x0,y0],[x1,y1]]";
        out.duration = kDefaultDragDuration;
        if (j.contains("duration") && !ReadSeconds(j.at("duration"), out.duration))
            return "\"duration\" must be a number of seconds >= 0";
    } else if (pointer) {
        if (!ReadPoint(value, out.from)) return fmt::format("\"{}\" must be [x,y]", actionName);
        out.to = out.from;
    } else {
        if (!value.is_string()) return fmt::format("\"{}\" must be a key name", actionName);
        out.key = KeyCodeFromName(value.get<std::string>());
        // The name "None" is refused here too, because it gives the same result as an unknown
        // name.
        if (out.key == KeyCode::None) return fmt::format("unknown key '{}'", value.get<std::string>());
    }
    return {};
}

bool ScriptedInput::LoadFile(const std::string& path) {
    // A folder opens as a stream on this platform and reads as nothing: it
    // would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Log::Errorf("input script {}: is a folder, not a file", path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("input script {}: cannot be read", path);
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Log::Errorf("input script {}: cannot be read", path);
        return false;
    }
    return LoadText(text, path);
}

bool ScriptedInput::LoadText(std::string_view text, const std::string& sourceName) {
    *this = ScriptedInput{};
    source_ = sourceName;

    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        size_t nl = text.find('\n');
        // On a last line without '\n', nl is npos and substr takes all that is left; the next
        // statement then empties text and ends the loop.
        std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.empty() || line.starts_with('#') || line.starts_with("//")) continue;

        Event e;
        e.line = lineNo;
        std::string error = ParseLine(line, e);
        if (!error.empty()) {
            Log::Errorf("{}:{}: {}; line skipped", source_, lineNo, error);
            continue;
        }
        (e.byFrame ? framed_ : timed_).push_back(events_.size());
        // The index was taken just before this push, so it is the event's own position. Indices
        // stay valid while events_ grows, where pointers would not.
        events_.push_back(e);
    }
    // Scripts are nearly always written in order; sort only when they are not.
    auto byTime = [this](size_t a, size_t b) { return events_[a].time < events_[b].time; };
    auto byFrame = [this](size_t a, size_t b) { return events_[a].frame < events_[b].frame; };
    // The sort is stable, so events with equal times keep their order in the script: a "down"
    // written before an "up" at the same t is offered first.
    if (!std::is_sorted(timed_.begin(), timed_.end(), byTime)) std::stable_sort(timed_.begin(), timed_.end(), byTime);
    if (!std::is_sorted(framed_.begin(), framed_.end(), byFrame))
        std::stable_sort(framed_.begin(), framed_.end(), byFrame);
    // One link per event is enough, since an event waits in at most one channel. kNone marks the
    // end of a chain.
    nextWaiting_.assign(events_.size(), kNone);
    return true;
}

void ScriptedInput::Pump(double unscaledTime, int frameCount) {
    // The first pump is number 1, so a fresh channel, with changedAt -1 and openAt 0, blocks
    // nothing.
    ++pump_;
    // Drags started on earlier frames move on first, so a drag started now
    // waits a frame before its first move.
    size_t kept = 0;
    for (const RunningDrag& d : drags_) {
        double elapsed = unscaledTime - d.start;
        // A drag from t = 1.0 lasting 0.25 s is 0.4 of the way at t = 1.1 and is released exactly
        // at its end point from t = 1.25 on. The final step is a release without a separate move.
        if (elapsed + kTimeEpsilon >= d.duration) {
            Release(d.finger, d.to);
            // Recording the release makes a new press on this finger wait for the next pump, just
            // as after a scripted "up".
            Channel& c = channels_[d.finger];
            c.changedAt = pump_;
            c.changedDown = false;
            continue;
        }
        double a = d.duration > 0.0 ? std::clamp(elapsed / d.duration, 0.0, 1.0) : 1.0;
        MoveTo(d.finger, glm::mix(d.from, d.to, static_cast<float>(a)));
        // Drags still running are packed to the front in their old order, and the resize below
        // cuts off the finished ones.
        drags_[kept++] = d;
    }
    drags_.resize(kept);

    // Then what waited, before anything newly due on the same finger or key.
    kept = 0;
    for (long long id : backlogged_) {
        Channel& c = channels_[id];
        // Several events may leave in one pump: a waiting down and two moves go out together,
        // while an up behind them stays for the next pump.
        while (c.head != kNone && TryStart(events_[c.head], c, unscaledTime)) {
            c.head = nextWaiting_[c.head];
            --waitingCount_;
        }
        // A channel stays listed exactly as long as it has a waiting event. Offer relies on this
        // when it lists a channel only on finding its head empty.
        if (c.head != kNone) backlogged_[kept++] = id;
        else c.tail = kNone;
    }
    backlogged_.resize(kept);

    // Both cursors stop at the first event not yet due, which is why the lists must be sorted.
    // After a long frame, everything that became due is offered at once.
    while (nextTimed_ < timed_.size() && events_[timed_[nextTimed_]].time <= unscaledTime + kTimeEpsilon)
        Offer(timed_[nextTimed_++], unscaledTime);
    while (nextFramed_ < framed_.size() && events_[framed_[nextFramed_]].frame <= frameCount)
        Offer(framed_[nextFramed_++], unscaledTime);
}

long long ScriptedInput::ChannelOf(const Event& e) {
    switch (e.action) {
        case Action::Key:
        case Action::KeyDown:
        // Keys get negative ids and fingers use their own number from 0 up, so the two never share
        // a channel: KeyCode 1 becomes -2.
        case Action::KeyUp: return -1 - static_cast<long long>(e.key);
        default: return e.finger;
    }
}

void ScriptedInput::Offer(size_t index, double now) {
    const long long id = ChannelOf(events_[index]);
    // Creates the channel on first use. References into an unordered_map survive later insertions,
    // so c stays valid.
    Channel& c = channels_[id];
    // With anything already waiting, the event is not even tried, or it would overtake the earlier
    // ones.
    if (c.head == kNone && TryStart(events_[index], c, now)) return;
    if (c.head == kNone) {
        c.head = index;
        backlogged_.push_back(id);
    } else {
        nextWaiting_[c.tail] = index;
    }
    c.tail = index;
    ++waitingCount_;
}

bool ScriptedInput::TryStart(const Event& e, Channel& c, double now) {
    // Input holds a change that follows the opposite one within a frame for
    // the next frame, and with it everything after it on the same finger or
    // key; this waits the same way, here.
    if (pump_ < c.openAt) return false;
    // Only a change in the opposite direction blocks. A repeated down in the same pump passes, and
    // a move is held back by openAt alone.
    const bool changedThisPump = c.changedAt == pump_;
    switch (e.action) {
        case Action::Tap:
        case Action::Key:
        case Action::Down:
        case Action::Drag:
        case Action::KeyDown:
            if (changedThisPump && !c.changedDown) return false;
            break;
        case Action::Up:
        case Action::KeyUp:
            if (changedThisPump && c.changedDown) return false;
            break;
        case Action::Move: break;
    }
    Start(e, now);
    switch (e.action) {
        case Action::Tap:
        case Action::Key:
            // The release reaches the game next frame; nothing else fits in between.
            c.changedAt = pump_ + 1;
            c.changedDown = false;
            // Two taps due together on one finger: the first is pressed in pump 5 and its release
            // shows in frame 6. In pump 6 the channel is open, but a press would follow that
            // release, so the second tap starts in pump 7.
            c.openAt = pump_ + 1;
            break;
        case Action::Down:
        case Action::Drag:
        case Action::KeyDown:
            c.changedAt = pump_;
            c.changedDown = true;
            break;
        case Action::Up:
        case Action::KeyUp:
            c.changedAt = pump_;
            c.changedDown = false;
            break;
        case Action::Move: break;
    }
    return true;
}

void ScriptedInput::Start(const Event& e, double now) {
    switch (e.action) {
        // Down and up queued together: Input reports the up on the next frame.
        case Action::Tap:
            CheckOnScreen(e.from, e.line);
            Press(e.finger, e.from);
            Release(e.finger, e.from);
            break;
        case Action::Down:
            CheckOnScreen(e.from, e.line);
            Press(e.finger, e.from);
            break;
        case Action::Move:
            CheckOnScreen(e.from, e.line);
            MoveTo(e.finger, e.from);
            break;
        case Action::Up:
            CheckOnScreen(e.from, e.line);
            Release(e.finger, e.from);
            break;
        case Action::Drag:
            CheckOnScreen(e.from, e.line);
            CheckOnScreen(e.to, e.line);
            Press(e.finger, e.from);
            // The drag's clock starts when it is actually played, not at its scripted time, so a
            // drag that had to wait still lasts its full duration.
            drags_.push_back(RunningDrag{e.finger, e.from, e.to, now, e.duration});
            break;
        case Action::Key:
            Input::QueueKey(e.key, true);
            Input::QueueKey(e.key, false);
            break;
        case Action::KeyDown: Input::QueueKey(e.key, true); break;
        case Action::KeyUp: Input::QueueKey(e.key, false); break;
    }
}

void ScriptedInput::CheckOnScreen(glm::vec2 pos, int line) {
    // One warning per loaded script. The event is played regardless, and the size compared with is
    // the one in force when it plays, with the far edges counted as inside.
    if (warnedOffScreen_) return;
    float w = static_cast<float>(Input::screenWidth());
    float h = static_cast<float>(Input::screenHeight());
    if (pos.x >= 0.0f && pos.y >= 0.0f && pos.x <= w && pos.y <= h) return;
    warnedOffScreen_ = true;
    Log::Warningf("{}:{}: position ({}, {}) is outside the {}x{} screen (further ones are not reported)", source_,
                  line, pos.x, pos.y, Input::screenWidth(), Input::screenHeight());
}

bool ScriptedInput::Finished() const {
    // Input is asked as well because a tap's release is still held there after the script has
    // handed over its last event. A finger or key left down does not keep the script unfinished.
    return nextTimed_ == timed_.size() && nextFramed_ == framed_.size() && waitingCount_ == 0 && drags_.empty() &&
           !Input::HasPendingEvents();
}

}  // namespace dm
