#pragma once
// UISprite: a widget that shows a named sprite of an atlas, stretched over
// the widget's rectangle. A name that the atlas lacks (or no atlas) draws as
// a placeholder that shows the name.
#include "engine/render/Atlas.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

namespace dm {

class Sprite;

class UISprite : public UIWidget {
public:
    static void Describe(Reflect<UISprite>& r);

    const std::shared_ptr<Atlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<Atlas> atlas) { atlas_ = std::move(atlas); }
    const std::string& spriteName() const { return spriteName_; }
    // Changes the sprite; with pixel snap on, the widget snaps to it.
    void SetSpriteName(const std::string& name);
    // The atlas's sprite of the current name, or null when it has none.
    std::shared_ptr<Sprite> sprite() const;

    // Snap the widget to whole pixels for its current sprite after each change of sprite.
    bool pixelSnap() const { return pixelSnap_; }
    void SetPixelSnap(bool on) { pixelSnap_ = on; }
    // The pixel-snap step: the size becomes the sprite's size in pixels and the
    // local position is rounded to whole units. Nothing happens without a sprite.
    void MakePixelPerfect();

protected:
    void OnDraw(DrawList& list, const UIDrawContext& ctx) override;

private:
    std::shared_ptr<Atlas> atlas_;
    std::string spriteName_;
    bool pixelSnap_ = false;
};

}  // namespace dm
