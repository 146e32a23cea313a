#pragma once

#include <filesystem>
#include <utility>

#include "core/EventManager.h"
#include "support/EngineScene.h"

namespace testsupport {

// An empty scene holding only the bus, for testing components one at a time.
// Nothing is written to disk unless the context is given a data folder.
struct BusScene : EngineScene {
    BusScene() { AddBus(); }
    explicit BusScene(const std::filesystem::path& dataDir) : EngineScene(dataDir) { AddBus(); }

    template <class T, class... Args>
    T& Add(const char* name, Args&&... args) {
        return scene().CreateObject(name).AddComponent<T>(std::forward<Args>(args)...);
    }
    void Step(int frames = 1) { Frames(frames); }

    Quillmarch::EventManager* bus = nullptr;

private:
    void AddBus() { bus = &scene().CreateObject("EventManager").AddComponent<Quillmarch::EventManager>(); }
};

}  // namespace testsupport
