/*
 * Draws a quiz's sum as a row of sprites with a place for the answer. The two Show methods give
 * the renderers their sprites and then call SetLayout, which switches the third number's pieces on
 * or off and has LayOutRow measure and place what is left. The answer goes wherever
 * _unknownRenderer points: the row's own place, remembered in Awake, or a picture's "?" child
 * after AttachUnknownSlot. FillUnknown writes to the current one, so the slot must be chosen
 * before a question is shown or answered.
 */
#include "game/quiz/EquationDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "game/display/TweenHelper.h"

#include <cmath>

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

namespace {

// The gap between two pieces of the row, and the board's edge left clear on
// either side of it, in the board's units.
constexpr float kRowGap = 0.15f;
// Taken off both sides: a board 10 wide leaves the row 9.
constexpr float kBoardMargin = 0.5f;

// What a renderer draws across, in its parent's units.
float DrawnWidth(const SpriteRenderer& r) {
    // A renderer without a size of its own counts as wide as its sprite, and one with neither as
    // 0. The scale's sign is dropped because a mirrored piece takes up just as much room.
    float w = r.size().x;
    if (w <= 0.0f) w = r.sprite() ? r.sprite()->size().x : 0.0f;
    return w * std::abs(r.transform()->localScale().x);
}

}  // namespace

// Must run before AttachUnknownSlot repoints _unknownRenderer; otherwise DetachUnknownSlot and
// LayOutRow would lose the row's own place.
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
    SetNumber(_firstValueRenderer.Get(), NumberSprite(a));
    if (SpriteRenderer* r = _firstSignRenderer.Get()) r->SetSprite(SignSprite(sign));
    SetNumber(_secondValueRenderer.Get(), NumberSprite(b));
    // The "?" goes to the current answer place, so after picture questions DetachUnknownSlot has
    // to come first or it lands in the picture. The layout follows last because it measures the
    // sprites set above.
    SetNumber(_unknownRenderer.Get(), _questionSprite);
    SetLayout(ValueCount::TwoValue);
}

void EquationDisplay::ShowThreeValue(int a, Operator sign1, int b, Operator sign2, int c) {
    if (GameObject* row = _rowObject.Get()) row->SetActive(true);
    SetNumber(_firstValueRenderer.Get(), NumberSprite(a));
    if (SpriteRenderer* r = _firstSignRenderer.Get()) r->SetSprite(SignSprite(sign1));
    SetNumber(_secondValueRenderer.Get(), NumberSprite(b));
    if (SpriteRenderer* r = _secondSignRenderer.Get()) r->SetSprite(SignSprite(sign2));
    SetNumber(_thirdValueRenderer.Get(), NumberSprite(c));
    SetNumber(_unknownRenderer.Get(), _questionSprite);
    SetLayout(ValueCount::ThreeValue);
}

void EquationDisplay::SetNumber(SpriteRenderer* renderer, const std::shared_ptr<Sprite>& sprite) {
    if (!renderer) return;
    renderer->SetSprite(sprite);
    // Without a sprite the size stays as it was, so the next number still finds its height.
    if (!sprite) return;
    const glm::vec2 own = sprite->size();
    if (own.x <= 0.0f || own.y <= 0.0f) return;
    // The height is read from the renderer and written back unchanged, so repeated calls don't
    // drift. A renderer 1.2 tall given a sprite of 2 by 1.5 becomes 1.6 wide.
    const float height = renderer->size().y > 0.0f ? renderer->size().y : own.y;
    renderer->SetSize({height * own.x / own.y, height});
}

void EquationDisplay::SetObjectActive(const Ref<SpriteRenderer>& renderer, bool on) {
    if (SpriteRenderer* r = renderer.Get()) r->gameObject()->SetActive(on);
}

void EquationDisplay::SetLayout(ValueCount count) {
    // BoxValue stands for a board without a sum: the row and the stored layout stay as they are.
    if (count == ValueCount::BoxValue) return;
    const bool three = count == ValueCount::ThreeValue;
    // Hidden pieces drop out of LayOutRow, which closes the space they would have taken.
    SetObjectActive(_secondSignRenderer, three);
    SetObjectActive(_thirdValueRenderer, three);
    _valueCount = count;
    LayOutRow();
}

void EquationDisplay::LayOutRow() {
    std::vector<SpriteRenderer*> pieces;
    // The list order is the order on the board, left to right. It names rowUnknown_ and not
    // _unknownRenderer, so a picture's slot is never pulled into the row.
    for (const Ref<SpriteRenderer>* r : {&_firstValueRenderer, &_firstSignRenderer, &_secondValueRenderer,
                                         &_secondSignRenderer, &_thirdValueRenderer, &_equalsRenderer, &rowUnknown_})
        if (SpriteRenderer* piece = r->Get(); piece && piece->gameObject()->activeSelf()) pieces.push_back(piece);
    // Also keeps size() - 1 below from wrapping around on an empty row.
    if (pieces.empty()) return;
    float total = kRowGap * static_cast<float>(pieces.size() - 1);
    for (SpriteRenderer* piece : pieces) total += DrawnWidth(*piece);
    // x is the left edge of the next piece, while positions are centres. Widths 1, 0.5 and 1 with
    // two gaps total 2.8, so x starts at -1.4 and the centres fall at -0.9, 0 and 0.9.
    float x = -0.5f * total;
    for (SpriteRenderer* piece : pieces) {
        const float w = DrawnWidth(*piece);
        Transform* t = piece->transform();
        t->SetLocalPosition(glm::vec3(x + 0.5f * w, t->localPosition().y, t->localPosition().z));
        x += w + kRowGap;
    }
    // A row wider than the board (three two-digit numbers and a two-digit
    // answer) is drawn smaller as a whole: its numbers stay one height.
    GameObject* row = _rowObject.Get();
    // _boardRenderer is set in Start; a layout made before that looks the renderer up itself.
    SpriteRenderer* board = _boardRenderer ? _boardRenderer.Get() : GetComponent<SpriteRenderer>();
    if (!row || !board) return;
    // The row is the board's child: the board's width in its own units.
    float boardWidth = board->size().x;
    if (boardWidth <= 0.0f) boardWidth = board->sprite() ? board->sprite()->size().x : 0.0f;
    const float room = boardWidth - 2.0f * kBoardMargin;
    // With room for 9, a row of 12 is scaled to 0.75 and one of 8 stays at 1. The total comes from
    // the pieces' own scales, not the row's, so an earlier shrink doesn't add up and a shorter sum
    // returns to full size.
    const float scale = total > room && room > 0.0f ? room / total : 1.0f;
    row->transform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void EquationDisplay::PutMarkerUnder(SpriteRenderer* unknown) {
    GameObject* marker = _unknownMarker.Get();
    if (!marker || !unknown) return;
    marker->transform()->SetParent(unknown->transform(), true);
    // Set after the reparenting, since the offset counts from the new parent.
    marker->transform()->SetLocalPosition(glm::vec3(0.0f, -0.9f, 0.0f));
}

void EquationDisplay::AttachUnknownSlot(GameObject* holder) {
    // A null holder takes the same error path as a missing child, and the answer place then stays
    // where it was.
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
    // Does nothing when the row's own place is already in use, so repeated calls are harmless.
    if (!own || _unknownRenderer.Get() == own) return;
    _unknownRenderer = own;
    PutMarkerUnder(own);
}

void EquationDisplay::FillUnknown(int value, bool right) {
    // Serves both kinds of slot; the row is laid out again only when the answer stands in the row
    // and a sum has been shown.
    SetNumber(_unknownRenderer.Get(), NumberSprite(value));
    // A two-digit answer is wider than the "?": the row makes room for it.
    if (_unknownRenderer.Get() == rowUnknown_.Get() && _valueCount != ValueCount::BoxValue) LayOutRow();
    if (right) return;
    if (GameObject* marker = _unknownMarker.Get()) {
        if (auto* markerRenderer = marker->GetComponent<SpriteRenderer>())
            markerRenderer->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
        TweenHelper::TweenAlphaToLinear(marker, 0.2f, 0.0f, 1.0f);
    }
    if (SpriteRenderer* board = _boardRenderer.Get()) board->SetSprite(_wrongBoardSprite);
    if (MgrTool* tool = App::GetMgrTool()) {
        // The callback runs a second later, when the display may be gone, so it holds a Ref and
        // checks it instead of using this.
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
