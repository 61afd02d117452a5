#pragma once
// CarClipNames: the clip names of a battle car's own skeleton. A car
// template may store other names in their place. There is no clip
// numbered 2.
#include "engine/core/Reflect.h"

#include <string>

namespace dm {

struct CarClipNames {
    std::string idle = "1_idle";              // the car stands; queued after a hit
    std::string attack_1 = "3_attack_1";      // a normal attack, with the event "attack_1" per shell
    std::string attack_2 = "4_attack_2";      // a strong attack, with the event "attack_2" per shell
    std::string beAttacked = "5_beiji";       // hit
    std::string forward = "6_qianjin";        // driving to its spot
    std::string ejection = "7_tanchu";        // defeated: the driver is thrown out
    std::string die = "8_die";                // queued after ejection

    static void Describe(Reflect<CarClipNames>& r) {
        r.Field("idle", &CarClipNames::idle);
        r.Field("attack_1", &CarClipNames::attack_1);
        r.Field("attack_2", &CarClipNames::attack_2);
        r.Field("beAttacked", &CarClipNames::beAttacked);
        r.Field("forward", &CarClipNames::forward);
        r.Field("ejection", &CarClipNames::ejection);
        r.Field("die", &CarClipNames::die);
    }
};

}  // namespace dm
