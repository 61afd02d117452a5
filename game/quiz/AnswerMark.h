#pragma once
// AnswerMark: one of the three answer cards under the question board. It
// shows a number; a press while its quiz takes answers sinks the card a
// little, turns it to its right or wrong look, hands the result to the quiz
// and plays "number_correct" or "number_error". Each new question gives
// the card its number again with SetNumber, which also brings it back to
// its normal look and raises it.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace dm {

class QuizBase;

class AnswerMark : public Behaviour {
public:
    enum class AnswerState : int { nurmal = 0, right = 1, wrong = 2 };

    static void Describe(Reflect<AnswerMark>& r);

    Ref<QuizBase> _quiz;
    int _number = 0;
    Ref<SpriteRenderer> _numberRenderer;
    // Entry n shows the number n.
    std::vector<std::shared_ptr<Sprite>> _numberSprites;
    // The part of the card that sinks when pressed; rests at its local origin.
    Ref<GameObject> _cardBody;
    Ref<GameObject> _normalLayer;
    Ref<GameObject> _rightLayer;
    Ref<GameObject> _wrongLayer;
    Ref<GameObject> _tintObject;
    // The tint of each state, by the state's value.
    std::vector<Color> _stateColors;
    bool _pressed = false;
    AnswerState _state = AnswerState::nurmal;

    void SetNumber(int n);
    void SetState(AnswerState state);
    // A touch going down on the card (pressed) or its release.
    void HandlePress(GameObject* source, bool pressed);

    void Start() override;
};

}  // namespace dm
