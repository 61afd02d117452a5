// Bundle sounds end to end: the clip is fetched out of "<clip>.bundle" in the
// streaming-assets folder, played, and its one-shot object disposed of.
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrBundle.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

namespace dm {
namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The parent folders are made first because a stream does not create them. The temporary stream
// closes at the end of its statement, so the file can be read on return.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The checksum zip uses, worked out bit by bit. The term 0u - (crc & 1u) is all ones when the low
// bit is set and zero otherwise, so the polynomial is mixed in only then.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Zip numbers are little-endian, so the low byte goes first whatever the host: 0x0403 is written
// as 03 04.
void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A zip archive of one stored (uncompressed) entry: the form of a bundle.
std::string OneEntryZip(const std::string& name, const std::string& data) {
    const std::uint32_t crc = Crc32(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto nameLen = static_cast<std::uint32_t>(name.size());
    std::string zip;
    Put32(zip, 0x04034b50);
    for (std::uint32_t v : {20u, 0u, 0u, 0u, 0u}) Put16(zip, v);
    Put32(zip, crc);
    Put32(zip, size);
    Put32(zip, size);
    Put16(zip, nameLen);
    Put16(zip, 0);
    zip += name + data;
    // Taken before the central directory is written, because the end record must point to its
    // start. With a 5-byte name and 10 bytes of data it is 30 + 5 + 10 = 45.
    const auto centralAt = static_cast<std::uint32_t>(zip.size());
    Put32(zip, 0x02014b50);
    for (std::uint32_t v : {20u, 20u, 0u, 0u, 0u, 0u}) Put16(zip, v);
    Put32(zip, crc);
    Put32(zip, size);
    Put32(zip, size);
    for (std::uint32_t v : {nameLen, 0u, 0u, 0u, 0u}) Put16(zip, v);
    Put32(zip, 0);
    // The offset of the entry's local header, which is 0 because the archive begins with it.
    Put32(zip, 0);
    zip += name;
    const auto centralSize = static_cast<std::uint32_t>(zip.size()) - centralAt;
    Put32(zip, 0x06054b50);
    for (std::uint32_t v : {0u, 0u, 1u, 1u}) Put16(zip, v);
    Put32(zip, centralSize);
    Put32(zip, centralAt);
    Put16(zip, 0);
    return zip;
}

// Tries a real clip, since a registered AudioClip type may still be unable to load from bytes. An
// unregistered type gives false.
bool ClipsReadFromMemory() {
    for (const auto& [type, endings] : Resources::RegisteredTypes())
        if (type == std::type_index(typeid(AudioClip))) {
            const std::string ogg = ReadFile(std::filesystem::path(DINOMATH_CONTENT_DIR) / "Resources/Audios/star.ogg");
            LogCapture quiet;
            return Resources::LoadFromBytes(type, ogg, "probe") != nullptr;
        }
    return false;
}

TEST(SoundBundle, BundleSoundIsFetchedPlayedAndDisposedOf) {
    const std::filesystem::path game(DINOMATH_CONTENT_DIR);
    const auto content = test::MakeTempDir("dinomath-soundbundle");
    WriteFile(content / "scenes.json", R"({"first": "start", "scenes": ["start"]})");
    WriteFile(content / "Scenes/start.scene.json", R"({"objects": []})");
    WriteFile(content / "Resources/App.template.json", ReadFile(game / "Resources/App.template.json"));
    const std::string clip = "quillant_idea";
    WriteFile(content / "StreamingAssets" / (clip + ".bundle"),
              OneEntryZip(clip + ".ogg", ReadFile(game / "Resources/Audios" / (clip + ".ogg"))));
    {
        test::TestEngine t({.contentDir = content.string()});
        if (!ClipsReadFromMemory()) {
            // GTEST_SKIP returns from the test at once, so the folder has to be removed before it.
            std::filesystem::remove_all(content);
            GTEST_SKIP() << "the engine cannot read sound clips out of a bundle yet";
        }
        // Installed before the sound is requested, so its start is recorded. The mixer takes
        // ownership; the plain pointer is kept only for queries.
        auto* sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        MgrAudio* audio = App::GetMgrAudio();
        ASSERT_NE(audio, nullptr);
        LogCapture log;
        audio->PlayBundleSound(clip, false, 0.5f);
        // The clip arrives over several frames, so the loop waits for its entry, up to 60 frames.
        for (int i = 0; i < 60 && !audio->bundleSources().contains(clip); ++i) t.Frame();
        ASSERT_TRUE(audio->bundleSources().contains(clip)) << "no bundle sound after a second";
        EXPECT_EQ(log.ErrorCount(), 0);
        AudioSource* source = audio->bundleSources().at(clip).Get();
        ASSERT_NE(source, nullptr);
        const auto started = sink->Events(AudioEventKind::Started, clip);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_FLOAT_EQ(started[0].volume, 0.5f);
        // Unloaded right after the asset step, the clip still plays.
        EXPECT_FALSE(App::GetMgrBundle()->HasBundle(clip));
        // The Ref is taken while the object lives and turns false once it is destroyed. The plain
        // source pointer must not be used after the wait below.
        Ref<GameObject> object = source->gameObject();
        t.Seconds(source->clip()->length() + 0.1);
        EXPECT_FALSE(object);
        EXPECT_FALSE(audio->bundleSources().contains(clip));
    }
    // Removed only after the inner scope has ended the engine that reads from this folder.
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace dm
