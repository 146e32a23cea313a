/*
 * Checks that world poses and drawing matrices read from a transform agree with values worked out
 * afresh from the local poses, and that points map to the world and back. Each run builds a new
 * four-object scene, reads values so that any kept copy is filled, applies one change and compares
 * every object. The expected values use only local poses and parent links, so they cannot share a
 * stale world value with the code under test.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Root → Mid → Leaf, with another root beside them to move things under.
struct Chain {
    // The members are initialised in the order they are declared, so each parent exists before it
    // is passed to its child. The poses are set after the links are made, which is why root and
    // other use world setters while mid and leaf use local ones.
    explicit Chain(Scene& scene)
        : root(scene.CreateObject("Root")),
          mid(scene.CreateObject("Mid", &root)),
          leaf(scene.CreateObject("Leaf", &mid)),
          other(scene.CreateObject("Other")) {
        root.transform().setPosition({10, 0, 0});
        root.transform().setEulerAngles({0, 30, 0});
        mid.transform().setLocalPosition({0, 0, 1});
        mid.transform().setLocalScale({2, 1, 2});
        leaf.transform().setLocalPosition({1, 0, 1});
        leaf.transform().setLocalEulerAngles({0, 45, 0});
        other.transform().setPosition({-3, 0, 4});
        other.transform().setEulerAngles({0, -60, 0});
    }
    // These refer to objects of the scene, so the scene must outlive the chain.
    GameObject& root;
    GameObject& mid;
    GameObject& leaf;
    GameObject& other;
};

using Pose = std::array<float, 10>;

// Puts three position, four rotation and three scale floats into one array, so that a single
// EXPECT_EQ compares the whole pose exactly.
Pose Flat(Vec3 p, Quat q, Vec3 s) { return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}; }

Pose WorldPose(const Transform& t) { return Flat(t.position(), t.rotation(), t.lossyScale()); }

// The world pose composed afresh from the local poses up the parent chain.
struct Composed {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
// Recurses up to the topmost parent, then applies one local pose at each level on the way back.
Composed Compose(const Transform& t) {
    const Transform* p = t.parent();
    // Without a parent the local pose is the world pose, and its rotation is returned without the
    // normalising that children get.
    if (!p) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Composed w = Compose(*p);
    // The offset is scaled, then turned, then added. Under mid's scale of (2, 1, 2) the leaf's
    // offset (1, 0, 1) becomes (2, 0, 2) before the turn. Another order or a missing Normalized
    // could round differently and break the exact comparison.
    return {w.position + w.rotation * Vec3::Scale(w.scale, t.localPosition()),
            (w.rotation * t.localRotation()).Normalized(), Vec3::Scale(w.scale, t.localScale())};
}
Pose ComposedPose(const Transform& t) {
    const Composed c = Compose(t);
    return Flat(c.position, c.rotation, c.scale);
}

// The drawing matrix multiplied afresh down the parent chain.
Mat4 ComposedMatrix(const Transform& t) {
    const Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Groups the product from the root: (root * mid) * leaf. Float multiplication depends on the
    // grouping, so this matters for an exact match.
    return t.parent() ? ComposedMatrix(*t.parent()) * local : local;
}

// Poses read before a change must never come back stale after it: every read equals the pose
// composed afresh, to the bit.
TEST(Transform, WorldPoseReadBeforeAChangeIsNeverStale) {
    // Each entry pairs a label for the failure trace with a change that runs on its own fresh
    // chain.
    const std::vector<std::pair<std::string, std::function<void(Chain&)>>> changes = {
        {"root moved",
         [](Chain& c) {
             c.root.transform().setPosition({2, 0, 5});
         }},
        {"root turned", [](Chain& c) { c.root.transform().setRotation(Quat::Euler(0, 120, 0)); }},
        {"root scaled",
         [](Chain& c) {
             c.root.transform().setLocalScale({0.5f, 1, 3});
         }},
        {"mid moved in world",
         [](Chain& c) {
             // The expected pose is composed from the local pose this leaves behind, so the test
             // shows that mid and its child agree with it, not that mid lands exactly on (1, 0,
             // 1).
             c.mid.transform().setPosition({1, 0, 1});
         }},
        {"mid turned",
         [](Chain& c) {
             c.mid.transform().setLocalEulerAngles({0, 90, 0});
         }},
        {"leaf moved",
         [](Chain& c) {
             c.leaf.transform().setLocalPosition({0, 2, 0});
         }},
        {"mid moved under other", [](Chain& c) { c.mid.transform().SetParent(&c.other.transform()); }},
        {"mid moved under other, local kept",
         [](Chain& c) { c.mid.transform().SetParent(&c.other.transform(), false); }},
        {"mid to the root", [](Chain& c) { c.mid.transform().SetParent(nullptr); }},
        {"mid moved, leaf read again, then root moved",
         [](Chain& c) {
             // The reads that follow bring the leaf up to date after this move, so the root's move
             // has to make it stale a second time.
             c.mid.transform().setLocalPosition({0, 0, 2});
             (void)c.leaf.transform().position();
             (void)c.leaf.transform().localToWorldMatrix();
             c.root.transform().setPosition({3, 0, 3});
         }},
        {"root moved twice, only the leaf read between",
         [](Chain& c) {
             c.root.transform().setPosition({2, 0, 5});
             (void)c.leaf.transform().localToWorldMatrix();
             c.root.transform().setPosition({-2, 0, 1});
         }},
        {"leaf under other, then other moved",
         [](Chain& c) {
             // From here the leaf hangs under other and no longer under mid, so other's move must
             // reach a child it has only just gained.
             c.leaf.transform().SetParent(&c.other.transform());
             (void)c.leaf.transform().position();
             c.other.transform().setPosition({7, 0, 7});
         }},
    };
    // Poses and drawing matrices are kept apart; read before a change, either may be stale.
    for (const bool readPoses : {true, false}) {
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(name + (readPoses ? "" : ", only matrices read before"));
            Context context;
            Scene scene(context, "T");
            Chain chain(scene);
            // Fills whatever is kept for every object before the change. In the second round the
            // poses are skipped and only the matrices have been read.
            for (GameObject* o : {&chain.root, &chain.mid, &chain.leaf, &chain.other}) {
                if (readPoses) (void)WorldPose(o->transform());
                (void)o->transform().localToWorldMatrix();
            }
            change(chain);
            // The leaf comes first, so its read cannot lean on an earlier read of its parents
            // having refreshed them.
            for (GameObject* o : {&chain.leaf, &chain.mid, &chain.root, &chain.other}) {
                EXPECT_EQ(o->transform().localToWorldMatrix().m, ComposedMatrix(o->transform()).m) << o->name();
                EXPECT_EQ(WorldPose(o->transform()), ComposedPose(o->transform())) << o->name();
            }
        }
    }
}

TEST(Transform, PointsGoToTheWorldAndBackThroughTheCachedPose) {
    Context context;
    Scene scene(context, "T");
    Chain chain(scene);
    const Transform& leaf = chain.leaf.transform();
    const Vec3 world = leaf.TransformPoint({0.5f, 0, -1});
    EXPECT_LT((leaf.InverseTransformPoint(world) - Vec3(0.5f, 0, -1)).Magnitude(), 1e-4f);
    // Only the root's position changes, from x = 10 to 0, with its turn kept. Each point below it
    // must therefore lose 10 in x and keep its z.
    chain.root.transform().setPosition({0, 0, 0});
    const Vec3 moved = leaf.TransformPoint({0.5f, 0, -1});
    EXPECT_NEAR(moved.x, world.x - 10, 1e-4f);
    EXPECT_NEAR(moved.z, world.z, 1e-4f);
}

}  // namespace
}  // namespace engine
