/*
 * Keeps scene builders by name and owns the current scene. LoadNow swaps scenes at once, while
 * LoadAsync only records a request that EndFrame advances frame by frame and finally completes
 * through LoadNow.
 */
#include "engine/services/SceneManager.h"

#include <algorithm>

#include "engine/Context.h"

namespace engine {

SceneManager::SceneManager(Context& context) : _context(context) { _context.scenes = this; }

SceneManager::~SceneManager() {
    // The scene goes while the context still points here, so its objects can still reach it.
    _current.reset();
    // Another manager may have taken the place in the context since; its pointer must stay.
    if (_context.scenes == this) _context.scenes = nullptr;
}

void SceneManager::Register(std::string name, Builder builder) { _builders[std::move(name)] = std::move(builder); }

bool SceneManager::Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }

bool SceneManager::LoadNow(std::string_view name) {
    const auto it = _builders.find(name);
    if (it == _builders.end()) {
        _context.log.Error("No scene named \"" + std::string(name) + "\"");
        return false;
    }
    // The old scene goes first, so its objects never meet the new scene's.
    _current.reset();
    _current = std::make_unique<Scene>(_context, it->first);
    Scene::WakeGuard guard(*_current);
    it->second(*_current);
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(std::string_view name) {
    if (!Has(name)) {
        _context.log.Error("No scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    // A new request replaces a pending one, whose handle then stops advancing.
    _async = std::make_shared<SceneLoad>();
    _async->_sceneName = std::string(name);
    _asyncFrames = 0;
    return _async;
}

void SceneManager::EndFrame() {
    if (_async) {
        ++_asyncFrames;
        // With asyncLoadFrames at 2 the progress goes 0.45, then 0.9, and waits there until
        // activation is allowed. The max avoids dividing by zero.
        _async->_progress =
            std::min(0.9f, 0.9f * static_cast<float>(_asyncFrames) / static_cast<float>(std::max(1, asyncLoadFrames)));
        if (_async->_progress >= 0.9f && _async->allowSceneActivation) {
            // Taken out of the member first, so a LoadAsync call from the builder or from
            // `completed` starts a request that is not wiped here.
            auto load = std::move(_async);
            _async.reset();
            LoadNow(load->_sceneName);
            load->_progress = 1.0f;
            if (load->completed) load->completed();
        }
    }
}

}  // namespace engine
