#pragma once
// A content folder for the hub's tests, made fresh in a temporary folder:
// two empty scenes ("start", "next"), the hub template (the game's own unless
// a test gives another), the resources a test adds, and the build's packed
// bundles in StreamingAssets/.
#include "tests/support/TestEngine.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace dm::test {

class AppTestContent {
public:
    // `appTemplate`: the text of Resources/App.template.json; empty for the
    // game's own; "-" for none at all.
    explicit AppTestContent(const std::string& appTemplate = "") : dir_(MakeTempDir("dinomath-app")) {
        namespace fs = std::filesystem;
        const fs::path game(DINOMATH_CONTENT_DIR);
        Write("scenes.json", R"({"first": "start", "scenes": ["start", "next"]})");
        Write("Scenes/start.scene.json", R"({"objects": []})");
        Write("Scenes/next.scene.json", R"({"objects": []})");
        if (appTemplate.empty())
            Write("Resources/App.template.json", Read(game / "Resources/App.template.json"));
        else if (appTemplate != "-")
            Write("Resources/App.template.json", appTemplate);
        fs::create_directories(dir_ / "StreamingAssets");
        for (const auto& e : fs::directory_iterator(fs::path(DINOMATH_GENERATED_DIR) / "StreamingAssets"))
            if (e.path().extension() == ".bundle") fs::copy_file(e.path(), dir_ / "StreamingAssets" / e.path().filename());
    }
    ~AppTestContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    AppTestContent(const AppTestContent&) = delete;
    AppTestContent& operator=(const AppTestContent&) = delete;

    std::string dir() const { return dir_.string(); }
    TestEngineOptions options() const { return TestEngineOptions{.contentDir = dir()}; }

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file of the game's content folder, as it stands, or one the build
    // generated (a placeholder sound, a packed bundle).
    static std::string ReadGame(const std::string& relative) {
        const auto content = std::filesystem::path(DINOMATH_CONTENT_DIR) / relative;
        if (std::filesystem::exists(content)) return Read(content);
        return Read(std::filesystem::path(DINOMATH_GENERATED_DIR) / relative);
    }

private:
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
};

}  // namespace dm::test
