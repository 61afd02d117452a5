/*
 * Holds what the overlay's functions share: the pointer, the frame's click, nested scroll views
 * and laid-out texts. OnFrameStart clears the marks of the last frame, OnInput turns one touch
 * into press, drag and release, and Enter resets placement and colour when the engine's pass
 * changes. Hit tests and scroll views then work against that state in overlay coordinates. Each
 * BeginScrollView needs its EndScrollView within the same pass.
 */
#include "engine/render/GuiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace dm {

GuiSystem* GuiSystem::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<GuiSystem>() : nullptr;
}

GuiSystem& GuiSystem::Ensure() {
    if (GuiSystem* g = Get()) return *g;
    return *static_cast<GuiSystem*>(Engine::Get().AddSystem(std::make_unique<GuiSystem>()));
}

float GuiSystem::screenHeight() const { return static_cast<float>(Input::screenHeight()); }

glm::vec2 GuiSystem::ToGui(glm::vec2 screen) const { return {screen.x, screenHeight() - screen.y}; }

void GuiSystem::OnFrameStart() {
    // Past the limit, texts not asked for lately are dropped: at frameCount 100 an entry marked 98
    // goes and one marked 99 stays.
    if (layouts_.size() > kLayoutCacheSoftLimit) {
        const int frame = Engine::Get().time().frameCount;
        std::erase_if(layouts_, [&](const auto& kv) { return kv.second.frame < frame - 1; });
    }
    pass_ = -1;
    clickTaken_ = false;
    scrolledViews_.clear();
}

void GuiSystem::OnInput() {
    released_ = false;
    delta_ = glm::vec2(0.0f);
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        // While one finger holds, other touches are ignored; with none held, only a touch that has
        // just begun is taken up.
        if (held_ && t.fingerId != fingerId_) continue;
        if (!held_ && t.phase != TouchPhase::Began) continue;
        const glm::vec2 at = ToGui(t.position);
        if (t.phase == TouchPhase::Began) {
            held_ = true;
            dragged_ = false;
            fingerId_ = t.fingerId;
            pressAt_ = pointer_ = at;
        } else {
            delta_ = at - pointer_;
            pointer_ = at;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                held_ = false;
                fingerId_ = -1;
                // A cancelled touch ends the hold without counting as a release, so it gives no
                // click.
                released_ = t.phase == TouchPhase::Ended;
                releaseAt_ = at;
            }
        }
        return;
    }
    // The pressing touch is gone without an end (input was reset): no click.
    held_ = false;
    fingerId_ = -1;
    // With no touch at all the pointer follows the mouse, which lets Hovering work without a
    // press.
    if (count == 0) pointer_ = ToGui(glm::vec2(Input::mousePosition()));
}

bool GuiSystem::Enter() {
    Engine& engine = Engine::Get();
    const int pass = engine.guiPass();
    if (pass < 0) return false;
    const int frame = engine.time().frameCount;
    // Later calls in the same pass stop here, so the offset, clip, colour and depth set between
    // them survive.
    if (pass == pass_ && frame == frame_) return true;
    if (!views_.empty()) {
        Log::Warningf("Gui: {} scroll view(s) left open by the previous overlay pass", views_.size());
        // Clips are pushed only in the repaint pass. repaint() still reads the old pass_ here, so
        // this must come before pass_ is set below.
        if (repaint()) {
            DrawList& list = RenderSystem::Ensure().drawList();
            for (std::size_t i = 0; i < views_.size(); ++i) list.PopClip();
        }
        views_.clear();
    }
    if (frame != frame_) {
        // Added in mid-frame: this frame's OnFrameStart has not run.
        clickTaken_ = false;
        scrolledViews_.clear();
    }
    pass_ = pass;
    frame_ = frame;
    offset_ = glm::vec2(0.0f);
    clip_ = {0, 0, static_cast<float>(Input::screenWidth()), screenHeight()};
    viewIndex_ = 0;
    color_ = Color::white();
    depth_ = 0;
    return true;
}

const std::vector<GuiTextLine>& GuiSystem::Layout(std::string_view text, const GuiStyle& style, float width) {
    const int size = style.pixelSize();
    const float w = style.LayoutWidth(width);
    // The colour is part of the key because the laid-out runs carry it. The text goes last, so a
    // '|' inside it cannot be mistaken for a separator.
    std::string key(reinterpret_cast<const char*>(&style.textColor), sizeof(Color));
    key += std::to_string(size) + '|' + std::to_string(w) + '|' + (style.wordWrap ? 'w' : '-') + (style.richText ? 'r' : '-') + '|';
    key.append(text);
    CachedLayout& entry = layouts_[key];
    // A finished layout has at least one line, so no lines means the entry is new.
    if (entry.lines.empty())
        entry.lines = GuiRichText::Layout(GuiRichText::Parse(text, style.textColor, size, style.richText), size, w, style.wordWrap);
    entry.frame = Engine::Get().time().frameCount;
    // The map keeps its elements in place when it grows, so the reference holds until OnFrameStart
    // drops the entry.
    return entry.lines;
}

bool GuiSystem::TakeClick(const GuiRect& hit) {
    // A press that has scrolled a view does not click when it is lifted.
    if (!released_ || clickTaken_ || dragged_) return false;
    const GuiRect visible = hit.Intersect(clip_);
    if (!visible.Contains(pressAt_) || !visible.Contains(releaseAt_)) return false;
    clickTaken_ = true;
    return true;
}

bool GuiSystem::Pressing(const GuiRect& rect) const {
    const GuiRect visible = rect.Intersect(clip_);
    return held_ && visible.Contains(pressAt_) && visible.Contains(pointer_);
}

bool GuiSystem::Hovering(const GuiRect& rect) const { return rect.Intersect(clip_).Contains(pointer_); }

glm::vec2 GuiSystem::BeginScrollView(const GuiRect& position, glm::vec2 scroll, const GuiRect& view) {
    // A view is known by its order within the pass, so both passes must begin the same views in
    // the same order for the once-a-frame check to hold.
    const int index = viewIndex_++;
    const GuiRect frame{position.x + offset_.x, position.y + offset_.y, position.width, position.height};
    const GuiRect visible = frame.Intersect(clip_);
    // A drag that began inside the view moves its content with the finger,
    // once a frame although the overlay runs twice.
    if (held_ && delta_ != glm::vec2(0.0f) && visible.Contains(pressAt_) &&
        std::find(scrolledViews_.begin(), scrolledViews_.end(), index) == scrolledViews_.end()) {
        scroll -= delta_;
        scrolledViews_.push_back(index);
        dragged_ = true;
    }
    // Content 300 high in a frame 100 high scrolls from 0 to 200; content that fits stays at 0.
    const glm::vec2 most(std::max(0.0f, view.width - position.width), std::max(0.0f, view.height - position.height));
    scroll = glm::clamp(scroll, glm::vec2(0.0f), most);

    views_.push_back({offset_, clip_});
    // Maps content to the screen: with the frame at y 50, the view at 0 and a scroll of 20,
    // content at y 20 lands at 50.
    offset_ = glm::vec2(frame.x, frame.y) - glm::vec2(view.x, view.y) - scroll;
    clip_ = visible;
    // ScreenRect measures from the bottom: on a screen 600 high, y 100 and height 200 give 600 -
    // 100 - 200 = 300.
    if (repaint())
        RenderSystem::Ensure().drawList().PushClip(
            ScreenRect{visible.x, screenHeight() - visible.y - visible.height, visible.width, visible.height});
    return scroll;
}

void GuiSystem::EndScrollView() {
    if (views_.empty()) return;  // an end without a begin
    offset_ = views_.back().offset;
    clip_ = views_.back().clip;
    views_.pop_back();
    if (repaint()) RenderSystem::Ensure().drawList().PopClip();
}

}  // namespace dm
