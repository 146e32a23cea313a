#pragma once

#include <filesystem>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// An empty engine scene run headless at 60 frames per second, for testing engine components.
struct EngineScene {
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineScene() { Init(); }
    // With a data folder: prefs, reports and saves are written there.
    explicit EngineScene(const std::filesystem::path& dataDir) : context(engine::StoragePaths(dataDir)) { Init(); }

    engine::Scene& scene() { return *engine.scene(); }
    engine::GameObject& Object(const char* name, engine::Vec3 position = {}, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene().CreateObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    engine::Context context;
    engine::Engine engine{context};

private:
    void Init() {
        context.log.setEcho(false);
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.scenes().LoadNow("Test");
    }
};

}  // namespace testsupport
