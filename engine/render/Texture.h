#pragma once
// A texture asset: width, height and RGBA pixels (8 bits a channel, rows from
// the top), decoded from PNG or JPEG with stb_image, out of a file under
// Resources or out of downloaded bytes. Two caps guard the decoder against
// outside data: the byte count of the encoded image and its pixel size, both
// checked before anything is decoded.
#include "engine/assets/Asset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dm {

class Texture : public Asset {
public:
    static constexpr std::size_t kDefaultMaxBytes = 16u * 1024u * 1024u;
    static constexpr int kDefaultMaxSize = 4096;

    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    // width x height x 4 bytes, row after row from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Decodes PNG or JPEG bytes. On failure (corrupt, not an image, over a
    // cap): null, the reason in `error`, nothing logged.
    static std::shared_ptr<Texture> FromBytes(const void* bytes, std::size_t size, std::string& error);
    static std::shared_ptr<Texture> FromFile(const std::string& path, std::string& error);

    // Settings: the largest encoded image in bytes, and the largest width or
    // height in pixels (defaults 16 MiB and 4096).
    static void SetMaxBytes(std::size_t bytes);
    static std::size_t maxBytes();
    static void SetMaxSize(int pixels);
    static int maxSize();

    // Registers Texture with Resources for the endings .png and .jpg. Idempotent.
    static void RegisterAssetType();

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace dm
