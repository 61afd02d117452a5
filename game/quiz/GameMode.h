#pragma once
// GameMode: which of the game's three battles a battle scene plays. The
// quiz reads it to send each answer to the right battle. Stored as an int
// in scene data, in this order.
namespace dm {

enum class GameMode : int {
    Basic = 0,    // the island battle that closes an island
    Freedom = 1,  // the free arena
    Teach = 2,    // the battle of the first-run tutorial
};

}  // namespace dm
