#pragma once
// What the fuzz targets share: a quiet log (a fuzzer runs a reader millions
// of times, and every bad input is logged), a scratch folder of the process,
// and one headless engine on the build's content for the readers that build
// objects or know scenes.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace dm::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
}

// A folder of this process under the temporary folder, removed at exit.
// The path is never destroyed: a static one would be gone by the time the
// exit handler, registered before it was built, runs, and the folder would
// stay behind after every run.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path* dir = [] {
        auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("dinomath-fuzz-" + std::to_string(::getpid())));
        std::filesystem::remove_all(*d);
        std::filesystem::create_directories(*d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return *dir;
}

// Writes the bytes to a file (replacing it).
inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The engine the game binary makes, headless, with every game type known so
// that the components of real scenes and templates are read field by field.
// Made once and kept to the end of the process, as the binary keeps its own.
inline Engine& SharedEngine() {
    static Runtime* runtime = [] {
        QuietLog();
        RegisterGameTypes();
        EngineOptions eo;
        eo.headless = true;
        eo.dataDir = (ScratchDir() / "data").string();
        eo.openPreferences = false;
        return new Runtime(eo);
    }();
    return runtime->engine();
}

}  // namespace dm::fuzz
