/*
 * Draws the shared entry lists as a scrolling overlay and trims them as it goes. Each OnGUI pass
 * finds the window rectangle, paints the backdrop, opens a scroll view, drops a surplus entry,
 * then stacks one label per entry and records it in rows_. The lists are parallel, so code that
 * adds or removes an entry must change both at the same index.
 */
#include "game/devtools/DebugConsoleWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/SpriteRenderer.h"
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

GuiRect DebugConsoleWindow::DefaultRect(float W, float H) { return {0.0f, 0.0f, 0.8f * W, 0.5f * H}; }

// Falls back to DefaultRect when there is no console, target sprite or main camera, or when less
// than one pixel of the sprite is on screen in either direction.
GuiRect DebugConsoleWindow::WindowRect(float W, float H) const {
    const DebugConsole* console = GetComponent<DebugConsole>();
    const GameObject* over = console ? console->windowOver.Get() : nullptr;
    const auto* sprite = over ? over->GetComponent<SpriteRenderer>() : nullptr;
    const Camera* camera = Camera::main();
    if (!sprite || !camera) return DefaultRect(W, H);
    const Transform* t = over->transform();
    // The absolute scale keeps the half extents positive for a mirrored sprite.
    const glm::vec3 half = glm::vec3(sprite->size(), 0.0f) * 0.5f * glm::abs(t->lossyScale());
    const glm::vec3 lo = camera->WorldToScreenPoint(t->position() - half);
    const glm::vec3 hi = camera->WorldToScreenPoint(t->position() + half);
    // Screen points count from the bottom; the overlay's from the top.
    const float x0 = std::clamp(std::min(lo.x, hi.x), 0.0f, W), x1 = std::clamp(std::max(lo.x, hi.x), 0.0f, W);
    // With H = 1000 and screen heights 300 to 900, top is 100 and bottom is 700; the window then
    // gets the upper half, 300 pixels high from 100.
    const float top = std::clamp(H - std::max(lo.y, hi.y), 0.0f, H), bottom = std::clamp(H - std::min(lo.y, hi.y), 0.0f, H);
    if (x1 - x0 < 1.0f || bottom - top < 1.0f) return DefaultRect(W, H);
    return {x0, top, x1 - x0, 0.5f * (bottom - top)};
}

void DebugConsoleWindow::OnGUI() {
    const float W = static_cast<float>(Input::screenWidth());
    const float H = static_cast<float>(Input::screenHeight());
    const int maxEntries = std::max(1, DebugConsole::maxEntries);
    const int previousDepth = Gui::depth();
    Gui::SetDepth(kGuiDepth);

    const GuiRect window = WindowRect(W, H);
    // One white pixel, made on the first pass and kept; the colour set below tints it to 82 %
    // opacity.
    if (!backdrop_) backdrop_ = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    Gui::SetColor({1.0f, 1.0f, 1.0f, 0.82f});
    Gui::DrawTexture(window, backdrop_);
    // Back to opaque white, or the labels would be tinted like the backdrop.
    Gui::SetColor({1.0f, 1.0f, 1.0f, 1.0f});

    const auto n = static_cast<int>(messages.size());
    // A fixed allowance per entry, not the measured heights: 3 entries give 3 * 250 + 300 = 1050.
    const float contentHeight = static_cast<float>(std::min(n, maxEntries)) * 250.0f + 300.0f;
    scrollPosition = Gui::BeginScrollView(window, scrollPosition, {0.0f, 0.0f, window.width, contentHeight});
    // One entry goes a pass, never the banner: the newest stay.
    if (static_cast<int>(messages.size()) > maxEntries && messages.size() > 1) {
        // Index 1 goes from both lists, which keeps messages and details paired and the banner at
        // index 0.
        messages.erase(messages.begin() + 1);
        details.erase(details.begin() + 1);
    }
    // A screen narrower than 720 pixels still writes at the smallest size.
    const int k = std::max(1, static_cast<int>(W) / 720);
    GuiStyle style;
    // Over a scene's sprite the window may be narrower than the labels: they wrap inside it.
    const bool placed = window != DefaultRect(W, H);
    // A screen 1440 pixels wide gives k = 2: labels 1200 wide at font size 20, unless a placed
    // window is narrower.
    const float labelWidth = placed ? std::min(static_cast<float>(k * 600), window.width) : static_cast<float>(k * 600);
    style.fixedWidth = labelWidth;
    style.wordWrap = true;
    style.fontSize = k * 10;
    // The banner and untagged text: dark on the light backdrop.
    style.textColor = kInk;
    rows_.clear();
    float y = 50.0f;
    // The lists are public, so the shorter one bounds the loop.
    const std::size_t count = std::min(messages.size(), details.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = " <" + std::to_string(i + 1) + "> " + messages[i] + " : " + details[i];
        // Measured with the same style and width as the label is drawn with, so that advancing y
        // by h keeps wrapped rows from overlapping.
        const float h = style.CalcHeight(text, labelWidth);
        Gui::Label({0.0f, y, labelWidth, h}, text, style);
        rows_.push_back({text, y, labelWidth, h, style.fontSize});
        y += h;
    }
    Gui::EndScrollView();
    Gui::SetDepth(previousDepth);
}

}  // namespace dm
