#include "engine/render/Texture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <stb_image.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace dm {

namespace {
std::size_t g_maxBytes = Texture::kDefaultMaxBytes;
int g_maxSize = Texture::kDefaultMaxSize;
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
