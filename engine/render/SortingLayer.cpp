/*
 * Keeps one list of names for the whole process and gives a name its distance from "Default" in
 * that list, so values read before a Define may not match the new list.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace dm {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

}  // namespace

void SortingLayer::Define(const std::vector<std::string>& backToFront) {
    auto& l = Layers();
    l = backToFront;
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

bool SortingLayer::ValueOf(const std::string& name, int& value) {
    const auto& l = Layers();
    const auto it = std::find(l.begin(), l.end(), name);
    // Found in each case, since the initial list holds "Default" and Define restores it.
    const auto def = std::find(l.begin(), l.end(), "Default");
    value = 0;
    if (it == l.end()) return false;
    // With {"Back", "Default", "Front"}, "Front" gives 2 - 1 = 1 and "Back" 0 - 1 = -1.
    value = static_cast<int>(it - l.begin()) - static_cast<int>(def - l.begin());
    return true;
}

int SortingLayer::NameToValue(const std::string& name) {
    int v = 0;
    ValueOf(name, v);
    return v;
}

}  // namespace dm
