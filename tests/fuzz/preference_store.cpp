// The progress store opened on a file holding any bytes (a damaged or
// foreign file in the data folder): opened, read, written and closed as the
// game does at its start, in play and at its end.
#include "engine/platform/PreferenceStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::fuzz::QuietLog();
    static const std::filesystem::path folder = [] {
        auto d = dm::fuzz::ScratchDir() / "prefs";
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::filesystem::path file = folder / "prefs.sqlite3";
    // No journal of an earlier input may be replayed into this one.
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ec);
    dm::fuzz::WriteFile(file, data, size);
    {
        dm::PreferenceStore store;
        store.Open(file.string());
        (void)store.GetInt("Level1_1Star");
        (void)store.GetFloat("MusicVolume", 1.0f);
        (void)store.GetString("Language");
        store.SetInt("fuzz_int", 7);
        {
            dm::PreferenceStore::Group group(store);
            store.SetFloat("fuzz_float", 0.5f);
            store.SetString("fuzz_text", "box");
            store.DeleteKey("fuzz_int");
        }
        store.Close();
    }
    return 0;
}
