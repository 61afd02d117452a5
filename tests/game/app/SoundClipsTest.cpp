// The game's sound clips as a child hears them. Every name of sounds.json
// has a real clip of its own (not the build's placeholder tone) that
// decodes as mono at 22050 or 44100 Hz, lasts what its use allows, peaks at
// -1 dBFS at most and sits at its kind's loudness; a loop's end runs on into
// its start. The title, played headless, is heard: neither silent nor
// clipped, in English and in Chinese.
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/platform/Network.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dm {
namespace {

namespace fs = std::filesystem;

const float kPeakLimit = std::pow(10.0f, -1.0f / 20.0f);  // -1 dBFS

float Db(double v) { return v > 0 ? static_cast<float>(20.0 * std::log10(v)) : -200.0f; }

// The clip's samples as one channel.
std::vector<float> Mono(const AudioClip& clip) {
    if (clip.channels() == 1) return clip.data();
    std::vector<float> out(static_cast<std::size_t>(clip.samples()));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (clip.data()[2 * i] + clip.data()[2 * i + 1]);
    return out;
}

double Rms(const std::vector<float>& x, std::size_t first, std::size_t count) {
    double sum = 0;
    for (std::size_t i = first; i < first + count && i < x.size(); ++i) sum += double(x[i]) * x[i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// The loudest 0.4 s of a clip (a shorter clip counts as 0.4 s with silence).
double LoudestRms(const std::vector<float>& x, int rate) {
    const std::size_t window = static_cast<std::size_t>(rate * 2 / 5);
    if (x.size() <= window) return Rms(x, 0, x.size()) * std::sqrt(double(x.size()) / double(window));
    double best = 0;
    for (std::size_t i = 0; i + window <= x.size(); i += static_cast<std::size_t>(rate / 100))
        best = std::max(best, Rms(x, i, window));
    return best;
}

enum class Use { Effect, Voice, Speech, Loop, Music, Ending };

struct Listed {
    std::vector<std::string> names;
    std::map<std::string, Use> use;
};

Listed ReadSoundList(const std::string& content) {
    Listed out;
    std::string error;
    auto list = Json::ParseFile(content + "/sounds.json", error);
    EXPECT_TRUE(list) << error;
    if (!list) return out;
    const auto group = [&](const char* key) {
        std::set<std::string> names;
        if (list->contains(key))
            for (const auto& n : (*list)[key]) names.insert(n.get<std::string>());
        return names;
    };
    const auto voices = group("voices"), speech = group("speech"), endings = group("endings");
    for (const char* key : {"effects", "loops", "music"})
        for (const std::string& n : group(key)) {
            out.names.push_back(n);
            Use u = std::string(key) == "loops" ? Use::Loop : std::string(key) == "music" ? Use::Music : Use::Effect;
            if (voices.contains(n)) u = Use::Voice;
            if (speech.contains(n)) u = Use::Speech;
            if (endings.contains(n)) u = Use::Ending;
            out.use[n] = u;
        }
    for (const auto* sub : {&voices, &speech})
        for (const std::string& n : *sub) EXPECT_EQ(out.use.count(n), 1u) << n << " is not one of the effects";
    for (const std::string& n : endings) EXPECT_EQ(out.use[n], Use::Ending) << n << " is not music";
    return out;
}

// Seconds a clip of each use may last: [shortest, longest).
std::pair<float, float> LengthFor(Use u) {
    switch (u) {
        case Use::Effect: return {0.05f, 2.0f};
        case Use::Voice: return {0.1f, 2.5f};
        case Use::Speech: return {1.5f, 5.0f};  // the title's spoken line
        case Use::Loop: return {1.0f, 10.0f};
        case Use::Music: return {30.0f, 60.0f};
        case Use::Ending: return {2.0f, 8.0f};
    }
    return {0.0f, 0.0f};
}

TEST(SoundClips, EveryNameHasARealClipThatFitsItsUse) {
    test::TestEngine t;  // the game's own content
    RegisterAudio();
    const std::string content = t->contentDir();
    const Listed listed = ReadSoundList(content);
    ASSERT_EQ(listed.names.size(), 77u);
    std::uintmax_t bytes = 0;
    std::map<std::uint64_t, std::string> prints;  // no two names share one clip
    for (const std::string& name : listed.names) {
        SCOPED_TRACE(name);
        const Use use = listed.use.at(name);
        const fs::path file = fs::path(content) / "Resources/Audios" / (name + ".ogg");
        ASSERT_TRUE(fs::exists(file)) << "no clip of its own";
        bytes += fs::file_size(file);
        // The build writes no placeholder for it, so the game plays this clip.
        EXPECT_FALSE(fs::exists(fs::path(DINOMATH_GENERATED_DIR) / "Resources/Audios" / (name + ".wav")));

        std::string error;
        const auto clip = AudioClip::FromFile(file.string(), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_TRUE(clip->frequency() == 22050 || clip->frequency() == 44100) << clip->frequency();
        const auto loaded = Resources::Load<AudioClip>("Audios/" + name);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->samples(), clip->samples());

        const auto [shortest, longest] = LengthFor(use);
        EXPECT_GE(clip->length(), shortest);
        EXPECT_LT(clip->length(), longest);

        const std::vector<float> x = Mono(*clip);
        float peak = 0;
        std::uint64_t print = 1469598103934665603ull;
        for (float v : x) {
            peak = std::max(peak, std::abs(v));
            print = (print ^ static_cast<std::uint64_t>(std::lround(v * 32767.0f) & 0xFFFF)) * 1099511628211ull;
        }
        EXPECT_LE(peak, kPeakLimit) << Db(peak) << " dBFS";
        const auto [it, fresh] = prints.emplace(print ^ x.size(), name);
        EXPECT_TRUE(fresh) << "the same sound as " << it->second;

        // Loudness near its kind's (docs/sound.md): no sound to jump at, none to miss.
        const int rate = clip->frequency();
        const bool steady = use == Use::Loop || use == Use::Music;
        const float level = Db(steady ? Rms(x, 0, x.size()) : LoudestRms(x, rate));
        EXPECT_GT(level, steady ? -32.0f : -26.0f);
        EXPECT_LT(level, steady ? -18.0f : -12.0f);

        if (steady) {
            // The last sample leads into the first no harder than the clip's
            // own steps there, and the sound runs on through the seam.
            const std::size_t edge = static_cast<std::size_t>(rate / 100);
            float step = 0;
            for (std::size_t i = 1; i < edge; ++i) {
                step = std::max(step, std::abs(x[i] - x[i - 1]));
                step = std::max(step, std::abs(x[x.size() - i] - x[x.size() - i - 1]));
            }
            EXPECT_LE(std::abs(x.front() - x.back()), 1.5f * step + 1e-4f);
            EXPECT_GT(Db(Rms(x, 0, edge * 2)), -50.0f);
            EXPECT_GT(Db(Rms(x, x.size() - edge * 2, edge * 2)), -50.0f);
        } else {
            // A one-shot ends in quiet, not cut off mid-sound.
            EXPECT_LT(std::abs(x.back()), 0.01f);
        }
    }
    EXPECT_LE(bytes, 8u * 1024u * 1024u);
}

// --- the title, heard --------------------------------------------------------

struct TitleCase {
    const char* locale;
    const char* line;
};

class SoundTitle : public ::testing::TestWithParam<TitleCase> {
protected:
    void TearDown() override { SystemLanguage::ClearOverride(); }
};

TEST_P(SoundTitle, TheTitleIsHeardNeitherSilentNorClipped) {
    const TitleCase& c = GetParam();
    SystemLanguage::SetOverride(c.locale);
    test::TestEngine t;
    RenderSystem::Ensure();
    Network::SetReachable(false);  // the title's more-apps button stays offline
    AudioMixer& mixer = AudioMixer::Ensure();
    auto* sink = mixer.UseSink(std::make_unique<RecordingSink>());
    ASSERT_TRUE(t->scenes().LoadScene("title"));
    const auto line = Resources::Load<AudioClip>(std::string("Audios/") + c.line);
    ASSERT_NE(line, nullptr);
    t.Seconds(1.2 + line->length());  // the line begins a second in

    ASSERT_EQ(sink->Events(AudioEventKind::Started, "car_com_crach").size(), 1u);
    const auto spoken = sink->Events(AudioEventKind::Started, c.line);
    ASSERT_EQ(spoken.size(), 1u);
    ASSERT_EQ(sink->Events(AudioEventKind::Ended, c.line).size(), 1u);

    const int rate = mixer.sampleRate();
    const auto& s = sink->samples();
    std::vector<float> left(s.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = s[2 * i];
    int flat = 0, same = 1;  // runs of equal samples high up are tops cut off
    for (std::size_t i = 0; i < left.size(); ++i) {
        ASSERT_LT(std::abs(left[i]), 1.0f) << "frame " << i;
        same = (i > 0 && left[i] == left[i - 1] && std::abs(left[i]) > 0.5f) ? same + 1 : 1;
        flat += same == 4;
    }
    EXPECT_EQ(flat, 0);
    EXPECT_GT(sink->Peak(), 0.3f);
    // The spoken line is heard through its length, not only at its start.
    const auto from = static_cast<std::size_t>(spoken[0].time * rate);
    const auto len = static_cast<std::size_t>(line->length() * static_cast<float>(rate));
    for (std::size_t part = 0; part < 3; ++part)
        EXPECT_GT(Db(Rms(left, from + part * len / 3, len / 3)), -35.0f) << "third " << part << " of the line";
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundTitle,
                         ::testing::Values(TitleCase{"en_US.UTF-8", "subtitle_english"},
                                           TitleCase{"zh_CN.UTF-8", "subtitle_china"}),
                         [](const ::testing::TestParamInfo<TitleCase>& p) { return std::string(p.param.line); });

}  // namespace
}  // namespace dm
