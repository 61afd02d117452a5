#pragma once
namespace dm {

// Registers the components of the question boards with the type registry.
void RegisterQuizTypes();

}  // namespace dm
