/*
 * Drives the tutorial layer over the event bus, with fake levels behind it, and checks the hint
 * text, the looping pointer and the swipes that dismiss it. A scene builds the controller with its
 * screen and steps one frame; Play then sets the level id and raises the restart event. Many
 * checks are timed, so the waits before them add up to a chosen moment in the pointer's loop or in
 * the fade.
 */
#include "presentation/TutorialController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/ui/GameScreens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/PresentationScene.h"

namespace Quillmarch {
namespace {

using engine::Vec2;

constexpr Vec2 kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};

// The hint layer bound to the controller; the fake levels load `nextId` when asked.
struct TutorialScene : testsupport::PresentationScene {
    explicit TutorialScene(int firstLevel = 1) {
        // Set before Build, because the first level is requested without waiting for a call to
        // Play.
        levels->nextId = firstLevel;
        Build([this] {
            tutorial = &Add<TutorialController>("TutorialController");
            // Done inside Build's wake guard, so that the controller finds its text, pointer and
            // waypoints bound when it wakes.
            content::BuildTutorialScreen(scene(), *tutorial);
        });
        Step();
    }
    // Loads level `id` and starts it, as the state machine does after a restart.
    void Play(int id) {
        levels->nextId = id;
        bus->RestartGameEvent();
    }
    float GroupAlpha() { return tutorial->tutorialGroup->alpha; }
    Vec2 PointerAt() { return tutorial->tutorialPointer->anchoredPosition; }

    TutorialController* tutorial = nullptr;
};

// Tweened positions are floats and may end a hair off their target, hence the tolerance.
void ExpectAt(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(TutorialController, EachLevelShowsItsHintAndOnlyItsGestureRemovesIt) {
    struct Case {
        int level;
        const char* text;
        bool mirrored;
        int from, to;  // waypoint numbers
        // The `kept` swipes must leave the hint up and are all sent in one scene; each swipe in
        // `removedBy` gets a fresh scene, since it ends the hint.
        std::vector<Vec2> kept, removedBy;
    };
    const Case cases[] = {
        {1, "Swipe right to move right", false, 1, 2, {kLeft, kUp, kDown}, {kRight}},
        {2, "Swipe left to move left", true, 2, 1, {kRight, kUp, kDown}, {kLeft}},
        {3, "Swipe up/down to move vertically", false, 3, 4, {kLeft, kRight}, {kUp, kDown}},
        {4, "Swipe down to merge soldiers", false, 4, 3, {kLeft, kRight, kUp}, {kDown}},
        {9, "Swipe to start playing", false, 1, 2, {}, {kLeft, kRight, kUp, kDown}},
    };
    for (const Case& c : cases) {
        for (const Vec2 removing : c.removedBy) {
            TutorialScene s;
            s.Play(c.level);
            SCOPED_TRACE(c.text);
            TutorialController& t = *s.tutorial;
            // waypoint1 also fills slot 0, so that the numbers 1 to 4 in the cases can be used as
            // indices unchanged.
            const engine::Handle<engine::RectTransform> waypoints[] = {t.waypoint1, t.waypoint1, t.waypoint2,
                                                                       t.waypoint3, t.waypoint4};
            // Level 9 stands for the levels without a lesson of their own: it reports 0 and gives
            // way to any of the four swipes.
            EXPECT_EQ(t.CurrentTutorial(), c.level <= 4 ? c.level : 0);
            EXPECT_EQ(t.tutorialText->text, c.text);
            EXPECT_EQ(t.tutorialPointer->transform().localScale().y, c.mirrored ? -1.0f : 1.0f);
            {
                // The hand's finger, drawn pointing up, points along the slide once turned.
                const float z = t.tutorialPointer->transform().localEulerAngles().z * 3.14159265f / 180.0f;
                const float up = t.tutorialPointer->transform().localScale().y;
                // The up axis (0, up) turned by z. At 270 degrees the sine is -1 and the cosine 0,
                // so an unmirrored hand points to (1, 0), right, and a mirrored one, with up = -1,
                // to (-1, 0), left.
                const Vec2 finger{-up * std::sin(z), up * std::cos(z)};
                const Vec2 slide = waypoints[c.to]->anchoredPosition - waypoints[c.from]->anchoredPosition;
                // The cosine of the angle between finger and slide: 1 when they agree, -1 if the
                // hand pointed backwards.
                const float along = (finger.x * slide.x + finger.y * slide.y) / std::hypot(slide.x, slide.y);
                EXPECT_NEAR(along, 1.0f, 1e-3f);
            }
            s.Advance(0.7f);  // the pointer's press: it stands on its first waypoint
            ExpectAt(s.PointerAt(), waypoints[c.from]->anchoredPosition);
            s.Advance(1.3f);  // the slide is over
            ExpectAt(s.PointerAt(), waypoints[c.to]->anchoredPosition);
            EXPECT_FLOAT_EQ(s.GroupAlpha(), 1.0f);

            for (const Vec2 dir : c.kept) s.bus->MoveAllInDirectionEvent(dir);
            // Longer than the whole fade, which is over within 0.35 s below, so a fade started by
            // mistake would show.
            s.Advance(0.5f);
            EXPECT_FLOAT_EQ(s.GroupAlpha(), 1.0f);
            EXPECT_TRUE(t.TutorialSequence().IsActive());

            s.bus->MoveAllInDirectionEvent(removing);
            // The pointer's loop ends within the event call itself, before any frame; the group
            // fades out over the frames that follow.
            EXPECT_FALSE(t.TutorialSequence().IsActive());
            s.Advance(0.15f);
            EXPECT_GT(s.GroupAlpha(), 0.0f);
            s.Advance(0.2f);
            EXPECT_FLOAT_EQ(s.GroupAlpha(), 0.0f);
        }
    }
}

TEST(TutorialController, SwipesOutsidePlayChangeNothing) {
    TutorialScene s(9);  // the first level loads behind the title screen, in Menu
    ASSERT_EQ(s.State(), GameState::Menu);
    s.Advance(0.6f);
    // In play, level 9 would lose its hint to either of these swipes, so it is the game state
    // alone that keeps it here.
    s.bus->MoveAllInDirectionEvent(kRight);
    s.bus->SetGameStateEvent(GameState::Loading);
    s.bus->MoveAllInDirectionEvent(kLeft);
    s.Advance(0.5f);
    EXPECT_FLOAT_EQ(s.GroupAlpha(), 1.0f);
    EXPECT_TRUE(s.tutorial->TutorialSequence().IsActive());
}

TEST(TutorialController, ThePointerLoopsEveryThreePointThreeSecondsAndANewLevelReplacesIt) {
    TutorialScene s;
    s.Play(1);
    engine::Image& hand = *s.tutorial->tutorialPointerImage;
    // Invisible and released until the loop's own fade-in.
    EXPECT_FLOAT_EQ(hand.alpha(), 0.0f);
    ExpectAt(s.tutorial->tutorialPointer->sizeDelta, {200, 200});
    s.Advance(0.6f);  // faded in, pressing
    EXPECT_FLOAT_EQ(hand.alpha(), 1.0f);
    EXPECT_LT(s.tutorial->tutorialPointer->sizeDelta.x, 200.0f);
    s.Advance(2.65f);  // 3.25 s: waiting at the end of the first loop
    EXPECT_FLOAT_EQ(hand.alpha(), 0.0f);
    ExpectAt(s.PointerAt(), s.tutorial->waypoint2->anchoredPosition);
    // 0.1 s into the second loop: the fade-in has begun, the slide has not.
    s.Advance(0.15f);  // 3.4 s: the second loop has begun back at the start
    ExpectAt(s.PointerAt(), s.tutorial->waypoint1->anchoredPosition);
    EXPECT_GT(hand.alpha(), 0.0f);

    // Keeps hold of the old loop, to show that it was ended and not left running beside the new
    // one.
    const engine::TweenHandle first = s.tutorial->TutorialSequence();
    s.Play(3);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(s.tutorial->TutorialSequence().IsActive());
}

}  // namespace
}  // namespace Quillmarch
