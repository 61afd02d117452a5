#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace dm {

// The skin of a box cell, set on the cell template: one body sprite per skin
// tier and the contact line drawn where another block touches it.
struct BoxTrait {
    std::vector<std::shared_ptr<Sprite>> boxSkin;
    std::shared_ptr<Sprite> boxSolidLine;

    static void Describe(Reflect<BoxTrait>& r) {
        r.Field("boxSkin", &BoxTrait::boxSkin);
        r.Field("boxSolidLine", &BoxTrait::boxSolidLine);
    }
};

}  // namespace dm
