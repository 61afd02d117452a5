// The question kinds of the island battles as a table: every question each
// generator makes, easy and hard, has its numbers in the row's ranges and
// its answer in the accepted range, never repeats the pair before it, and
// is dealt onto three different cards with the wrong numbers near the
// right one. Then the picture pick, the level keys and the dealing draws.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/BoxLevelQuiz.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace dm {
namespace {

using Op = EquationDisplay::Operator;
using Kind = BoxLevelQuiz::Kind;

// Both ends belong to the range, so Range{1, 3} accepts 1, 2 and 3, and the literals in the table
// read as the smallest and largest allowed number.
struct Range {
    int lo, hi;
    bool Has(int v) const { return v >= lo && v <= hi; }
};

// One row of the generator table.
struct Row {
    // Doubles as data: for a two-number row, the text "Sum" in the name makes the first test
    // expect a plus, and its absence a minus. Keep that in mind when renaming or adding a row.
    const char* name;
    const char* key;
    // A pointer to member, so one loop can run each generator on the same quiz object.
    Question (BoxLevelQuiz::*make)();
    // Whether the numbers lie in the row's ranges, easy or hard.
    std::function<bool(const Question&, bool hard)> inRanges;
    // One range for the answer, shared by easy and hard. It is checked apart from inRanges, which
    // looks only at the numbers and signs of the question.
    Range accepted;
    // Left out by the two-number rows. When true, number3 and operator2 take part in the working
    // and the name-based check of the sign is skipped.
    bool threeTerms = false;
};

// Fixed order: number1 then number2.
auto Fixed(Range e1, Range e2, Range h1, Range h2) {
    // Captured by value, because the lambda lives on in the table long after these parameters are
    // gone.
    return [=](const Question& q, bool hard) {
        return hard ? h1.Has(q.number1) && h2.Has(q.number2) : e1.Has(q.number1) && e2.Has(q.number2);
    };
}
// number2 from `low` to number1 - 1.
auto Below(Range e1, Range h1, int low) {
    // The upper limit moves with number1 and keeps the difference at 1 or more. With Below({1, 3},
    // {2, 5}, 0), an easy number1 of 3 allows 0, 1 or 2, giving 3, 2 or 1.
    return [=](const Question& q, bool hard) {
        return (hard ? h1 : e1).Has(q.number1) && q.number2 >= low && q.number2 <= q.number1 - 1;
    };
}
// Either order of the two addends.
auto AnyOrder(Range ex, Range ey, Range hx, Range hy) {
    // Both numbers must fit the same pairing. For the easy ranges {1, 2} and {1, 4}, 4 and 2 pass
    // with the roles swapped, while 4 and 3 fail because neither lies in {1, 2}.
    return [=](const Question& q, bool hard) {
        const Range x = hard ? hx : ex, y = hard ? hy : ey;
        return (x.Has(q.number1) && y.Has(q.number2)) || (y.Has(q.number1) && x.Has(q.number2));
    };
}
// Easy and hard share the number ranges here and differ only in which pair of signs is allowed.
// Plus-minus and minus-minus pass in both.
auto ThreeOf(Range first) {
    return [=](const Question& q, bool hard) {
        const bool pattern3 = q.operator1 == Op::Minus && q.operator2 == Op::Plus;
        const bool pattern0 = q.operator1 == Op::Plus && q.operator2 == Op::Plus;
        if (hard ? pattern0 : pattern3) return false;  // easy leaves out 3, hard leaves out 0
        // The running result must not dip below zero before number3 is added: 3 - 5 + 4 ends at 2,
        // an acceptable answer, yet is refused for passing through -2.
        if (pattern3 && q.number1 < q.number2) return false;
        return first.Has(q.number1) && Range{0, 10}.Has(q.number2) && Range{1, 10}.Has(q.number3);
    };
}

// The number ranges alone can allow too much: 3 + 3 fits the easy ranges of MakeSumWithin5 but
// gives 6, outside its accepted {1, 5}. A generator has to satisfy both columns at once.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"MakeSumWithin5", "2-5", &BoxLevelQuiz::MakeSumWithin5, Fixed({1, 3}, {0, 3}, {2, 5}, {2, 5}), {1, 5}},
        {"MakeSumWithin10", "2-10", &BoxLevelQuiz::MakeSumWithin10, AnyOrder({1, 2}, {1, 4}, {2, 5}, {2, 9}), {0, 10}},
        {"MakeSumWithin20", "2-15", &BoxLevelQuiz::MakeSumWithin20, AnyOrder({10, 19}, {1, 5}, {12, 19}, {5, 10}),
         {0, 20}},
        {"MakeDifferenceWithin5", "3-5", &BoxLevelQuiz::MakeDifferenceWithin5, Below({1, 3}, {2, 5}, 0), {0, 5}},
        {"MakeDifferenceWithin10", "3-10", &BoxLevelQuiz::MakeDifferenceWithin10, Below({6, 8}, {7, 10}, 1), {1, 9}},
        {"MakeTeenDifferenceAtLeast10", "3-15", &BoxLevelQuiz::MakeTeenDifferenceAtLeast10,
         Fixed({11, 16}, {1, 4}, {14, 20}, {1, 9}), {10, 20}},
        {"MakeSumOf10To15", "4-5", &BoxLevelQuiz::MakeSumOf10To15, AnyOrder({5, 7}, {1, 7}, {7, 10}, {1, 10}),
         {10, 15}},
        {"MakeSumOf15To20", "4-10", &BoxLevelQuiz::MakeSumOf15To20, AnyOrder({5, 10}, {5, 8}, {5, 10}, {5, 10}),
         {15, 20}},
        {"MakeTeenDifferenceAtMost10", "5-5", &BoxLevelQuiz::MakeTeenDifferenceAtMost10,
         Fixed({11, 20}, {1, 4}, {15, 20}, {1, 10}), {0, 10}},
        {"MakeTeenDifferenceOf5To10", "5-10", &BoxLevelQuiz::MakeTeenDifferenceOf5To10, Below({11, 16}, {14, 20}, 1),
         {5, 10}},
        {"MakeThreeTermWithin10", "6-5", &BoxLevelQuiz::MakeThreeTermWithin10, ThreeOf({1, 10}), {0, 10}, true},
        {"MakeThreeTermOf10To20", "6-10", &BoxLevelQuiz::MakeThreeTermOf10To20, ThreeOf({10, 20}), {10, 20}, true},
    };
    return rows;
}

// Works the question out from its numbers and signs, left to right, independently of the answer
// the quiz stored: 12 - 5 + 3 is 7, then 10. Without `three`, number3 and operator2 are ignored.
int Work(const Question& q, bool three) {
    int v = q.operator1 == Op::Plus ? q.number1 + q.number2 : q.number1 - q.number2;
    if (three) v = q.operator2 == Op::Plus ? v + q.number3 : v - q.number3;
    return v;
}

// A board of three cards, made in code.
struct Board {
    // Declared first so that the engine is set up before the constructor body creates objects, and
    // outlives the other members on destruction.
    test::TestEngine t;
    BoxLevelQuiz* quiz = nullptr;
    // The same marks, in the same order, as quiz->answerCards, kept as plain pointers for reading
    // back what was dealt.
    std::vector<AnswerMark*> cards;
    Board() {
        GameObject* go = GameObject::Create("Quiz");
        quiz = go->AddComponent<BoxLevelQuiz>();
        for (int i = 0; i < 3; ++i) {
            GameObject* c = GameObject::Create("Card_" + std::to_string(i));
            cards.push_back(c->AddComponent<AnswerMark>());
            quiz->answerCards.emplace_back(cards.back());
        }
    }
    // Deals and checks the three cards against the quiz's right answer.
    void DealAndCheck(const std::string& what) {
        // Needs quiz->rightAnswer set beforehand, either by a generator or directly by the test.
        quiz->DealCards();
        std::multiset<int> shown;
        int right = 0;
        for (AnswerMark* c : cards) {
            shown.insert(c->_number);
            if (c->_number == quiz->rightAnswer) ++right;
            EXPECT_TRUE(c->_number >= 0 && c->_number <= 20) << what;
        }
        // Copying into a set merges equal numbers, so a size of 3 means that no two cards match.
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u) << what << ": the cards repeat a number";
        EXPECT_EQ(right, 1) << what;
        for (int w : {quiz->wrongChoice1, quiz->wrongChoice2}) {
            EXPECT_NE(w, quiz->rightAnswer) << what;
            // The window of five either side is cut off at 0 and 20: a right answer of 2 allows 0
            // to 7, and 18 allows 13 to 20.
            const int lo = std::max(0, quiz->rightAnswer - 5), hi = std::min(20, quiz->rightAnswer + 5);
            EXPECT_TRUE(w >= lo && w <= hi) << what << ": wrong card " << w << " for " << quiz->rightAnswer;
        }
    }
};

TEST(QuizQuestions, EveryGeneratorKeepsToItsRangesAndIsDealtOntoThreeDifferentCards) {
    Board b;
    for (const Row& row : Rows()) {
        for (bool hard : {false, true}) {
            BoxLevelQuiz& q = *b.quiz;
            // Four right answers are enough for the hard ranges. With answeredRight false, the
            // count stays put for all 300 questions, so each pass tests one difficulty throughout.
            q.rightCount = hard ? 4 : 0;
            q.answeredRight = false;
            // No question contains -1, so the pair left by the previous pass cannot restrict the
            // first question of this one.
            q.lastNumber1 = q.lastNumber2 = -1;
            std::set<std::pair<int, int>> pairs;
            int prev1 = -1, prev2 = -1;
            for (int i = 0; i < 300; ++i) {
                const Question made = (q.*row.make)();
                const std::string what = std::string(row.name) + (hard ? " hard #" : " easy #") + std::to_string(i);
                // Stops the test at once, since the range check below would be judging against the
                // wrong column.
                ASSERT_EQ(q.usesHardRanges(), hard) << what;
                EXPECT_TRUE(row.inRanges(made, hard)) << what << ": " << made.number1 << ", " << made.number2 << ", "
                                                      << made.number3;
                EXPECT_EQ(Work(made, row.threeTerms), q.rightAnswer) << what;
                EXPECT_TRUE(row.accepted.Has(q.rightAnswer)) << what << ": answer " << q.rightAnswer;
                // Only the same two numbers in the same order count as a repeat; 2 + 3 may follow
                // 3 + 2.
                EXPECT_FALSE(made.number1 == prev1 && made.number2 == prev2) << what << ": the same pair twice";
                EXPECT_EQ(q.lastNumber1, made.number1);
                EXPECT_EQ(q.lastNumber2, made.number2);
                if (!row.threeTerms) {
                    const bool sum = std::string(row.name).find("Sum") != std::string::npos;
                    EXPECT_EQ(made.operator1, sum ? Op::Plus : Op::Minus) << what;
                }
                prev1 = made.number1, prev2 = made.number2;
                pairs.insert({made.number1, made.number2});
                b.DealAndCheck(what);
            }
            // A low bar on purpose of the narrow rows: hard sums within 5 have just three ordered
            // pairs to offer.
            EXPECT_GE(pairs.size(), 2u) << row.name;
        }
    }
}

TEST(QuizQuestions, TheRangesShowTheirEdgeCases) {
    Board b;
    BoxLevelQuiz& q = *b.quiz;
    // Collects the ordered pairs seen in 400 questions, enough draws for the small sets expected
    // below to turn up in full.
    auto many = [&](Question (BoxLevelQuiz::*make)(), int rightCount) {
        std::set<std::pair<int, int>> seen;
        q.rightCount = rightCount;
        for (int i = 0; i < 400; ++i) {
            const Question made = (q.*make)();
            seen.insert({made.number1, made.number2});
        }
        return seen;
    };
    // Hard sums within 5 are only 2 + 2, 2 + 3 and 3 + 2.
    EXPECT_EQ(many(&BoxLevelQuiz::MakeSumWithin5, 4), (std::set<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 2}}));
    // Easy sums within 10 run from 1 + 1 to 2 + 4, in either order.
    const auto easy10 = many(&BoxLevelQuiz::MakeSumWithin10, 0);
    EXPECT_TRUE(easy10.count({1, 1}) && easy10.count({2, 4}) && easy10.count({4, 2}));
    // Counted in order: 1 or 2 followed by 1 to 4 makes 8 pairs, and swapping adds (3, 1), (4, 1),
    // (3, 2) and (4, 2), which makes 12.
    EXPECT_EQ(easy10.size(), 12u);
    // A subtraction of 0, and a three-term result of 0.
    EXPECT_TRUE(many(&BoxLevelQuiz::MakeDifferenceWithin5, 0).count({3, 0}));
    bool zero = false;
    q.rightCount = 0;
    // A zero result is only one outcome among many, so this draws until one appears and gives up
    // after 2000 questions.
    for (int i = 0; i < 2000 && !zero; ++i) {
        q.MakeThreeTermWithin10();
        zero = q.rightAnswer == 0;
    }
    EXPECT_TRUE(zero);
}

// Right, wrong, right, right, right: questions 1 to 6 easy, 7 the first hard
// one (a right answer counts at the question after it).
TEST(QuizQuestions, TheHardRangesBeginTheSecondQuestionAfterTheFourthRightAnswer) {
    Board b;
    BoxLevelQuiz& q = *b.quiz;
    const std::vector<bool> answers = {true, false, true, true, true, false};
    std::vector<bool> hardAt;
    for (int question = 1; question <= 7; ++question) {
        // Read before the question is made, because making it is what counts the previous right
        // answer. The fourth right answer is given at question 5 and counted while 6 is made, so
        // the reading first turns true at 7.
        hardAt.push_back(q.usesHardRanges());
        q.MakeSumWithin10();
        // Question 7 has no entry in the list; it is there only to be read for its difficulty.
        if (question <= static_cast<int>(answers.size())) q.answeredRight = answers[static_cast<std::size_t>(question - 1)];
    }
    EXPECT_EQ(hardAt, (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_EQ(q.rightCount, 4);
}

TEST(QuizQuestions, LevelKeysGiveEachBattleItsKindAndTheLastBattlesTheirIslandsHardKind) {
    struct Case {
        int theme, level;
        Kind kind;
        bool hard;
        int first, count;
    };
    // The two ten-picture levels take 0 to 9 and 10 to 19, and level 15 draws on both sets. Pairs
    // without questions of their own must give Kind::None.
    const Case cases[] = {
        {1, 5, Kind::Pictures, false, 0, 10},       {1, 10, Kind::Pictures, false, 10, 10},
        {1, 15, Kind::Pictures, true, 0, 20},       {2, 5, Kind::SumWithin5, false, 0, 0},
        {2, 15, Kind::SumWithin20, false, 0, 0},    {3, 15, Kind::TeenDifferenceAtLeast10, false, 0, 0},
        {4, 15, Kind::SumOf15To20, true, 0, 0},     {5, 15, Kind::TeenDifferenceOf5To10, true, 0, 0},
        {6, 15, Kind::ThreeTermOf10To20, true, 0, 0}, {6, 10, Kind::ThreeTermOf10To20, false, 0, 0},
        {2, 7, Kind::None, false, 0, 0},            {1, 1, Kind::None, false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string key = BoxLevelQuiz::LevelKey(c.theme, c.level);
        const auto q = BoxLevelQuiz::QuestionsOf(key);
        EXPECT_EQ(q.kind, c.kind) << key;
        EXPECT_EQ(q.alwaysHard, c.hard) << key;
        EXPECT_EQ(q.firstPicture, c.first) << key;
        EXPECT_EQ(q.pictureCount, c.count) << key;
    }
    EXPECT_EQ(BoxLevelQuiz::LevelKey(2, 15), "2-15");
}

TEST(QuizQuestions, PicturesComeFromTheFirstThreeUntilFourRightAnswersAndNeverTwiceAfterAWrongOne) {
    Board b;
    BoxLevelQuiz& q = *b.quiz;
    // Bare objects will do, as the pick is an index and depends on the length of this list.
    for (int i = 0; i < 10; ++i) q.pictureObjects.emplace_back(GameObject::Create("Pic_" + std::to_string(i)));
    int last = -1;
    for (int i = 0; i < 200; ++i) {
        const int pick = q.PickPicture();
        EXPECT_TRUE(pick >= 0 && pick < 3);
        EXPECT_NE(pick, last);
        last = pick;
    }
    // From here the whole list is open, and 200 picks are plenty to meet all ten indices.
    q.rightCount = 4;
    std::set<int> wide;
    for (int i = 0; i < 200; ++i) wide.insert(q.PickPicture());
    EXPECT_EQ(wide.size(), 10u);
    // After a right answer the pick counts it and may be any of the three.
    q.rightCount = 0;
    q.answeredRight = true;
    q.PickPicture();
    EXPECT_EQ(q.rightCount, 1);
    // Fewer pictures than the limit: never past the list.
    q.pictureObjects.resize(2);
    q.answeredRight = false;
    for (int i = 0; i < 50; ++i) EXPECT_LT(q.PickPicture(), 2);
}

TEST(QuizQuestions, DealingAtTheEndsOfTheRangeDrawsInsideIt) {
    Board b;
    BoxLevelQuiz& q = *b.quiz;
    // Both ends of the number range, plus 2, whose window reaches below zero and has to be
    // clamped.
    for (int right : {0, 20, 2}) {
        q.rightAnswer = right;
        std::set<int> wrong;
        std::set<int> rightCards;
        int zeros = 0;
        for (int i = 0; i < 600; ++i) {
            b.DealAndCheck("right answer " + std::to_string(right));
            wrong.insert(q.wrongChoice1);
            wrong.insert(q.wrongChoice2);
            // Only the first wrong choice is counted, since the second must also differ from it.
            // Four chances in ten would give about 240 zeros in 600 deals; the check below asks
            // for more than 180.
            if (q.wrongChoice1 == 0) ++zeros;
            for (int c = 0; c < 3; ++c)
                if (b.cards[static_cast<std::size_t>(c)]->_number == right) rightCards.insert(c);
        }
        if (right == 0) {
            // Offsets below zero clamp to 0, which is the right answer itself and so must never be
            // dealt as a wrong one.
            EXPECT_EQ(wrong, (std::set<int>{1, 2, 3, 4, 5}));
        } else if (right == 20) {
            EXPECT_EQ(wrong, (std::set<int>{15, 16, 17, 18, 19}));
        } else {
            // The clamp makes 0 likely for 2: four offsets of ten land on it.
            EXPECT_GT(zeros, 600 * 3 / 10);
        }
        // Over the 600 deals the right answer has to turn up on each of the three cards, not
        // favour a fixed place.
        EXPECT_EQ(rightCards.size(), 3u);
    }
}

}  // namespace
}  // namespace dm
