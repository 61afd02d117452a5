#pragma once
// The stage of the advert tests: a headless engine, a real HTTP server on
// a free port of 127.0.0.1 that every store channel's advert server points
// at (its pages set by each test, the sample feed and pictures of
// tests/fixtures/adverts/ad/ unless a test sets others), a recording URL
// opener and sound sink, and input helpers that tap widgets where they are
// drawn. Everything the adverts keep for the run is put back afterwards.
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/adverts/AdView.h"
#include "game/app/App.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dm::test {

// A PNG of `h` rows `raw` holds (each a filter byte and the row's bytes),
// stored, not compressed: the decoder reads it all the same.
inline std::string PngOfRows(int w, int h, int bitDepth, int colorType, const std::string& raw) {
    auto crc = [](const std::string& s) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : s) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string z = "\x78\x01";
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
        at += n;
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    z += be32((b << 16) | a);
    std::string ihdr = be32(static_cast<std::uint32_t>(w)) + be32(static_cast<std::uint32_t>(h)) +
                       static_cast<char>(bitDepth) + static_cast<char>(colorType) + std::string(3, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

// A plain PNG of one colour, 8 bits a channel.
inline std::string MakePng(int w, int h, std::uint32_t rgba = 0xFF8040FF) {
    const std::string pixel{static_cast<char>(rgba >> 24), static_cast<char>(rgba >> 16), static_cast<char>(rgba >> 8),
                            static_cast<char>(rgba)};
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        for (int x = 0; x < w; ++x) raw += pixel;
    }
    return PngOfRows(w, h, 8, 6, raw);
}

// A large white PNG kept small: one bit a pixel of grey (4096 x 4096 is 2 MB).
inline std::string MakeLargePng(int w, int h) {
    const std::string row = '\0' + std::string(static_cast<std::size_t>((w + 7) / 8), '\xFF');
    std::string raw;
    raw.reserve(row.size() * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) raw += row;
    return PngOfRows(w, h, 1, 0, raw);
}

class AdvertsStage {
public:
    TestEngine t;
    HttpTestServer server;
    App* app = nullptr;
    RecordingSink* sink = nullptr;
    std::vector<std::string> opened;

    explicit AdvertsStage(TestEngineOptions options = {}) : t(options) {
        AdView::ResetFeedStore();
        App::SetAdServerOverride(server.Url("/ad/"));
        app = App::Instance();
        app->SetStoreChannel(StoreChannel::GoogleFree);
        app->SetAppId(0);
        UrlOpener::ClearOpened();
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
        sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        ServeSample();
    }
    ~AdvertsStage() {
        UrlOpener::SetHandler({});
        UrlOpener::ClearOpened();
        App::ClearAdServerOverride();
        AdView::ResetFeedStore();
        SystemLanguage::ClearOverride();
    }

    // The sample feed and every picture of its folder.
    void ServeSample() {
        const std::filesystem::path dir = FixturePath("adverts/ad");
        std::string text;
        Json::ReadFile((dir / "AdConfig.json").string(), text);
        server.Set("/ad/AdConfig.json", text);
        for (const auto& e : std::filesystem::directory_iterator(dir / "Texture")) {
            std::string bytes;
            Json::ReadFile(e.path().string(), bytes);
            server.Set("/ad/Texture/" + e.path().filename().string(), bytes);
        }
    }
    void ServeFeed(const nlohmann::json& feed) { server.Set("/ad/AdConfig.json", feed.dump()); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            server.Pump();
            t.Frame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Frames until `done`; false after `frames` frames (or 10 s of the wall clock).
    bool Until(const std::function<bool()>& done, int frames = 600) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < frames && std::chrono::steady_clock::now() < end; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // A widget root as a screen has one, with the more-apps button in it.
    GameObject* PlaceButton() {
        GameObject* root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>()->SetManualWidth(1280);
        return Instantiate(Resources::Load<Template>("Prefabs/Adverts/MoreAppsButton"), root->transform());
    }
    // The list page as a tap on the button opens it.
    static GameObject* OpenPage() { return Instantiate(Resources::Load<Template>("Ad/AdView"), nullptr); }

    static glm::vec2 CentreOf(const GameObject* go) {
        const auto* w = go->GetComponent<UIWidget>();
        glm::vec2 c[4];
        w->ScreenCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    void Press(glm::vec2 at) {
        Input::QueueMouseButton(0, true, at);
        Frames(1);
    }
    void Release(glm::vec2 at) {
        Input::QueueMouseButton(0, false, at);
        Frames(1);
    }
    void Tap(const GameObject* go) {
        const glm::vec2 at = CentreOf(go);
        Press(at);
        Release(at);
    }
    int Sounds(const std::string& clip) const { return static_cast<int>(sink->Events(AudioEventKind::Started, clip).size()); }
    static int Count(const std::string& name) {
        int n = 0;
        for (const auto& go : Engine::Get().objects())
            if (go->name() == name && !go->IsDestroying()) ++n;
        return n;
    }
};

}  // namespace dm::test
