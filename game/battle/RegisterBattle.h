#pragma once
namespace dm {

// Registers the components of the versus battles with the type registry.
void RegisterBattleTypes();

}  // namespace dm
