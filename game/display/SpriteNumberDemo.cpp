/*
 * Start pairs the two lists by index and stops at the shorter one, skipping displays whose
 * reference is empty.
 */
#include "game/display/SpriteNumberDemo.h"

namespace dm {

void SpriteNumberDemo::Describe(Reflect<SpriteNumberDemo>& r) {
    r.Field("displays", &SpriteNumberDemo::displays);
    r.Field("values", &SpriteNumberDemo::values);
}

void SpriteNumberDemo::Start() {
    for (std::size_t i = 0; i < displays.size() && i < values.size(); ++i)
        if (SpriteNumber* d = displays[i].Get()) d->ShowNumber(values[i]);
}

}  // namespace dm
