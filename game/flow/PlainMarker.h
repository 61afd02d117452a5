#pragma once
// PlainMarker: a plain tag class, not a component; it has no behaviour.

namespace dm {

class PlainMarker {};

}  // namespace dm
