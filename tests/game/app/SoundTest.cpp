// Named sounds through the engine's mixer, checked with the recording sink:
// which clip played, when, how loud, looped or not, and when its object and
// table entry went away.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/app/SoundPlayer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dm {
namespace {

// Frames of 1/60 s that a clip lasts (its end is heard in the frame its time has passed).
int FramesOf(const std::string& clip) {
    // Counts in whole 1/60 s frames, rounded up, because an end is noticed only at a frame. The
    // small subtraction absorbs float error: 0.4 s gives 24 frames, where a product of 24.000002
    // would otherwise round up to 25. The clip must exist, since the loaded pointer is used
    // unchecked.
    return static_cast<int>(std::ceil(Resources::Load<AudioClip>("Audios/" + clip)->length() * 60.0f - 1e-3f));
}

// Every test gets a fresh engine, a recording sink in the mixer and the game's audio manager.
// Sounds are started through the manager and judged by the sink's events, the manager's tables and
// the objects left in the scene.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mixer takes ownership of the sink, so the fixture keeps a plain pointer for reading.
        // This has to come before a test's first sound, or its start would not be recorded.
        sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        audio = App::GetMgrAudio();
        ASSERT_NE(audio, nullptr);
    }

    std::vector<AudioEvent> Events(AudioEventKind kind, const std::string& clip = {}) const {
        return sink->Events(kind, clip);
    }
    // Objects named "Audio:" + clip that are alive and not being removed.
    static int SoundObjects(const std::string& clip) {
        // The name alone is not enough: an object whose removal has begun can still be in the
        // engine's list, and counting it would make a released sound look alive.
        int n = 0;
        for (auto& go : Engine::Get().objects())
            if (!go->IsDestroyed() && !go->IsDestroying() && go->name() == "Audio:" + clip) ++n;
        return n;
    }
    // Tells only that the table has the key. The source behind it may be stopped or already
    // destroyed, so tests that care about sound ask IsPlaying as well.
    bool Tracked(const std::string& clip) const { return audio->trackedSources().contains(clip); }

    // Declared first, so the engine is built before SetUp uses it. The two pointers below own
    // nothing.
    test::TestEngine t;
    RecordingSink* sink = nullptr;
    MgrAudio* audio = nullptr;
};

TEST_F(SoundTest, TrackedOneShotPlaysOnceAndIsReleasedAfterItsClip) {
    // 0.4 s at 60 frames a second is 24 frames; the end is expected at start + 24.
    const int length = FramesOf("car_click");  // 0.4 s
    const int start = t.frame();
    AudioSource* first = audio->PlayTrackedSound("car_click", false, 0.8f, 1.0f);
    ASSERT_NE(first, nullptr);
    t.Frames(5);
    // A second request within the clip gives the same source and does not restart it.
    EXPECT_EQ(audio->PlayTrackedSound("car_click", true, 0.3f, 2.0f), first);
    // The second call asked for a loop, volume 0.3 and pitch 2, yet there is still one object, one
    // start, and the values of the first call.
    EXPECT_EQ(SoundObjects("car_click"), 1);
    EXPECT_EQ(first->gameObject()->transform()->parent(), MgrAudio::audioRoot());
    EXPECT_EQ(MgrAudio::audioRoot()->gameObject()->name(), "Audio Root");

    const auto started = Events(AudioEventKind::Started, "car_click");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].frame, start);
    EXPECT_FLOAT_EQ(started[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(started[0].pitch, 1.0f);
    EXPECT_FALSE(first->loop());

    // The reference turns false once the object is destroyed. The plain source pointer must not be
    // used after the release, so the last check goes through this.
    Ref<GameObject> object = first->gameObject();
    // Five frames have already run, so this brings the total to exactly the clip's length: 5 + 19
    // = 24.
    t.Frames(length - 5);
    const auto ended = Events(AudioEventKind::Ended, "car_click");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].frame, start + length);
    // The end step defers the release by one more step.
    EXPECT_TRUE(Tracked("car_click"));
    // The entry and the object go together within these two frames; the check just before shows
    // that they outlive the end event itself.
    t.Frames(2);
    EXPECT_FALSE(Tracked("car_click"));
    EXPECT_FALSE(object);
}

TEST_F(SoundTest, EndedTrackedSoundStartsAgainButThePendingReleaseStillRemovesIt) {
    AudioSource* source = audio->PlayTrackedSound("button_return", false, 1.0f, 1.0f);  // 0.25 s
    Ref<GameObject> object = source->gameObject();
    // Game time stands still, sound time does not: the clip ends, its release waits.
    Time::SetTimeScale(0.0f);
    // 0.25 s is 15 frames, so 18 frames take the clip past its end. The mixer runs on with the
    // time scale at 0, while the release counts game time and stays pending.
    t.Frames(FramesOf("button_return") + 3);
    ASSERT_FALSE(source->isPlaying());
    EXPECT_TRUE(Tracked("button_return"));

    // The entry is still in the table and its source is silent, so the same source is started
    // again instead of a new object being made. That gives the second start event.
    EXPECT_EQ(audio->PlayTrackedSound("button_return", false, 1.0f, 1.0f), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Events(AudioEventKind::Started, "button_return").size(), 2u);

    Time::SetTimeScale(1.0f);
    // The wait covers the whole second play and two frames more, so the object must be gone by
    // then, whichever release removes it.
    t.Frames(FramesOf("button_return") + 2);
    EXPECT_FALSE(object);
    EXPECT_FALSE(Tracked("button_return"));
}

TEST_F(SoundTest, LoopedTrackedSoundStoppedKeepsItsEntryAndPlaysTheSameSourceAgain) {
    AudioSource* loop = audio->PlayTrackedSound("box_light_loop", true, 1.0f, 1.0f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop());
    // Three lengths of the clip: a loop passes its end without an Ended event, and so nothing
    // releases it.
    t.Frames(FramesOf("box_light_loop") * 3);
    EXPECT_TRUE(audio->IsPlaying("box_light_loop"));
    EXPECT_TRUE(Events(AudioEventKind::Ended, "box_light_loop").empty());

    // A stop is recorded as Stopped, not Ended, and starts no release. The entry stays, which is
    // what lets the next play find the same source.
    audio->StopTrackedSound("box_light_loop");
    EXPECT_TRUE(Tracked("box_light_loop"));
    EXPECT_FALSE(audio->IsPlaying("box_light_loop"));
    EXPECT_EQ(Events(AudioEventKind::Stopped, "box_light_loop").size(), 1u);

    EXPECT_EQ(audio->PlayTrackedSound("box_light_loop", true, 1.0f, 1.0f), loop);
    EXPECT_TRUE(audio->IsPlaying("box_light_loop"));
    EXPECT_EQ(SoundObjects("box_light_loop"), 1);

    // Pausing hands back the source it paused, or null for a name that is not tracked. A paused
    // sound counts as not playing.
    EXPECT_EQ(audio->PauseTrackedSound("box_light_loop"), loop);
    EXPECT_EQ(Events(AudioEventKind::Paused, "box_light_loop").size(), 1u);
    EXPECT_FALSE(audio->IsPlaying("box_light_loop"));
    // Names that are not tracked: nothing happens.
    audio->StopTrackedSound("star");
    EXPECT_EQ(audio->PauseTrackedSound("star"), nullptr);
}

TEST_F(SoundTest, TwoOneShotsOfOneNameSoundTogetherAndEachGoesAfterItsClip) {
    const int length = FramesOf("number_hit2");
    // The arguments after the name are volume, then pitch. PlaySound enters nothing in the tracked
    // table, so the second call cannot find the first source and makes its own.
    AudioSource* a = audio->PlaySound("number_hit2", 1.0f, 1.5f);
    AudioSource* b = audio->PlaySound("number_hit2", 0.5f, 1.0f);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());
    EXPECT_FALSE(Tracked("number_hit2"));
    const auto started = Events(AudioEventKind::Started, "number_hit2");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_FLOAT_EQ(started[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(started[1].volume, 0.5f);
    EXPECT_EQ(SoundObjects("number_hit2"), 2);
    // One frame short of the clip's end both objects must still be there; two frames later, at
    // length + 1, both must be gone.
    t.Frames(length - 1);
    EXPECT_EQ(SoundObjects("number_hit2"), 2);
    t.Frames(2);
    EXPECT_EQ(SoundObjects("number_hit2"), 0);
}

TEST_F(SoundTest, MissingClipWarnsAndMakesNothing) {
    // Stands in for an asset of the wrong type: a bundle may hand over something that is not a
    // clip, and this must be treated like a missing one.
    auto text = std::make_shared<TextAsset>("not a sound");
    GameObject* speaker = GameObject::Create("Speaker");
    const struct {
        const char* what;
        std::function<AudioSource*()> play;
    } cases[] = {
        {"PlaySound", [&] { return audio->PlaySound("no_such_sound", 1, 1); }},
        {"PlayTrackedSound", [&] { return audio->PlayTrackedSound("no_such_sound", true, 1, 1); }},
        {"PlayTrackedSound short", [&] { return audio->PlayTrackedSound("no_such_sound", 1); }},
        {"PlayPersistentSound", [&] { return audio->PlayPersistentSound("no_such_sound", false, 1, 1); }},
        {"PlayOnObject", [&] { return audio->PlayOnObject(speaker, "no_such_sound", 1); }},
        {"PlayBundleClip of a text", [&] { return audio->PlayBundleClip(text, "no_such_sound", false, 1); }},
        {"PlayBundleClip of nothing", [&] { return audio->PlayBundleClip(nullptr, "no_such_sound", false, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of one below belongs to this call alone.
        LogCapture log;
        EXPECT_EQ(c.play(), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Entries()[0].message, "There is no this audio clip : no_such_sound");
    }
    // Lets a frame pass so that anything created or queued by the failed calls would show up in
    // the checks below.
    t.Frame();
    // The root is made only when a sound is really to be played, so seven failed calls leave none
    // behind.
    EXPECT_EQ(GameObject::Find("Audio Root"), nullptr);
    EXPECT_EQ(MgrAudio::audioRoot(), nullptr);
    EXPECT_EQ(speaker->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(audio->trackedSources().empty());
    EXPECT_TRUE(audio->bundleSources().empty());
    EXPECT_TRUE(audio->persistentSources().empty());
    EXPECT_TRUE(sink->events().empty());
}

TEST_F(SoundTest, AfterASceneChangeAFreshObjectPlaysUnderAFreshRoot) {
    AudioSource* old = audio->PlayTrackedSound("car_fire", true, 1.0f, 1.0f);
    // Both references are taken before the load, since the plain pointers are no longer valid once
    // the old scene's objects are destroyed.
    Ref<Transform> oldRoot = MgrAudio::audioRoot();
    Ref<GameObject> oldObject = old->gameObject();
    // A scene that plays nothing of its own (the first scene plays a jingle).
    ASSERT_TRUE(t->scenes().LoadScene("Loading"));
    t.Frame();
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(MgrAudio::audioRoot(), nullptr);
    // The entry is dead until the next play of its name.
    EXPECT_TRUE(Tracked("car_fire"));
    EXPECT_FALSE(audio->IsPlaying("car_fire"));

    // The key is still in the table but its source is gone, so the manager has to make a new
    // object, and with it a new root, instead of returning the dead entry.
    AudioSource* fresh = audio->PlayTrackedSound("car_fire", true, 1.0f, 1.0f);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isPlaying());
    ASSERT_NE(MgrAudio::audioRoot(), nullptr);
    EXPECT_EQ(fresh->gameObject()->transform()->parent(), MgrAudio::audioRoot());
    EXPECT_EQ(Events(AudioEventKind::Started, "car_fire").size(), 2u);
}

TEST_F(SoundTest, ReleaseOfANameInTwoTablesRemovesBothAndOnlyTheBundlePartUnloads) {
    // The same name now sits in the tracked and the bundle table, each with an object of its own.
    audio->PlayTrackedSound("star", true, 1.0f, 1.0f);
    audio->PlayBundleClip(Resources::Load<AudioClip>("Audios/star"), "star", true, 1.0f);
    ASSERT_EQ(SoundObjects("star"), 2);
    // An asset nothing holds shows whether unused assets were released.
    Resources::Load<AudioClip>("Audios/vertigo");
    // Taken with the unheld clip in the cache. If unused assets are released later, the count must
    // drop by at least that one.
    const int cached = Resources::CachedCount();

    // The last argument chooses the tables: false means tracked and bundle, true the persistent
    // one.
    audio->ReleaseSound("star", 0.0f, false);
    // A delay of 0 still waits for a later frame.
    EXPECT_TRUE(Tracked("star"));
    EXPECT_TRUE(audio->bundleSources().contains("star"));
    t.Frame();
    EXPECT_FALSE(Tracked("star"));
    EXPECT_FALSE(audio->bundleSources().contains("star"));
    EXPECT_EQ(SoundObjects("star"), 0);
    EXPECT_LT(Resources::CachedCount(), cached);

    // Tracked only: nothing is unloaded.
    audio->PlayTrackedSound("star", true, 1.0f, 1.0f);
    t.Frame();
    // The clip was dropped from the cache above, so it is loaded again. This time the count must
    // stay the same, because no bundle entry is involved.
    Resources::Load<AudioClip>("Audios/vertigo");
    const int before = Resources::CachedCount();
    audio->ReleaseSound("star", 0.0f, false);
    t.Frame();
    EXPECT_FALSE(Tracked("star"));
    EXPECT_EQ(Resources::CachedCount(), before);

    // A name no table holds: nothing happens.
    audio->ReleaseSound("never_played", 0.0f, false);
    audio->ReleaseSound("never_played", 0.0f, true);
    t.Frame();
}

TEST_F(SoundTest, ReleaseWaitsItsDelayOfGameTime) {
    audio->PlayTrackedSound("box_light_loop", true, 1.0f, 1.0f);
    Ref<GameObject> object = audio->trackedSources().at("box_light_loop")->gameObject();
    audio->ReleaseSound("box_light_loop", 0.5f, false);
    // 0.5 s is 30 frames. After 29 (0.483 s) the sound must still be there, after 31 (0.517 s) it
    // must be gone; the exact frame is left open so that rounding cannot break the test.
    t.Frames(29);
    EXPECT_TRUE(object);
    EXPECT_TRUE(Tracked("box_light_loop"));
    t.Frames(2);
    EXPECT_FALSE(object);
    EXPECT_FALSE(Tracked("box_light_loop"));
}

TEST_F(SoundTest, ClearRepeatsDropsPendingReleasesAndClearTrackedSoundsDestroysNothing) {
    AudioSource* once = audio->PlayTrackedSound("car_click", false, 1.0f, 1.0f);
    // The release after a one-shot's end is a pending call in this tool. Once it is cleared
    // nothing else removes the sound, so the entry and the object outlive the clip.
    App::GetMgrTool()->ClearRepeats();
    t.Frames(FramesOf("car_click") + 3);
    EXPECT_TRUE(Tracked("car_click"));
    EXPECT_NE(once->gameObject(), nullptr);

    audio->PlayPersistentSound("win_music", true, 1.0f, 1.0f);
    audio->PlayBundleClip(Resources::Load<AudioClip>("Audios/star"), "star", true, 1.0f);
    const int objects = t->ObjectCount();
    // Empties the tracked and bundle tables but leaves the persistent one. Only the entries go:
    // the object count, compared a frame later so that a delayed removal would show, stays the
    // same.
    audio->ClearTrackedSounds();
    EXPECT_TRUE(audio->trackedSources().empty());
    EXPECT_TRUE(audio->bundleSources().empty());
    EXPECT_TRUE(audio->persistentSources().contains("win_music"));
    t.Frame();
    EXPECT_EQ(t->ObjectCount(), objects);
}

TEST_F(SoundTest, RandomSoundPicksAmongTheNamesAndAnEmptyListPlaysNothing) {
    const std::vector<std::string> names = {"number_whoosh1", "number_whoosh2", "number_whoosh3"};
    std::set<std::string> heard;
    // With even picks, 30 draws miss one of the three names about once in 64,000 runs, so a
    // failure here points to the choice and not to bad luck.
    for (int i = 0; i < 30; ++i) {
        AudioSource* s = audio->PlayRandomSound(names, false);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->loop());
        heard.insert(s->clip()->name());
    }
    EXPECT_EQ(heard, std::set<std::string>(names.begin(), names.end()));
    EXPECT_TRUE(audio->trackedSources().empty());

    // The flag does two things: true makes the sound a loop and enters it in the tracked table,
    // while false above gave untracked one-shots.
    AudioSource* tracked = audio->PlayRandomSound({"number_hit1"}, true);
    ASSERT_NE(tracked, nullptr);
    EXPECT_TRUE(tracked->loop());
    EXPECT_TRUE(Tracked("number_hit1"));

    LogCapture log;
    EXPECT_EQ(audio->PlayRandomSound({}, false), nullptr);
    audio->PlayRandomBundleSound({});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SoundTest, IsPlayingAsksTheFirstTableThatHoldsTheName) {
    EXPECT_FALSE(audio->IsPlaying("star"));
    audio->PlayPersistentSound("star", true, 1.0f, 1.0f);
    EXPECT_TRUE(audio->IsPlaying("star"));
    // Tracked comes first, and a stopped tracked source says no.
    audio->PlayTrackedSound("star", true, 1.0f, 1.0f);
    // The persistent source of the same name is still sounding, but the tracked entry is found
    // first and its answer is final.
    audio->StopTrackedSound("star");
    EXPECT_FALSE(audio->IsPlaying("star"));
}

TEST_F(SoundTest, PersistentOneShotSurvivesLoadsAndPlaysTheSameSourceAgain) {
    AudioSource* music = audio->PlayPersistentSound("win_music", false, 0.7f, 1.0f);
    ASSERT_NE(music, nullptr);
    // It has no parent, whereas a tracked sound hangs under the audio root, which is destroyed
    // with its scene.
    EXPECT_EQ(music->gameObject()->transform()->parent(), nullptr);
    Ref<AudioSource> ref = music;
    ASSERT_TRUE(t->scenes().LoadScene(t->scenes().firstScene()));
    // Waits past the clip's end. Unlike a tracked one-shot, a persistent one is not released then:
    // source and entry stay for the next play.
    t.Frames(FramesOf("win_music") + 3);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(audio->persistentSources().contains("win_music"));

    EXPECT_EQ(audio->PlayPersistentSound("win_music", false, 1.0f, 1.0f), music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Events(AudioEventKind::Started, "win_music").size(), 2u);

    // Only an explicit release with the last argument true takes a persistent sound away.
    audio->ReleaseSound("win_music", 0.0f, true);
    t.Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(audio->persistentSources().contains("win_music"));
}

TEST_F(SoundTest, PlayOnObjectBorrowsTheObjectAndItsReleaseRemovesOnlyTheSource) {
    GameObject* car = GameObject::Create("Car");
    Ref<GameObject> carRef = car;
    // This short form takes only a volume. The source is added to the caller's own object, and the
    // name is tracked like any other, so its end triggers the usual release.
    AudioSource* source = audio->PlayOnObject(car, "car_unlock", 0.6f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject(), car);
    EXPECT_TRUE(Tracked("car_unlock"));
    ASSERT_EQ(Events(AudioEventKind::Started, "car_unlock").size(), 1u);
    EXPECT_FLOAT_EQ(Events(AudioEventKind::Started, "car_unlock")[0].volume, 0.6f);
    t.Frames(FramesOf("car_unlock") + 2);
    EXPECT_TRUE(carRef);
    EXPECT_EQ(car->GetComponent<AudioSource>(), nullptr);
    EXPECT_FALSE(Tracked("car_unlock"));

    // An object named like a sound object goes whole.
    GameObject* borrowed = GameObject::Create("Audio:borrowed");
    Ref<GameObject> borrowedRef = borrowed;
    // An object that already has a source keeps it: the play below uses this one and adds no
    // second.
    AudioSource* own = borrowed->AddComponent<AudioSource>();
    EXPECT_EQ(audio->PlayOnObject(borrowed, "vertigo", false, 1.0f, 1.0f), own);
    t.Frames(FramesOf("vertigo") + 2);
    EXPECT_FALSE(borrowedRef);

    // A name that is tracked already keeps its entry.
    AudioSource* tracked = audio->PlayTrackedSound("star", true, 1.0f, 1.0f);
    GameObject* other = GameObject::Create("Other");
    // The new source plays on the other object but does not replace the entry, so stopping or
    // releasing "star" by name still reaches the first one.
    EXPECT_NE(audio->PlayOnObject(other, "star", true, 1.0f, 1.0f), tracked);
    EXPECT_EQ(audio->trackedSources().at("star").Get(), tracked);

    LogCapture log;
    EXPECT_EQ(audio->PlayOnObject(nullptr, "star", 1.0f), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(SoundTest, BundleClipOneShotIsDisposedAfterItsClip) {
    auto clip = Resources::Load<AudioClip>("Audios/number_pile");
    AudioSource* source = audio->PlayBundleClip(clip, "number_pile", false, 0.9f);
    ASSERT_NE(source, nullptr);
    // The second request asks for volume 0.1 but only returns the running source, which keeps its
    // 0.9.
    EXPECT_EQ(audio->PlayBundleClip(clip, "number_pile", false, 0.1f), source);
    EXPECT_EQ(source->gameObject()->transform()->parent(), MgrAudio::audioRoot());
    EXPECT_FLOAT_EQ(source->volume(), 0.9f);
    Ref<GameObject> object = source->gameObject();
    t.Frames(FramesOf("number_pile") + 2);
    EXPECT_FALSE(object);
    EXPECT_FALSE(audio->bundleSources().contains("number_pile"));
}

TEST_F(SoundTest, BundleSoundLoadsNothingWhileItsLoopPlays) {
    LogCapture log;
    audio->PlayBundleClip(Resources::Load<AudioClip>("Audios/star"), "star", true, 1.0f);
    // The bundle file does not exist, so any attempt to load it would log an error. No error after
    // three frames shows that the playing loop kept the load from starting.
    audio->PlayBundleSound("star", true, 1.0f);
    t.Frames(3);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Not looped: the load starts, and the missing bundle file costs its one error line.
    audio->PlayBundleSound("star", false, 1.0f);
    t.Frames(3);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(SoundBundleName, IsTheEscapedClipNameWithoutPercentSigns) {
    EXPECT_EQ(MgrAudio::BundleNameOf("car_click"), "car_click");
    // Escaping gives "Sounds%2Fwin%20music%25"; dropping the percent signs leaves the expected
    // name. A plain name such as "car_click" has nothing to escape and stays as it is.
    EXPECT_EQ(MgrAudio::BundleNameOf("Sounds/win music%"), "Sounds2Fwin20music25");
}

TEST_F(SoundTest, SoundPlayerPlaysItsClipLoopedWhenItStarts) {
    nlohmann::json doc = nlohmann::json::parse(R"({"objects": [{"name": "Music",
        "components": [{"type": "SoundPlayer", "clipName": "lose_music"}]}]})");
    auto tmpl = Template::FromJson(std::move(doc), "music.template.json");
    ASSERT_NE(tmpl, nullptr);
    // Creating the object does not start its components yet; that happens in the next frame.
    GameObject* go = Instantiate(tmpl);
    auto* player = go->GetComponent<SoundPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clipName(), "lose_music");
    EXPECT_TRUE(Events(AudioEventKind::Started).empty());  // not before it starts
    const int start = t.frame();
    t.Frame();
    const auto started = Events(AudioEventKind::Started, "lose_music");
    ASSERT_EQ(started.size(), 1u);
    // One frame later than a sound played directly from a test, whose start carries the current
    // frame number, because this one is started from within the frame.
    EXPECT_EQ(started[0].frame, start + 1);
    // Playing again while the loop sounds returns the source that is already tracked, so the start
    // count at the end is still one.
    AudioSource* music = player->PlayClip();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(audio->trackedSources().at("lose_music").Get(), music);
    // The battle's end turns it down while the result music plays.
    music->SetVolume(0.2f);
    // Runs past the clip's end to show that the loop goes on and that the volume change did not
    // start it anew.
    t.Frames(FramesOf("lose_music") + 5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Events(AudioEventKind::Started, "lose_music").size(), 1u);
}

}  // namespace
}  // namespace dm
