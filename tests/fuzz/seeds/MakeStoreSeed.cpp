// Writes a progress store as the game leaves one (every kind of value, a
// group, a deleted key), for the store's fuzz target to start from:
//   dinomath_fuzz_store_seed <file>
#include "engine/platform/PreferenceStore.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dinomath_fuzz_store_seed FILE\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    std::error_code ec;
    std::filesystem::remove(file, ec);
    dm::PreferenceStore store;
    if (!store.Open(file.string())) return 1;
    store.SetInt("BoxThemeLevel", 3);
    store.SetFloat("MusicVolume", 0.75f);
    store.SetString("Language", "English");
    {
        dm::PreferenceStore::Group group(store);
        store.SetInt("Level1_1Star", 3);
        store.SetInt("Level1_2Star", 2);
        store.SetString("LastScene", "selectlevel");
    }
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    store.Close();
    // The seed is the file alone: a checkpointed store leaves no journal.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    return 0;
}
