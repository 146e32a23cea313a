/*
 * Checks that a booster tile scrolls its arrow texture by moving the material's offset a little
 * each frame, along V only.
 */
#include "hazards/ForwardTileScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/templates/TileTemplates.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/BusScene.h"

namespace Quillmarch {
namespace {

TEST(ForwardTileScriptTest, ScrollsTheArrowTextureBackAlongVAtItsSpeed) {
    testsupport::BusScene s;
    content::RegisterTileTemplates(s.context.templates);
    auto& booster = *s.scene().Instantiate(content::kBoosterTileTemplate)->GetComponent<ForwardTileScript>();
    ASSERT_TRUE(booster.mainRenderer);
    ASSERT_TRUE(booster.mainRenderer->material.mainTexture);
    engine::Vec2& offset = booster.mainRenderer->material.mainTextureOffset;
    // A U offset other than zero shows that scrolling leaves U alone instead of resetting it.
    offset = {0.25f, 0.0f};
    s.Step(90);  // 1.5 s at 0.8 texture units a second: 1.2 units, the same as 0.2
    EXPECT_FLOAT_EQ(offset.x, 0.25f);
    // Adding 2 before taking the remainder accepts both a running offset and a wrapped one: -1.2
    // gives 0.8, and -0.2 gives 1.8 and then 0.8.
    EXPECT_NEAR(std::fmod(offset.y + 2.0f, 1.0f), 0.8f, 1e-3f);
}

}  // namespace
}  // namespace Quillmarch
