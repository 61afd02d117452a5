/*
 * Stores web answers as pairs of files, a .data file with the bytes and a .meta file with the URL
 * and version as JSON, both named by KeyOf. Find trusts the bytes only after the side file matches
 * the request. Store therefore removes the side file first and writes it last, so an interrupted
 * store leaves a miss rather than a wrong answer. There is one pair per key, so a new version
 * takes the place of the old one.
 */
#include "engine/platform/DownloadCache.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace dm {
namespace {

namespace fs = std::filesystem;

// Empty means the default folder, which is looked up again on each call to folder().
std::string g_folder;

bool ReadAll(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    // The caller's string is replaced only here, so a file that cannot be opened leaves it as it
    // was.
    out = std::move(s).str();
    return true;
}

// Written beside the target and renamed over it, so a reader never sees half
// a file.
bool WriteAll(const fs::path& file, const std::string& bytes) {
    // The process id keeps two running games from writing to the same temporary file.
    const fs::path tmp = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the rename, so that a full disk shows up here and not after the old file
        // has been replaced.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace

std::string DownloadCache::folder() {
    if (!g_folder.empty()) return g_folder;
    return (fs::path(Application::persistentDataPath()) / "cache").string();
}

void DownloadCache::SetFolder(const std::string& dir) { g_folder = dir; }

std::string DownloadCache::KeyOf(const std::string& url) {
    // FNV-1a, 64 bits: a stable file name for any URL.
    std::uint64_t h = 14695981039346656037ull;
    // Reading bytes as unsigned keeps names equal on platforms where char is signed. The product
    // wraps at 64 bits by design; "a" gives af63dc4c8601ec8c, and the format pads shorter values
    // to 16 digits.
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}", h);
}

bool DownloadCache::Find(const std::string& url, std::uint32_t version, std::string& bytes) {
    const fs::path base = fs::path(folder()) / KeyOf(url);
    std::string metaText;
    if (!ReadAll(base.string() + ".meta", metaText)) return false;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so counts as a miss. A missing version reads as -1, which no unsigned 32-bit version equals
    // once widened.
    const nlohmann::json meta = nlohmann::json::parse(metaText, nullptr, false);
    // Two URLs may share a hash: the side file says whose copy this is.
    if (!meta.is_object() || meta.value("url", std::string()) != url ||
        meta.value("version", std::int64_t{-1}) != static_cast<std::int64_t>(version))
        return false;
    return ReadAll(base.string() + ".data", bytes);
}

bool DownloadCache::Store(const std::string& url, std::uint32_t version, const std::string& bytes) {
    const fs::path dir = folder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path base = dir / KeyOf(url);
    // The old side file goes first: a copy is only found once both are in place.
    fs::remove(base.string() + ".meta", ec);
    const nlohmann::json meta = {{"url", url}, {"version", version}};
    if (!WriteAll(base.string() + ".data", bytes) || !WriteAll(base.string() + ".meta", meta.dump())) {
        Log::Warningf("download cache: cannot store {} in {}", url, dir.string());
        return false;
    }
    return true;
}

bool DownloadCache::Clear() {
    const fs::path dir = folder();
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    bool ok = true;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string ext = entry.path().extension().string();
        // Other files in the folder are left alone, since SetFolder may point at a shared one.
        if (ext != ".data" && ext != ".meta") continue;
        // A separate error code keeps a removal from overwriting the one that tells whether the
        // folder could be opened.
        std::error_code rec;
        if (!fs::remove(entry.path(), rec)) ok = false;
    }
    if (ec) ok = false;
    if (!ok) Log::Warningf("download cache: could not clear everything in {}", dir.string());
    return ok;
}

}  // namespace dm
