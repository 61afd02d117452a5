#pragma once
namespace dm {
void RegisterTutorialTypes();
}  // namespace dm
