// A tutorial whose scene or block template is damaged cannot be played to
// its end. On a first run it says why, counts as seen and hands the child
// to the hub menu, with no car given; the next title then goes to the hub
// menu too. Each case is a copy of the game's content (with the build's
// generated files) with one piece taken away or broken.
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "game/app/MachineCarName.h"
#include "game/app/SaveData.h"
#include "game/screens/TitleScreen.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace dm {
namespace {

namespace fs = std::filesystem;

// The game's content folder copied, generated files and all, to be damaged.
class ContentCopy {
public:
    ContentCopy() : dir_(test::MakeTempDir("dinomath-damaged")) {
        fs::copy(DINOMATH_CONTENT_DIR, dir_, fs::copy_options::recursive);
        fs::copy(DINOMATH_GENERATED_DIR, dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::string dir() const { return dir_.string(); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(dir_ / relative, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    // Changes every component of `type` in the scene "teach"; an edit that
    // leaves a component null takes it away.
    void EditComponents(const std::string& type, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json scene = nlohmann::json::parse(Read(kTeach));
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& objects) {
            for (auto& o : objects) {
                nlohmann::json kept = nlohmann::json::array();
                for (auto& c : o["components"]) {
                    if (c.value("type", "") == type) edit(c);
                    if (!c.is_null()) kept.push_back(c);
                }
                o["components"] = kept;
                if (o.contains("children")) walk(o["children"]);
            }
        };
        walk(scene["objects"]);
        Write(kTeach, scene.dump(1));
    }
    static constexpr const char* kTeach = "Scenes/teach.scene.json";
    static constexpr const char* kBlockTemplate = "Resources/Prefabs/Teach/TeachBlock.template.json";

private:
    fs::path dir_;
};

struct Damage {
    const char* what;
    std::function<void(const ContentCopy&)> apply;
    // What the log says stops the tutorial.
    const char* why;
};

TEST(TutorialDamaged, GivesUpToTheHubMenuCountedAsSeenWithoutItsCar) {
    const auto field = [](const char* type, const char* key, nlohmann::json value) {
        return [=](const ContentCopy& c) { c.EditComponents(type, [&](nlohmann::json& j) { j[key] = value; }); };
    };
    const auto removed = [](const char* type) {
        return [=](const ContentCopy& c) { c.EditComponents(type, [](nlohmann::json& j) { j = nullptr; }); };
    };
    const Damage cases[] = {
        {"no director", removed("TutorialDirector"), "the scene has no tutorial director"},
        {"the director's cut tool points nowhere", field("TutorialDirector", "cutTool", "#teach_nothing"),
         "no line-cut tool"},
        {"no line-cut tool", removed("LineCutTool"), "no line-cut tool"},
        {"no battle lesson", removed("TutorialBattleScene"), "the scene has no battle lesson"},
        {"the battle lesson's director points nowhere", field("TutorialBattleScene", "director", "#teach_nothing"),
         "the battle lesson has no tutorial director"},
        {"the director's car stage points nowhere", field("TutorialDirector", "carStage", "#teach_nothing"),
         "no car stage"},
        {"the block template is not there", field("LineCutTool", "_blockTemplate", "Prefabs/Teach/NoSuchBlock"),
         "no block template"},
        {"the block template is cut short",
         [](const ContentCopy& c) {
             const std::string text = c.Read(ContentCopy::kBlockTemplate);
             c.Write(ContentCopy::kBlockTemplate, text.substr(0, text.size() / 2));
         },
         "no block template"},
        {"the block template is not a number block",
         [](const ContentCopy& c) {
             std::string text = c.Read(ContentCopy::kBlockTemplate);
             const std::string type = "\"TutorialNumberBlock\"";
             text.replace(text.find(type), type.size(), "\"SpriteRenderer\"");
             c.Write(ContentCopy::kBlockTemplate, text);
         },
         "is not a number block"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        ContentCopy content;
        d.apply(content);
        LogCapture log;
        test::TestEngine t({.contentDir = content.dir()});
        Network::SetReachable(false);
        ASSERT_TRUE(t->scenes().LoadScene("teach"));
        EXPECT_TRUE(test::RunUntil(t, [&] { return t->scenes().GetActiveScene().name == "selectgame"; }, 10.0));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("tutorial: ")));
        EXPECT_TRUE(log.Contains(LogLevel::Error, d.why));
        EXPECT_EQ(SaveData::EnterGameNum(), 1);
        EXPECT_EQ(TitleScreen::NextScene(SaveData::EnterGameNum()), "selectgame");
        EXPECT_EQ(SaveData::GetMachineLock(TutorialDirector::kRewardCar), 0);
        EXPECT_NE(SaveData::FreedomPlayerMachineName(), MachineCarName(TutorialDirector::kRewardCar));
        SaveData::ForgetSession();
    }
}

// The copy itself, undamaged, is a tutorial that waits for its child.
TEST(TutorialDamaged, AnUndamagedCopyPlaysOn) {
    ContentCopy content;
    LogCapture log;
    test::TestEngine t({.contentDir = content.dir()});
    Network::SetReachable(false);
    ASSERT_TRUE(t->scenes().LoadScene("teach"));
    t.Seconds(5.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "teach");
    EXPECT_FALSE(TutorialCheck::gaveUp());
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(SaveData::EnterGameNum(), 0);
    SaveData::ForgetSession();
}

}  // namespace
}  // namespace dm
