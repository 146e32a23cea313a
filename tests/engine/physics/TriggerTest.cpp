/*
 * Checks which enter and exit events overlapping colliders raise, and in what order. Recorder
 * components add a line to one shared journal for each event they hear; a test moves objects, lets
 * frames run and compares the journal, which catches doubled events as well as missing ones. The
 * fixture supplies a static trigger with two recorders, a small circle on a child object and a
 * slide that carries an object across the trigger. The journal is cleared before a phase whose
 * events are to be seen alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineScene.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<tag> enter <other object>" and "<tag> exit <other object>".
class TriggerRecorder : public Component {
public:
    // Keeps a reference to the journal, so several recorders write into one list and their order
    // among each other is kept.
    TriggerRecorder(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void OnTriggerEnter(Collider& other) override { _journal.push_back(_tag + " enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { _journal.push_back(_tag + " exit " + other.gameObject().name()); }

private:
    Journal& _journal;
    std::string _tag;
};

class TriggerTest : public ::testing::Test, protected testsupport::EngineScene {
protected:
    // A mine: a static 1 × 1 trigger over the tile at x = 2, heard by two components.
    GameObject& Mine() {
        auto& mine = Object("Mine", {2, 0, 0});
        mine.AddComponent<BoxCollider>().isTrigger = true;
        mine.AddComponent<TriggerRecorder>(journal, "mine");
        mine.AddComponent<TriggerRecorder>(journal, "mine2");
        return mine;
    }
    // An army centre: a small circle on a child of the army's root.
    GameObject& Centre(Vec3 at) {
        auto& root = Object("Army", at);
        auto& centre = Object("Centre", at, &root);
        centre.AddComponent<CircleCollider>().radius = 0.3f;
        centre.AddComponent<TriggerRecorder>(journal, "centre");
        return centre;
    }
    // Moves `object` by its transform from x = 0 to x = 4 at 3 units a second, resting a second
    // over the tile at x = 2.
    void Slide(GameObject& object) {
        // One position a frame, 0.05 apart. At i = 40 the object is at x = 2 and rests for 60 more
        // frames, in which an overlap that goes on must not be reported again.
        for (int i = 0; i <= 80; ++i) {
            object.transform().setPosition({i * 0.05f, 0, 0});
            Frames();
            if (i == 40) Frames(60);
        }
    }

    Journal journal;
};

TEST_F(TriggerTest, ObjectMovedByItsTransformEntersOnceAndExitsOnce) {
    enum class Kind { StaticSolid, StaticTrigger, Kinematic, Dynamic };
    // With a solid collider, a trigger, a kinematic and a dynamic body the journal must be the
    // same. The centre's circle of radius 0.3 overlaps the mine from about x = 1.2 to 2.8.
    for (Kind kind : {Kind::StaticSolid, Kind::StaticTrigger, Kind::Kinematic, Kind::Dynamic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        journal.clear();
        GameObject& mine = Mine();
        GameObject& centre = Centre({0, 0, 0});
        if (kind == Kind::StaticTrigger) centre.GetComponent<CircleCollider>()->isTrigger = true;
        if (kind == Kind::Kinematic) centre.AddComponent<Rigidbody>().setKinematic(true);
        if (kind == Kind::Dynamic) centre.AddComponent<Rigidbody>();
        Slide(centre);
        EXPECT_EQ(journal, (Journal{"mine enter Centre", "mine2 enter Centre", "centre enter Mine", "mine exit Centre",
                                    "mine2 exit Centre", "centre exit Mine"}));
        // Destroys the army's root, which takes the centre with it, and runs a frame so that the
        // next pass starts with neither object left.
        scene().Destroy(*centre.parent());
        scene().Destroy(mine);
        Frames();
    }
}

TEST_F(TriggerTest, MovingTriggerFindsASleepingBodyAndABodyMovingThroughIt) {
    auto& soldier = Object("Soldier", {2, 0, 0});
    soldier.AddComponent<CircleCollider>().radius = 0.2f;
    auto& body = soldier.AddComponent<Rigidbody>();
    // Long enough at rest for the body to fall asleep; the assertion makes sure that the blade
    // really meets a sleeping one.
    Frames(120);
    ASSERT_TRUE(body.IsSleeping());

    auto& blade = Object("Blade", {0, 0, 0});
    blade.AddComponent<CircleCollider>().isTrigger = true;
    blade.AddComponent<TriggerRecorder>(journal, "blade");
    Slide(blade);
    EXPECT_EQ(journal, (Journal{"blade enter Soldier", "blade exit Soldier"}));

    journal.clear();
    // Now the trigger rests at z = 5 and the body moves. At 4 units a second it goes from z = 3
    // past the blade, whose overlap with it lasts from about 4.3 to 5.7.
    blade.transform().setPosition({0, 0, 5});
    soldier.transform().setPosition({0, 0, 3});
    body.setVelocity({0, 0, 4});
    Frames(90);
    EXPECT_EQ(journal, (Journal{"blade enter Soldier", "blade exit Soldier"}));
}

TEST_F(TriggerTest, IgnoredLayersAndCollidersOfOneObjectNeverTrigger) {
    GameObject& mine = Mine();
    // It lies inside the mine's own trigger box, so the two would fill the journal if colliders of
    // one object counted.
    mine.AddComponent<CircleCollider>();  // the mine's own solid part
    GameObject& centre = Centre({0, 0, 0});
    centre.setLayer(9);
    scene().physics().IgnoreLayerCollision(0, 9);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_TRUE(scene().physics().GetIgnoreLayerCollision(9, 0));
    Slide(centre);
    EXPECT_TRUE(journal.empty());

    scene().physics().IgnoreLayerCollision(0, 9, false);
    Slide(centre);
    // Three recorders with an enter and an exit each. The mine's solid circle meets the solid
    // centre too, but that pair has no trigger and adds nothing.
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(TriggerTest, DisabledColliderExitsAndDestroyedOneEndsSilently) {
    Mine();
    GameObject& centre = Centre({2, 0, 0});
    Frames(3);
    ASSERT_EQ(journal.size(), 3u);

    journal.clear();
    // Disabling counts as leaving: both sides hear the exit, also the object whose collider was
    // disabled.
    centre.GetComponent<CircleCollider>()->setEnabled(false);
    Frames(3);
    EXPECT_EQ(journal, (Journal{"mine exit Centre", "mine2 exit Centre", "centre exit Mine"}));

    journal.clear();
    centre.GetComponent<CircleCollider>()->setEnabled(true);
    Frames(3);
    EXPECT_EQ(journal.size(), 3u);

    journal.clear();
    // Unlike disabling, destroying raises no exit, not even for the mine that stays behind.
    scene().Destroy(*centre.parent());
    Frames(3);
    EXPECT_TRUE(journal.empty());

    Centre({2, 0, 0});  // a new army on the same tile is a new overlap
    Frames(3);
    EXPECT_EQ(journal, (Journal{"mine enter Centre", "mine2 enter Centre", "centre enter Mine"}));
}

TEST_F(TriggerTest, HandlersMayDestroyAndDeactivateWhatTheyHear) {
    class Killer : public Component {
    public:
        // Changes the scene from inside the event: the other object is first deactivated, which
        // silences its own recorder at once, then destroyed. The world must get through the
        // remaining overlaps of the same step with these objects gone.
        void OnTriggerEnter(Collider& other) override {
            other.gameObject().SetActive(false);
            scene().Destroy(other.gameObject());
        }
    };
    auto& zone = Object("Zone", {0, 0, 0});
    zone.AddComponent<CircleCollider>().isTrigger = true;
    zone.AddComponent<Killer>();
    // The soldiers stand at x = 0 to 0.4, each inside the zone's circle from the start, so several
    // enter events fall due together.
    for (int i = 0; i < 5; ++i) {
        auto& s = Object("Soldier", {0.1f * static_cast<float>(i), 0, 0});
        s.AddComponent<CircleCollider>().radius = 0.2f;
        s.AddComponent<Rigidbody>();
        s.AddComponent<TriggerRecorder>(journal, "soldier");
    }
    Frames(3);
    EXPECT_EQ(scene().Find("Soldier"), nullptr);
    EXPECT_TRUE(journal.empty());  // deactivated before their own turn to hear it
    EXPECT_EQ(scene().physics().colliderCount(), 1u);
}

}  // namespace
}  // namespace engine
