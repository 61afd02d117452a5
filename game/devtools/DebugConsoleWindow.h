#pragma once
// DebugConsoleWindow: draws the debug console's entries with the overlay, in
// a scroll window over the upper left of the screen (80 % of its width, half
// its height), one wrapped label an entry, numbered by position. Past the
// console's entry limit, each overlay pass drops the oldest entry after the
// banner. Labels are 600 pixels wide at font size 10 for every 720 pixels of
// screen width (at least once that). The window draws under the other
// overlays (the scene fader's veil covers it), on a light backdrop so that
// its dark text reads over any scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

class Texture;

class DebugConsoleWindow : public Behaviour {
public:
    static void Describe(Reflect<DebugConsoleWindow>& r);

    static constexpr int kGuiDepth = 1;

    // Shared by every console and window for the whole run, position by position.
    static std::vector<std::string> details;
    static std::vector<std::string> messages;
    // Empties both (tests).
    static void ClearEntries();

    glm::vec2 scrollPosition{0.0f};

    // What the last drawing pass wrote, row by row.
    struct Row {
        std::string text;
        float y = 0.0f, width = 0.0f, height = 0.0f;
        int fontSize = 0;
    };
    const std::vector<Row>& rows() const { return rows_; }

    void OnGUI() override;

private:
    std::vector<Row> rows_;
    std::shared_ptr<Texture> backdrop_;
};

}  // namespace dm
