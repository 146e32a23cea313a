// The game links no SDL: the SDL functions it calls are defined here and load the library on the
// first call. A headless run never calls one, so it starts without loading SDL and the dozens of
// libraries SDL needs (X11, Wayland, PulseAudio, D-Bus...), which took most of its start-up.
// The browser build has SDL built in and leaves this file out.
#ifndef __EMSCRIPTEN__

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <string>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Sdl {
    void* handle = nullptr;
    std::string error;
};

// Opened once, for the whole process, as linking it would: SDL keeps process-wide state anyway.
Sdl& Library() {
    static Sdl sdl = [] {
        Sdl opened;
        opened.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!opened.handle) {
            const char* why = dlerror();
            opened.error = std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown error");
        }
        return opened;
    }();
    return sdl;
}

// The library's own function of this name, or null when the library or the function is missing.
template <class F>
F* Find(const char* name) {
    Sdl& sdl = Library();
    return sdl.handle ? reinterpret_cast<F*>(dlsym(sdl.handle, name)) : nullptr;
}

}  // namespace

// Each forwards to the library's function; without the library, it answers failure.
#define QM_SDL_CALL(name, fallback, ...)                   \
    static auto* const fn = Find<decltype(::name)>(#name); \
    if (!fn) return fallback;                              \
    return fn(__VA_ARGS__)

extern "C" {

const char* SDL_GetError(void) {
    static auto* const fn = Find<decltype(::SDL_GetError)>("SDL_GetError");
    return fn ? fn() : Library().error.c_str();
}
int SDL_InitSubSystem(Uint32 flags) { QM_SDL_CALL(SDL_InitSubSystem, -1, flags); }
void SDL_QuitSubSystem(Uint32 flags) { QM_SDL_CALL(SDL_QuitSubSystem, , flags); }
SDL_bool SDL_SetHint(const char* name, const char* value) { QM_SDL_CALL(SDL_SetHint, SDL_FALSE, name, value); }
char* SDL_getenv(const char* name) { QM_SDL_CALL(SDL_getenv, nullptr, name); }
int SDL_GL_LoadLibrary(const char* path) { QM_SDL_CALL(SDL_GL_LoadLibrary, -1, path); }
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) { QM_SDL_CALL(SDL_GL_SetAttribute, -1, attr, value); }
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    QM_SDL_CALL(SDL_CreateWindow, nullptr, title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { QM_SDL_CALL(SDL_DestroyWindow, , window); }
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) { QM_SDL_CALL(SDL_GL_CreateContext, nullptr, window); }
int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    QM_SDL_CALL(SDL_GL_MakeCurrent, -1, window, context);
}
void SDL_GL_DeleteContext(SDL_GLContext context) { QM_SDL_CALL(SDL_GL_DeleteContext, , context); }
int SDL_GL_SetSwapInterval(int interval) { QM_SDL_CALL(SDL_GL_SetSwapInterval, -1, interval); }
void SDL_GL_SwapWindow(SDL_Window* window) { QM_SDL_CALL(SDL_GL_SwapWindow, , window); }
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) { QM_SDL_CALL(SDL_GL_GetDrawableSize, , window, w, h); }
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) { QM_SDL_CALL(SDL_GetWindowSize, , window, w, h); }
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
    QM_SDL_CALL(SDL_CreateRGBSurfaceWithFormatFrom, nullptr, pixels, width, height, depth, pitch, format);
}
void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) { QM_SDL_CALL(SDL_SetWindowIcon, , window, icon); }
void SDL_FreeSurface(SDL_Surface* surface) { QM_SDL_CALL(SDL_FreeSurface, , surface); }
int SDL_PollEvent(SDL_Event* event) { QM_SDL_CALL(SDL_PollEvent, 0, event); }
const char* SDL_GetKeyName(SDL_Keycode key) { QM_SDL_CALL(SDL_GetKeyName, "", key); }
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    QM_SDL_CALL(SDL_OpenAudioDevice, 0, device, iscapture, desired, obtained, allowed_changes);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) { QM_SDL_CALL(SDL_PauseAudioDevice, , dev, pause_on); }
int SDL_QueueAudio(SDL_AudioDeviceID dev, const void* data, Uint32 len) {
    QM_SDL_CALL(SDL_QueueAudio, -1, dev, data, len);
}
Uint32 SDL_GetQueuedAudioSize(SDL_AudioDeviceID dev) { QM_SDL_CALL(SDL_GetQueuedAudioSize, 0, dev); }
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) { QM_SDL_CALL(SDL_CloseAudioDevice, , dev); }

}  // extern "C"

#undef QM_SDL_CALL

#endif  // __EMSCRIPTEN__
