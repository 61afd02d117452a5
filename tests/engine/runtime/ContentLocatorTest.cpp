// Finding the game's data: a folder asked for, the installed one beside the
// binary, the build's; and a build folder's generated files beside its
// content, for files and for bundles.
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/runtime/ContentLocator.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace dm {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// <root>/prefix/bin and <root>/prefix/share/games/dinomath (an installed
// game), <root>/src/content and <root>/build/generated (a build folder).
class ContentLocatorTest : public ::testing::Test {
protected:
    ContentLocatorTest() : root(test::MakeTempDir("dinomath-locate")) {
        fs::create_directories(bin());
        fs::create_directories(root / "build/generated");
        MakeContent(root / "src/content");
        build = {(root / "src/content").string(), (root / "build/generated").string()};
    }
    ~ContentLocatorTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void MakeContent(const fs::path& dir) { Write(dir / "scenes.json", R"({"first": "start", "scenes": []})"); }
    fs::path bin() const { return root / "prefix/bin"; }
    fs::path installed() const { return root / "prefix/share/games/dinomath"; }

    fs::path root;
    ContentFolders build;
};

TEST_F(ContentLocatorTest, AFolderAskedForMustBeAContentFolder) {
    ContentFolders out;
    std::string why;
    EXPECT_FALSE(ContentLocator::Find((root / "nowhere").string(), bin().string(), build, out, why));
    EXPECT_EQ(why, "the content folder " + (root / "nowhere").string() + " does not exist");
    MakeContent(installed());  // an installed game does not stand in for a bad folder
    EXPECT_FALSE(ContentLocator::Find(bin().string(), bin().string(), build, out, why));
    EXPECT_EQ(why, bin().string() + " is not a content folder: it has no scenes.json");
    Write(root / "file", "not a folder");
    EXPECT_FALSE(ContentLocator::Find((root / "file").string(), bin().string(), build, out, why));
    EXPECT_EQ(why, (root / "file").string() + " is not a folder");
}

TEST_F(ContentLocatorTest, AFolderAskedForComesFirstAndOnlyTheBuildsKeepsItsGeneratedFiles) {
    MakeContent(installed());
    MakeContent(root / "mine");
    ContentFolders out;
    std::string why;
    ASSERT_TRUE(ContentLocator::Find((root / "mine").string(), bin().string(), build, out, why)) << why;
    EXPECT_EQ(out.content, (root / "mine").string());
    EXPECT_EQ(out.generated, "");
    // The build's own content, however it is spelt, goes with the build's generated files.
    const std::string spelt = (root / "src/./content").string();
    ASSERT_TRUE(ContentLocator::Find(spelt, bin().string(), build, out, why)) << why;
    EXPECT_EQ(out.content, build.content);
    EXPECT_EQ(out.generated, build.generated);
}

TEST_F(ContentLocatorTest, TheInstalledDataBesideTheBinaryComesBeforeTheBuilds) {
    ContentFolders out;
    std::string why;
    ASSERT_TRUE(ContentLocator::Find("", bin().string(), build, out, why)) << why;
    EXPECT_EQ(out.content, build.content);  // nothing installed: a build folder
    EXPECT_EQ(out.generated, build.generated);

    MakeContent(installed());
    ASSERT_TRUE(ContentLocator::Find("", bin().string(), build, out, why)) << why;
    EXPECT_EQ(out.content, installed().string());
    EXPECT_EQ(out.generated, "");  // installed with its generated files merged in

    ASSERT_TRUE(ContentLocator::Find("", "", build, out, why)) << why;  // the binary's folder unknown
    EXPECT_EQ(out.content, build.content);
}

TEST_F(ContentLocatorTest, NoContentAnywhereSaysWhereItLookedAndWhatToDo) {
    fs::remove_all(root / "src");
    ContentFolders out;
    std::string why;
    EXPECT_FALSE(ContentLocator::Find("", bin().string(), build, out, why));
    EXPECT_NE(why.find(installed().string()), std::string::npos) << why;
    EXPECT_NE(why.find(build.content), std::string::npos) << why;
    EXPECT_NE(why.find("--content-dir"), std::string::npos) << why;
}

// A build runs on the content plus its generated files: resources come from
// the content first, and the bundles are the generated ones.
TEST(ContentGeneratedFiles, ResourcesPreferTheContentAndBundlesAreTheGenerated) {
    test::TestEngine t;  // the build's own content
    EXPECT_EQ(Application::generatedPath(), DINOMATH_GENERATED_DIR);
    EXPECT_EQ(Application::streamingAssetsPath(), std::string(DINOMATH_GENERATED_DIR) + "/StreamingAssets");

    const fs::path dir = test::MakeTempDir("dinomath-generated");
    Write(dir / "content/Resources/Texts/Both.txt", "content");
    Write(dir / "generated/Resources/Texts/Both.json", "generated");  // an earlier ending, but generated
    Write(dir / "generated/Resources/Texts/Made.txt", "made");
    Resources::SetRoot((dir / "content/Resources").string(), (dir / "generated/Resources").string());
    auto both = Resources::Load<TextAsset>("Texts/Both");
    auto made = Resources::Load<TextAsset>("Texts/Made");
    ASSERT_NE(both, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(both->text(), "content");
    EXPECT_EQ(made->text(), "made");
    EXPECT_EQ(made->path(), "Texts/Made");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Neither"), nullptr);
    fs::remove_all(dir);
}

// An explicit folder (a test's fixture) has no generated files of the build's.
TEST(ContentGeneratedFiles, AFixturesFolderHasNone) {
    test::TestEngine t{test::TestEngineOptions{.contentDir = test::FixturePath("content")}};
    EXPECT_EQ(Application::generatedPath(), "");
    EXPECT_EQ(Resources::generatedRoot(), "");
    EXPECT_EQ(Application::streamingAssetsPath(), test::FixturePath("content") + "/StreamingAssets");
}

}  // namespace
}  // namespace dm
