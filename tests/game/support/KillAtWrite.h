#pragma once
// Kills the game at each write to the progress store's files, to check that
// what belongs together reaches the file together.
//
// `KilledAt(k, seed, play)` runs, in a child process with an engine of its
// own: `seed` (its writes are made and committed first), then `play`, with
// the process killed (SIGKILL) at the k-th write to any SQLite file that
// `play` causes. It returns the store's file as the kill left it, reopened
// in the parent, or nothing when `play` ended before its k-th write (its
// store is then `lastFinished()`).
//
//   for (int k = 1; auto store = test::KilledAt(k, seed, play); ++k)
//       EXPECT_TRUE(Before(*store) || After(*store)) << "killed at write " << k;
//
// The writes are counted by a SQLite file layer wrapped around the system's
// one, in the child only: every write the store makes goes through it.
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestEngine.h"

#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace dm::test {

namespace killvfs {

inline sqlite3_vfs* real = nullptr;
inline int writesLeft = 0;  // 0: not armed

struct File {
    sqlite3_file base;
    sqlite3_file* inner;
};
inline sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

inline int Close(sqlite3_file* f) {
    sqlite3_file* inner = Inner(f);
    const int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    sqlite3_free(inner);
    return rc;
}
inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Inner(f)->pMethods->xRead(Inner(f), b, n, o); }
inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (writesLeft > 0 && --writesLeft == 0) kill(getpid(), SIGKILL);
    return Inner(f)->pMethods->xWrite(Inner(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Inner(f)->pMethods->xTruncate(Inner(f), s); }
inline int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
inline int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Inner(f)->pMethods->xFileSize(Inner(f), s); }
inline int Lock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); }
inline int Unlock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); }
inline int CheckReserved(sqlite3_file* f, int* r) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), r); }
inline int FileControl(sqlite3_file* f, int op, void* a) { return Inner(f)->pMethods->xFileControl(Inner(f), op, a); }
inline int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
inline int Device(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
inline int ShmMap(sqlite3_file* f, int r, int s, int e, void volatile** p) {
    return Inner(f)->pMethods->xShmMap(Inner(f), r, s, e, p);
}
inline int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Inner(f)->pMethods->xShmLock(Inner(f), o, n, fl); }
inline void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
inline int ShmUnmap(sqlite3_file* f, int d) { return Inner(f)->pMethods->xShmUnmap(Inner(f), d); }

// Version 2: no memory-mapped reads, so every page goes through Read and Write.
inline const sqlite3_io_methods kMethods = {2,        Close,         Read,        Write,        Truncate,   Sync,
                                            FileSize, Lock,          Unlock,      CheckReserved, FileControl, SectorSize,
                                            Device,   ShmMap,        ShmLock,     ShmBarrier,   ShmUnmap,   nullptr,
                                            nullptr};

inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    if (!file->inner) return SQLITE_NOMEM;
    file->inner->pMethods = nullptr;
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(file->inner);
        return rc;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// Made the default once, in the child: every connection opened after it counts.
inline void Install() {
    static sqlite3_vfs vfs;
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "killatwrite";
    vfs.szOsFile = static_cast<int>(sizeof(File));
    vfs.xOpen = Open;
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace killvfs

// The store of a killed child, reopened; it removes the child's data folder when it goes.
class KilledStore {
public:
    explicit KilledStore(std::string dir) : dir_(std::move(dir)) { opened_ = store.Open(dir_ + "/prefs.sqlite3"); }
    ~KilledStore() {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    KilledStore(const KilledStore&) = delete;
    KilledStore& operator=(const KilledStore&) = delete;
    bool opened() const { return opened_; }
    int Int(const std::string& key, int def = -99) const { return store.GetInt(key, def); }

    PreferenceStore store;

private:
    std::string dir_;
    bool opened_ = false;
};

// The store of the last child that ended before its k-th write.
inline std::unique_ptr<KilledStore>& lastFinished() {
    static std::unique_ptr<KilledStore> store;
    return store;
}

inline std::unique_ptr<KilledStore> KilledAt(int k, const std::function<void(TestEngine&)>& seed,
                                             const std::function<void(TestEngine&)>& play) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return nullptr;
    const pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        close(pipeFds[0]);
        killvfs::Install();
        {
            TestEngine t;
            RenderSystem::Ensure();
            const std::string dir = t.dataDir().string() + "\n";
            if (write(pipeFds[1], dir.data(), dir.size()) != static_cast<ssize_t>(dir.size())) _exit(3);
            seed(t);
            killvfs::writesLeft = k;
            play(t);
            killvfs::writesLeft = 0;
            // Not killed: the store as play left it stays for the parent to
            // read (the engine would remove its data folder on the way out).
            PreferenceStore::Shared().Close();
            _exit(0);
        }
    }
    close(pipeFds[1]);
    std::string dir;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') dir += c;
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || dir.empty()) return nullptr;
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    auto store = std::make_unique<KilledStore>(dir);
    if (!killed) {
        // Finished: the caller may check the end state once; a null return ends its loop.
        lastFinished() = std::move(store);
        return nullptr;
    }
    return store;
}

}  // namespace dm::test
