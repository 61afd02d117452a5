#pragma once
// BoxLevelQuiz: the question board of the island battles. The level key
// "<theme>-<level>" (from the progress store, fixed when the board starts)
// says what it asks:
//
//   "1-5", "1-10"   picture questions (the display's pictures 0-9, 10-19)
//   "2-5" .. "6-10" one generator each, with easy number ranges while fewer
//                   than four right answers are counted and hard ones after
//   "1-15", "4-15", "5-15", "6-15"
//                   the island's own kind at its hard ranges from the first
//                   question on (all twenty pictures on the first island)
//
// A key of any other level has no kind: the board then asks nothing (the
// island battle refuses such a key before it starts).
//
// When a picture level has no picture left (all answered, or a picture set
// shorter than the level needs) the board says so in the log once and goes
// on with sums within 5.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/quiz/Question.h"
#include "game/quiz/QuizBase.h"

#include <string>
#include <vector>

namespace dm {

class BoxLevelQuiz : public QuizBase {
public:
    // The question kinds of the island battle levels.
    enum class Kind {
        None,
        Pictures,
        SumWithin5,
        SumWithin10,
        SumWithin20,
        DifferenceWithin5,
        DifferenceWithin10,
        TeenDifferenceAtLeast10,
        SumOf10To15,
        SumOf15To20,
        TeenDifferenceAtMost10,
        TeenDifferenceOf5To10,
        ThreeTermWithin10,
        ThreeTermOf10To20,
    };
    // What a level asks: the kind, whether the hard ranges hold from the
    // start, and for pictures the entries of the display's picture set.
    struct LevelQuestions {
        Kind kind = Kind::None;
        bool alwaysHard = false;
        int firstPicture = 0;
        int pictureCount = 0;
    };
    // The kind a level key asks for; Kind::None for a key without one.
    static LevelQuestions QuestionsOf(const std::string& key);
    // "<theme>-<level>", both plain decimal.
    static std::string LevelKey(int theme, int level);

    static void Describe(Reflect<BoxLevelQuiz>& r);

    std::string levelKey;
    // The picture questions still to be answered, and their answers, pair by pair.
    std::vector<Ref<GameObject>> pictureObjects;
    std::vector<int> pictureAnswers;

    // Makes or picks the next question, shows it and deals the cards.
    Routine SetUpQuestion() override;
    // The index in pictureObjects of the next picture question.
    int PickPicture();

    // The twelve generators: each sets rightAnswer, lastNumber1 and
    // lastNumber2 and, after a right answer, counts it.
    Question MakeSumWithin5();
    Question MakeSumWithin10();
    Question MakeSumWithin20();
    Question MakeDifferenceWithin5();
    Question MakeDifferenceWithin10();
    Question MakeTeenDifferenceAtLeast10();
    Question MakeSumOf10To15();
    Question MakeSumOf15To20();
    Question MakeTeenDifferenceAtMost10();
    Question MakeTeenDifferenceOf5To10();
    Question MakeThreeTermWithin10();
    Question MakeThreeTermOf10To20();
    // The generator of a kind (SumWithin5 for any kind that has none).
    Question Make(Kind kind);
    static bool IsThreeTerm(Kind kind) { return kind == Kind::ThreeTermWithin10 || kind == Kind::ThreeTermOf10To20; }

    const LevelQuestions& levelQuestions() const { return level_; }
    // The hard ranges hold: four right answers counted, or a level-15 battle.
    bool usesHardRanges() const { return rightCount >= 4 || level_.alwaysHard; }
    // The picture level ran out of pictures and asks sums instead.
    bool picturesRanOut() const { return picturesRanOut_; }

    void Start() override;

private:
    static Routine SetUpRoutine(Ref<BoxLevelQuiz> self);

    bool Hard() const { return usesHardRanges(); }
    // Steps 3 to 6 of the two-number frame; false when the draw must be made again.
    bool Accept(const Question& q, int result, int lowest, int highest);
    Question TwoNumbers(int x1, int x2, int y1, int y2, int lowest, int highest, EquationDisplay::Operator op);
    Question RandomOrderSum(int x1, int x2, int y1, int y2, int lowest, int highest);
    Question ThreeTerms(int first1, int first2, int lowest, int highest);
    // The next question of a generator level (or of a picture level that ran out).
    void ShowGenerated(Kind kind);
    void TakePictures(const std::vector<Ref<GameObject>>& set, const std::vector<int>& answers);

    LevelQuestions level_;
    bool picturesRanOut_ = false;
};

}  // namespace dm
