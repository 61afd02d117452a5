#pragma once
// Facts about the running game that any code may ask: the platform, the frame
// rate it aims for, whether it was asked to quit, and its folders.
#include <string>

namespace dm {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

class Application {
public:
    // The platform the game was built for; tests may pretend to be another.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // Frames per second the game aims for; -1 while unset.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuit();

    // The folder of the game's data (the composition root sets it; empty
    // until then).
    static const std::string& contentPath();
    static void SetContentPath(const std::string& dir);
    // The folder of the files a build generates (packed bundles, placeholder
    // sounds), laid out as the content folder is; empty when the content
    // folder holds them itself, as an installed game's does.
    static const std::string& generatedPath();
    static void SetGeneratedPath(const std::string& dir);
    // StreamingAssets/ of the generated folder, or of the content folder
    // when there is none (bundles are all generated).
    static std::string streamingAssetsPath();

    // The folder of the running program; empty where the platform does not say.
    static std::string ExecutableFolder();

    // The folder where the game keeps the player's data (DefaultDataPath unless set).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& dir);
    // $XDG_DATA_HOME/dinomath, or $HOME/.local/share/dinomath when XDG_DATA_HOME
    // is unset, empty or relative (relative values are invalid for XDG).
    static std::string DefaultDataPath();
};

}  // namespace dm
