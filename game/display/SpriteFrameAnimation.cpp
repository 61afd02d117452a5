/*
 * Plays sprite frames by writing their names to a widget as time passes. Start and Play both
 * collect the sorted names; Play then sets direction, first index and timer, and Update moves the
 * index when the current frame's time is up and settles the end of the run from `finishFrame` and
 * `loop`. `frameIndex` and `frameTime` carry the position between calls.
 */
#include "game/display/SpriteFrameAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace dm {

void SpriteFrameAnimation::Describe(Reflect<SpriteFrameAnimation>& r) {
    r.Field("startDelay", &SpriteFrameAnimation::startDelay);
    r.Field("spritePrefix", &SpriteFrameAnimation::spritePrefix);
    r.Field("loop", &SpriteFrameAnimation::loop);
    r.Field("playOnStart", &SpriteFrameAnimation::playOnStart);
    r.Field("hideAtStart", &SpriteFrameAnimation::hideAtStart);
    r.Field("pixelSnap", &SpriteFrameAnimation::pixelSnap);
    r.Field("finishFrame", &SpriteFrameAnimation::finishFrame);
    r.Field("frameDuration", &SpriteFrameAnimation::frameDuration);
    r.Field("startIndex", &SpriteFrameAnimation::startIndex);
    r.Field("frameDurations", &SpriteFrameAnimation::frameDurations);
    r.Field("targetSprite", &SpriteFrameAnimation::targetSprite);
    // Play passes this name to Invoke as a string, so a rename has to change both places.
    r.Method("ShowSprite", &SpriteFrameAnimation::ShowSprite);
    r.Method("ResetToFirstFrame", &SpriteFrameAnimation::ResetToFirstFrame);
    r.Method("RebuildFrameList", &SpriteFrameAnimation::RebuildFrameList);
}

void SpriteFrameAnimation::RebuildFrameList() {
    if (!targetSprite) targetSprite = GetComponent<UISprite>();
    frameNames.clear();
    if (UISprite* w = targetSprite.Get())
        if (const std::shared_ptr<Atlas>& atlas = w->atlas())
            for (const std::shared_ptr<Sprite>& s : atlas->sprites())
                if (s && s->spriteName().starts_with(spritePrefix)) frameNames.push_back(s->spriteName());
    std::sort(frameNames.begin(), frameNames.end());
    // Durations are filled only while the list is empty: a later rebuild that finds more frames
    // leaves the extra ones to the fallback in DurationOf.
    if (frameDurations.empty()) FillDefaultDurations();
}

void SpriteFrameAnimation::FillDefaultDurations() { frameDurations.assign(frameNames.size(), frameDuration); }

void SpriteFrameAnimation::ShowFrame(int index) {
    UISprite* w = targetSprite.Get();
    if (!w || index < 0 || static_cast<std::size_t>(index) >= frameNames.size()) return;
    w->SetSpriteName(frameNames[static_cast<std::size_t>(index)]);
}

float SpriteFrameAnimation::DurationOf(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < frameDurations.size())
        return frameDurations[static_cast<std::size_t>(index)];
    return frameDuration;
}

void SpriteFrameAnimation::Play(bool forwards) {
    forward = forwards;
    RebuildFrameList();
    Invoke("ShowSprite", startDelay);
    isPlaying = true;
    // The negative start adds the delay to the first frame's time: with a delay of 0.5 and a
    // duration of 0.1, it changes once 0.6 s have passed.
    frameTime = -startDelay;
    const int count = static_cast<int>(frameNames.size());
    if (forward) {
        frameIndex = startIndex;
    } else if (frameIndex == 0) {
        // From index 0 a backward run starts at the last frame, while another index is kept; the
        // range check below catches the -1 that an empty list gives.
        frameIndex = count - 1;
    }
    if (frameIndex < 0 || frameIndex >= count) frameIndex = 0;
    ShowFrame(frameIndex);
}

void SpriteFrameAnimation::ResetToFirstFrame() {
    isPlaying = false;
    frameIndex = 0;
    ShowFrame(0);
}

void SpriteFrameAnimation::ShowSprite() {
    // The toolkit keeps alpha in 0..1: full opacity.
    if (UISprite* w = targetSprite.Get()) w->SetAlpha(255.0f);
}

void SpriteFrameAnimation::Start() {
    RebuildFrameList();
    // Both of these endings stop the run, so looping is switched off whatever the scene set.
    if (finishFrame == StartFrame::Empty || finishFrame == StartFrame::FirstFrame) loop = false;
    // Hiding comes before Play, whose delayed ShowSprite makes the widget visible again.
    if (hideAtStart)
        if (UISprite* w = targetSprite.Get()) w->SetAlpha(0.0f);
    if (playOnStart) Play(true);
}

void SpriteFrameAnimation::Update() {
    const int count = static_cast<int>(frameNames.size());
    if (!isPlaying || count < 2) return;
    frameTime += Time::deltaTime();
    if (frameDurations.size() < 2) return;
    if (!(frameTime > DurationOf(frameIndex))) return;
    frameTime = 0.0f;
    frameIndex += forward ? 1 : -1;
    if (frameIndex < 0 || frameIndex >= count) {
        if (finishFrame == StartFrame::FirstFrame) ResetToFirstFrame();
        if (finishFrame == StartFrame::Empty)
            if (UISprite* w = targetSprite.Get()) w->SetAlpha(0.0f);
        // The index is rewound even when playback stops; returning before ShowFrame then leaves on
        // screen what the chosen ending put there.
        frameIndex = (startIndex >= 0 && startIndex < count) ? startIndex : 0;
        isPlaying = loop;
        if (!isPlaying) return;
    }
    ShowFrame(frameIndex);
    if (pixelSnap)
        if (UISprite* w = targetSprite.Get()) w->MakePixelPerfect();
}

}  // namespace dm
