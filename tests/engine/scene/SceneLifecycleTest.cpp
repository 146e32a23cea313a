/*
 * Checks the order and timing of component life-cycle calls, and how transforms behave when
 * parents change. Recorder components write their calls into a journal owned by the fixture, and
 * the tests compare it after running frames of a sixtieth of a second. Waking happens at once,
 * Start and Update come with a frame, and destruction takes effect at the end of one, so it
 * matters on which side of a Frame call a check stands. The Transform tests need a scene but run
 * no frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Writes each life-cycle call into a shared journal.
class Recorder : public Component {
public:
    // The journal is kept by reference, so it has to outlive the component, whose last entry is
    // written while it is being destroyed.
    Recorder(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Updates are counted and not noted, which keeps the journal down to one-off changes that can
    // be compared as a whole.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Entries read tag, dot, call, such as "a.Awake". The tests search for these exact strings.
    void Note(const char* what) { _journal.push_back(_tag + "." + what); }
    std::vector<std::string>& _journal;
    std::string _tag;
};

// Counts its updates and rests when told to; it may wake another component from its own Update.
class Sleeper : public Component {
public:
    int updates = 0;
    Sleeper* wakes = nullptr;
    void Rest(bool resting) { SetResting(resting); }

protected:
    void Update() override {
        ++updates;
        // Runs in the middle of the update pass, so whether the woken component is still called in
        // this frame depends on its place relative to this one.
        if (wakes) wakes->Rest(false);
    }
};

class SceneTest : public ::testing::Test {
protected:
    // Loads an empty scene, without which scene() would dereference a null pointer.
    SceneTest() {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.scenes().LoadNow("Test");
    }
    Scene& scene() { return *engine.scene(); }
    void Frame() { engine.Frame(1.0f / 60.0f); }

    std::vector<std::string> journal;  // outlives the scene, which writes to it as it goes
    // Members are destroyed in reverse order: first engine with its scene, then context, then
    // journal.
    Context context;
    Engine engine{context};
};

TEST_F(SceneTest, ComponentWakesAtOnceAndStartsBeforeItsFirstUpdateInALaterFrame) {
    auto& r = scene().CreateObject("A").AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    // Start and the first Update fall in the same frame, with Start first.
    EXPECT_EQ(journal.back(), "a.Start");
    EXPECT_EQ(r.updates, 1);
    Frame();
    EXPECT_EQ(r.updates, 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Start"), 1);
}

TEST_F(SceneTest, TemplateComponentsAllExistBeforeTheFirstWakes) {
    context.templates.Register("Pair", [this](Scene& s, GameObject* parent) -> GameObject& {
        auto& root = s.CreateObject("Pair", parent);
        root.AddComponent<Recorder>(journal, "first");
        // Inside a template, AddComponent does not wake the component yet, unlike a direct call on
        // a live scene. Waking waits until the function has built the whole object, so an Awake
        // can find its siblings.
        EXPECT_TRUE(journal.empty());
        root.AddComponent<Recorder>(journal, "second");
        return root;
    });
    GameObject* obj = scene().Instantiate("Pair", {1, 0, 2}, Quat::Euler(0, 90, 0));
    ASSERT_NE(obj, nullptr);
    // Each component gets Awake and OnEnable together before the next one gets its Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
    EXPECT_EQ(obj->transform().position(), Vec3(1, 0, 2));
    EXPECT_NEAR(obj->transform().eulerAngles().y, 90.0f, 1e-3f);
    // An unknown name gives null and an error in the log that contains the name.
    EXPECT_EQ(scene().Instantiate("Missing"), nullptr);
    EXPECT_TRUE(context.log.Contains(LogLevel::Error, "Missing"));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    auto& parent = scene().CreateObject("Parent");
    auto& child = scene().CreateObject("Child", &parent);
    auto& r = child.AddComponent<Recorder>(journal, "c");
    Handle<GameObject> parentHandle(&parent);
    Handle<Recorder> recorderHandle(&r);
    Frame();
    scene().Destroy(parent);
    EXPECT_TRUE(parentHandle);
    // The mark reaches down the tree at once: only the parent was passed to Destroy, yet the
    // child's component is already pending while the handles still work.
    EXPECT_TRUE(recorderHandle->destroyPending());
    // Drops the entries from waking and starting, so what follows is the teardown alone.
    journal.clear();
    Frame();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(scene().Find("Child"), nullptr);
}

TEST_F(SceneTest, DeactivatingStopsUpdatesAndReactivatingEnablesAgain) {
    auto& obj = scene().CreateObject("A");
    auto& r = obj.AddComponent<Recorder>(journal, "a");
    Frame();
    obj.SetActive(false);
    Frame();
    EXPECT_EQ(r.updates, 1);
    obj.SetActive(true);
    Frame();
    EXPECT_EQ(r.updates, 2);
    // One OnEnable from being added and one from being switched on again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnEnable"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDisable"), 1);
}

TEST_F(SceneTest, RestingComponentIsPassedOverUntilWokenInCreationOrder) {
    auto& first = scene().CreateObject("First").AddComponent<Sleeper>();
    auto& middle = scene().CreateObject("Middle").AddComponent<Sleeper>();
    auto& last = scene().CreateObject("Last").AddComponent<Sleeper>();
    Frame();
    middle.Rest(true);
    last.Rest(true);
    Frame();
    // Both were called in the first frame and passed over in the second.
    EXPECT_EQ(middle.updates, 1);
    EXPECT_EQ(last.updates, 1);
    // Woken by a component called before it, it is called in the same frame; woken by one called
    // after it, in the next, as if it had been called all along and found nothing to do.
    first.wakes = &last;
    last.wakes = &middle;
    Frame();
    EXPECT_EQ(last.updates, 2);
    EXPECT_EQ(middle.updates, 1);
    // Stops the waking, so the next frame shows whether middle stays awake by itself.
    first.wakes = last.wakes = nullptr;
    Frame();
    EXPECT_EQ(middle.updates, 2);
    // Resting survives the registry closing up behind destroyed components.
    std::vector<GameObject*> extras;
    extras.reserve(200);
    for (int i = 0; i < 200; ++i) extras.push_back(&scene().CreateObject("Extra"));
    for (GameObject* o : extras) o->AddComponent<Sleeper>();
    Frame();
    middle.Rest(true);
    // 200 components created after middle and last go at once, so the registry has many gaps to
    // close while middle is resting.
    for (GameObject* o : extras) scene().Destroy(*o);
    Frame();
    Frame();
    EXPECT_EQ(middle.updates, 3);
    // Never rested again after it was woken, last is called in each of the five frames since: 1 +
    // 5 = 6. For middle it is one call in the first frame and two between its rests.
    EXPECT_EQ(last.updates, 6);
}

TEST_F(SceneTest, ComponentOnAnInactiveObjectWakesWhenItIsFirstActivated) {
    auto& obj = scene().CreateObject("A");
    obj.SetActive(false);
    obj.AddComponent<Recorder>(journal, "a");
    // Adding to an inactive object wakes nothing; Awake is put off, not skipped.
    EXPECT_TRUE(journal.empty());
    obj.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

// The start pass skips the components that have all started; one left waiting early in creation
// order must still start once it may, whatever started or died after it meanwhile.
TEST_F(SceneTest, AComponentWaitingBehindStartedOnesStartsWhenItsObjectWakes) {
    std::vector<GameObject*> doomed;
    doomed.reserve(100);
    // Created first, so they stand ahead of the waiting component in creation order and their
    // removal moves it.
    for (int i = 0; i < 100; ++i) doomed.push_back(&scene().CreateObject("Doomed"));
    for (GameObject* o : doomed) o->AddComponent<Recorder>(journal, "doomed");
    auto& sleeper = scene().CreateObject("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(journal, "waiting");
    scene().CreateObject("First").AddComponent<Recorder>(journal, "first");
    Frame();
    Frame();
    // Counts the Start entries of a tag, which shows a Start that came twice as well as one that
    // never came.
    auto started = [&](const std::string& tag) { return std::count(journal.begin(), journal.end(), tag + ".Start"); };
    EXPECT_EQ(started("first"), 1);
    EXPECT_EQ(started("waiting"), 0);

    // Enough deaths before it for the scene to pack its list of components, moving it forward.
    for (GameObject* o : doomed) scene().Destroy(*o);
    Frame();
    scene().CreateObject("Late").AddComponent<Recorder>(journal, "late");
    Frame();
    Frame();
    EXPECT_EQ(started("late"), 1);
    // The object is still inactive, so neither the packing nor the start of a later component may
    // start this one.
    EXPECT_EQ(started("waiting"), 0);

    sleeper.SetActive(true);
    Frame();
    EXPECT_EQ(started("waiting"), 1);
}

// Shows hidden objects from its Start.
class Revealer : public Component {
public:
    std::vector<GameObject*> reveals;

protected:
    void Start() override {
        // Switches objects on while the start pass is under way, so components can become ready
        // both ahead of and behind the current position.
        for (GameObject* o : reveals) o->SetActive(true);
    }
};

TEST_F(SceneTest, ComponentsWokenByAStartStartInCreationOrder) {
    auto& before = scene().CreateObject("Before");
    before.SetActive(false);
    before.AddComponent<Recorder>(journal, "before");
    auto& revealer = scene().CreateObject("Revealer").AddComponent<Revealer>();
    auto& after = scene().CreateObject("After");
    after.SetActive(false);
    after.AddComponent<Recorder>(journal, "after");
    // One object on each side of the revealer in creation order, to cover both cases.
    revealer.reveals = {&before, &after};
    Frame();
    // Behind the revealer in creation order, it starts in the same pass; before it, a frame later.
    const auto starts = [&] {
        // Keeps just the Start entries in journal order, leaving out the Awake and OnEnable
        // entries that the reveal also writes.
        std::vector<std::string> s;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(s),
                     [](const std::string& e) { return e.ends_with(".Start"); });
        return s;
    };
    EXPECT_EQ(starts(), (std::vector<std::string>{"after.Start"}));
    Frame();
    EXPECT_EQ(starts(), (std::vector<std::string>{"after.Start", "before.Start"}));
}

TEST_F(SceneTest, FixedUpdateRunsEveryFiftiethOfASecondOfGameTime) {
    auto& r = scene().CreateObject("A").AddComponent<Recorder>(journal, "a");
    Frame();  // Start happens in this frame, after its fixed steps
    const int before = r.fixedUpdates;
    for (int i = 0; i < 60; ++i) Frame();
    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s. The count starts from a
    // baseline, so steps from the first frame don't matter.
    EXPECT_EQ(r.fixedUpdates - before, 50);
    context.clock.setTimeScale(0);
    for (int i = 0; i < 30; ++i) Frame();
    // With the time scale at zero no game time passes, so no further fixed step comes due.
    EXPECT_EQ(r.fixedUpdates - before, 50);
}

TEST_F(SceneTest, UnloadingTheSceneDestroysEverything) {
    scene().CreateObject("A").AddComponent<Recorder>(journal, "a");
    // Loading the same name again replaces the running scene within the call, so OnDestroy is in
    // the journal without another frame.
    engine.scenes().LoadNow("Test");
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST(Transform, WorldPoseFollowsTheParentAndSurvivesReparenting) {
    Context context;
    Scene scene(context, "T");
    auto& parent = scene.CreateObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = scene.CreateObject("C", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0,
    // 0), then moved by the parent's (10, 0, 0), giving (12, 0, 0).
    EXPECT_LT((child.transform().position() - Vec3(12, 0, 0)).Magnitude(), 1e-4f);
    EXPECT_EQ(parent.transform().Find("C"), &child.transform());
    EXPECT_EQ(parent.transform().Find("Nope"), nullptr);

    // With true the world position is kept, so the local values are worked out anew for the
    // missing parent.
    child.transform().SetParent(nullptr, true);
    EXPECT_LT((child.transform().position() - Vec3(12, 0, 0)).Magnitude(), 1e-4f);
    EXPECT_EQ(parent.transform().childCount(), 0);
    child.transform().SetParent(&parent.transform(), false);  // keeps the local pose instead
    // As a root its local position equalled its world position, (12, 0, 0). That value is now
    // taken as it is under the parent, so the world position changes instead.
    EXPECT_LT((child.transform().localPosition() - Vec3(12, 0, 0)).Magnitude(), 1e-4f);
}

TEST(Transform, LookAtFlatTurnsOnlyAboutTheVerticalAxis) {
    Context context;
    Scene scene(context, "T");
    auto& obj = scene.CreateObject("O");
    obj.transform().LookAtFlat({1, 5, 0});
    // The height of 5 is ignored, leaving the direction (1, 0, 0). That is a yaw of 90 degrees
    // from the forward z axis, with no pitch.
    EXPECT_NEAR(obj.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(obj.transform().eulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
