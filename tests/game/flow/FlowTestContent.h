#pragma once
// A content folder for the scene-flow tests: the hub's test content plus the
// scenes "Loading" (the game's own), "next", "title" and "broken" (listed, its
// file not JSON), a start scene that carries a back key, the game's confirm
// view template with its art and two of its sounds. The build's packed scene
// bundle "flowstream" comes along in StreamingAssets/, and so does "sample",
// a bundle without scenes.
#include "tests/game/app/AppTestContent.h"

#include <string>

namespace dm::test {

class FlowTestContent : public AppTestContent {
public:
    // The scene that only its bundle holds.
    static constexpr const char* kStreamed = "flowstream";

    explicit FlowTestContent(const std::string& startScene = "") {
        Write("scenes.json", R"({"first": "start", "scenes": ["start", "next", "title", "Loading", "broken"]})");
        Write("Scenes/start.scene.json", startScene.empty() ? kStartScene : startScene);
        Write("Scenes/title.scene.json", R"({"objects": [{"name": "Title Marker"}]})");
        Write("Scenes/broken.scene.json", R"({"objects": [)");
        Write("Scenes/Loading.scene.json", ReadGame("Scenes/Loading.scene.json"));
        Write("Resources/Confirm/ConfirmView.template.json", ReadGame("Resources/Confirm/ConfirmView.template.json"));
        for (const char* art : {"panel", "leave", "yes", "no", "dim"}) {
            const std::string path = std::string("Resources/Confirm/") + art + ".png";
            Write(path, ReadGame(path));
        }
        for (const char* clip : {"car_click", "button_press"}) {
            const std::string path = std::string("Resources/Audios/") + clip + ".ogg";
            Write(path, ReadGame(path));
        }
    }

    static constexpr const char* kStartScene =
        R"({"objects": [{"name": "Back", "components": [{"type": "BackKeyHandler", "_BackType": 2}]}]})";
};

}  // namespace dm::test
