#pragma once
// CarAnimaionName: the clip names of a battle car's own skeleton. A car
// template may store other names in their place. There is no clip
// numbered 2.
#include "engine/core/Reflect.h"

#include <string>

namespace dm {

struct CarAnimaionName {
    std::string idle = "1_idle";              // the car stands; queued after a hit
    std::string attack_1 = "3_attack_1";      // a normal attack, with the event "attack_1" per shell
    std::string attack_2 = "4_attack_2";      // a strong attack, with the event "attack_2" per shell
    std::string beAttacked = "5_beiji";       // hit
    std::string forward = "6_qianjin";        // driving to its spot
    std::string ejection = "7_tanchu";        // defeated: the driver is thrown out
    std::string die = "8_die";                // queued after ejection

    static void Describe(Reflect<CarAnimaionName>& r) {
        r.Field("idle", &CarAnimaionName::idle);
        r.Field("attack_1", &CarAnimaionName::attack_1);
        r.Field("attack_2", &CarAnimaionName::attack_2);
        r.Field("beAttacked", &CarAnimaionName::beAttacked);
        r.Field("forward", &CarAnimaionName::forward);
        r.Field("ejection", &CarAnimaionName::ejection);
        r.Field("die", &CarAnimaionName::die);
    }
};

}  // namespace dm
