// The tutorial's question board, built in code: the board's timeline when it
// comes in and when it asks again, the fixed question (right answer 2 on the
// second card, cards 1, 2 and 3) and presses outside the open answers.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/EquationDisplay.h"
#include "game/quiz/TutorialQuiz.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dm {
namespace {

struct Board {
    test::TestEngine t;
    Ref<TutorialQuiz> quiz;
    Ref<TweenPosition> tween;
    Ref<GameObject> equation;
    Ref<SpriteRenderer> slot;
    Ref<EquationDisplay> display;
    std::vector<Ref<AnswerMark>> cards;
    std::shared_ptr<Sprite> question = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Sprite>> numbers;

    // `order`: where each card of answerCards stands on screen, left to right.
    explicit Board(std::vector<float> xs = {-4.2f, 0.0f, 4.2f}) {
        for (int n = 0; n <= 20; ++n) numbers.push_back(std::make_shared<Sprite>());
        GameObject* root = GameObject::Create("QuizPanel");
        tween = root->AddComponent<TweenPosition>();
        tween->from = glm::vec3(0.0f, -7.0f, 0.0f);
        tween->to = glm::vec3(0.0f, 0.0f, 0.0f);
        tween->duration = 0.5f;
        tween->SetEnabled(false);
        equation = Child(root, "Board");
        equation->transform()->SetLocalPosition({0.0f, 0.3f, 0.0f});
        EquationDisplay* d = equation->AddComponent<EquationDisplay>();
        d->_questionSprite = question;
        d->_numberSprites = numbers;
        display = d;
        GameObject* q = Child(equation.Get(), "TutorialQuestion");
        slot = Child(q, "?")->AddComponent<SpriteRenderer>();
        TutorialQuiz* quizComponent = root->AddComponent<TutorialQuiz>();
        quizComponent->equationObject = equation.Get();
        quizComponent->tutorialQuestion = q;
        for (float x : xs) {
            GameObject* c = Child(root, "Card");
            c->transform()->SetLocalPosition({x, 0.0f, 0.0f});
            AnswerMark* mark = c->AddComponent<AnswerMark>();
            mark->_quiz = quizComponent;
            mark->_cardBody = Child(c, "Body");
            cards.emplace_back(mark);
            quizComponent->answerCards.emplace_back(mark);
        }
        quiz = quizComponent;
        t.Frame();
    }
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    float boardY() const { return equation->transform()->localPosition().y; }
    float bodyY(int i) const { return cards[static_cast<std::size_t>(i)]->_cardBody->transform()->localPosition().y; }
    std::vector<int> dealt() const {
        std::vector<int> out;
        for (const auto& c : cards) out.push_back(c->_number);
        return out;
    }
    void Press(int i) { cards[static_cast<std::size_t>(i)]->HandlePress(nullptr, true); }
};

TEST(TutorialQuiz, ComesInWithItsFixedQuestionAndOpensAfterOnePointEightSeconds) {
    Board b;
    ASSERT_EQ(b.quiz->boardTween.Get(), b.tween.Get());  // taken when it started
    ASSERT_EQ(b.quiz->equationDisplay.Get(), b.display.Get());
    b.quiz->StartRoutine(b.quiz->ShowQuestion());
    b.t.Seconds(0.45);
    EXPECT_FALSE(b.tween->enabled());
    EXPECT_EQ(b.quiz->rightAnswer, 0);
    b.t.Seconds(0.1);
    // The board comes in and the question is put up; the cards follow at the frame's end.
    EXPECT_TRUE(b.tween->enabled());
    EXPECT_EQ(b.quiz->rightAnswer, 2);
    EXPECT_EQ(b.slot->sprite(), b.question);
    EXPECT_EQ(b.display->_unknownRenderer.Get(), b.slot.Get());
    EXPECT_EQ(b.dealt(), (std::vector<int>{1, 2, 3}));
    b.Press(1);  // answers are not open yet
    EXPECT_EQ(b.cards[1]->_state, AnswerMark::AnswerState::nurmal);
    b.t.Seconds(0.9);  // 1.45 s
    EXPECT_FLOAT_EQ(b.boardY(), 0.3f);
    b.t.Seconds(0.3);  // 1.75 s: rising, not open
    EXPECT_GT(b.boardY(), 0.3f);
    EXPECT_FALSE(b.quiz->acceptingAnswers);
    b.t.Seconds(0.1);
    EXPECT_TRUE(b.quiz->acceptingAnswers);
    EXPECT_FLOAT_EQ(b.boardY(), 3.0f);
}

// A wrong card, then the question again: the board dips to 0.3 and rises to
// 3, the answer place shows "?" again, the cards get 1, 2, 3 back, the
// pressed card returns to its place, and answers open 0.6 s on.
TEST(TutorialQuiz, AsksTheSameQuestionAgainAfterAWrongCard) {
    Board b;
    b.quiz->StartRoutine(b.quiz->ShowQuestion());
    b.t.Seconds(1.85);
    ASSERT_TRUE(b.quiz->acceptingAnswers);
    b.Press(2);
    EXPECT_FALSE(b.quiz->acceptingAnswers);
    EXPECT_EQ(b.cards[2]->_state, AnswerMark::AnswerState::wrong);
    EXPECT_EQ(b.slot->sprite(), b.numbers[2]);  // the display showed the right number
    b.t.Seconds(0.2);
    EXPECT_LT(b.bodyY(2), 0.0f);
    b.quiz->StartRoutine(b.quiz->NextQuestion());
    b.t.Seconds(0.25);
    b.Press(1);  // while it changes: nothing
    EXPECT_EQ(b.cards[1]->_state, AnswerMark::AnswerState::nurmal);
    b.t.Seconds(0.1);  // 0.35 s
    EXPECT_EQ(b.slot->sprite(), b.question);
    EXPECT_FALSE(b.quiz->acceptingAnswers);
    b.t.Seconds(0.3);  // 0.65 s
    EXPECT_TRUE(b.quiz->acceptingAnswers);
    EXPECT_FLOAT_EQ(b.boardY(), 3.0f);
    EXPECT_EQ(b.dealt(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.cards[2]->_state, AnswerMark::AnswerState::nurmal);
    EXPECT_FLOAT_EQ(b.bodyY(2), 0.0f);
}

// The right card is the second of the list wherever it stands on screen.
TEST(TutorialQuiz, TheRightCardIsTheSecondOfTheListWhereverItStands) {
    Board b({0.0f, -4.2f, 4.2f});
    b.quiz->StartRoutine(b.quiz->ShowQuestion());
    b.t.Seconds(1.85);
    b.Press(0);
    EXPECT_EQ(b.cards[0]->_state, AnswerMark::AnswerState::wrong);
    b.quiz->StartRoutine(b.quiz->NextQuestion());
    b.t.Seconds(0.65);
    b.Press(1);
    EXPECT_EQ(b.cards[1]->_state, AnswerMark::AnswerState::right);
    EXPECT_TRUE(b.quiz->answeredRight);
}

}  // namespace
}  // namespace dm
