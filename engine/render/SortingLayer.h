#pragma once
// Sorting layers: named bands of the world's drawing order. Renderers of a
// later layer draw over those of an earlier one, whatever their order.
// "Default" is always a layer; its value is 0, layers listed before it are
// negative and those after it positive.
#include <string>
#include <vector>

namespace dm {

class SortingLayer {
public:
    // The layers from back to front; "Default" is added at the front when missing.
    static void Define(const std::vector<std::string>& backToFront);
    static const std::vector<std::string>& layers();
    // The value of a named layer; false (value 0) when there is no such layer.
    static bool ValueOf(const std::string& name, int& value);
    static int NameToValue(const std::string& name);  // 0 for an unknown name
};

}  // namespace dm
