/*
 * Checks which drawables a scene offers for drawing, and in what order. Components are switched on
 * and off, directly or through their objects, and the list is then read back and compared by
 * address. Nothing is drawn; joining and leaving the list follow from the scene calls alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/DrawList.h"
#include "support/EngineScene.h"

namespace {

// Copies the addresses in the order ForEach visits them, so that one comparison checks both
// membership and order.
std::vector<const engine::MeshRenderer*> Meshes(const engine::Scene& scene) {
    std::vector<const engine::MeshRenderer*> out;
    scene.drawList().ForEach<engine::MeshRenderer>(engine::DrawKind::Mesh,
                                                   [&](const engine::MeshRenderer& m) { out.push_back(&m); });
    return out;
}

}  // namespace

// The renderer draws what is on the list: the enabled drawables of active objects, in the order
// they became so, whatever happens to them or their parents.
TEST(DrawList, HoldsTheEnabledDrawablesOfActiveObjectsInTheOrderTheyJoined) {
    testsupport::EngineScene s;
    engine::GameObject& parent = s.Object("Parent");
    auto& a = parent.AddComponent<engine::MeshRenderer>();
    engine::GameObject& child = s.Object("Child", {}, &parent);
    auto& b = child.AddComponent<engine::MeshRenderer>();
    auto& c = s.Object("Other").AddComponent<engine::MeshRenderer>();
    child.AddComponent<engine::Light>();
    using List = std::vector<const engine::MeshRenderer*>;
    EXPECT_EQ(Meshes(s.scene()), (List{&a, &b, &c}));
    // Lights are counted under their own kind, so the one on the child does not show up among the
    // meshes.
    EXPECT_EQ(s.scene().drawList().Count(engine::DrawKind::Light), 1u);

    a.setEnabled(false);
    EXPECT_EQ(Meshes(s.scene()), (List{&b, &c}));
    a.setEnabled(true);
    // Coming back counts as joining anew: a goes to the end, not to its old first place.
    EXPECT_EQ(Meshes(s.scene()), (List{&b, &c, &a}));

    parent.SetActive(false);  // the child goes with its parent
    EXPECT_EQ(Meshes(s.scene()), (List{&c}));
    EXPECT_EQ(s.scene().drawList().Count(engine::DrawKind::Light), 0u);
    parent.SetActive(true);
    // Just the number is checked here, which leaves open in what order a and b rejoin.
    EXPECT_EQ(Meshes(s.scene()).size(), 3u);

    s.scene().Destroy(parent);
    // Destruction waits for the end of a frame, so a frame must run before the list is read. The
    // child leaves along with its parent.
    s.Frames();
    EXPECT_EQ(Meshes(s.scene()), (List{&c}));
}

TEST(DrawList, ManyLeavingKeepTheOthersInOrder) {
    testsupport::EngineScene s;
    std::vector<engine::MeshRenderer*> all;
    all.reserve(300);
    for (int i = 0; i < 300; ++i) all.push_back(&s.Object("Soldier").AddComponent<engine::MeshRenderer>());
    for (int i = 0; i < 300; ++i) {
        // Indices divisible by 3 stay, which leaves 100 of the 300: 0, 3, 6 and so on up to 297.
        if (i % 3 != 0) all[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    std::vector<const engine::MeshRenderer*> kept;
    for (int i = 0; i < 300; i += 3) kept.push_back(all[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Meshes(s.scene()), kept);
    EXPECT_EQ(s.scene().drawList().Count(engine::DrawKind::Mesh), 100u);
    // Places freed by the closing up are taken again without mixing the order.
    all[1]->setEnabled(true);
    // Object 1 now belongs after object 297, although it was created between 0 and 3.
    kept.push_back(all[1]);
    EXPECT_EQ(Meshes(s.scene()), kept);
    all[0]->setEnabled(false);
    // The first entry leaves this time, so the others must move up without changing their order.
    kept.erase(kept.begin());
    EXPECT_EQ(Meshes(s.scene()), kept);
}
