/*
 * Checks that an object counts as active just when it and its ancestors are switched on. A chain
 * of root, mid and leaf is switched and reparented, and the result is read at the leaf and at a
 * component on it.
 */
#include <gtest/gtest.h>

#include "engine/Context.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Activity is read often and kept between reads: every change above an object must reach it.
TEST(GameObject, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    Context context;
    Scene scene(context, "T");
    auto& root = scene.CreateObject("Root");
    auto& mid = scene.CreateObject("Mid", &root);
    auto& leaf = scene.CreateObject("Leaf", &mid);
    auto& off = scene.CreateObject("Off");
    off.SetActive(false);
    auto& probe = leaf.AddComponent<Component>();
    EXPECT_TRUE(leaf.activeInHierarchy());

    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(probe.isActiveAndEnabled());
    // Switched off while root is already off, so turning root on again must not bring leaf back:
    // mid's own flag still holds it down.
    mid.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_TRUE(probe.isActiveAndEnabled());

    mid.SetParent(&off);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(probe.isActiveAndEnabled());
    off.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    off.SetActive(false);
    // Without a parent, leaf depends on its own flag alone and is active again, while mid stays
    // under the inactive object.
    leaf.SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_FALSE(mid.activeInHierarchy());
}

}  // namespace
}  // namespace engine
