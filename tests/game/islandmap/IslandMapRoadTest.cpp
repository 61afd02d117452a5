// The road of one level, end to end and through the input layer only: the
// island map, a box level played to its end, the machine assembly, the map
// again with the dinosaur walking on, and the next level. And the progress of
// a finished level surviving the game being killed right after it.
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/MachineAssembleScene.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/islandmap/IslandMapKit.h"
#include "tests/game/support/BoxLevelSolver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace dm {
namespace {

using test::MapKit;
using test::Near;

bool WaitFor(test::TestEngine& t, const std::function<bool()>& ready, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (ready()) return true;
        t.Frame();
    }
    return ready();
}

bool InScene(test::TestEngine& t, const std::string& name) { return t->scenes().GetActiveScene().name == name; }

TEST(IslandMapRoad, BoxLevelThenAssemblyThenTheMapWalksOnThenTheNextLevel) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    MapKit map(t);
    map.Load();
    map.Tap(map.NodePoint(1, 1));
    ASSERT_TRUE(WaitFor(t, [&] { return InScene(t, "boxlevel_1") && BoxLevelController::instance; }, 6.0));

    std::string next;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { next = name; });
    test::BoxLevelSolver solver(t);
    ASSERT_TRUE(solver.Play([&] { return !next.empty(); }))
        << "the box level was not finished" << solver.record().Report();
    EXPECT_EQ(next, "machineassemble_1");
    EXPECT_TRUE(SaveData::GetAddMaxThemeLevel(1));

    ASSERT_TRUE(WaitFor(t, [&] { return InScene(t, "machineassemble_1"); }, 6.0));
    MachineAssembleScene* assembly = FindObjectOfType<MachineAssembleScene>();
    ASSERT_NE(assembly, nullptr);
    ASSERT_TRUE(WaitFor(t, [&] { return assembly->nextButton && assembly->nextButton->activeInHierarchy(); }, 15.0));
    map.Tap(assembly->nextButton->transform()->position());
    ASSERT_TRUE(WaitFor(t, [&] { return InScene(t, "selectlevel") && map.carousel(); }, 10.0));

    // Back on the map: the dinosaur stands on level 1 and walks to level 2.
    EXPECT_EQ(map.currentIndex(), 0);
    EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(1), 2);
    EXPECT_FALSE(SaveData::GetAddMaxThemeLevel(1));
    ASSERT_TRUE(WaitFor(t, [&] { return map.button(1, 2)->clickable; }, 4.0));
    EXPECT_TRUE(Near(map.dinosaur()->position(), map.NodePoint(1, 2)));
    t.Seconds(0.5);
    map.Tap(map.NodePoint(1, 2));
    ASSERT_TRUE(WaitFor(t, [&] { return InScene(t, "boxlevel_1") && BoxLevelController::instance; }, 6.0));
    EXPECT_EQ(BoxLevelController::instance->boxLevel, 2);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The child plays level 1 of the first island to its end and is killed the
// moment the level counts as finished; the parent then reads what the store
// holds on disk.
TEST(IslandMapRoad, AFinishedLevelSurvivesTheGameBeingKilledRightAfter) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        close(pipeFds[0]);
        {
            test::TestEngine t;
            RenderSystem::Ensure();
            const std::string dir = t.dataDir().string() + "\n";
            if (write(pipeFds[1], dir.data(), dir.size()) != static_cast<ssize_t>(dir.size())) _exit(3);
            SaveData::BoxSceneTheme(1);
            SaveData::BoxThemeLevel(1);
            t->scenes().LoadScene("boxlevel_1");
            t.Frame();
            test::BoxLevelSolver solver(t);
            if (solver.Play([] { return SaveData::GetAddMaxThemeLevel(1); })) kill(getpid(), SIGKILL);
        }
        _exit(4);  // the level was not finished
    }
    close(pipeFds[1]);
    std::string dir;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') dir += c;
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_FALSE(dir.empty());
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir + "/prefs.sqlite3"));
        EXPECT_EQ(store.GetInt("AddMaxThemeLevel1"), 1);
        EXPECT_EQ(store.GetInt("BoxSceneTheme"), 1);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace dm
