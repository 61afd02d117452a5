/*
 * Turns the text of a level file into a fixed set of questions, each either wholly valid or wholly
 * absent. Parse checks the document as a whole and then gives each question to its own reader,
 * which stops at the first fault, logs it and leaves the other questions untouched. Within a
 * question, counts are checked before the lists behind them are read, and JSON types before values
 * are fetched. What was read before a fault is thrown away by Parse, so the reading steps need not
 * undo anything.
 */
#include "game/boxlevel/BoxLevelFile.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace dm {

namespace {

using Json = nlohmann::json;

// Strips spaces and tabs only; a line break stays and later makes the number fail. The result is a
// view into the caller's text, not a copy.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<float> ParseNumber(std::string_view piece) {
    piece = Trim(piece);
    if (piece.empty()) return std::nullopt;
    if (piece.front() == '+') piece.remove_prefix(1);  // from_chars takes no plus sign
    float value = 0.0f;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be used up: "1.5x" stops at the x and is refused. from_chars also
    // accepts "inf" and "nan", which is why the value must be finite as well.
    if (ec != std::errc{} || end != piece.data() + piece.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reports one fault of a question; the question is then left out.
struct QuestionReader {
    // A view that the reader does not own; it holds because a reader lives for just one turn of
    // the loop in Parse.
    std::string_view source;
    int n;
    bool ok = true;

    // Only the first fault is logged, while `ok` stays false for Parse to see. Callers must still
    // return by themselves after a failure.
    void Fail(std::string_view what) {
        if (ok) Log::Errorf("box level file {}: Question_{}: {}", source, n, what);
        ok = false;
    }

    const Json* Member(const Json& object, const char* key, Json::value_t type, const char* typeName) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(fmt::format("missing key \"{}\"", key));
            return nullptr;
        }
        // The type must match exactly, so a key that is present but null is reported as the wrong
        // type, not as missing.
        if (it->type() != type) {
            Fail(fmt::format("\"{}\" is not {}", key, typeName));
            return nullptr;
        }
        // Points into the parsed document, so it is good only while the root in Parse lives.
        return &*it;
    }

    std::optional<glm::vec2> Position(const Json& value, std::string_view what) {
        if (!value.is_string()) {
            Fail(fmt::format("{} is not a position text", what));
            return std::nullopt;
        }
        // Taken by reference to avoid a copy; the string test above must come first, since get_ref
        // throws on another type.
        const std::string& text = value.get_ref<const std::string&>();
        auto p = BoxLevelFile::ParsePosition(text);
        if (!p) {
            Fail(fmt::format("{} \"{}\" is not a position", what, text));
            return std::nullopt;
        }
        // The limit itself is still accepted. Because the test is negated, a comparison that comes
        // out false for whatever reason refuses the position.
        if (!(std::fabs(p->x) <= BoxLevelFile::kMaxCoordinate && std::fabs(p->y) <= BoxLevelFile::kMaxCoordinate)) {
            Fail(fmt::format("{} \"{}\" lies beyond {} world units", what, text, BoxLevelFile::kMaxCoordinate));
            return std::nullopt;
        }
        return p;
    }

    // Appends to `out` and stops at the first bad entry, leaving the earlier ones in place.
    // Entries are counted from 0 in the message.
    bool Positions(const Json& array, std::string_view what, std::vector<glm::vec2>& out) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            auto p = Position(array[i], fmt::format("{} entry {}", what, i));
            if (!p) return false;
            out.push_back(*p);
        }
        return true;
    }

    // Takes a JSON whole number or a text of digits, so 7 and "7" both give 7, while 7.0 is a
    // float and is refused.
    std::optional<int> RightNumber(const Json& q) {
        auto it = q.find("RightNumber");
        if (it == q.end()) {
            Fail("missing key \"RightNumber\"");
            return std::nullopt;
        }
        // Read wide and judged before it becomes an int: a number past what
        // fits is simply out of range.
        std::string shown;
        bool inRange = true;
        long long value = 0;
        // This must come before the integer test, which is also true for unsigned values. The
        // parser stores a number without a minus sign as unsigned, so an ordinary 7 takes this
        // branch.
        if (it->is_number_unsigned()) {
            const auto u = it->get<unsigned long long>();
            inRange = u <= static_cast<unsigned long long>(BoxLevelFile::kMaxRightNumber);
            // Converted only when in range; otherwise the value stays 0 and `inRange` alone
            // carries the verdict.
            if (inRange) value = static_cast<long long>(u);
            shown = std::to_string(u);
        } else if (it->is_number_integer()) {
            // In parsed text this is a number written with a minus sign, so the lower limit of 1
            // refuses it below.
            value = it->get<long long>();
            shown = std::to_string(value);
        } else if (it->is_string()) {
            // The text is not trimmed, so " 7" is refused. A minus sign is turned away although
            // from_chars would read it. An overlong run of digits is let through the format test,
            // so that it is reported as out of range and not as malformed.
            const std::string& s = it->get_ref<const std::string&>();
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            if (s.empty() || s.front() == '-' || end != s.data() + s.size() ||
                (ec != std::errc{} && ec != std::errc::result_out_of_range)) {
                Fail(fmt::format("\"RightNumber\" \"{}\" is not a whole number", s));
                return std::nullopt;
            }
            inRange = ec == std::errc{};
            shown = s;
        } else {
            Fail("\"RightNumber\" is not a whole number");
            return std::nullopt;
        }
        if (!inRange || value < 1 || value > BoxLevelFile::kMaxRightNumber) {
            Fail(fmt::format("\"RightNumber\" {} is outside 1 to {}", shown, BoxLevelFile::kMaxRightNumber));
            return std::nullopt;
        }
        return static_cast<int>(value);
    }

    // Fills `out` step by step and returns at the first fault. The right number comes first
    // because the checks on the car and on the piles are measured against it.
    void Read(const Json& q, BoxLevelQuestion& out) {
        auto right = RightNumber(q);
        if (!right) return;
        out.rightNumber = *right;

        const Json* car = Member(q, "CarBoxesData", Json::value_t::object, "an object");
        if (!car) return;
        const Json* carBoxes = Member(*car, "CarBoxesPosition", Json::value_t::array, "an array");
        if (!carBoxes) return;
        // Counted before anything is read, so that a huge list costs nothing.
        if (carBoxes->size() >= static_cast<std::size_t>(out.rightNumber)) {
            // Equality is a fault too: 5 boxes in the car for a right number of 5 would leave
            // nothing to bring.
            Fail(fmt::format("the car already holds {} boxes of \"RightNumber\" {}", carBoxes->size(),
                             out.rightNumber));
            return;
        }
        if (!carBoxes->empty()) {
            // The group's place matters only when there are boxes to put in it.
            const Json* pile = Member(*car, "CarBoxesPilePosition", Json::value_t::string, "a position text");
            if (!pile) return;
            auto p = Position(*pile, "\"CarBoxesPilePosition\"");
            if (!p) return;
            out.carBoxes.carBoxesPilePosition = *p;
            if (!Positions(*carBoxes, "\"CarBoxesPosition\"", out.carBoxes.carBoxesPosition)) return;
        }

        const Json* piles = Member(q, "BoxesDatas", Json::value_t::array, "an array");
        if (!piles) return;
        // Without a box on the ground the car can never be filled.
        if (piles->empty()) {
            Fail("\"BoxesDatas\" has no pile: there is nothing to bring to the car");
            return;
        }
        if (piles->size() > static_cast<std::size_t>(BoxLevelFile::kMaxPiles)) {
            Fail(fmt::format("\"BoxesDatas\" has {} piles, more than the {} a screen has room for", piles->size(),
                             BoxLevelFile::kMaxPiles));
            return;
        }
        // Runs across the piles, so the limit applies to their sum: piles of 3 and 4 boxes count
        // as 7.
        std::size_t boxes = 0;
        for (std::size_t i = 0; i < piles->size(); ++i) {
            const Json& entry = (*piles)[i];
            if (!entry.is_object()) {
                Fail(fmt::format("\"BoxesDatas\" entry {} is not an object", i));
                return;
            }
            BoxesData pile;
            const Json* pos = Member(entry, "BoxesPilePosition", Json::value_t::string, "a position text");
            if (!pos) return;
            auto p = Position(*pos, fmt::format("\"BoxesDatas\" entry {} \"BoxesPilePosition\"", i));
            if (!p) return;
            pile.boxesPilePosition = *p;
            const Json* cells = Member(entry, "BoxesPosition", Json::value_t::array, "an array");
            if (!cells) return;
            if (cells->empty()) {
                // A block without cells has no number and nothing to press.
                Fail(fmt::format("\"BoxesDatas\" entry {} has an empty \"BoxesPosition\"", i));
                return;
            }
            // Added before this pile's positions are read, so that a pile that breaks the limit is
            // refused by its size alone.
            boxes += cells->size();
            if (boxes > static_cast<std::size_t>(BoxLevelFile::kMaxPileBoxes)) {
                Fail(fmt::format("the piles up to \"BoxesDatas\" entry {} hold {} boxes, more than the {} a screen "
                                 "has room for",
                                 i, boxes, BoxLevelFile::kMaxPileBoxes));
                return;
            }
            if (!Positions(*cells, fmt::format("\"BoxesDatas\" entry {} \"BoxesPosition\"", i), pile.boxesPosition)) return;
            out.boxPiles.push_back(std::move(pile));
        }
        // A cut splits a block into smaller ones and a join adds two up, so
        // any number up to the boxes on the ground can be built, and no more.
        if (boxes < static_cast<std::size_t>(out.NeededNumber())) {
            // A right number of 7 with 2 boxes in the car needs 5, so piles of 3 and 1 are refused
            // with 4. More boxes than needed are allowed.
            Fail(fmt::format("the piles hold {} boxes, fewer than the {} the car still needs", boxes,
                             out.NeededNumber()));
            return;
        }
    }
};

}  // namespace

// Theme 2 and level 7 give "BoxLevelJson_2_7". The controller loads the file by this name and also
// passes it to Parse as the source shown in the messages.
std::string BoxLevelFile::ResourceName(int theme, int level) {
    return fmt::format("BoxLevelJson_{}_{}", theme, level);
}

// "(1.5, -2)" loses its parentheses, is split at the comma and gives x 1.5 and y -2. Parentheses
// are dropped wherever they stand, so "1.5, -2" reads the same; a text without a comma gives
// nothing.
std::optional<glm::vec2> BoxLevelFile::ParsePosition(std::string_view text) {
    std::string rest;
    rest.reserve(text.size());
    for (char c : text) {
        if (c != '(' && c != ')') rest.push_back(c);
    }
    std::string_view view(rest);
    auto comma = view.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view second = view.substr(comma + 1);
    // A third part is cut off and ignored: "(1, 2, 0)" gives (1, 2). Without a second comma, find
    // returns npos and substr keeps the whole rest.
    second = second.substr(0, second.find(','));
    auto x = ParseNumber(view.substr(0, comma));
    auto y = ParseNumber(second);
    if (!x || !y) return std::nullopt;
    return glm::vec2(*x, *y);
}

BoxLevelFile BoxLevelFile::Parse(std::string_view text, std::string_view source) {
    BoxLevelFile file;
    // Numbered before the early returns below, so that the questions of an unreadable file still
    // carry their numbers.
    for (int i = 0; i < kQuestionCount; ++i) file.questions_[i].number = i + 1;

    // With exceptions off, broken text gives a discarded value, which has to be tested before the
    // root is used.
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Log::Errorf("box level file {}: not valid JSON", source);
        return file;
    }
    if (!root.is_object()) {
        Log::Errorf("box level file {}: the top level is not an object", source);
        return file;
    }
    for (BoxLevelQuestion& question : file.questions_) {
        // A fresh reader for each question, so that `ok` starts true and one bad question does not
        // spoil the next.
        QuestionReader reader{source, question.number};
        auto it = root.find(fmt::format("Question_{}", question.number));
        if (it == root.end()) {
            reader.Fail("missing");
        } else if (!it->is_object()) {
            reader.Fail("is not an object");
        } else {
            reader.Read(*it, question);
        }
        if (!reader.ok) {
            // Keep nothing half-read: a bad question is wholly absent.
            question = BoxLevelQuestion{};
            // The reset also wiped the number, so it is put back from the reader's copy.
            question.number = reader.n;
        }
        question.valid = reader.ok;
    }
    return file;
}

// Questions are counted from 1, so 0 gives null, as does a number past the last. The pointer leads
// into this object and must not outlive it or a new assignment to it.
const BoxLevelQuestion* BoxLevelFile::Question(int n) const {
    if (n < 1 || n > kQuestionCount) return nullptr;
    const BoxLevelQuestion& q = questions_[n - 1];
    return q.valid ? &q : nullptr;
}

int BoxLevelFile::ValidCount() const {
    int count = 0;
    for (const BoxLevelQuestion& q : questions_) count += q.valid ? 1 : 0;
    return count;
}

}  // namespace dm
