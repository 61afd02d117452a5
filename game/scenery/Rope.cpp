/*
 * Draws a line through the children of the rope's object. SetUpLine takes a snapshot of the
 * children and finds or adds the line renderer, and FollowLinks copies the links' world positions
 * into its points, once at set-up and then from Update. Update does nothing until SetUpLine has
 * stored the root.
 */
#include "game/scenery/Rope.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace dm {

void Rope::Describe(Reflect<Rope>& r) {
    r.Field("segmentSprites", &Rope::segmentSprites);
    r.Field("pickOrder", &Rope::pickOrder);
    r.Field("sizeMode", &Rope::sizeMode);
    r.Field("fitToPath", &Rope::fitToPath);
    r.Field("maxSegments", &Rope::maxSegments);
    r.Field("flipAlternate", &Rope::flipAlternate);
    r.Field("segmentOffset", &Rope::segmentOffset);
    r.Field("segmentScale", &Rope::segmentScale);
    r.Field("alignToPath", &Rope::alignToPath);
    r.Field("closedPath", &Rope::closedPath);
    r.Field("pathResolution", &Rope::pathResolution);
    r.Field("segmentOverlap", &Rope::segmentOverlap);
    r.Field("pathPoints", &Rope::pathPoints);
    r.Field("showPath", &Rope::showPath);
    r.Field("useLine", &Rope::useLine);
    r.Field("lineWidth", &Rope::lineWidth);
    r.Field("lineSortingOrder", &Rope::lineSortingOrder);
    r.Field("lineMaterial", &Rope::lineMaterial);
    r.Method("SetUpLine", &Rope::SetUpLine);
}

LineRenderer* Rope::lineRenderer() const { return lineRenderer_.Get(); }

void Rope::Start() {
    segmentOverlap = std::clamp(segmentOverlap, -0.5f, 0.5f);
    if (useLine) SetUpLine();
}

void Rope::SetUpLine() {
    Transform* root = transform();
    ropeRoot_ = root;
    // Collected once: a repeated call, which Describe also makes possible by name, keeps the first
    // list even if that was empty.
    if (!ropeSegments_) {
        ropeSegments_.emplace();
        for (Transform* child : root->children()) ropeSegments_->emplace_back(child);
    }
    LineRenderer* line = GetComponent<LineRenderer>();
    // A rope without links gets no new renderer, but one already on the object is still used, with
    // its own point count and colours.
    if (!ropeSegments_->empty() && !line) {
        line = gameObject()->AddComponent<LineRenderer>();
        line->SetPositionCount(static_cast<int>(ropeSegments_->size()));
        line->SetColors(lineMaterial, lineMaterial);
    }
    lineRenderer_ = line;
    if (line) {
        if (lineWidth <= 0.0f) lineWidth = 0.5f;
        line->SetSortingOrder(lineSortingOrder);
        line->SetWidth(lineWidth, lineWidth);
    }
    // Only the line shows: the rope's own sprite and every active link's go.
    for (SpriteRenderer* sprite : GetComponentsInChildren<SpriteRenderer>()) sprite->SetEnabled(false);
    FollowLinks();
}

void Rope::FollowLinks() {
    LineRenderer* line = lineRenderer_.Get();
    if (!line || !ropeSegments_) return;
    // A line the object had already keeps its own number of points.
    const int n = std::min(line->positionCount(), static_cast<int>(ropeSegments_->size()));
    // With 5 points and 8 links the last three links are not drawn; with 8 points and 5 links the
    // last three points stay where they were.
    for (int i = 0; i < n; ++i)
        if (Transform* link = (*ropeSegments_)[static_cast<std::size_t>(i)].Get()) line->SetPosition(i, link->position());
}

void Rope::Update() {
    if (!useLine) return;
    Transform* root = ropeRoot_.Get();
    if (!root) return;
    // Looks at the children as they are now, not at the snapshot, so links moved to another parent
    // count as gone too. A rope that had no links to begin with is removed here as well.
    if (root->children().empty()) {
        Destroy(gameObject());
        return;
    }
    if (ropeSegments_ && !ropeSegments_->empty()) FollowLinks();
}

}  // namespace dm
