#pragma once
// HubMenu: the controller of the hub menu ("selectgame"), the screen from
// which the player opens the learning report, the island map, the vehicle
// choice of the free arena and the carport, each a scene of its own. The
// four doors take one tap between them: the first accepted tap animates its
// door, plays "car_click" and asks the scene loader for its scene after 1 s;
// from then on every door is inert until the scene goes.
//
// When it is created it puts the report door at the right edge of the
// screen, whatever the screen's shape; on its first frame it sends the
// path target along the path and starts listening to the doors.
//
// A tap that comes while the scene loader is still busy with the load that
// brought the menu in (it stays busy for a moment after the scene arrives)
// is not taken: the loader would refuse it, and a spent tap would leave the
// child on a menu whose doors no longer answer.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/flow/MgrScene.h"

#include <vector>

namespace dm {

class ElasticDragArea;
class GameObject;
class PathAnimation;

class HubMenu : public MgrScene {
public:
    static constexpr const char* kReportScene = "report";
    static constexpr const char* kLevelScene = "selectlevel";
    static constexpr const char* kMachineScene = "selectmachine";
    static constexpr const char* kCarportScene = "carport";
    static constexpr float kLoadDelaySeconds = 1.0f;
    // Where the report door stands: this far left of the screen's right
    // edge, at this height, in world units (its top a quarter of a unit under
    // the top of the 7.2-unit view, so no shape cuts it).
    static constexpr float kReportInset = 1.5f;
    static constexpr float kReportHeight = 6.25f;

    static void Describe(Reflect<HubMenu>& r);

    Ref<GameObject> reportButton_;
    Ref<GameObject> levelButton_;
    Ref<GameObject> machineButton_;
    Ref<GameObject> carportButton_;
    std::vector<Ref<ElasticDragArea>> dragAreas_;
    Ref<GameObject> pathTarget_;
    Ref<PathAnimation> path_;

    // True until the first accepted tap on a door.
    bool canClick() const { return canClick_; }

    void OnReportClick(GameObject* sender);
    void OnLevelClick(GameObject* sender);
    void OnMachineClick(GameObject* sender);
    void OnCarportClick(GameObject* sender);
    // The layout change handed to the screen hook: the report door one unit
    // further left, the drag areas held at their origin.
    void AdjustLayout();

    void Awake() override;
    void Start() override;

private:
    enum class Animation { Pulse, Pop };
    void Leave(GameObject* button, Animation animation, const char* scene);

    bool canClick_ = true;
};

}  // namespace dm
