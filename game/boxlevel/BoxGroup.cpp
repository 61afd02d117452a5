#include "game/boxlevel/BoxGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/LinkedBlock.h"
#include "game/display/TweenHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace dm {
namespace {

void SetRendererEnabled(const Ref<SpriteRenderer>& renderer, bool on) {
    if (SpriteRenderer* r = renderer.Get()) r->SetEnabled(on);
}

void PlayOneOf(const std::vector<std::string>& names) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayRandomSound(names, false);
}

}  // namespace

void BoxGroup::Describe(Reflect<BoxGroup>& r) {
    r.Field("countBack", &BoxGroup::countBack);
    r.Field("countRenderer", &BoxGroup::countRenderer);
    r.Field("countSprites", &BoxGroup::countSprites);
    r.Field("countOnBoxes", &BoxGroup::countOnBoxes);
}

void BoxGroup::BuildBoxes(const std::shared_ptr<Template>& boxTemplate, const std::vector<glm::vec2>& positions,
                          bool showCount) {
    if (showCount) {
        const std::size_t count = positions.size();
        if (count >= 1 && count <= countSprites.size()) {
            if (SpriteRenderer* r = countRenderer.Get()) r->SetSprite(countSprites[count - 1]);
        } else {
            // A shape bigger than the sprites we have (or an empty one) keeps
            // whatever the count showed rather than reading past the list.
            Log::Errorf("BoxGroup: no count sprite for {} boxes ({} sprites)", count, countSprites.size());
        }
    }
    SetRendererEnabled(countBack, showCount);
    SetRendererEnabled(countRenderer, showCount);
    if (showCount && !positions.empty()) {
        // The count stands a little higher than one more box would stand
        // above the shape's top, over its middle: clear of every box, however
        // tall the shape.
        float left = positions[0].x, right = positions[0].x, top = positions[0].y;
        for (const glm::vec2& p : positions) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::max(top, p.y);
        }
        constexpr float kCountAboveTop = kGridPitch + 0.25f;
        glm::vec3 at(0.5f * (left + right), top + kCountAboveTop, 0.0f);
        if (countOnBoxes) {
            // On a box of the top row, the one nearest the middle (the left
            // one of two): off the seams, where a block's badge sits too.
            const float middle = at.x;
            bool found = false;
            for (const glm::vec2& p : positions) {
                if (!SameHeight(p.y, top)) continue;
                const float d = std::abs(p.x - middle), best = std::abs(at.x - middle);
                if (!found || d < best - 1e-4f || (d <= best + 1e-4f && p.x < at.x)) at = glm::vec3(p, 0.0f);
                found = true;
            }
        }
        for (const Ref<SpriteRenderer>& r : {countBack, countRenderer})
            if (SpriteRenderer* renderer = r.Get()) renderer->transform()->SetLocalPosition(at);
    }

    boxes.assign(positions.size(), Ref<LinkedBlock>());
    if (!boxTemplate) {
        if (!positions.empty()) Log::Error("BoxGroup: no box template to build from");
        return;
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        GameObject* box = Instantiate(boxTemplate, transform());
        if (!box) continue;
        box->transform()->SetLocalPosition(glm::vec3(positions[i].x, positions[i].y, 0.0f));
        boxes[i] = box->GetComponent<LinkedBlock>();
    }
}

void BoxGroup::RefreshLinks() {
    std::vector<glm::vec3> positions;
    positions.reserve(boxes.size());
    for (const Ref<LinkedBlock>& box : boxes)
        if (box) positions.push_back(box->transform()->position());
    for (const Ref<LinkedBlock>& box : boxes)
        if (box) box->UpdateLinkMarkers(positions);
}

Routine BoxGroup::HopAndVanish() {
    // The routine may run on another component than the group's own.
    Ref<BoxGroup> self(this);
    PlayOneOf({"number_whoosh1", "number_whoosh2", "number_whoosh3"});
    transform()->SetLocalScale(glm::vec3(0.5f));
    TweenHelper::TweenPositionTo(gameObject(), 0.5f, glm::vec3(0.0f, 5.0f, 0.0f), UITweener::Method::EaseOut,
                                 UITweener::Style::Once, 0.0f);
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;

    TweenHelper::TweenPositionTo(gameObject(), 0.5f, glm::vec3(0.0f), UITweener::Method::EaseIn,
                                 UITweener::Style::Once, 0.0f);
    co_await WaitForSeconds(0.3f);
    if (!self) co_return;

    TweenScale::Begin(gameObject(), 0.2f, glm::vec3(0.0f));
    PlayOneOf({"number_hit1", "number_hit2"});
}

}  // namespace dm
