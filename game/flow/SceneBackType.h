#pragma once
// SceneBackType: what the back key does in a scene (BackKeyHandler).
namespace dm {

enum class SceneBackType : int {
    Defult = 0,         // load "title" at once
    Quit = 1,           // quit the application
    Title = 2,          // load "title" at once
    SelectLevel = 3,    // ask, then "selectlevel"
    SelectMachine = 4,  // ask, then "selectmachine"
    SelectGame = 5,     // load "selectgame" at once
    EXP = 6,            // ask, then "title"
};

}  // namespace dm
