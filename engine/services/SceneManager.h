#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"

namespace engine {

class Context;

// Progress of a background scene load. Progress stops at 0.9 until activation is allowed,
// then the scene replaces the current one at the end of a frame.
class SceneLoad {
public:
    float progress() const { return _progress; }
    bool allowSceneActivation = true;
    // Runs when the new scene has replaced the old one.
    std::function<void()> completed;

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0;
};

// Knows how to build each scene by name, and which scene is loaded.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Makes itself the context's scene manager for as long as it lives.
    explicit SceneManager(Context& context);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    Scene* current() const { return _current.get(); }
    // Replaces the current scene at once; for start-up and tests. False for an unknown name.
    bool LoadNow(std::string_view name);
    // Starts a background load; null for an unknown name.
    std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
    // Advances a background load and switches to its scene once activation is allowed.
    // Called by the engine at the end of every frame.
    void EndFrame();

    // Frames a background load takes before it reaches 0.9.
    int asyncLoadFrames = 6;

private:
    Context& _context;
    std::map<std::string, Builder, std::less<>> _builders;
    std::unique_ptr<Scene> _current;
    std::shared_ptr<SceneLoad> _async;
    int _asyncFrames = 0;
};

}  // namespace engine
