#include "game/quiz/EquationDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "game/display/TweenHelper.h"

namespace dm {

void EquationDisplay::Describe(Reflect<EquationDisplay>& r) {
    r.Field("_unknownRenderer", &EquationDisplay::_unknownRenderer);
    r.Field("_unknownMarker", &EquationDisplay::_unknownMarker);
    r.Field("_normalBoardSprite", &EquationDisplay::_normalBoardSprite);
    r.Field("_wrongBoardSprite", &EquationDisplay::_wrongBoardSprite);
    r.Field("_numberSprites", &EquationDisplay::_numberSprites);
    r.Field("_plusSprite", &EquationDisplay::_plusSprite);
    r.Field("_minusSprite", &EquationDisplay::_minusSprite);
    r.Field("_questionSprite", &EquationDisplay::_questionSprite);
    r.Field("_firstValueRenderer", &EquationDisplay::_firstValueRenderer);
    r.Field("_firstSignRenderer", &EquationDisplay::_firstSignRenderer);
    r.Field("_secondValueRenderer", &EquationDisplay::_secondValueRenderer);
    r.Field("_secondSignRenderer", &EquationDisplay::_secondSignRenderer);
    r.Field("_thirdValueRenderer", &EquationDisplay::_thirdValueRenderer);
    r.Field("_equalsRenderer", &EquationDisplay::_equalsRenderer);
    r.Field("_preparedObjects", &EquationDisplay::_preparedObjects);
    r.Field("_preparedNumbers", &EquationDisplay::_preparedNumbers);
    r.Field("_rowObject", &EquationDisplay::_rowObject);
    r.Method("ShowNormalBoard", &EquationDisplay::ShowNormalBoard);
}

void EquationDisplay::Awake() { rowUnknown_ = _unknownRenderer; }

void EquationDisplay::Start() { _boardRenderer = GetComponent<SpriteRenderer>(); }

std::shared_ptr<Sprite> EquationDisplay::NumberSprite(int n) const {
    if (n < 0 || n >= static_cast<int>(_numberSprites.size())) {
        // A number the board has no sprite for shows nothing rather than a wrong one.
        Log::Errorf("EquationDisplay on '{}': no number sprite for {} ({} sprites)", gameObject()->name(), n,
                    _numberSprites.size());
        return nullptr;
    }
    return _numberSprites[static_cast<std::size_t>(n)];
}

std::shared_ptr<Sprite> EquationDisplay::SignSprite(Operator sign) const {
    return sign == Operator::Plus ? _plusSprite : _minusSprite;
}

void EquationDisplay::ShowTwoValue(int a, Operator sign, int b) {
    if (GameObject* row = _rowObject.Get()) row->SetActive(true);
    if (SpriteRenderer* r = _firstValueRenderer.Get()) r->SetSprite(NumberSprite(a));
    if (SpriteRenderer* r = _firstSignRenderer.Get()) r->SetSprite(SignSprite(sign));
    if (SpriteRenderer* r = _secondValueRenderer.Get()) r->SetSprite(NumberSprite(b));
    if (SpriteRenderer* r = _unknownRenderer.Get()) r->SetSprite(_questionSprite);
    SetLayout(ValueCount::TwoValue);
}

void EquationDisplay::ShowThreeValue(int a, Operator sign1, int b, Operator sign2, int c) {
    if (GameObject* row = _rowObject.Get()) row->SetActive(true);
    if (SpriteRenderer* r = _firstValueRenderer.Get()) r->SetSprite(NumberSprite(a));
    if (SpriteRenderer* r = _firstSignRenderer.Get()) r->SetSprite(SignSprite(sign1));
    if (SpriteRenderer* r = _secondValueRenderer.Get()) r->SetSprite(NumberSprite(b));
    if (SpriteRenderer* r = _secondSignRenderer.Get()) r->SetSprite(SignSprite(sign2));
    if (SpriteRenderer* r = _thirdValueRenderer.Get()) r->SetSprite(NumberSprite(c));
    if (SpriteRenderer* r = _unknownRenderer.Get()) r->SetSprite(_questionSprite);
    SetLayout(ValueCount::ThreeValue);
}

void EquationDisplay::Place(const Ref<SpriteRenderer>& renderer, float x) {
    if (SpriteRenderer* r = renderer.Get()) r->transform()->SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
}

void EquationDisplay::SetObjectActive(const Ref<SpriteRenderer>& renderer, bool on) {
    if (SpriteRenderer* r = renderer.Get()) r->gameObject()->SetActive(on);
}

void EquationDisplay::SetLayout(ValueCount count) {
    if (count == _valueCount) return;
    if (count == ValueCount::ThreeValue) {
        Place(_firstValueRenderer, -4.5f);
        Place(_firstSignRenderer, -3.0f);
        Place(_secondValueRenderer, -1.5f);
        Place(_secondSignRenderer, 0.0f);
        Place(_thirdValueRenderer, 1.5f);
        Place(_equalsRenderer, 3.0f);
        Place(_unknownRenderer, 4.5f);
        SetObjectActive(_secondSignRenderer, true);
        SetObjectActive(_thirdValueRenderer, true);
    } else if (count == ValueCount::TwoValue) {
        Place(_firstValueRenderer, -3.4f);
        Place(_firstSignRenderer, -1.7f);
        Place(_secondValueRenderer, 0.0f);
        Place(_equalsRenderer, 1.7f);
        Place(_unknownRenderer, 3.4f);
        SetObjectActive(_secondSignRenderer, false);
        SetObjectActive(_thirdValueRenderer, false);
    }
    _valueCount = count;
}

void EquationDisplay::PutMarkerUnder(SpriteRenderer* unknown) {
    GameObject* marker = _unknownMarker.Get();
    if (!marker || !unknown) return;
    marker->transform()->SetParent(unknown->transform(), true);
    marker->transform()->SetLocalPosition(glm::vec3(0.0f, -0.9f, 0.0f));
}

void EquationDisplay::AttachUnknownSlot(GameObject* holder) {
    Transform* child = holder ? holder->transform()->Find("?") : nullptr;
    SpriteRenderer* slot = child ? child->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    if (!slot) {
        Log::Errorf("EquationDisplay on '{}': the picture '{}' has no child \"?\" with a sprite renderer",
                    gameObject()->name(), holder ? holder->name() : std::string("(none)"));
        return;
    }
    _unknownRenderer = slot;
    slot->SetSprite(_questionSprite);
    PutMarkerUnder(slot);
}

void EquationDisplay::DetachUnknownSlot() {
    SpriteRenderer* own = rowUnknown_.Get();
    if (!own || _unknownRenderer.Get() == own) return;
    _unknownRenderer = own;
    PutMarkerUnder(own);
}

void EquationDisplay::FillUnknown(int value, bool right) {
    if (SpriteRenderer* r = _unknownRenderer.Get()) r->SetSprite(NumberSprite(value));
    if (right) return;
    if (GameObject* marker = _unknownMarker.Get()) {
        if (auto* markerRenderer = marker->GetComponent<SpriteRenderer>())
            markerRenderer->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
        TweenHelper::TweenAlphaToLinear(marker, 0.2f, 0.0f, 1.0f);
    }
    if (SpriteRenderer* board = _boardRenderer.Get()) board->SetSprite(_wrongBoardSprite);
    if (MgrTool* tool = App::GetMgrTool()) {
        Ref<EquationDisplay> self(this);
        tool->DelayCall(1.0f, this, [self] {
            if (EquationDisplay* d = self.Get()) d->ShowNormalBoard();
        });
    }
}

void EquationDisplay::ShowNormalBoard() {
    if (SpriteRenderer* board = _boardRenderer.Get()) board->SetSprite(_normalBoardSprite);
}

}  // namespace dm
