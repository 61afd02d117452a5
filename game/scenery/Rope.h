#pragma once
// Rope: a rope or chain of the scenery, whose links are the direct children
// of its object as the scene lays them out. With `useLine` on, the rope
// draws one line through its links (hiding their own sprites) and follows
// them every frame; once its object has no child left it removes itself.
// With `useLine` off it does nothing at all.
//
// The layout settings (the segment sprites, the pick order, the size mode,
// the path points and the hidden values after them) belong to a tool that
// lays links out; the game reads none of them, only the line settings and
// the children the scene gives the rope. Links added after the set-up are
// not part of the line; a link destroyed while others remain keeps its last
// point.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace dm {

class LineRenderer;
class SpriteRenderer;
class Transform;

enum class PickOrder : std::int32_t { RoundRobin = 0, Random = 1 };
enum class SizeMode : std::int32_t { Round = 0, Shrink = 1, Extend = 2 };

class Rope : public Behaviour {
public:
    static void Describe(Reflect<Rope>& r);

    // Layout settings (read by no code of the game).
    std::vector<Ref<SpriteRenderer>> segmentSprites;
    PickOrder pickOrder = PickOrder::RoundRobin;
    SizeMode sizeMode = SizeMode::Round;
    bool fitToPath = true;
    int maxSegments = 45;
    bool flipAlternate = false;
    glm::vec2 segmentOffset{0.0f};
    glm::vec2 segmentScale{0.0f};
    bool alignToPath = false;
    bool closedPath = false;
    float pathResolution = 100.0f;
    float segmentOverlap = 0.0f;  // -0.5 to 0.5
    std::vector<glm::vec3> pathPoints{{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    bool showPath = true;

    // Line settings.
    bool useLine = false;
    // Start and end width; 0 or less becomes 0.5 at set-up.
    float lineWidth = 0.0f;
    int lineSortingOrder = 0;
    // What a line renderer that the rope adds is drawn with (our lines are plain colour).
    Color lineMaterial = Color::white();

    // Collects the links, sets up the line and hides the links' sprites.
    void SetUpLine();

    const std::vector<Ref<Transform>>* ropeSegments() const { return ropeSegments_ ? &*ropeSegments_ : nullptr; }
    LineRenderer* lineRenderer() const;

    void Start() override;
    void Update() override;

private:
    void FollowLinks();

    std::optional<std::vector<Ref<Transform>>> ropeSegments_;
    Ref<Transform> ropeRoot_;
    Ref<LineRenderer> lineRenderer_;
};

}  // namespace dm
