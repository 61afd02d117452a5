#include "engine/render/Texture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace dm {

namespace {
std::size_t g_maxBytes = Texture::kDefaultMaxBytes;
int g_maxSize = Texture::kDefaultMaxSize;

std::uint32_t BigEndian32(const stbi_uc* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The bytes of pixel data a PNG of this header holds once inflated: a
// filter byte and the packed pixels of every row, of each of the seven
// passes when interlaced. 0 for a header stb_image refuses anyway.
std::uint64_t PngRawSize(std::uint32_t w, std::uint32_t h, int depth, int colourType, bool interlaced) {
    int channels = 0;
    switch (colourType) {
        case 0: case 3: channels = 1; break;
        case 2: channels = 3; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: return 0;
    }
    const std::uint64_t bits = static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(depth);
    auto rows = [bits](std::uint64_t pw, std::uint64_t ph) { return pw && ph ? ph * (1 + (pw * bits + 7) / 8) : 0; };
    if (!interlaced) return rows(w, h);
    static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const auto& p : kPass) {
        const std::uint64_t pw = w > static_cast<std::uint32_t>(p[0]) ? (w - p[0] + p[2] - 1) / p[2] : 0;
        const std::uint64_t ph = h > static_cast<std::uint32_t>(p[1]) ? (h - p[1] + p[3] - 1) / p[3] : 0;
        total += rows(pw, ph);
    }
    return total;
}

// A PNG's pixel data is a deflate stream, which stb_image inflates into a
// buffer that it grows for as long as the stream goes on: a few kilobytes
// of stream can make it ask for gigabytes. So the stream is inflated once
// into a buffer of the size the header promises; a stream that holds more
// than that is refused, as is a chunk that runs past the end of the file.
// True for what is not a PNG, or a PNG that stb_image refuses by itself (no
// header, no data).
bool PngDataFitsItsSize(const stbi_uc* b, std::size_t size, std::string& error) {
    static constexpr stbi_uc kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (size < 8 || std::memcmp(b, kSignature, 8) != 0) return true;
    std::uint64_t raw = 0;
    bool noZlibHeader = false;  // the "CgBI" variant has a bare deflate stream
    std::string data;
    for (std::size_t pos = 8; size - pos >= 8;) {
        const std::uint32_t len = BigEndian32(b + pos);
        // stb_image grows its buffer to a chunk's length before it reads
        // the chunk: a short file could make it allocate gigabytes.
        if (size - pos < 12 || len > size - pos - 12) {
            error = "corrupt image (a chunk of " + std::to_string(len) + " bytes runs past the end of the file)";
            return false;
        }
        const stbi_uc* type = b + pos + 4;
        const stbi_uc* body = b + pos + 8;
        if (std::memcmp(type, "IHDR", 4) == 0 && len >= 13 && raw == 0) {  // the first one counts
            raw = PngRawSize(BigEndian32(body), BigEndian32(body + 4), body[8], body[9], body[12] != 0);
        } else if (std::memcmp(type, "CgBI", 4) == 0) {
            noZlibHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            data.append(reinterpret_cast<const char*>(body), len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        pos += 12 + static_cast<std::size_t>(len);
    }
    if (raw == 0 || data.empty()) return true;
    if (raw > static_cast<std::uint64_t>(INT_MAX)) {
        error = "image of " + std::to_string(raw) + " bytes of pixel data is too large";
        return false;
    }
    std::vector<char> out(static_cast<std::size_t>(raw));
    const int n = noZlibHeader ? stbi_zlib_decode_noheader_buffer(out.data(), static_cast<int>(raw), data.data(),
                                                                  static_cast<int>(data.size()))
                               : stbi_zlib_decode_buffer(out.data(), static_cast<int>(raw), data.data(),
                                                         static_cast<int>(data.size()));
    if (n < 0) {
        error = "corrupt image (its pixel data is damaged, or more than its size holds)";
        return false;
    }
    return true;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {}

void Texture::SetMaxBytes(std::size_t bytes) { g_maxBytes = bytes; }
std::size_t Texture::maxBytes() { return g_maxBytes; }
void Texture::SetMaxSize(int pixels) { g_maxSize = pixels; }
int Texture::maxSize() { return g_maxSize; }

std::shared_ptr<Texture> Texture::FromBytes(const void* bytes, std::size_t size, std::string& error) {
    if (size > g_maxBytes || size > static_cast<std::size_t>(INT_MAX)) {
        error = "image of " + std::to_string(size) + " bytes is over the cap of " + std::to_string(g_maxBytes) + " bytes";
        return nullptr;
    }
    const auto* b = static_cast<const stbi_uc*>(bytes);
    const int len = static_cast<int>(size);
    int w = 0, h = 0, comp = 0;
    // The header alone first: a huge size is refused before any allocation.
    if (size == 0 || !stbi_info_from_memory(b, len, &w, &h, &comp)) {
        error = std::string("not a readable image (") + (size == 0 ? "no bytes" : stbi_failure_reason()) + ")";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > g_maxSize || h > g_maxSize) {
        error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is over the cap of " +
                std::to_string(g_maxSize) + "x" + std::to_string(g_maxSize);
        return nullptr;
    }
    if (!PngDataFitsItsSize(b, size, error)) return nullptr;
    stbi_uc* px = stbi_load_from_memory(b, len, &w, &h, &comp, 4);
    if (!px) {
        error = std::string("corrupt image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(px);
    return std::make_shared<Texture>(w, h, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot open '" + path + "'";
        return nullptr;
    }
    if (fileSize > g_maxBytes) {  // not even read
        error = "'" + path + "': image of " + std::to_string(fileSize) + " bytes is over the cap of " +
                std::to_string(g_maxBytes) + " bytes";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    auto tex = FromBytes(bytes.data(), bytes.size(), error);
    if (!tex) error = "'" + path + "': " + error;
    return tex;
}

void Texture::RegisterAssetType() {
    static bool done = false;
    if (done) return;
    done = true;
    // Through bytes, so that images load the same way from files and from bundles.
    Resources::RegisterBytesType(typeid(Texture), {".png", ".jpg"},
                                 [](const std::string& bytes, const std::string& source) -> std::shared_ptr<Asset> {
                                     std::string error;
                                     auto tex = FromBytes(bytes.data(), bytes.size(), error);
                                     if (!tex) Log::Errorf("Resources: cannot load the image {}: {}", source, error);
                                     return tex;
                                 });
}

}  // namespace dm
