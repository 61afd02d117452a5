/*
 * Runs one answer card from question to press. SetNumber gives the card a fresh number and its
 * plain look; HandlePress judges that number against the quiz's rightAnswer, changes the look
 * through SetState and reports the result. _pressed ties the two together: it records that the
 * body was sunk, so that the next SetNumber knows to raise it.
 */
#include "game/quiz/AnswerMark.h"

#include "engine/core/Log.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/display/TweenHelper.h"
#include "game/quiz/QuizBase.h"

namespace dm {

namespace {
using Method = TweenHelper::Method;
using Style = TweenHelper::Style;
}  // namespace

void AnswerMark::Describe(Reflect<AnswerMark>& r) {
    r.Field("_quiz", &AnswerMark::_quiz);
    r.Field("_numberRenderer", &AnswerMark::_numberRenderer);
    r.Field("_numberSprites", &AnswerMark::_numberSprites);
    r.Field("_cardBody", &AnswerMark::_cardBody);
    r.Field("_normalLayer", &AnswerMark::_normalLayer);
    r.Field("_rightLayer", &AnswerMark::_rightLayer);
    r.Field("_wrongLayer", &AnswerMark::_wrongLayer);
    r.Field("_tintObject", &AnswerMark::_tintObject);
    r.Field("_stateColors", &AnswerMark::_stateColors);
}

void AnswerMark::Start() {
    Ref<AnswerMark> self(this);
    UIEventListener::Get(gameObject())->onPress.Add([self](GameObject* source, bool pressed) {
        if (AnswerMark* card = self.Get()) card->HandlePress(source, pressed);
    });
}

void AnswerMark::SetNumber(int n) {
    _number = n;
    if (SpriteRenderer* r = _numberRenderer.Get()) {
        if (n >= 0 && n < static_cast<int>(_numberSprites.size())) {
            r->SetSprite(_numberSprites[static_cast<std::size_t>(n)]);
        } else {
            Log::Errorf("AnswerMark on '{}': no number sprite for {} ({} sprites)", gameObject()->name(), n,
                        _numberSprites.size());
            // With 10 sprites the numbers 0 to 9 have one; 10 logs the error and gets an empty
            // sprite in place of the previous number's.
            r->SetSprite(std::shared_ptr<Sprite>());
        }
    }
    SetState(AnswerState::nurmal);
    if (_pressed) {
        TweenHelper::TweenPositionTo(_cardBody.Get(), 0.1f, glm::vec3(0.0f), Method::EaseInOut, Style::Once, 0.0f);
        _pressed = false;
    }
}

void AnswerMark::SetState(AnswerState state) {
    // Asking for the current look starts no fades, so SetNumber on an unpressed card leaves its
    // layers alone.
    if (state == _state) return;
    const int index = static_cast<int>(state);
    if (index >= 0 && index <= 2) {
        auto fade = [](const Ref<GameObject>& layer, float alpha) {
            TweenHelper::TweenAlphaTo(layer.Get(), 0.1f, alpha, Method::EaseInOut, Style::Once, 0.0f);
        };
        fade(_normalLayer, state == AnswerState::nurmal ? 1.0f : 0.0f);
        fade(_rightLayer, state == AnswerState::right ? 1.0f : 0.0f);
        fade(_wrongLayer, state == AnswerState::wrong ? 1.0f : 0.0f);
        // A colour list shorter than the states only loses the tint; the layers still fade.
        if (index < static_cast<int>(_stateColors.size()))
            TweenHelper::TweenColorTo(_tintObject.Get(), 0.1f, _stateColors[static_cast<std::size_t>(index)],
                                      Method::EaseInOut, Style::Once, 0.0f);
    }
    _state = state;
}

void AnswerMark::HandlePress(GameObject* /*source*/, bool pressed) {
    QuizBase* quiz = _quiz.Get();
    // Releases end here too: the card stays down until SetNumber raises it.
    if (!pressed || !quiz || !quiz->acceptingAnswers) return;
    _pressed = true;
    TweenHelper::TweenPositionTo(_cardBody.Get(), 0.1f, glm::vec3(0.0f, -0.16f, 0.0f), Method::EaseInOut, Style::Once,
                                 0.0f);
    // Judged before SubmitAnswer, so that the look and the sound both use the result of the
    // question that was pressed.
    const bool right = _number == quiz->rightAnswer;
    SetState(right ? AnswerState::right : AnswerState::wrong);
    quiz->SubmitAnswer(right);
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(right ? "number_correct" : "number_error", 1.0f, 1.0f);
}

}  // namespace dm
