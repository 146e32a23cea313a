/*
 * Feeds hand-made SDL events through SdlInput and reads the result from the InputSystem's pointer
 * and keyboard, with no window opened. Mouse and finger events end up in the same single pointer,
 * whose y grows upwards while SDL's grows downwards, so expected heights are flipped against the
 * 960-pixel screen. Order matters within a test, since each event acts on the state left by the
 * ones before it.
 */
#include "engine/render/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/time/Clock.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Members are built in the order declared, and each takes a reference to the one above, so the
// clock must stay first and the SDL adapter last.
struct Feeder {
    void Feed(const SDL_Event& e, engine::Vec2 pixelsPerPoint = {1, 1}) {
        sdl.Feed(e, pixelsPerPoint, kWidth, kHeight);
    }
    engine::Clock clock;
    engine::InputSystem input{clock};
    engine::SdlInput sdl{input};
};

// SDL_Event is a union, so the position has to go into the member that matches the type: motion
// for moves, button for presses and releases. Passing SDL_TOUCH_MOUSEID as which marks an event
// SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, not
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

}  // namespace

TEST(SdlInput, TheMouseMovesAndPressesThePointerWithYUp) {
    Feeder f;
    f.Feed(Mouse(SDL_MOUSEMOTION, 100, 60));
    EXPECT_FLOAT_EQ(f.input.pointer.position().x, 100);
    EXPECT_FLOAT_EQ(f.input.pointer.position().y, kHeight - 60);
    f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 120, 900));
    EXPECT_TRUE(f.input.pointer.pressed());
    // 900 down from the top of a 960-pixel screen is 60 up from the bottom. The press also moves
    // the pointer, with no motion event needed.
    EXPECT_FLOAT_EQ(f.input.pointer.position().y, 60);
    // On a high-density screen window points are scaled to drawing pixels.
    f.Feed(Mouse(SDL_MOUSEMOTION, 100, 100), {2, 2});
    EXPECT_FLOAT_EQ(f.input.pointer.position().x, 200);
    // The scale comes before the flip: 100 points become 200 pixels, and 960 - 200 gives 760.
    EXPECT_FLOAT_EQ(f.input.pointer.position().y, kHeight - 200);
    f.Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_FALSE(f.input.pointer.pressed());
}

TEST(SdlInput, TheLatestFingerIsThePointerAndItsMadeUpMouseIsIgnored) {
    Feeder f;
    f.Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    EXPECT_TRUE(f.input.pointer.pressed());
    EXPECT_FLOAT_EQ(f.input.pointer.position().x, kWidth * 0.25f);
    // 0.75 of the way down is 0.25 of the way up, so y is 240.
    EXPECT_FLOAT_EQ(f.input.pointer.position().y, kHeight * 0.25f);
    // SDL copies touches into mouse events: they are no pointer of their own.
    f.Feed(Mouse(SDL_MOUSEMOTION, 500, 500, SDL_TOUCH_MOUSEID));
    EXPECT_FLOAT_EQ(f.input.pointer.position().x, kWidth * 0.25f);
    // A second finger while the first rests takes the pointer over, pressed afresh where it lands.
    f.Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
    EXPECT_TRUE(f.input.pointer.pressed());
    EXPECT_FLOAT_EQ(f.input.pointer.position().x, kWidth * 0.9f);
    f.Feed(Finger(SDL_FINGERMOTION, 8, 0.5f, 0.1f));
    EXPECT_FLOAT_EQ(f.input.pointer.position().x, kWidth * 0.5f);
    // The resting finger counts no more, whether it moves or lifts.
    f.Feed(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.75f));
    f.Feed(Finger(SDL_FINGERUP, 7, 0.1f, 0.75f));
    EXPECT_TRUE(f.input.pointer.pressed());
    EXPECT_FLOAT_EQ(f.input.pointer.position().x, kWidth * 0.5f);
    f.Feed(Finger(SDL_FINGERUP, 8, 0.5f, 0.1f));
    EXPECT_FALSE(f.input.pointer.pressed());
}

TEST(SdlInput, KeysTheGameUsesReachTheKeyboardOncePerPress) {
    Feeder f;
    f.Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(f.input.keyboard.IsDown(engine::Key::Space));
    f.Feed(Key(SDL_KEYUP, SDLK_SPACE));
    // The key was released just before, so a key that reads as down here could only come from the
    // repeat.
    f.Feed(Key(SDL_KEYDOWN, SDLK_SPACE, true));  // held down: the repeat is no new press
    EXPECT_FALSE(f.input.keyboard.IsDown(engine::Key::Space));

    struct Case {
        SDL_Keycode sdl;
        engine::Key key;
    };
    for (const Case& c :
         {Case{SDLK_ESCAPE, engine::Key::Escape}, Case{SDLK_a, engine::Key::A}, Case{SDLK_z, engine::Key::Z},
          Case{SDLK_7, engine::Key::Digit7}, Case{SDLK_KP_0, engine::Key::Digit0},
          Case{SDLK_KP_ENTER, engine::Key::Enter}, Case{SDLK_LEFT, engine::Key::LeftArrow}}) {
        EXPECT_EQ(engine::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
    // A key with no counterpart gives an empty optional, not some default key.
    EXPECT_FALSE(engine::KeyFromSdl(SDLK_F5).has_value());
}

TEST(SdlInput, LosingTheWindowLetsGoOfADrag) {
    Feeder f;
    f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up event is fed, so the release can only come from the focus loss.
    f.Feed(e);
    EXPECT_FALSE(f.input.pointer.pressed());
}
