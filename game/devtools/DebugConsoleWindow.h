#pragma once
// DebugConsoleWindow: draws the debug console's entries with the overlay, in
// a scroll window over the upper left of the screen (80 % of its width, half
// its height), one wrapped label an entry, numbered by position. Past the
// console's entry limit, each overlay pass drops the oldest entry after the
// banner. Labels are 600 pixels wide at font size 10 for every 720 pixels of
// screen width (at least once that). The window draws under the other
// overlays (the scene fader's veil covers it), on a light backdrop so that
// its dark text reads over any scene. A console given a sprite to lie over
// (DebugConsole::windowOver) puts the window over the upper half of that
// sprite instead, its labels no wider than the window, so that what the
// scene shows beside it stays unveiled.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/render/GuiRect.h"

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

    // The ink of the banner and of any text without a colour tag.
    static constexpr Color kInk{0.08f, 0.10f, 0.18f, 1.0f};
    // The window's place on a screen of W x H pixels (from the top left):
    // over the console's `windowOver` sprite when it has one in view, else
    // the upper left 80 % x 50 %.
    GuiRect WindowRect(float W, float H) const;
    static GuiRect DefaultRect(float W, float H);

    void OnGUI() override;

private:
    std::vector<Row> rows_;
    std::shared_ptr<Texture> backdrop_;
};

}  // namespace dm
