// dinomath_bundlepack: packs a folder into an asset bundle (a zip file).
//   dinomath_bundlepack <folder> <output.bundle>
// Entries are the folder's files by relative path with "/" separators, in
// sorted order and with a fixed time stamp, so the same folder always packs
// into the same bytes. Hidden files (".gitkeep") are left out.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::time_t kStamp = 1704067200;  // 2024-01-01, any fixed moment will do

bool Hidden(const fs::path& relative) {
    for (const auto& part : relative)
        if (!part.empty() && part.string().front() == '.') return true;
    return false;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "dinomath_bundlepack: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dinomath_bundlepack <folder> <output.bundle>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path output = argv[2];
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Fail("not a folder: " + folder.string());

    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path relative = fs::relative(it->path(), folder);
        if (Hidden(relative)) continue;
        files.push_back(relative.generic_string());
    }
    if (ec) return Fail("cannot list " + folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());

    if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
    // Several builds may pack the same bundle at once: each writes its own
    // file and renames it into place.
    const fs::path tmp = output.string() + ".tmp" + std::to_string(::getpid());
    int err = 0;
    zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return Fail("cannot create " + tmp.string());
    for (const std::string& name : files) {
        const std::string source = (folder / name).string();
        zip_source_t* src = zip_source_file(za, source.c_str(), 0, -1);
        const zip_int64_t index = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            const std::string why = zip_strerror(za);
            zip_discard(za);
            fs::remove(tmp, ec);
            return Fail("cannot add " + source + ": " + why);
        }
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), kStamp, 0);
    }
    if (files.empty()) {
        // libzip writes nothing for an archive without entries; a bundle file
        // must still exist, so it is written by hand: an empty end record.
        zip_discard(za);
        static const unsigned char empty[22] = {0x50, 0x4b, 0x05, 0x06};
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f || std::fwrite(empty, 1, sizeof empty, f) != sizeof empty || std::fclose(f) != 0)
            return Fail("cannot write " + tmp.string());
    } else if (zip_close(za) != 0) {
        const std::string why = zip_strerror(za);
        zip_discard(za);
        fs::remove(tmp, ec);
        return Fail("cannot write " + tmp.string() + ": " + why);
    }
    fs::rename(tmp, output, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return Fail("cannot write " + output.string());
    }
    std::printf("packed %zu files into %s\n", files.size(), output.string().c_str());
    return 0;
}
