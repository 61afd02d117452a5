#pragma once
// ArenaRound: what a battle car needs of the free arena's scene (game/arena
// builds it on the battle scene base): the end of a round, with whether the
// player won it. A beaten car finds it among the loaded battle scenes.
namespace dm {

class ArenaRound {
public:
    virtual ~ArenaRound() = default;
    // Sets the battle state away from Underway at once.
    virtual void EndRound(bool playerWon) = 0;
};

}  // namespace dm
