#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class Starter : public Component {
public:
    bool started = false;

protected:
    void Start() override { started = true; }
};

class SceneStart : public ::testing::Test {
protected:
    SceneStart() {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.scenes().LoadNow("Test");
    }
    Scene& scene() { return *engine.scene(); }
    void Frame() { engine.Frame(1.0f / 60.0f); }

    Context context;
    Engine engine{context};
};

// The scene skips the components that have all started; one left waiting early in creation order
// must still start once it may, whatever started or died after it meanwhile.
TEST_F(SceneStart, AComponentWaitingBehindStartedOnesStartsWhenItsObjectWakes) {
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 100; ++i) doomed.push_back(&scene().CreateObject("Doomed"));
    for (GameObject* o : doomed) o->AddComponent<Starter>();
    auto& sleeper = scene().CreateObject("Sleeper");
    sleeper.SetActive(false);
    auto& waiting = sleeper.AddComponent<Starter>();
    auto& first = scene().CreateObject("First").AddComponent<Starter>();
    Frame();
    Frame();
    EXPECT_TRUE(first.started);
    EXPECT_FALSE(waiting.started);

    // Enough deaths before it for the scene to pack its list of components, moving it forward.
    for (GameObject* o : doomed) scene().Destroy(*o);
    Frame();
    auto& late = scene().CreateObject("Late").AddComponent<Starter>();
    Frame();
    Frame();
    EXPECT_TRUE(late.started);
    EXPECT_FALSE(waiting.started);

    sleeper.SetActive(true);
    Frame();
    EXPECT_TRUE(waiting.started);
}

}  // namespace
}  // namespace engine
