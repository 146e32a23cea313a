/*
 * Carries calls between the game and the web page hosting it, through JavaScript bodies in an
 * Emscripten build and through stubs that do nothing or answer false or 0 elsewhere. Outgoing
 * calls pass numbers and C strings to hooks on Module.quillmarch or to browser functions, mostly
 * after testing that these exist. In the other direction, ExposeElementFinder installs a function
 * on the page that calls back into C++ through FindElement.
 */
#include "engine/platform/Page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page defines Module.quillmarch; a page without it simply shows nothing. (JavaScript
// bodies: clang-format would split their operators.)
// clang-format off
EM_JS(void, JsFirstFrameDrawn, (), {
    if (Module.quillmarch) Module.quillmarch.firstFrameDrawn();
});
EM_JS(void, JsShowProblem, (const char* message), {
    if (Module.quillmarch) Module.quillmarch.showProblem(UTF8ToString(message));
});
EM_JS(int, JsTouchScreen, (), {
    return typeof matchMedia == 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0;
});
EM_JS(void, JsVibrate, (int milliseconds), {
    if (typeof navigator != 'undefined' && typeof navigator.vibrate == 'function') navigator.vibrate(milliseconds);
});
// Without a usable value the answer is 1, so inside a page this never gives 0.
EM_JS(double, JsDevicePixelRatio, (), {
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
});
// SDL sizes the canvas when the window is resized; the page's pixel ratio for it is the game's.
EM_JS(void, JsSetDrawingRatio, (double ratio), {
    Module.quillmarch = Module.quillmarch || {};
    if (Module.quillmarch.drawingRatio === ratio) return;
    Module.quillmarch.drawingRatio = ratio;
    window.dispatchEvent(new Event('resize'));
});
EM_JS(void, JsShowScreenColours, (const char* top, const char* bottom), {
    if (Module.quillmarch && Module.quillmarch.screenColours) Module.quillmarch.screenColours(UTF8ToString(top), UTF8ToString(bottom));
});
EM_JS(void, JsNotePlaying, (int playing), {
    if (Module.quillmarch && Module.quillmarch.playing) Module.quillmarch.playing(playing != 0);
});
EM_JS(void, JsNoteLevelWon, (), {
    if (Module.quillmarch && Module.quillmarch.levelWon) Module.quillmarch.levelWon();
});
EM_JS(int, JsPrefersReducedMotion, (), {
    return typeof matchMedia == 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
using QmFindElementFunction = int (*)(void*, const char*, float*);
EM_JS(void, JsExposeElementFinder, (void* finder, QmFindElementFunction find), {
    Module.quillmarch = Module.quillmarch || {};
    Module.quillmarch.findElement = function(name) {
        // Restoring the stack on every way out, including the early null and a throw, gives back
        // the name's copy and the result buffer.
        var sp = stackSave();
        try {
            // Room for the four 4-byte floats that FindElement writes.
            var out = stackAlloc(16);
            // A function pointer arrives as an index into the WebAssembly table, so it must be
            // looked up before JavaScript can call it.
            if (!getWasmTableEntry(find)(finder, allocateUTF8OnStack(name), out)) return null;
            // HEAPF32 counts in floats rather than bytes: address 1024 is index 256.
            var at = out >> 2;
            return {x: HEAPF32[at], y: HEAPF32[at + 1], width: HEAPF32[at + 2], height: HEAPF32[at + 3]};
        } finally {
            stackRestore(sp);
        }
    };
});
// clang-format on
#endif

namespace engine::platform {

std::string CssColour(Color colour) {
    // Clamping first keeps each channel within two hex digits, so the text and its terminator fill
    // the 8 characters exactly; 0.5 becomes 127.5, rounds to 128 and prints as 80.
    const auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", channel(colour.r), channel(colour.g), channel(colour.b));
    return text.data();
}

#ifdef __EMSCRIPTEN__

void NoteFirstFrameDrawn() { JsFirstFrameDrawn(); }
bool ShowProblemOnPage(const std::string& message) {
    JsShowProblem(message.c_str());
    return true;
}
bool TouchScreenDevice() { return JsTouchScreen() != 0; }
void Vibrate(int milliseconds) { JsVibrate(milliseconds); }
float DevicePixelRatio() { return static_cast<float>(JsDevicePixelRatio()); }
// A float widens to a double exactly, so repeating a ratio compares equal on the page and fires no
// second resize event.
void SetDrawingRatio(float ratio) { JsSetDrawingRatio(ratio); }
void ShowScreenColours(Color top, Color bottom) {
    // The temporary strings live until the call returns, and the page's side copies them with
    // UTF8ToString before that.
    JsShowScreenColours(CssColour(top).c_str(), CssColour(bottom).c_str());
}
void NotePlaying(bool playing) { JsNotePlaying(playing ? 1 : 0); }
void NoteLevelWon() { JsNoteLevelWon(); }
bool PrefersReducedMotion() { return JsPrefersReducedMotion() != 0; }

namespace {
int FindElement(void* finder, const char* name, float* out) {
    const auto rect = (*static_cast<ElementFinder*>(finder))(name);
    if (!rect) return 0;
    out[0] = rect->x;
    out[1] = rect->y;
    out[2] = rect->width;
    out[3] = rect->height;
    return 1;
}
}  // namespace

void ExposeElementFinder(ElementFinder find) {
    // Handed to the page for good: it may ask at any time until it closes.
    auto kept = std::make_unique<ElementFinder>(std::move(find));
    JsExposeElementFinder(kept.release(), FindElement);
}

#else

void NoteFirstFrameDrawn() {}
bool ShowProblemOnPage(const std::string&) { return false; }
bool TouchScreenDevice() { return false; }
void Vibrate(int) {}
// AdaptivePixelRatio takes a device ratio of 0 as 1.
float DevicePixelRatio() { return 0; }
void SetDrawingRatio(float) {}
void ShowScreenColours(Color, Color) {}
void NotePlaying(bool) {}
void NoteLevelWon() {}
bool PrefersReducedMotion() { return false; }
void ExposeElementFinder(ElementFinder) {}  // NOLINT(performance-unnecessary-value-param): the page keeps it

#endif

}  // namespace engine::platform
