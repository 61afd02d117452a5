// Every sound name the game plays has a clip: a real one in the content, or
// the placeholder tone that the build writes for it into its own folder.
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudio.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dm {
namespace {

TEST(AudioPlaceholders, EveryListedSoundLoadsAsAClip) {
    test::TestEngine t;  // the game's own content
    RegisterAudio();
    const std::string content = t->contentDir();
    std::string error;
    auto list = Json::ParseFile(content + "/sounds.json", error);
    ASSERT_TRUE(list) << error;
    std::set<std::string> names;
    for (const char* group : {"effects", "loops", "music"})
        for (const auto& n : (*list)[group]) {
            const std::string name = n.get<std::string>();
            EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
            auto clip = Resources::Load<AudioClip>("Audios/" + name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_GT(clip->length(), 0.05f) << name;
        }
    EXPECT_GE(names.size(), 60u);
    // Music is longer than any effect.
    EXPECT_GE(Resources::Load<AudioClip>("Audios/win_music")->length(), 2.0f);
}

}  // namespace
}  // namespace dm
