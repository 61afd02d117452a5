#pragma once
// Question: one sum of a question board, two numbers or three joined by
// plus and minus, worked from left to right. The record holds no result:
// the generator that makes it stores the answer in its quiz's rightAnswer.
// A new record holds 0 everywhere, Plus for both operators.
#include "game/quiz/EquationDisplay.h"

namespace dm {

struct Question {
    using Operator = EquationDisplay::Operator;

    int number1 = 0;
    Operator operator1 = Operator::Plus;
    int number2 = 0;
    Operator operator2 = Operator::Plus;  // three-number questions only
    int number3 = 0;                      // three-number questions only
};

}  // namespace dm
