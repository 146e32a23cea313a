/*
 * Plays small pictured levels with a fake search behind the hint bulb, so that each test decides
 * which move, if any, is shown. SetUp installs a factory that records every request and hands out
 * a FakeSearch. A test starts a level with Play, steps frames until the bulb is offered, invokes
 * the button's click and steps again so the search can finish before arrow or label is checked.
 */
#include "presentation/HintController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PlayFixture.h"

namespace Quillmarch {
namespace {

// Answers `move` after three steps, whatever it is asked; none: no move wins.
class FakeSearch final : public HintSearch {
public:
    explicit FakeSearch(std::optional<char> move) : _move(move) {}
    // The first two calls answer false, which leaves a test time to see Thinking() before the
    // search ends.
    bool Step() override { return ++_steps >= 3; }
    std::optional<char> NextMove() const override { return _move; }
    bool NoWin() const override { return !_move; }

private:
    std::optional<char> _move;
    int _steps = 0;
};

class HintControllerTest : public ::testing::Test, protected testsupport::PlayFixture {
protected:
    void SetUp() override {
        // `answer` is read when a search is made, not here, so a test may still change it after
        // SetUp, up to the press.
        options.hints = [this](const HintRequest& r) {
            requests.push_back(r);
            return std::make_unique<FakeSearch>(answer);
        };
    }
    HintController& hint() { return Find<HintController>(); }
    engine::GameObject& bulb() { return *hint().bulbButton.Get(); }
    engine::GameObject& arrow() { return hint().arrow.Get()->gameObject(); }
    void Press() { bulb().GetComponent<engine::Button>()->onClick.Invoke(); }

    std::vector<HintRequest> requests;
    std::optional<char> answer = 'D';
};

TEST_F(HintControllerTest, OfferedAfterThirtySecondsShowsTheMoveUntilTheNextSwipe) {
    ASSERT_EQ(Play("# # # # #\n# P3 - - #\n# - # - #\n# - - E1 #\n# # # # #", 5), "");
    const float touch =
        hint().bulbButton.Get()->transform().localScale().x * engine::RectTransform::Of(bulb())->sizeDelta.x;
    EXPECT_GE(touch, 126.0f);  // 48 dp
    // Sixty steps make a second: after 29 s the bulb is still hidden, after 31 s it must be there.
    Step(60 * 29);
    EXPECT_FALSE(bulb().activeSelf());
    Step(60 * 2);
    ASSERT_TRUE(bulb().activeSelf());

    Press();
    EXPECT_TRUE(hint().Thinking());
    // A copy, taken while the search runs; a reference would follow the glass and compare its
    // colour with itself.
    const engine::Color thinking = hint().bulbGlass.Get()->color;
    Step(5);
    EXPECT_FALSE(hint().Thinking());
    EXPECT_NE(hint().bulbGlass.Get()->color.r, thinking.r);
    EXPECT_EQ(hint().ShownMove(), 'D');
    EXPECT_TRUE(arrow().activeSelf());
    // Pointing down: the head below the shaft, turned down.
    const engine::Transform* head = arrow().transform().Find("Head");
    EXPECT_LT(engine::RectTransform::Of(head->gameObject())->anchoredPosition.y, 0.0f);
    EXPECT_NEAR(head->localEulerAngles().z, 270.0f, 0.5f);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].levelId, 5);
    EXPECT_EQ(requests[0].moves, "");
    EXPECT_NE(requests[0].board, nullptr);  // the live board, for the factory to read there and then

    Swipe('D');
    EXPECT_FALSE(arrow().activeSelf());
    EXPECT_EQ(hint().ShownMove(), std::nullopt);
    // The swipe has to come to rest before the second press, whose request then carries "D" as the
    // moves made.
    Settle();
    Press();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].moves, "D");
    for (const auto& report : context.vendix.reports()) EXPECT_EQ(report.json.find("hint"), std::string::npos);
}

TEST_F(HintControllerTest, OfferedAtOnceWhenTheSameLevelWasLost) {
    // One soldier against three: the swipe right loses the level, which the retry below depends
    // on.
    ASSERT_EQ(Play("# # # # #\n# P1 - E3 #\n# # # # #", 7), "");
    EXPECT_FALSE(bulb().activeSelf());
    Step(60 * 31);
    EXPECT_TRUE(bulb().activeSelf());
    Swipe('R');
    ASSERT_TRUE(StepUntil([this] { return state() == GameState::GameEndedLost; }));
    // Nothing to hint on the lost screen.
    EXPECT_FALSE(bulb().activeSelf());
    // One frame after the restart is enough now, where the first try took over thirty seconds.
    bus().RestartGameEvent();
    Step();
    EXPECT_TRUE(bulb().activeSelf());
}

TEST_F(HintControllerTest, WhereNoMoveWinsItSaysSoUntilTheNextSwipe) {
    answer.reset();
    // The open cell below the army lets the later swipe down change the board without meeting the
    // enemy.
    ASSERT_EQ(Play("# # # # #\n# P1 - E3 #\n# - # # #\n# # # # #", 7), "");
    Step(60 * 31);
    engine::Text& label = *hint().noWinLabel.Get();
    EXPECT_FALSE(label.gameObject().activeSelf());
    Press();
    Step(5);
    EXPECT_TRUE(hint().ShowsNoWin());
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_EQ(label.text, "No win from here: restart");
    EXPECT_FALSE(arrow().activeSelf());
    // Pressed again, it does not think it over a second time.
    Press();
    EXPECT_FALSE(hint().Thinking());
    Swipe('D');
    EXPECT_FALSE(hint().ShowsNoWin());
    EXPECT_FALSE(label.gameObject().activeSelf());
    // With a swipe made, taking it back is the way out.
    Settle();
    Press();
    Step(5);
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_EQ(label.text, "No win from here: undo");
}

TEST_F(HintControllerTest, WithoutASearchThereIsNoBulb) {
    // Undoes what SetUp installed, before the level starts.
    options.hints = nullptr;
    ASSERT_EQ(Play("# # # # #\n# P1 - E3 #\n# # # # #", 7), "");
    Step(60 * 31);
    EXPECT_FALSE(bulb().activeSelf());
}

}  // namespace
}  // namespace Quillmarch
