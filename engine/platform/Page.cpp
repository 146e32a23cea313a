#include "engine/platform/Page.h"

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

#else

void NoteFirstFrameDrawn() {}
bool ShowProblemOnPage(const std::string&) { return false; }
bool TouchScreenDevice() { return false; }
void Vibrate(int) {}

#endif

}  // namespace engine::platform
