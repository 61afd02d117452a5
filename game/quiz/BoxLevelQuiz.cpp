/*
 * Asks the questions of one battle level, found by its key in a fixed table: pictures, or sums
 * from a generator. Start settles the key and, for a picture level, copies its share of the
 * display's set into two parallel lists; SetUpRoutine then makes each question and deals the
 * cards. While pictures are asked, lastNumber1 and lastNumber2 hold list indexes, otherwise the
 * first two numbers of the last sum. answeredRight speaks of the previous question: it decides
 * whether a picture is retired and whether rightCount grows.
 */
#include "game/quiz/BoxLevelQuiz.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/app/SaveData.h"
#include "game/quiz/EquationDisplay.h"

#include <algorithm>
#include <array>

namespace dm {

namespace {

using Op = EquationDisplay::Operator;

// A random integer from `a` to `b`, both included.
int Draw(int a, int b) { return Random::Range(a, b + 1); }

// One row of the table: the level key, then the kind, the hard flag, the first picture and the
// picture count; the last two matter to Pictures only.
struct KeyRow {
    const char* key;
    BoxLevelQuiz::LevelQuestions questions;
};

using K = BoxLevelQuiz::Kind;
// The first island's battles ask about pictures; its last battle and those
// of islands 4 to 6 have no kind of their own, so they ask the island's own
// kind at its hard ranges.
const std::array<KeyRow, 18> kKeys{{
    {"1-5", {K::Pictures, false, 0, 10}},
    {"1-10", {K::Pictures, false, 10, 10}},
    {"1-15", {K::Pictures, true, 0, 20}},
    {"2-5", {K::SumWithin5, false, 0, 0}},
    {"2-10", {K::SumWithin10, false, 0, 0}},
    {"2-15", {K::SumWithin20, false, 0, 0}},
    {"3-5", {K::DifferenceWithin5, false, 0, 0}},
    {"3-10", {K::DifferenceWithin10, false, 0, 0}},
    {"3-15", {K::TeenDifferenceAtLeast10, false, 0, 0}},
    {"4-5", {K::SumOf10To15, false, 0, 0}},
    {"4-10", {K::SumOf15To20, false, 0, 0}},
    {"4-15", {K::SumOf15To20, true, 0, 0}},
    {"5-5", {K::TeenDifferenceAtMost10, false, 0, 0}},
    {"5-10", {K::TeenDifferenceOf5To10, false, 0, 0}},
    {"5-15", {K::TeenDifferenceOf5To10, true, 0, 0}},
    {"6-5", {K::ThreeTermWithin10, false, 0, 0}},
    {"6-10", {K::ThreeTermOf10To20, false, 0, 0}},
    {"6-15", {K::ThreeTermOf10To20, true, 0, 0}},
}};

}  // namespace

BoxLevelQuiz::LevelQuestions BoxLevelQuiz::QuestionsOf(const std::string& key) {
    for (const KeyRow& row : kKeys)
        if (key == row.key) return row.questions;
    return {};
}

std::string BoxLevelQuiz::LevelKey(int theme, int level) { return std::to_string(theme) + "-" + std::to_string(level); }

void BoxLevelQuiz::Describe(Reflect<BoxLevelQuiz>& r) { r.Base<QuizBase>(); }

void BoxLevelQuiz::Start() {
    BindComponents();
    // A battle scene may have set the key already; else it is the stored level's.
    if (levelKey.empty()) levelKey = LevelKey(SaveData::BoxSceneTheme(), SaveData::BoxThemeLevel());
    level_ = QuestionsOf(levelKey);
    if (level_.kind != Kind::Pictures) return;
    EquationDisplay* display = equationDisplay.Get();
    if (!display) return;
    TakePictures(display->_preparedObjects, display->_preparedNumbers);
}

void BoxLevelQuiz::TakePictures(const std::vector<Ref<GameObject>>& set, const std::vector<int>& answers) {
    // Only pictures that have an answer count. Level "1-10" starts at 10 and takes 10: with 20
    // pairs it gets indexes 10 to 19, with 14 it gets 10 to 13 and logs the shortage.
    const int available = static_cast<int>(std::min(set.size(), answers.size()));
    const int end = std::min(level_.firstPicture + level_.pictureCount, available);
    for (int i = level_.firstPicture; i < end; ++i) {
        pictureObjects.push_back(set[static_cast<std::size_t>(i)]);
        pictureAnswers.push_back(answers[static_cast<std::size_t>(i)]);
    }
    if (static_cast<int>(pictureObjects.size()) < level_.pictureCount)
        Log::Errorf("BoxLevelQuiz {}: the picture set holds {} pictures with {} answers; the level takes pictures {} "
                    "to {}, so only {} are asked",
                    levelKey, set.size(), answers.size(), level_.firstPicture,
                    level_.firstPicture + level_.pictureCount - 1, pictureObjects.size());
    // The whole set is hidden, not just this level's share, because SetUpRoutine switches on one
    // picture at a time.
    for (const Ref<GameObject>& picture : set)
        if (GameObject* go = picture.Get()) go->SetActive(false);
}

// --------------------------------------------------------------------------
// The board routines

Routine BoxLevelQuiz::SetUpQuestion() { return SetUpRoutine(Ref<BoxLevelQuiz>(this)); }

Routine BoxLevelQuiz::SetUpRoutine(Ref<BoxLevelQuiz> self) {
    if (!self) co_return;
    const Kind kind = self->level_.kind;
    if (kind == Kind::Pictures && !self->picturesRanOut_) {
        // The picture shown so far goes; after a right answer it leaves the
        // lists too, by its index, so that the pictures and their answers
        // stay paired even where two pictures share an answer.
        const int shown = self->lastNumber2;
        // lastNumber2 is the index of the picture on show; a value outside the list means that
        // there is none to clear.
        if (shown >= 0 && shown < static_cast<int>(self->pictureObjects.size())) {
            if (GameObject* go = self->pictureObjects[static_cast<std::size_t>(shown)].Get()) go->SetActive(false);
            if (self->answeredRight) {
                self->pictureObjects.erase(self->pictureObjects.begin() + shown);
                self->pictureAnswers.erase(self->pictureAnswers.begin() + shown);
            }
        }
        co_await WaitForEndOfFrame();
        if (!self) co_return;
        if (self->pictureObjects.empty()) {
            Log::Errorf("BoxLevelQuiz {}: no picture question is left (all answered, or the picture set holds too "
                        "few); the board asks sums within 5 instead",
                        self->levelKey);
            self->picturesRanOut_ = true;
            // These held picture indexes; -1 equals no number drawn for a sum, so the first sum is
            // not taken for a repeat.
            self->lastNumber1 = self->lastNumber2 = -1;
            self->ShowGenerated(Kind::SumWithin5);
        } else {
            self->lastNumber2 = self->PickPicture();
            co_await WaitForEndOfFrame();
            if (!self) co_return;
            const auto index = static_cast<std::size_t>(self->lastNumber2);
            self->rightAnswer = self->pictureAnswers[index];
            GameObject* picture = self->pictureObjects[index].Get();
            if (picture) picture->SetActive(true);
            if (EquationDisplay* display = self->equationDisplay.Get()) display->AttachUnknownSlot(picture);
        }
    } else if (kind == Kind::Pictures) {
        self->ShowGenerated(Kind::SumWithin5);
    } else if (kind != Kind::None) {
        self->ShowGenerated(kind);
    }
    co_await WaitForEndOfFrame();
    if (!self) co_return;
    self->DealCards();
}

void BoxLevelQuiz::ShowGenerated(Kind kind) {
    // Made before the display is looked up: the cards need rightAnswer even when no display is
    // there to show the sum.
    const Question q = Make(kind);
    EquationDisplay* display = equationDisplay.Get();
    if (!display) return;
    if (picturesRanOut_) display->DetachUnknownSlot();
    if (IsThreeTerm(kind))
        display->ShowThreeValue(q.number1, q.operator1, q.number2, q.operator2, q.number3);
    else
        display->ShowTwoValue(q.number1, q.operator1, q.number2);
}

// An easy level draws among the first three pictures left, a hard one among all of them. With 10
// left on an easy level and a wrong answer at index 1, the next is 0 or 2.
int BoxLevelQuiz::PickPicture() {
    const int count = static_cast<int>(pictureObjects.size());
    // Never past the pictures that are left, however few the set held.
    const int limit = std::min(Hard() ? count : 3, count);
    if (limit <= 0) return -1;
    int index = 0;
    for (;;) {
        index = Random::Range(0, limit);
        // After a right answer the old picture has left the list and its index may now belong to
        // another, so no repeat is tested.
        if (answeredRight) {
            ++rightCount;
            break;
        }
        // A last remaining picture has to repeat; without the count test this loop would not end.
        if (count >= 2 && index == lastNumber1) continue;
        break;
    }
    lastNumber1 = index;
    return index;
}

// --------------------------------------------------------------------------
// The generators

bool BoxLevelQuiz::Accept(const Question& q, int result, int lowest, int highest) {
    // Written for refused draws as well; the accepted draw comes last, so its result is the one
    // that stays.
    rightAnswer = result;
    if (result < lowest || result > highest) return false;
    if (q.number1 == lastNumber1 && q.number2 == lastNumber2) return false;
    // Counted after both refusals, so that redraws add nothing to it.
    if (answeredRight) ++rightCount;
    lastNumber1 = q.number1;
    lastNumber2 = q.number2;
    return true;
}

Question BoxLevelQuiz::TwoNumbers(int x1, int x2, int y1, int y2, int lowest, int highest, Op op) {
    // The tries have no limit, so the ranges and bounds must leave at least two different pairs,
    // one to follow the other. For 11 to 16 minus 1 to 4 with a lowest result of 10, 11 - 4 = 7 is
    // drawn again and 16 - 4 = 12 passes.
    for (;;) {
        Question q;
        q.number1 = Draw(x1, x2);
        q.number2 = Draw(y1, y2);
        q.operator1 = op;
        const int result = op == Op::Plus ? q.number1 + q.number2 : q.number1 - q.number2;
        if (Accept(q, result, lowest, highest)) return q;
    }
}

Question BoxLevelQuiz::RandomOrderSum(int x1, int x2, int y1, int y2, int lowest, int highest) {
    for (;;) {
        Question q;
        const int x = Draw(x1, x2);
        const int y = Draw(y1, y2);
        // The coin lets the second range's number come first, as in 3 + 12; Accept takes 12 + 3
        // for a different question. operator1 stays at Question's default, which has to be Plus to
        // agree with x + y.
        const bool swap = Draw(0, 1) == 1;
        q.number1 = swap ? y : x;
        q.number2 = swap ? x : y;
        if (Accept(q, x + y, lowest, highest)) return q;
    }
}

Question BoxLevelQuiz::ThreeTerms(int first1, int first2, int lowest, int highest) {
    for (;;) {
        Question q;
        q.number1 = Draw(first1, first2);
        q.number2 = Draw(0, 10);
        q.number3 = Draw(1, 10);
        // Easy levels draw from patterns 0 to 2, hard ones from 1 to 3: the double plus drops out
        // and minus-then-plus comes in.
        const int pattern = Hard() ? Draw(1, 3) : Draw(0, 2);
        int result = 0;
        switch (pattern) {
            case 0:
                q.operator1 = q.operator2 = Op::Plus;
                result = q.number1 + q.number2 + q.number3;
                break;
            case 1:
                q.operator1 = q.operator2 = Op::Minus;
                result = q.number1 - q.number2 - q.number3;
                break;
            case 2:
                q.operator1 = Op::Plus, q.operator2 = Op::Minus;
                result = q.number1 + q.number2 - q.number3;
                break;
            default:
                // Worked left to right, the sum must not go below zero: 2 - 7 + 9 = 4 fits bounds
                // of 0 to 10 but passes through -5, so it is drawn again.
                if (q.number1 < q.number2) continue;
                q.operator1 = Op::Minus, q.operator2 = Op::Plus;
                result = q.number1 - q.number2 + q.number3;
                break;
        }
        if (Accept(q, result, lowest, highest)) return q;
    }
}

Question BoxLevelQuiz::MakeSumWithin5() {
    // The hard ranges leave three sums within 5: 2 + 2, 2 + 3 and 3 + 2. Ranges that left only one
    // would hang the loop on the repeat test.
    return Hard() ? TwoNumbers(2, 5, 2, 5, 1, 5, Op::Plus) : TwoNumbers(1, 3, 0, 3, 1, 5, Op::Plus);
}

Question BoxLevelQuiz::MakeSumWithin10() {
    return Hard() ? RandomOrderSum(2, 5, 2, 9, 0, 10) : RandomOrderSum(1, 2, 1, 4, 0, 10);
}

Question BoxLevelQuiz::MakeSumWithin20() {
    return Hard() ? RandomOrderSum(12, 19, 5, 10, 0, 20) : RandomOrderSum(10, 19, 1, 5, 0, 20);
}

Question BoxLevelQuiz::MakeDifferenceWithin5() {
    for (;;) {
        Question q;
        q.number1 = Hard() ? Draw(2, 5) : Draw(1, 3);
        // The second number stops one short of the first, so the result is at least 1 and the
        // bounds 0 to 20 refuse nothing; only a repeat is redrawn.
        q.number2 = Draw(0, q.number1 - 1);
        q.operator1 = Op::Minus;
        if (Accept(q, q.number1 - q.number2, 0, 20)) return q;
    }
}

Question BoxLevelQuiz::MakeDifferenceWithin10() {
    for (;;) {
        Question q;
        q.number1 = Hard() ? Draw(7, 10) : Draw(6, 8);
        q.number2 = Draw(1, q.number1 - 1);
        q.operator1 = Op::Minus;
        if (Accept(q, q.number1 - q.number2, 0, 20)) return q;
    }
}

Question BoxLevelQuiz::MakeTeenDifferenceAtLeast10() {
    return Hard() ? TwoNumbers(14, 20, 1, 9, 10, 20, Op::Minus) : TwoNumbers(11, 16, 1, 4, 10, 20, Op::Minus);
}

Question BoxLevelQuiz::MakeSumOf10To15() {
    return Hard() ? RandomOrderSum(7, 10, 1, 10, 10, 15) : RandomOrderSum(5, 7, 1, 7, 10, 15);
}

Question BoxLevelQuiz::MakeSumOf15To20() {
    return Hard() ? RandomOrderSum(5, 10, 5, 10, 15, 20) : RandomOrderSum(5, 10, 5, 8, 15, 20);
}

Question BoxLevelQuiz::MakeTeenDifferenceAtMost10() {
    // On an easy level 14 - 4 = 10 is the edge: a first number of 15 or more cannot come down to
    // 10 and is drawn again.
    return Hard() ? TwoNumbers(15, 20, 1, 10, 0, 10, Op::Minus) : TwoNumbers(11, 20, 1, 4, 0, 10, Op::Minus);
}

Question BoxLevelQuiz::MakeTeenDifferenceOf5To10() {
    for (;;) {
        Question q;
        q.number1 = Hard() ? Draw(14, 20) : Draw(11, 16);
        q.number2 = Draw(1, q.number1 - 1);
        q.operator1 = Op::Minus;
        // Here the bounds do the work: 16 may draw 1 to 15, but only 6 to 11 pass.
        if (Accept(q, q.number1 - q.number2, 5, 10)) return q;
    }
}

Question BoxLevelQuiz::MakeThreeTermWithin10() { return ThreeTerms(1, 10, 0, 10); }
Question BoxLevelQuiz::MakeThreeTermOf10To20() { return ThreeTerms(10, 20, 10, 20); }

Question BoxLevelQuiz::Make(Kind kind) {
    switch (kind) {
        case Kind::SumWithin10: return MakeSumWithin10();
        case Kind::SumWithin20: return MakeSumWithin20();
        case Kind::DifferenceWithin5: return MakeDifferenceWithin5();
        case Kind::DifferenceWithin10: return MakeDifferenceWithin10();
        case Kind::TeenDifferenceAtLeast10: return MakeTeenDifferenceAtLeast10();
        case Kind::SumOf10To15: return MakeSumOf10To15();
        case Kind::SumOf15To20: return MakeSumOf15To20();
        case Kind::TeenDifferenceAtMost10: return MakeTeenDifferenceAtMost10();
        case Kind::TeenDifferenceOf5To10: return MakeTeenDifferenceOf5To10();
        case Kind::ThreeTermWithin10: return MakeThreeTermWithin10();
        case Kind::ThreeTermOf10To20: return MakeThreeTermOf10To20();
        // SumWithin5 arrives here, and so does a kind without a case of its own.
        default: return MakeSumWithin5();
    }
}

}  // namespace dm
