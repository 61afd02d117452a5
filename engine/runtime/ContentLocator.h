#pragma once
// Where the game's data is. A build folder runs on the source tree's content
// plus the files that this build generated into its own folder (packed
// bundles, placeholder sounds); an installed game has both merged in one
// folder, <prefix>/share/dinomath beside <prefix>/bin/dinomath.
#include <string>

namespace dm {

struct ContentFolders {
    std::string content;    // scenes.json, Scenes/, Resources/
    std::string generated;  // laid out as content is; empty: content holds its generated files
};

class ContentLocator {
public:
    // The installed data folder relative to the binary's folder.
    static const char* InstalledRelative();
    // This build's folders: the source tree's content and the build's generated files.
    static ContentFolders Build();

    // A folder that holds a scenes.json.
    static bool IsContentFolder(const std::string& dir);

    // The folder asked for (it must be a content folder), else the installed
    // one beside the binary, else the build's. False, with the reason in
    // `why`, when there is none.
    static bool Find(const std::string& requested, ContentFolders& out, std::string& why);
    // The same, with the binary's folder and the build's folders given.
    static bool Find(const std::string& requested, const std::string& binaryFolder, const ContentFolders& build,
                     ContentFolders& out, std::string& why);

    // A folder named by the caller, taken as it is (test fixtures need not
    // be whole): the build's content keeps the build's generated files.
    static ContentFolders ForFolder(const std::string& dir, const ContentFolders& build);
};

}  // namespace dm
