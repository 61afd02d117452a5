// Resources by path: typed and untyped loads, several types at one path,
// the cache, and paths that must never leave the Resources folder.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

// Loads fixture files through the static Resources functions and watches the cache behind them.
// Comparisons between loads are made on shared pointers, so equality means the same object came
// back, not merely the same content. CachedCount shows what each step added or dropped, and the
// tests expect it to start from zero with the engine the fixture creates for each of them.
class AssetsResources : public ::testing::Test {
protected:
    test::TestEngine t{test::TestEngineOptions{.contentDir = test::FixturePath("content")}};
};

TEST_F(AssetsResources, TypedAndUntypedLoadsShareTheCache) {
    auto untyped = Resources::Load("Texts/Hello");
    ASSERT_NE(untyped, nullptr);
    // An untyped load returns the asset as its base type, so the concrete type has to be recovered
    // by a cast.
    auto text = std::dynamic_pointer_cast<TextAsset>(untyped);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello\n");
    EXPECT_EQ(text->path(), "Texts/Hello");
    EXPECT_EQ(text->name(), "Hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Hello"), text);  // the same asset, not a second read
    EXPECT_EQ(Resources::Load("Texts/Hello"), untyped);
    EXPECT_EQ(Resources::Load<Template>("Texts/Hello"), nullptr);  // no template at that path
    // The failed Template load above left no entry behind.
    EXPECT_EQ(Resources::CachedCount(), 1);
}

TEST_F(AssetsResources, OnePathHoldsTwoTypes) {
    auto tmpl = Resources::Load<Template>("Config/App");
    auto text = Resources::Load<TextAsset>("Config/App");
    ASSERT_NE(tmpl, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(tmpl->root()["name"], "App");
    EXPECT_EQ(nlohmann::json::parse(text->text())["version"], 3);
    // An untyped load takes the template first.
    EXPECT_EQ(Resources::Load("Config/App"), tmpl);
    EXPECT_EQ(Resources::Load<TextAsset>("Config/App"), text);
    // The path alone does not identify an entry: template and text of "Config/App" are cached side
    // by side.
    EXPECT_EQ(Resources::CachedCount(), 2);
}

TEST_F(AssetsResources, AMissingResourceIsNull) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("Texts/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Nothing/At/All"), nullptr);
    EXPECT_EQ(Resources::CachedCount(), 0);
    // A miss is reported by the null result alone, without an error in the log, unlike a refused
    // path.
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The form of the path decides, not where it leads: "Texts/../Texts/Hello" would end at an
// existing file and is refused all the same. The last entry gives its length, 13, because a plain
// literal would end at the zero character and become the valid "Texts/Hello".
TEST_F(AssetsResources, PathsOutsideTheFolderAreRefused) {
    // "../scenes" would be content/scenes.json: a real file outside Resources.
    for (const std::string& path : std::vector<std::string>{"../scenes", "Texts/../../scenes", "Texts/../Texts/Hello", "/etc/hostname",
                                   "Texts\\Hello", "./Texts/Hello", "Texts//Hello", "Texts/Hello/", "", "C:/x",
                                   std::string("Texts/Hello\0x", 13)}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_EQ(Resources::Load(path), nullptr);
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
    }
    EXPECT_EQ(Resources::CachedCount(), 0);
    EXPECT_TRUE(Resources::IsSafePath("Texts/Hello"));
    EXPECT_TRUE(Resources::IsSafePath("App"));
}

TEST_F(AssetsResources, UnloadUnusedAssetsDropsOnlyWhatNothingHolds) {
    auto held = Resources::Load<TextAsset>("Texts/Hello");
    // A weak pointer watches the asset without keeping it. The returned shared pointer is gone
    // after this statement, leaving the cache as owner.
    std::weak_ptr<Asset> dropped = Resources::Load<TextAsset>("Texts/Other");
    std::weak_ptr<Asset> droppedTemplate = Resources::Load<Template>("Config/App");
    ASSERT_NE(held, nullptr);
    ASSERT_FALSE(dropped.expired());
    EXPECT_EQ(Resources::CachedCount(), 3);

    // Of the three entries only "Texts/Hello" has an outside owner, so the other two go.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(droppedTemplate.expired());
    EXPECT_EQ(Resources::CachedCount(), 1);
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Hello"), held);  // still cached
    // A dropped asset loads again, fresh.
    auto again = Resources::Load<TextAsset>("Texts/Other");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), "other");
    // Nothing is dropped now, since held and again own both cached assets.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
}

}  // namespace
}  // namespace dm
