#pragma once
namespace dm {
void RegisterMachinesTypes();
}  // namespace dm
