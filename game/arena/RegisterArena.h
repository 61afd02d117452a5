#pragma once
namespace dm {
void RegisterArenaTypes();
}  // namespace dm
