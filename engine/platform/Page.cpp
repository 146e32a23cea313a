/*
 * Bridges C++ and the web page through small JavaScript bodies, with stand-alone answers for
 * native builds. Most calls go from C++ to the page; the element finder goes the other way, as the
 * page calls back through a function pointer and receives the rectangle in WebAssembly memory.
 */
#include "engine/platform/Page.h"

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
// UTF8ToString copies the text into a JavaScript string, so the pointer need only be valid during
// the call.
EM_JS(void, JsShowProblem, (const char* message), {
    if (Module.quillmarch) Module.quillmarch.showProblem(UTF8ToString(message));
});
EM_JS(int, JsTouchScreen, (), {
    return typeof matchMedia == 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0;
});
EM_JS(void, JsVibrate, (int milliseconds), {
    if (typeof navigator != 'undefined' && typeof navigator.vibrate == 'function') navigator.vibrate(milliseconds);
});
using QmFindElementFunction = int (*)(void*, const char*, float*);
EM_JS(void, JsExposeElementFinder, (void* finder, QmFindElementFunction find), {
    Module.quillmarch = Module.quillmarch || {};
    Module.quillmarch.findElement = function(name) {
        // The name and the result both live on the WebAssembly stack, so the pointer is restored
        // in finally, even when the finder throws or finds nothing.
        var sp = stackSave();
        try {
            // Room for the four 4-byte floats that FindElement writes.
            var out = stackAlloc(16);
            if (!getWasmTableEntry(find)(finder, allocateUTF8OnStack(name), out)) return null;
            // Turns a byte address into an index of 4-byte floats: address 4096 becomes 1024.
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

#ifdef __EMSCRIPTEN__

void NoteFirstFrameDrawn() { JsFirstFrameDrawn(); }
bool ShowProblemOnPage(const std::string& message) {
    JsShowProblem(message.c_str());
    return true;
}
bool TouchScreenDevice() { return JsTouchScreen() != 0; }
void Vibrate(int milliseconds) { JsVibrate(milliseconds); }

namespace {
// A plain function, since a std::function cannot be called through a table entry; the finder
// itself arrives as `finder`. On 0, `out` is left unwritten.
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
void ExposeElementFinder(ElementFinder) {}  // NOLINT(performance-unnecessary-value-param): the page keeps it

#endif

}  // namespace engine::platform
