// The arena board's questions over a whole match, from the scene file: the
// matches the store says were played and the difficulty of each round
// (Low, then Middle and High as rounds are won) choose what the board asks.
// The sums are read off the board's sprites, as a child sees them, and each
// round must show a question only its own kind asks.
#include "game/quiz/EquationDisplay.h"
#include "tests/game/arena/ArenaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace dm {
namespace {

using Kind = ArenaQuiz::Kind;
using test::ArenaRun;
using test::BoardPlayer;

// A question as the board shows it: two or three numbers and the answer.
struct Shown {
    std::vector<int> numbers;
    int answer = 0;
};

std::optional<Shown> ReadShown(const ArenaRun& run) {
    const EquationDisplay* d = run.quiz() ? run.quiz()->equationDisplay.Get() : nullptr;
    const std::optional<int> answer = run.ReadBoard();
    if (!d || !answer) return std::nullopt;
    Shown s;
    s.answer = *answer;
    for (const Ref<SpriteRenderer>& r : {d->_firstValueRenderer, d->_secondValueRenderer, d->_thirdValueRenderer})
        if (const std::optional<int> n = BoardPlayer::NumberOf(*d, r.Get())) s.numbers.push_back(*n);
    return s;
}

// Whether a kind could have asked the question: its number ranges and the
// range of its answers.
bool Fits(Kind kind, const Shown& q) {
    struct Range {
        int lo, hi;
    };
    auto in = [](int v, Range r) { return v >= r.lo && v <= r.hi; };
    auto two = [&](Range a, Range b, Range answer) {
        return q.numbers.size() == 2 && in(q.numbers[0], a) && in(q.numbers[1], b) && in(q.answer, answer);
    };
    auto three = [&](Range a, Range b, Range c) {
        return q.numbers.size() == 3 && in(q.numbers[0], a) && in(q.numbers[1], b) && in(q.numbers[2], c) &&
               in(q.answer, {1, 20});
    };
    switch (kind) {
        case Kind::EasyTwoTerm: return two({1, 10}, {0, 4}, {0, 10});
        case Kind::TwoTermWithin10: return two({5, 10}, {0, 9}, {0, 10});
        case Kind::TwoTermWithin20: return two({10, 20}, {0, 10}, {0, 20});
        case Kind::ThreeTermSmall: return three({1, 10}, {0, 10}, {1, 10});
        case Kind::ThreeTermLarge: return three({1, 20}, {0, 20}, {1, 20});
    }
    return false;
}

bool FitsAny(const std::vector<Kind>& kinds, const Shown& q) {
    for (Kind k : kinds)
        if (Fits(k, q)) return true;
    return false;
}

constexpr std::size_t kWrongFirst = 4;

// A match won round after round at a stored count of each row of the
// table: every question of a round fits the kinds of the count at the
// round's difficulty, and at least one of them fits none of the kinds the
// count asks at the other difficulties, so the board really asks its
// round's kind and not a neighbour's.
TEST(ArenaQuestionKind, TheStoredMatchCountAndEachRoundsDifficultyChooseTheBoardsQuestions) {
    using K = std::vector<Kind>;
    const K easy{Kind::EasyTwoTerm}, ten{Kind::TwoTermWithin10}, twenty{Kind::TwoTermWithin20};
    const K tenOrTwenty{Kind::TwoTermWithin10, Kind::TwoTermWithin20}, small{Kind::ThreeTermSmall};
    const K smallOrLarge{Kind::ThreeTermSmall, Kind::ThreeTermLarge};
    struct Case {
        int played;
        K kinds[ArenaBattleScene::kRounds];  // at Low, Middle, High
    };
    const Case cases[] = {{0, {easy, easy, easy}},
                          {19, {easy, ten, ten}},
                          {37, {easy, ten, twenty}},
                          {55, {easy, tenOrTwenty, small}},
                          {96, {easy, tenOrTwenty, smallOrLarge}}};
    std::uint32_t seed = 31;
    for (const Case& c : cases) {
        const int played = c.played;
        SCOPED_TRACE(testing::Message() << "matches played " << played);
        test::TestEngineOptions options;
        options.seed = seed++;
        options.frameTime = 1.0 / 30.0;
        ArenaRun run(options);
        LogCapture log;
        SaveData::FreedomPKNumber(played);
        ASSERT_TRUE(run.Start(3, "machinecar_4"));
        ArenaBattleScene* s = run.scene();
        EXPECT_EQ(run.quiz()->pkNumber, played);
        std::vector<std::vector<Shown>> rounds(ArenaBattleScene::kRounds);
        int presses = 0;
        while (s->roundsPlayed < ArenaBattleScene::kRounds && presses < 80) {
            ASSERT_TRUE(run.RunUntil(
                [&] { return s->roundsPlayed >= ArenaBattleScene::kRounds || run.quiz()->acceptingAnswers; }, 30.0))
                << "the board never opened again after " << presses << " presses";
            if (s->roundsPlayed >= ArenaBattleScene::kRounds) break;
            const int round = s->roundsPlayed;
            // Every round is won, so the difficulty climbs with it.
            EXPECT_EQ(static_cast<int>(s->difficulty), round);
            EXPECT_EQ(run.quiz()->SceneDifficulty(), round);
            const std::optional<Shown> q = ReadShown(run);
            ASSERT_TRUE(q.has_value()) << "the board shows no sum";
            std::vector<Shown>& asked = rounds[static_cast<std::size_t>(round)];
            asked.push_back(*q);
            // A few wrong answers first: more questions of the round to read.
            if (asked.size() <= kWrongFirst) {
                AnswerMark* wrong = run.CardNotShowing(q->answer);
                ASSERT_NE(wrong, nullptr);
                run.Press(wrong);
            } else {
                ASSERT_TRUE(run.PressRight()) << "no card shows the board's answer";
            }
            ++presses;
        }
        ASSERT_EQ(s->roundsWon, ArenaBattleScene::kRounds);
        for (int difficulty = 0; difficulty < ArenaBattleScene::kRounds; ++difficulty) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
            const K& own = c.kinds[difficulty];
            K others;
            for (const K& kinds : c.kinds)
                for (Kind k : kinds)
                    if (std::find(own.begin(), own.end(), k) == own.end()) others.push_back(k);
            const std::vector<Shown>& asked = rounds[static_cast<std::size_t>(difficulty)];
            ASSERT_FALSE(asked.empty());
            bool telling = others.empty();
            for (const Shown& q : asked) {
                EXPECT_TRUE(FitsAny(own, q)) << q.numbers.size() << " numbers, first " << q.numbers[0]
                                             << ", answer " << q.answer;
                if (!FitsAny(others, q)) telling = true;
            }
            EXPECT_TRUE(telling) << "no question of the round tells its kind from the other rounds' kinds";
        }
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

}  // namespace
}  // namespace dm
