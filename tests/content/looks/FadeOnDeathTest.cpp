/*
 * Kills an army through its animator alone and watches its counter's alpha fall over the next
 * frames, the outline keeping step with the text.
 */
#include "content/looks/FadeOnDeath.h"

#include <gtest/gtest.h>

#include "armies/CounterLabel.h"
#include "content/templates/ArmyTemplates.h"
#include "engine/anim/Animator.h"
#include "support/GameFixture.h"

TEST(FadeOnDeath, AnArmysCounterFadesOutWhileItDies) {
    testsupport::GameFixture game;
    ASSERT_EQ(game.Boot(), "");
    engine::GameObject* army = game.scene().Instantiate(Quillmarch::content::kEnemyArmyTemplate, {20, 0, 20});
    ASSERT_NE(army, nullptr);
    auto* label = army->GetComponentInChildren<Quillmarch::CounterLabel>();
    ASSERT_NE(label, nullptr);
    label->text = "0";
    game.Step(10);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);  // alive: untouched

    // No soldier is hit here: the animator's flag by itself must start the fade.
    army->GetComponent<engine::Animator>()->SetBool("IsAlive", false);
    game.Step(2);
    // Kept so that the later reading proves a continuing fade, not one single drop.
    const float early = label->color.a;
    EXPECT_LT(early, 1.0f);
    game.Step(20);
    EXPECT_LT(label->color.a, early);
    EXPECT_LT(label->color.a, 0.5f);
    EXPECT_FLOAT_EQ(label->outlineColor.a, label->color.a);
}
