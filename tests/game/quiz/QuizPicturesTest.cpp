// The picture questions of the first island's battles, in their scene: the
// level's pictures are taken from the board's set, one is shown per
// question with its "?" as the answer place, a right answer takes it out of
// play (keeping every picture paired with its own answer), and a level that
// runs out of pictures goes on with sums instead of failing.
#include "engine/core/Log.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

using test::BattleRun;

// The answer each picture of the set stands for, as the scene data gives it.
int AnswerOf(const BattleRun& run, const GameObject* picture) {
    const EquationDisplay* d = run.quiz()->equationDisplay.Get();
    for (std::size_t i = 0; i < d->_preparedObjects.size(); ++i)
        if (d->_preparedObjects[i].Get() == picture) return d->_preparedNumbers[i];
    return -1;
}

GameObject* Shown(const BattleRun& run) {
    const BoxLevelQuiz* q = run.quiz();
    const int i = q->lastNumber2;
    return i >= 0 && i < static_cast<int>(q->pictureObjects.size()) ? q->pictureObjects[static_cast<std::size_t>(i)].Get()
                                                                      : nullptr;
}

TEST(QuizPictures, ALevelTakesItsTenPicturesAndShowsOneOfTheFirstThree) {
    for (int level : {5, 10}) {
        BattleRun run;
        ASSERT_TRUE(run.Start(1, level));
        ASSERT_TRUE(run.WaitForAnswers());
        BoxLevelQuiz* q = run.quiz();
        EquationDisplay* d = q->equationDisplay.Get();
        ASSERT_EQ(q->pictureObjects.size(), 10u);
        const std::size_t first = level == 5 ? 0 : 10;
        EXPECT_EQ(q->pictureObjects[0].Get(), d->_preparedObjects[first].Get());
        EXPECT_LT(q->lastNumber2, 3);
        GameObject* picture = Shown(run);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->activeSelf());
        int visible = 0;
        for (const Ref<GameObject>& p : d->_preparedObjects) visible += p->activeSelf() ? 1 : 0;
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(q->rightAnswer, AnswerOf(run, picture));
        EXPECT_EQ(d->_unknownRenderer->transform()->parent(), picture->transform());
        EXPECT_EQ(d->_unknownRenderer->sprite(), d->_questionSprite);
        EXPECT_FALSE(d->_rowObject->activeSelf());
        EXPECT_NE(run.CardShowing(q->rightAnswer), nullptr);
    }
}

TEST(QuizPictures, AWrongAnswerKeepsThePictureInPlayAndAsksAnotherOne) {
    BattleRun run;
    ASSERT_TRUE(run.Start(1, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    BoxLevelQuiz* q = run.quiz();
    for (int round = 0; round < 4; ++round) {
        GameObject* before = Shown(run);
        run.Press(run.CardNotShowing(q->rightAnswer));
        ASSERT_TRUE(run.WaitForAnswers());
        EXPECT_EQ(q->pictureObjects.size(), 10u);
        EXPECT_FALSE(before->activeSelf());
        EXPECT_NE(Shown(run), before);
    }
}

// Pictures 1 and 7 of the first level both stand for 1: taking out the one
// answered must take out its own answer, or every picture after it is
// asked with its neighbour's answer.
TEST(QuizPictures, ARightAnswerTakesThatPictureAndItsOwnAnswerOutOfPlay) {
    BattleRun run;
    ASSERT_TRUE(run.Start(1, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    BoxLevelQuiz* q = run.quiz();
    EquationDisplay* d = q->equationDisplay.Get();
    ASSERT_EQ(d->_preparedNumbers[1], d->_preparedNumbers[7]);
    // Show picture 7 as though it were the question, and answer it right.
    d->_preparedObjects[static_cast<std::size_t>(q->lastNumber2)]->SetActive(false);
    q->lastNumber2 = 7;
    q->rightAnswer = q->pictureAnswers[7];
    d->_preparedObjects[7]->SetActive(true);
    d->AttachUnknownSlot(d->_preparedObjects[7].Get());
    q->DealCards();
    run.Press(run.CardShowing(q->rightAnswer));
    ASSERT_TRUE(q->answeredRight);
    ASSERT_TRUE(run.WaitForAnswers());
    ASSERT_EQ(q->pictureObjects.size(), 9u);
    for (std::size_t i = 0; i < q->pictureObjects.size(); ++i) {
        EXPECT_NE(q->pictureObjects[i].Get(), d->_preparedObjects[7].Get());
        EXPECT_EQ(q->pictureAnswers[i], AnswerOf(run, q->pictureObjects[i].Get())) << "picture " << i;
    }
    EXPECT_EQ(q->rightCount, 1);
}

TEST(QuizPictures, ALevelWithoutPicturesLeftAsksSumsWithinFiveAndSaysSo) {
    BattleRun run;
    LogCapture log;
    ASSERT_TRUE(run.Start(1, 10));
    ASSERT_TRUE(run.WaitForAnswers());
    BoxLevelQuiz* q = run.quiz();
    EquationDisplay* d = q->equationDisplay.Get();
    // The last picture left is answered right.
    GameObject* last = Shown(run);
    q->pictureObjects = {Ref<GameObject>(last)};
    q->pictureAnswers = {AnswerOf(run, last)};
    q->lastNumber2 = 0;
    run.Press(run.CardShowing(q->rightAnswer));
    ASSERT_TRUE(run.WaitForAnswers());
    EXPECT_TRUE(q->picturesRanOut());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no picture question is left"));
    EXPECT_FALSE(last->activeSelf());
    EXPECT_TRUE(d->_rowObject->activeSelf());
    EXPECT_EQ(d->_unknownRenderer->transform()->parent(), d->_rowObject->transform());
    const auto sum = run.ReadBoard();
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(*sum, q->rightAnswer);
    EXPECT_TRUE(*sum >= 1 && *sum <= 5);
    // The battle goes on: the next answer is taken and the next sum shown.
    run.Press(run.CardShowing(*sum));
    ASSERT_TRUE(run.WaitForAnswers());
    EXPECT_EQ(run.ReadBoard(), q->rightAnswer);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace dm
