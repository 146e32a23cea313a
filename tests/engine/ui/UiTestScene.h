#pragma once

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// An empty scene with one canvas on a 540 x 960 screen (half the reference resolution).
struct UiTestScene {
    UiTestScene() {
        context.log.setEcho(false);
        engine.scenes().Register("Ui", [](engine::Scene&) {});
        engine.scenes().LoadNow("Ui");
        engine::GameObject& root = scene().CreateObject("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>();
    }

    engine::Scene& scene() { return *engine.scene(); }
    // A child element of `parent` (the canvas when null) with a point anchor.
    engine::RectTransform& Element(const char* name, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                   engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene().CreateObject(name, parent ? parent : &canvas->gameObject());
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetAnchor(anchor);
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    }

    engine::Context context;
    engine::Engine engine{context};
    engine::Canvas* canvas = nullptr;
};

}  // namespace testsupport
