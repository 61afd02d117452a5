#pragma once
// PopupDismiss: closes the popup view it sits on (its own object) when its
// close button is clicked, or in any frame in which a key, a mouse button
// or a touch goes down, the back key included, from 0.3 s of unscaled time
// after the view opened (UIPopup): the press that opened it and the second
// tap of a double tap never close it. Closing destroys the view and
// releases the assets nothing uses any more.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class PopupDismiss : public Behaviour {
public:
    static void Describe(Reflect<PopupDismiss>& r);

    Ref<GameObject> closeButton;

    void Close();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool closed_ = false;
};

}  // namespace dm
