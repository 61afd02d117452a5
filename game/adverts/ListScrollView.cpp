/*
 * Turns the first finger's movement in pixels into a clamped local y of the list. Start has to run
 * before the first drag, since the y it stores is the lower bound for Update and the zero of both
 * other methods. The range is measured from the widgets on each moving frame, so rows added or
 * resized later count without any notice.
 */
#include "game/adverts/ListScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace dm {

void ListScrollView::Describe(Reflect<ListScrollView>& r) { r.Field("bottomMargin", &ListScrollView::bottomMargin); }

void ListScrollView::Start() { restY_ = transform()->localPosition().y; }

float ListScrollView::scrolled() const { return transform()->localPosition().y - restY_; }

float ListScrollView::ScrollRange() const {
    const UIRoot* root = UIRoot::Of(transform());
    if (!root) return 0.0f;
    // The lowest screen point of the list as it stands, moved back to the rest.
    float lowest = 0.0f;
    bool any = false;
    for (UIWidget* w : GetComponentsInChildren<UIWidget>()) {
        glm::vec3 corners[4];
        w->WorldCorners(corners);
        for (const glm::vec3& c : corners) {
            const float y = root->WorldToScreen(c).y;
            // The first corner replaces the initial 0; otherwise a list wholly above y 0 would
            // report 0 as its lowest point.
            lowest = any ? std::min(lowest, y) : y;
            any = true;
        }
    }
    if (!any) return 0.0f;
    const Transform* parent = transform()->parent();
    const glm::vec3 now = transform()->position();
    const glm::vec3 rest = parent ? parent->TransformPoint({transform()->localPosition().x, restY_, 0.0f})
                                  : glm::vec3(now.x, restY_, now.z);
    const float shift = root->WorldToScreen(now).y - root->WorldToScreen(rest).y;
    // With the list 100 pixels up and its lowest corner at 50, this is -50; a margin of 24 and 2
    // pixels per unit then give a range of (24 + 50) / 2 = 37. Without the shift the range would
    // shrink as the list rises.
    const float lowestAtRest = lowest - shift;
    const float ppu = root->pixelsPerUnit();
    if (ppu <= 0.0f) return 0.0f;
    return std::max(0.0f, (bottomMargin - lowestAtRest) / ppu);
}

void ListScrollView::Update() {
    if (Input::touchCount() == 0) {
        dragging_ = false;
        return;
    }
    const Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began) dragging_ = true;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        dragging_ = false;
        return;
    }
    if (!dragging_ || t.deltaPosition.y == 0.0f) return;
    const UIRoot* root = UIRoot::Of(transform());
    // Without a root the 1 has no effect on the result: ScrollRange is then 0 and the clamp holds
    // the list at restY_.
    const float ppu = root ? root->pixelsPerUnit() : 1.0f;
    if (ppu <= 0.0f) return;
    glm::vec3 p = transform()->localPosition();
    p.y = std::clamp(p.y + t.deltaPosition.y / ppu, restY_, restY_ + ScrollRange());
    transform()->SetLocalPosition(p);
}

}  // namespace dm
