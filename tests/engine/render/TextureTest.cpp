// Textures from image files and from downloaded bytes: pixels as stored,
// corrupt images refused, and the caps on bytes and pixel size.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dm {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Texture::RegisterAssetType();
        Resources::SetRoot(test::FixturePath("images"));
    }
    void TearDown() override {
        Texture::SetMaxBytes(Texture::kDefaultMaxBytes);
        Texture::SetMaxSize(Texture::kDefaultMaxSize);
    }
    test::TestEngine t;
};

TEST_F(TextureTest, PngPixelsAreReadAsStoredRowsFromTheTop) {
    auto tex = Resources::Load<Texture>("rgba_3x2");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                                255, 255, 255, 128, 0, 0, 0, 0, 10, 20, 30, 40};
    EXPECT_EQ(tex->pixels(), expected);
    EXPECT_EQ(Resources::Load("rgba_3x2"), tex);  // untyped loads find it too
}

TEST_F(TextureTest, JpegDecodesToOpaqueRgba) {
    auto tex = Resources::Load<Texture>("orange_4x4");
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->pixels().size(), 4u * 4u * 4u);
    EXPECT_NEAR(tex->pixels()[0], 200, 4);
    EXPECT_NEAR(tex->pixels()[1], 100, 4);
    EXPECT_NEAR(tex->pixels()[2], 50, 4);
    EXPECT_EQ(tex->pixels()[3], 255);
}

TEST_F(TextureTest, DownloadedBytesDecodeLikeFiles) {
    const std::string bytes = ReadBytes(test::FixturePath("images/rgba_3x2.png"));
    std::string error;
    auto tex = Texture::FromBytes(bytes.data(), bytes.size(), error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_EQ(tex->pixels(), Resources::Load<Texture>("rgba_3x2")->pixels());
}

TEST_F(TextureTest, CorruptImagesGiveAnErrorAndNoTexture) {
    {
        LogCapture log;
        EXPECT_EQ(Resources::Load<Texture>("corrupt"), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "corrupt.png"));
    }
    const std::string png = ReadBytes(test::FixturePath("images/rgba_3x2.png"));
    const std::string cases[] = {"", "not an image at all", png.substr(0, 40), png.substr(0, png.size() - 20)};
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_EQ(Texture::FromBytes(bytes.data(), bytes.size(), error), nullptr) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Resources::CachedCount(), 0);
}

// Found by the fuzzer: a 147-byte file whose pixel chunk claims 1 GB made
// the decoder allocate it before reading; a 4x4 picture whose pixel data
// inflates to 8 MB made it grow its buffer for all of it; a second header
// must not size the check.
TEST_F(TextureTest, PixelDataBeyondTheFileOrThePictureIsRefusedBeforeDecoding) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"images/chunk_past_end.png", "runs past the end of the file"},
        {"images/chunk_header_at_end.png", "runs past the end of the file"},  // no room even for its checksum
        {"images/inflates_past_size.png", "more than its size holds"},
        // A second header after the pixel data, claiming 42 x 707 million:
        // the picture's size is its first header's.
        {"images/second_header.png", "corrupt image"},
    };
    for (const auto& c : cases) {
        const std::string bytes = ReadBytes(test::FixturePath(c.file));
        std::string error;
        EXPECT_EQ(Texture::FromBytes(bytes.data(), bytes.size(), error), nullptr) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
    // Every picture of the game still loads: its data is just what its size holds.
    const std::string png = ReadBytes(test::FixturePath("images/rgba_3x2.png"));
    std::string error;
    EXPECT_NE(Texture::FromBytes(png.data(), png.size(), error), nullptr) << error;
}

TEST_F(TextureTest, CapsOnBytesAndPixelSizeAreCheckedFirst) {
    std::string error;
    // A header that claims 8000 x 8000 (256 MB of pixels) is refused before anything is decoded.
    const std::string huge = ReadBytes(test::FixturePath("images/huge_header.png"));
    EXPECT_EQ(Texture::FromBytes(huge.data(), huge.size(), error), nullptr);
    EXPECT_NE(error.find("8000x8000"), std::string::npos) << error;

    const std::string png = ReadBytes(test::FixturePath("images/rgba_3x2.png"));
    Texture::SetMaxSize(2);  // 3 pixels wide is too wide now
    EXPECT_EQ(Texture::FromBytes(png.data(), png.size(), error), nullptr);
    EXPECT_NE(error.find("cap"), std::string::npos) << error;
    Texture::SetMaxSize(3);
    EXPECT_NE(Texture::FromBytes(png.data(), png.size(), error), nullptr);

    Texture::SetMaxBytes(png.size() - 1);
    EXPECT_EQ(Texture::FromBytes(png.data(), png.size(), error), nullptr);
    EXPECT_NE(error.find("bytes"), std::string::npos) << error;
    LogCapture log;
    EXPECT_EQ(Resources::Load<Texture>("rgba_3x2"), nullptr);  // files too
    EXPECT_TRUE(log.Contains(LogLevel::Error, "over the cap"));
    Texture::SetMaxBytes(png.size());
    EXPECT_NE(Texture::FromBytes(png.data(), png.size(), error), nullptr);
}

}  // namespace
}  // namespace dm
