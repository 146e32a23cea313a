/*
 * Translates SDL events into positions and presses of one pointer and into key states on the
 * InputSystem. Mouse and touch write to the same pointer, and _finger decides between them: while
 * it holds an id, mouse events are dropped and only that finger's moves and lift count. Key events
 * pass through KeyFromSdl first, and codes it has no key for change nothing.
 */
#include "engine/render/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/input/InputSystem.h"

namespace engine {

std::optional<Key> KeyFromSdl(std::int32_t keycode) {
    // Relies on Key listing its letters in a row as SDL does: SDLK_c is SDLK_a + 2, so it gives
    // Key::A + 2.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    }
    // SDL numbers the keypad 1 to 9 and then 0, so this range starts at Digit1 and the keypad's 0
    // needs its own case below.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (keycode - SDLK_KP_1));
    }
    switch (keycode) {
        case SDLK_KP_0:
            return Key::Digit0;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        default:
            return std::nullopt;
    }
}

void SdlInput::Feed(const SDL_Event& event, Vec2 pixelsPerPoint, int pixelWidth, int pixelHeight) {
    Pointer& pointer = _input.pointer;
    const float w = static_cast<float>(pixelWidth);
    const float h = static_cast<float>(pixelHeight);
    // Scales window points to pixels and flips y: with 2 pixels per point and a height of 1200, y
    // = 100 becomes 1200 - 200 = 1000.
    auto fromWindow = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * pixelsPerPoint.x, h - static_cast<float>(y) * pixelsPerPoint.y};
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || _finger) return;
            pointer.SetPosition(fromWindow(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || _finger || event.button.button != SDL_BUTTON_LEFT) return;
            // The position is set before the press state, so a press or release happens where the
            // event was, not at the last move.
            pointer.SetPosition(fromWindow(event.button.x, event.button.y));
            pointer.SetPressed(event.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_FINGERDOWN:
            // The newest finger is the pointer: a thumb resting on the screen must not keep the
            // finger that swipes from playing. The resting one is let go where it lies.
            if (_finger) pointer.SetPressed(false);
            _finger = event.tfinger.fingerId;
            pointer.SetPosition(event.tfinger.x * w, (1.0f - event.tfinger.y) * h);
            pointer.SetPressed(true);
            return;
        case SDL_FINGERMOTION:
            // An empty _finger equals no id, so fingers that were replaced or dropped are ignored
            // here and at their lift.
            if (_finger != event.tfinger.fingerId) return;
            pointer.SetPosition(event.tfinger.x * w, (1.0f - event.tfinger.y) * h);
            return;
        case SDL_FINGERUP:
            if (_finger != event.tfinger.fingerId) return;
            pointer.SetPosition(event.tfinger.x * w, (1.0f - event.tfinger.y) * h);
            pointer.SetPressed(false);
            _finger.reset();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return;
            if (const auto key = KeyFromSdl(event.key.keysym.sym))
                _input.keyboard.SetKey(*key, event.type == SDL_KEYDOWN);
            return;
        case SDL_WINDOWEVENT:
            // A drag must not stay held down while the window is away.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointer.pressed()) {
                // Forgetting the finger also lets mouse events through again, and its later moves
                // and lift are ignored.
                pointer.SetPressed(false);
                _finger.reset();
            }
            return;
        default:
            return;
    }
}

}  // namespace engine
