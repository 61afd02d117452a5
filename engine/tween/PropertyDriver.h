#pragma once
// Drives a float through a getter and a setter, optionally tied to the life of
// an object: once that object is destroyed the tween ends without calling them.
#include "engine/tween/TweenDriver.h"

#include <functional>

namespace dm {

class PropertyDriver : public ValueDriver<float> {
public:
    PropertyDriver(std::function<float()> getter, std::function<void(float)> setter, float to, Object* target);

protected:
    float Get() const override;
    void Set(const float& v) override;

private:
    std::function<float()> getter_;
    std::function<void(float)> setter_;
};

}  // namespace dm
