#pragma once
// EquationDisplay: the question board's row of sprites. It shows a sum of
// two or three numbers joined by plus or minus signs, an equals sign and a
// "?" where the answer goes; or, for the picture questions of the first
// island, it points its answer place at the "?" child of a picture. After
// an answer it puts the right number in place of the "?"; after a wrong one
// it also shows the board in its wrong look for 1 s and flashes the marker
// under the answer red before fading it out.
//
// The row is laid out from what it shows: every number is drawn as tall as
// its renderer was made (a two-digit number as tall as a one-digit one, and
// as wide as its sprite asks), the pieces stand a small gap apart, centred
// on the board, and a row wider than the board less its margin is drawn
// smaller as a whole, so that nothing touches or leaves the board.
//
// It also carries the picture questions themselves (`_preparedObjects`,
// with their answers in `_preparedNumbers`): the island quiz copies the
// ones of its level when it starts and shows one per question.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace dm {


class EquationDisplay : public Behaviour {
public:
    enum class ValueCount : int { BoxValue = 0, TwoValue = 1, ThreeValue = 2 };
    enum class Operator : int { Plus = 0, Minus = 1 };

    static void Describe(Reflect<EquationDisplay>& r);

    // The layout last applied; BoxValue until the first sum is shown.
    ValueCount _valueCount = ValueCount::BoxValue;
    // The board picture: the sprite renderer of the display's own object.
    Ref<SpriteRenderer> _boardRenderer;
    Ref<SpriteRenderer> _unknownRenderer;
    Ref<GameObject> _unknownMarker;
    std::shared_ptr<Sprite> _normalBoardSprite;
    std::shared_ptr<Sprite> _wrongBoardSprite;
    // Entry n shows the number n.
    std::vector<std::shared_ptr<Sprite>> _numberSprites;
    std::shared_ptr<Sprite> _plusSprite;
    std::shared_ptr<Sprite> _minusSprite;
    std::shared_ptr<Sprite> _questionSprite;
    Ref<SpriteRenderer> _firstValueRenderer;
    Ref<SpriteRenderer> _firstSignRenderer;
    Ref<SpriteRenderer> _secondValueRenderer;
    Ref<SpriteRenderer> _secondSignRenderer;
    Ref<SpriteRenderer> _thirdValueRenderer;
    Ref<SpriteRenderer> _equalsRenderer;
    std::vector<Ref<GameObject>> _preparedObjects;
    std::vector<int> _preparedNumbers;
    // The object that holds the row of the sums. It stays hidden on the
    // picture levels and is shown with the first sum.
    Ref<GameObject> _rowObject;

    // a sign b = ?
    void ShowTwoValue(int a, Operator sign, int b);
    // a sign1 b sign2 c = ?
    void ShowThreeValue(int a, Operator sign1, int b, Operator sign2, int c);
    // Takes the sprite renderer of the holder's child "?" as the answer
    // place, shows "?" there and puts the marker 0.9 below it.
    void AttachUnknownSlot(GameObject* holder);
    // Back to the row's own answer place (after the pictures ran out).
    void DetachUnknownSlot();
    // Shows `value` in the answer place; a wrong answer also shows the
    // wrong board for 1 s and flashes the marker.
    void FillUnknown(int value, bool right);
    void SetLayout(ValueCount count);
    // Puts the row's shown pieces side by side, centred, inside the board.
    void LayOutRow();
    void ShowNormalBoard();

    // The sprite of a number, or null (with an error) outside the table.
    std::shared_ptr<Sprite> NumberSprite(int n) const;

    void Awake() override;
    void Start() override;

private:
    // Gives a number renderer its sprite at the renderer's height and the
    // sprite's own width for that height.
    static void SetNumber(SpriteRenderer* renderer, const std::shared_ptr<Sprite>& sprite);
    static void SetObjectActive(const Ref<SpriteRenderer>& renderer, bool on);
    std::shared_ptr<Sprite> SignSprite(Operator sign) const;
    void PutMarkerUnder(SpriteRenderer* unknown);

    Ref<SpriteRenderer> rowUnknown_;  // the template's own answer place
};

}  // namespace dm
