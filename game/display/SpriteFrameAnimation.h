#pragma once
// SpriteFrameAnimation: a flip-book on one sprite widget. The frames are
// the sprites of the widget's atlas whose names start with `spritePrefix`,
// in plain ascending text order ("f1", "f10", "f2"); each frame stays for
// its entry of `frameDurations` (all `frameDuration` when that is empty) of
// scaled game time, the surplus dropped at each change. A run loops, or
// stops on its last frame, or vanishes (`finishFrame` Empty), or falls back
// to frame 0 (FirstFrame). The widget can be hidden at start and shown
// `startDelay` seconds after Play.
//
// An empty frame list plays nothing, and a start index outside the list
// starts at frame 0; a `frameDurations` shorter than the list keeps the
// frames beyond it on `frameDuration`.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "game/display/StartFrame.h"

#include <string>
#include <vector>

namespace dm {

class SpriteFrameAnimation : public Behaviour {
public:
    static void Describe(Reflect<SpriteFrameAnimation>& r);

    float startDelay = 0.0f;
    std::string spritePrefix;
    bool loop = true;
    bool playOnStart = true;
    bool hideAtStart = false;
    bool pixelSnap = false;
    StartFrame finishFrame = StartFrame::Null;
    float frameDuration = 0.1f;
    int startIndex = 0;
    std::vector<float> frameDurations;
    bool isPlaying = false;
    int frameIndex = 0;
    Ref<UISprite> targetSprite;
    std::vector<std::string> frameNames;
    float frameTime = 0.0f;
    bool forward = true;

    void Play(bool forwards);
    void RebuildFrameList();
    void FillDefaultDurations();
    void ResetToFirstFrame();
    void ShowSprite();

    void Update() override;
    void Start() override;

private:
    void ShowFrame(int index);
    float DurationOf(int index) const;
};

}  // namespace dm
