/*
 * Checks the flat list of items that the UI hands over for drawing, with every inherited setting
 * already worked into it. Collecting reads the scene as it is at that moment, so the tests change
 * a field and collect again without running a frame. Positions and font sizes come out in screen
 * pixels, half the canvas units on this 540-pixel-wide screen. The last test covers the step
 * before that: which canvases count as roots, and in what order they come.
 */
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

TEST(UiDrawList, ResolvesGroupsFillAndOrderIntoScreenPixels) {
    testsupport::UiTestScene ui;
    engine::RectTransform& panel = ui.Element("Panel", {0.5f, 0.5f}, {0, 0}, {800, 200});
    panel.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& bar = panel.gameObject().AddComponent<engine::Image>();
    bar.color = {1, 0, 0, 0.8f};
    bar.type = engine::ImageType::Filled;
    bar.fillAmount = 0.25f;
    auto& label = ui.Element("Label", {0.5f, 0.5f}, {0, 0}, {800, 100}, &panel.gameObject())
                      .gameObject()
                      .AddComponent<engine::Text>();
    label.text = "Level 3";
    label.fontSize = 60;
    auto& hidden = ui.Element("Hidden", {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject().AddComponent<engine::Image>();
    hidden.setAlpha(0);

    const auto items = engine::CollectUiDrawList(ui.scene());
    // A parent comes before its child, so the bar is item 0 and the label on top of it item 1.
    ASSERT_EQ(items.size(), 2u);  // the transparent image is left out
    const engine::UiDrawItem& b = items[0];
    EXPECT_EQ(b.kind, engine::UiDrawItem::Kind::Image);
    // The image's own alpha of 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(b.color.a, 0.4f);
    EXPECT_FLOAT_EQ(b.fullRect.x, 70);  // (1080 - 800) / 2 canvas units, halved on screen
    EXPECT_FLOAT_EQ(b.fullRect.width, 400);
    EXPECT_FLOAT_EQ(b.rect.x, 70);
    // `rect` is the visible part: a quarter of the 400 pixels, kept at the left edge. `fullRect`
    // keeps the unfilled extent.
    EXPECT_FLOAT_EQ(b.rect.width, 100);
    const engine::UiDrawItem& t = items[1];
    EXPECT_EQ(t.kind, engine::UiDrawItem::Kind::Text);
    EXPECT_EQ(t.text, "Level 3");
    EXPECT_FLOAT_EQ(t.fontSize, 30);
    // The group sits on the parent, yet its 0.5 also reaches the label.
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);

    // Switching off the panel takes its label along, and the hidden image is still transparent, so
    // nothing is left.
    panel.gameObject().SetActive(false);
    EXPECT_TRUE(engine::CollectUiDrawList(ui.scene()).empty());
}

TEST(UiDrawList, FittedLabelsGrowWithTheirElementAndVanishWhenItIsEmpty) {
    testsupport::UiTestScene ui;
    engine::RectTransform& button = ui.Element("Button", {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::RectTransform& caption = ui.Element("Caption", {0.5f, 0.5f}, {0, 0}, {0, 0}, &button.gameObject());
    // The caption takes its size from the button, so only the button is resized below.
    caption.Stretch();
    auto& text = caption.gameObject().AddComponent<engine::Text>();
    text.text = "Continue";
    text.fontSize = 80;
    text.autoSize = true;

    // With the button at zero size the caption has no room, and the text is dropped instead of
    // being listed with a zero font size.
    EXPECT_TRUE(engine::CollectUiDrawList(ui.scene()).empty());
    struct Case {
        engine::Vec2 size;
        float fontPixels;  // canvas units halved on the 540-pixel screen
    };
    // With autoSize the fontSize of 80 is an upper limit: 650 x 150 has room for it, giving 40
    // pixels. A height of 50 limits the font to 50 units, or 25 pixels. In the last case the
    // height would allow 80, but the word has to fit a width of 240, which again gives 50 units.
    for (const Case& c : {Case{{650, 150}, 40}, Case{{650, 50}, 25}, Case{{240, 150}, 25}}) {
        button.sizeDelta = c.size;
        const auto items = engine::CollectUiDrawList(ui.scene());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_FLOAT_EQ(items[0].fontSize, c.fontPixels) << c.size.x << "x" << c.size.y;
    }
}

// Canvases come in sorting order, then in the scene's order; one inside another is drawn as part
// of it, unless that one is switched off.
TEST(UiDrawList, CanvasesInSortingOrderThenSceneOrder) {
    testsupport::UiTestScene ui;
    engine::Scene& scene = ui.scene();
    auto canvasOn = [&](engine::GameObject& object, int order) -> engine::Canvas& {
        auto& c = object.AddComponent<engine::Canvas>();
        c.sortingOrder = order;
        return c;
    };
    engine::Canvas& top = canvasOn(scene.CreateObject("Top"), 5);
    // This object has no canvas, so Outer below it still counts as a root canvas.
    engine::GameObject& holder = scene.CreateObject("Holder");
    engine::Canvas& outer = canvasOn(scene.CreateObject("Outer", &holder), 0);
    engine::Canvas& inner = canvasOn(scene.CreateObject("Inner", &outer.gameObject()), 9);
    // Made last, but under the first root.
    engine::Canvas& early = canvasOn(scene.CreateObject("Early", &ui.canvas->gameObject()), 0);
    ui.canvas->setEnabled(false);

    // Early and Outer share order 0 and go by their place in the hierarchy, not by creation time.
    // Inner is part of Outer, so its order of 9 has no effect yet.
    std::vector<engine::Canvas*> expected{&early, &outer, &top};
    EXPECT_EQ(engine::CanvasesInOrder(scene), expected);
    outer.setEnabled(false);
    // With Outer off, Inner stands alone and its 9 puts it last.
    expected = {&early, &top, &inner};
    EXPECT_EQ(engine::CanvasesInOrder(scene), expected);
    ui.canvas->setEnabled(true);
    // The first canvas is on again and takes Early back in as a part of itself.
    expected = {ui.canvas, &top, &inner};
    EXPECT_EQ(engine::CanvasesInOrder(scene), expected);
}
