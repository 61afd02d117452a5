/*
 * Passes ValueDriver's reads and writes to two callables, either of which may be empty: without a
 * getter the value reads as 0, and without a setter the write is dropped.
 */
#include "engine/tween/PropertyDriver.h"

#include <utility>

namespace dm {

PropertyDriver::PropertyDriver(std::function<float()> getter, std::function<void(float)> setter, float to,
                               Object* target)
    : ValueDriver<float>(to), getter_(std::move(getter)), setter_(std::move(setter)) {
    Link(target, target);
}

float PropertyDriver::Get() const { return getter_ ? getter_() : 0.0f; }

void PropertyDriver::Set(const float& v) {
    if (setter_) setter_(v);
}

}  // namespace dm
