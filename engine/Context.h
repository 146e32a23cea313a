#pragma once

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "engine/services/Comfort.h"
#include "engine/services/FolderLock.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Screen.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/StoragePaths.h"
#include "engine/services/VendixService.h"
#include "engine/services/Vibration.h"
#include "engine/time/Clock.h"

namespace engine {

class SceneManager;

// Everything the engine offers to the objects of a scene, passed down rather than global: one
// game's whole world of mutable state. Games with contexts of their own share nothing mutable, so
// each may run on its own thread. Outlives every scene made with it.
class Context {
public:
    // Keeps prefs, reports and the save in memory only.
    Context() = default;
    // Keeps prefs and the service's reports in the given data folder, which this game then owns
    // until it ends; while another game owns it, this one reads it but saves nothing there.
    explicit Context(StoragePaths paths);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Clock clock;
    Log log;
    Random random;
    StoragePaths storage;
    Prefs prefs;
    Screen screen;
    Comfort comfort;
    Vibration vibration;
    // Sound effects; silent until the game defines its sounds and something plays the mix.
    Mixer audio;
    Layers layers;
    Templates templates;
    VendixService vendix{clock, log, prefs};
    // Screenshots asked for, saved by the renderer at the end of the frame that draws them.
    ScreenCapture capture{log};
    // The engine's scene manager while one exists, for components that load scenes.
    SceneManager* scenes = nullptr;
    // Pointer and keyboard, and the input actions they drive.
    InputSystem input{clock};
    // The game's own single objects, such as its bus.
    Registry registry;

    // False while another game owns the data folder: progress and preferences are then read but
    // never written, so the later of two games cannot undo the other's wins.
    bool ownsDataFolder() const { return _ownsDataFolder; }
    // Removes the temporary files that a killed game left beside `file` in the data folder: every
    // one while this game holds the folder's lock, since no other game writes there then; only
    // those a minute old where the folder could not be locked at all; none while another game
    // owns it.
    void RemoveLeftoverTemps(const std::filesystem::path& file) const;

private:
    FolderLock _dataFolderLock;
    FolderLock::Result _lockResult = FolderLock::Result::Failed;
    bool _ownsDataFolder = true;
};

}  // namespace engine
