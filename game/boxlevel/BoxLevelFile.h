#pragma once

#include "game/boxlevel/BoxLevelQuestion.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dm {

// The level file of a box level: the text asset "BoxLevelJson_<theme>_<level>"
// under "Jsons/". It is outside data, so every fault is reported in the log with
// the file and the question, and the questions that are sound stay usable.
class BoxLevelFile {
public:
    static constexpr int kQuestionCount = 5;
    // The board holds one number sprite per number from 1 up to this.
    static constexpr int kMaxRightNumber = 20;
    // What a question may ask of a screen. The narrowest landscape screen has
    // ten placement columns and six ground rows: at most one pile a column and
    // one box a place.
    static constexpr int kMaxPiles = 10;
    static constexpr int kMaxPileBoxes = 60;  // all piles of a question together
    // Every number of a position text lies within this many world units of
    // the origin (the widest screen reaches some 26), so that whatever is
    // computed from a position (grid places, slot columns, pixels) stays in
    // range.
    static constexpr float kMaxCoordinate = 100.0f;

    // "BoxLevelJson_<theme>_<level>", decimal without leading zeros.
    static std::string ResourceName(int theme, int level);

    // Reads the five questions of a level file; `source` names the file in messages.
    static BoxLevelFile Parse(std::string_view text, std::string_view source);

    // "(x, y)" to a point: parentheses anywhere are dropped, the first two pieces
    // between commas are the numbers (blanks around them allowed), further pieces
    // are ignored. "." is the decimal point whatever the locale. Nothing when
    // either number is missing or not a finite number.
    static std::optional<glm::vec2> ParsePosition(std::string_view text);

    // Question n (1 to 5), or nullptr when it is out of range, missing or bad.
    const BoxLevelQuestion* Question(int n) const;
    const std::array<BoxLevelQuestion, kQuestionCount>& Questions() const { return questions_; }
    // Number of questions that were read without a fault.
    int ValidCount() const;

private:
    std::array<BoxLevelQuestion, kQuestionCount> questions_{};
};

}  // namespace dm
