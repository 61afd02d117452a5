#pragma once
// LoadMode: how MgrLevel::LoadScene brings in a scene. Together with the
// hub's ResourceMode it picks the load routine (see MgrLevel.h).
namespace dm {

enum class LoadMode : int {
    Default = 0,                        // wait, tear down, load directly
    FadeAsync = 1,                      // wait, whiten, tear down, load in the background, clear
    StreamAsync = 2,                    // the scene from its own bundle file, no fade
    StreamFadeAsync = 3,                // the same under the white veil
    LoadingFadeAsync = 4,               // the scene "Loading" shows while the new one loads
    LoadingStreamFadeAsync = 5,         // as 4, the new scene from its bundle file
    LoadingCacheStreamFadeAsync = 6,    // as 5, the bundle through the download cache
    LoadingCacheStreamFadeInAsync = 7,  // as 6, the new scene clears the veil itself (the battle scenes)
};

}  // namespace dm
