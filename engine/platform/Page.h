#pragma once

#include <string>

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

}  // namespace engine::platform
