#include "game/devtools/DebugConsoleWindow.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture.h"
#include "game/devtools/DebugConsole.h"

#include <algorithm>

namespace dm {

std::vector<std::string> DebugConsoleWindow::details;
std::vector<std::string> DebugConsoleWindow::messages;

void DebugConsoleWindow::ClearEntries() {
    details.clear();
    messages.clear();
}

void DebugConsoleWindow::Describe(Reflect<DebugConsoleWindow>& r) {
    r.Field("scrollPosition", &DebugConsoleWindow::scrollPosition);
}

void DebugConsoleWindow::OnGUI() {
    const float W = static_cast<float>(Input::screenWidth());
    const float H = static_cast<float>(Input::screenHeight());
    const int maxEntries = std::max(1, DebugConsole::maxEntries);
    const int previousDepth = Gui::depth();
    Gui::SetDepth(kGuiDepth);

    const GuiRect window{0.0f, 0.0f, 0.8f * W, 0.5f * H};
    if (!backdrop_) backdrop_ = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    Gui::SetColor({1.0f, 1.0f, 1.0f, 0.82f});
    Gui::DrawTexture(window, backdrop_);
    Gui::SetColor({1.0f, 1.0f, 1.0f, 1.0f});

    const auto n = static_cast<int>(messages.size());
    const float contentHeight = static_cast<float>(std::min(n, maxEntries)) * 250.0f + 300.0f;
    scrollPosition = Gui::BeginScrollView(window, scrollPosition, {0.0f, 0.0f, 0.8f * W, contentHeight});
    // One entry goes a pass, never the banner: the newest stay.
    if (static_cast<int>(messages.size()) > maxEntries && messages.size() > 1) {
        messages.erase(messages.begin() + 1);
        details.erase(details.begin() + 1);
    }
    // A screen narrower than 720 pixels still writes at the smallest size.
    const int k = std::max(1, static_cast<int>(W) / 720);
    GuiStyle style;
    style.fixedWidth = static_cast<float>(k * 600);
    style.wordWrap = true;
    style.fontSize = k * 10;
    rows_.clear();
    float y = 50.0f;
    const std::size_t count = std::min(messages.size(), details.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = " <" + std::to_string(i + 1) + "> " + messages[i] + " : " + details[i];
        const float width = static_cast<float>(k * 600);
        const float h = style.CalcHeight(text, width);
        Gui::Label({0.0f, y, width, h}, text, style);
        rows_.push_back({text, y, width, h, style.fontSize});
        y += h;
    }
    Gui::EndScrollView();
    Gui::SetDepth(previousDepth);
}

}  // namespace dm
