#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace tweentest {

// A scene running real frames at 60 fps, with a float to tween on an object.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    TweenFixture() {
        context.log.setEcho(false);
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.scenes().LoadNow("Test");
        holder = &scene().CreateObject("Holder");
    }

    engine::Scene& scene() { return *engine.scene(); }
    engine::TweenEngine& tweens() { return scene().tweens(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Tweens `value` on `holder` (or another target).
    engine::ValueTween<float>& TweenValue(float end, float duration, engine::Object* target = nullptr) {
        return tweens().To(
            target ? *target : *holder, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    float Now() const { return context.clock.time(); }

    engine::Context context;
    engine::Engine engine{context};
    engine::GameObject* holder = nullptr;
    float value = 0;
};

}  // namespace tweentest
