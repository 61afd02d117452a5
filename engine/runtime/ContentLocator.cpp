/*
 * Decides which folder the game's data is read from, by looking on disk for a scenes.json. Find
 * tries a requested folder, then the one installed beside the program, then the build's own; a
 * requested folder that fails ends the search with no fallback. The result pairs the content
 * folder with a generated folder, which is passed on only when the content is the build's own.
 */
#include "engine/runtime/ContentLocator.h"

#include "engine/platform/Application.h"

#include <filesystem>
#include <system_error>

namespace dm {
namespace fs = std::filesystem;

namespace {

// Compares what the paths lead to rather than their spelling, so a relative path or a link to the
// same folder matches. Because ec is passed, a missing path gives false instead of an exception.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

const char* ContentLocator::InstalledRelative() { return DINOMATH_INSTALLED_CONTENT; }

ContentFolders ContentLocator::Build() { return {DINOMATH_CONTENT_DIR, DINOMATH_GENERATED_DIR}; }

bool ContentLocator::IsContentFolder(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(fs::path(dir) / "scenes.json", ec);
}

bool ContentLocator::Find(const std::string& requested, ContentFolders& out, std::string& why) {
    return Find(requested, Application::ExecutableFolder(), Build(), out, why);
}

bool ContentLocator::Find(const std::string& requested, const std::string& binaryFolder, const ContentFolders& build,
                          ContentFolders& out, std::string& why) {
    if (!requested.empty()) {
        std::error_code ec;
        if (!fs::exists(requested, ec)) {
            why = "the content folder " + requested + " does not exist";
            return false;
        }
        if (!fs::is_directory(requested, ec)) {
            why = requested + " is not a folder";
            return false;
        }
        if (!IsContentFolder(requested)) {
            why = requested + " is not a content folder: it has no scenes.json";
            return false;
        }
        // Absolute, so that the log names it plainly and a later change of
        // the current folder cannot move it.
        out = ForFolder(fs::absolute(requested, ec).lexically_normal().string(), build);
        return true;
    }
    // Stays empty when the program's folder is unknown; IsContentFolder turns down an empty path,
    // so the search moves on to the build's folders.
    const std::string installed =
        binaryFolder.empty() ? "" : (fs::path(binaryFolder) / InstalledRelative()).lexically_normal().string();
    if (IsContentFolder(installed)) {
        out = {installed, ""};
        return true;
    }
    if (IsContentFolder(build.content)) {
        out = build;
        return true;
    }
    why = "no content folder found: none installed beside the program (" +
          (installed.empty() ? std::string("its folder is unknown") : installed) + ") and none at " +
          (build.content.empty() ? std::string("the build's source tree") : build.content) +
          "; name one with --content-dir";
    return false;
}

// Does not check that dir exists or holds a scenes.json: Find has done so before it calls this,
// while Runtime passes its contentDir option straight in.
ContentFolders ContentLocator::ForFolder(const std::string& dir, const ContentFolders& build) {
    if (SameFolder(dir, build.content)) return {dir, build.generated};
    return {dir, ""};
}

}  // namespace dm
