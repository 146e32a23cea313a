#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine::platform {

// What the game asks of the web page it runs in. Natively there is no page, and each call does
// nothing (or answers so).

// The page hides its loading indicator once the game has drawn its first frame.
void NoteFirstFrameDrawn();
// Shows `message` on the page in place of the game; answers false where there is no page.
bool ShowProblemOnPage(const std::string& message);
// Whether the main pointer is a touch screen: a phone or a tablet.
bool TouchScreenDevice();
// A pulse of the device's vibration motor where the browser has one.
void Vibrate(int milliseconds);

// "#rrggbb" for a colour, as a page's styles take it.
std::string CssColour(Color colour);
// The browser's own pixels per CSS pixel, or 0 where there is no page.
float DevicePixelRatio();
// Draws the canvas at `ratio` pixels per CSS pixel from the next frame on (a browser's drawing
// buffer is sized by the page, not by the device).
void SetDrawingRatio(float ratio);
// The colours at the top and the bottom of the game's picture, for the browser's bars and the
// strips round a notch.
void ShowScreenColours(Color top, Color bottom);
// A level is being played (the page keeps the screen awake) or not.
void NotePlaying(bool playing);
// A level was won: the page asks the browser to keep its storage for good.
void NoteLevelWon();
// Whether the player asked the system for less motion (the browser's prefers-reduced-motion).
bool PrefersReducedMotion();

// Answers where a named element of the game's screen is, in drawing pixels from the bottom left,
// or none when it is not shown.
using ElementFinder = std::function<std::optional<Rect>(const std::string& name)>;
// Lets scripts on the page (the browser test) ask `Module.quillmarch.findElement(name)`, so they
// press buttons where the game draws them. The page keeps `find` for as long as it is open.
void ExposeElementFinder(ElementFinder find);

}  // namespace engine::platform
