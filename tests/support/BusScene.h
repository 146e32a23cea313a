#pragma once

#include <filesystem>

#include "core/EventManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// An empty scene holding only the bus, for testing components one at a time.
// Nothing is written to disk unless the context is given a data folder.
struct BusScene {
    BusScene() { Init(); }
    // With a data folder: prefs, reports and saves are written there.
    explicit BusScene(const std::filesystem::path& dataDir) : context(engine::StoragePaths(dataDir)) { Init(); }

    void Init() {
        context.log.setEcho(false);
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.scenes().LoadNow("Test");
        bus = &scene().CreateObject("EventManager").AddComponent<Quillmarch::EventManager>();
    }

    engine::Scene& scene() { return *engine.scene(); }
    template <class T, class... Args>
    T& Add(const char* name, Args&&... args) {
        return scene().CreateObject(name).AddComponent<T>(std::forward<Args>(args)...);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    }

    engine::Context context;
    engine::Engine engine{context};
    Quillmarch::EventManager* bus = nullptr;
};

}  // namespace testsupport
