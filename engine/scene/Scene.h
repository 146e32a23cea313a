#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Context;
class DrawList;
class PhysicsWorld;
class TweenEngine;

// Owns the objects of one loaded scene and runs their part of the frame.
class Scene {
public:
    Scene(Context& context, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Disables and destroys every object still in the scene.
    ~Scene();

    const std::string& name() const { return _name; }
    Context& context() const { return _context; }
    RoutineRunner& routines() { return _routines; }
    TweenEngine& tweens() { return *_tweens; }
    PhysicsWorld& physics() { return *_physics; }
    // What the renderer draws.
    DrawList& drawList() { return *_drawList; }
    const DrawList& drawList() const { return *_drawList; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the named template at a world pose under `parent`; its components wake once it is
    // fully built. Answers null (and logs an error) for an unknown template.
    GameObject* Instantiate(std::string_view templateName, Vec3 position = {}, Quat rotation = {},
                            GameObject* parent = nullptr);
    // Marks for removal at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // First object with this name, searched depth first from the roots.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> roots() const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& r : _roots) {
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    // While a guard lives, new components wait to wake until it ends, so that a template's
    // components all exist before the first of them wakes.
    class WakeGuard {
    public:
        explicit WakeGuard(Scene& scene);
        ~WakeGuard();
        WakeGuard(const WakeGuard&) = delete;
        WakeGuard& operator=(const WakeGuard&) = delete;

    private:
        Scene& _scene;
    };

    // Frame steps, called by the engine in this order.
    void FixedStep();
    void StartPending();
    void UpdateAll();
    void ResumeRoutines();
    void AdvanceTweens(float deltaTime);
    void FlushDestroyed();

private:
    friend class Component;
    friend class GameObject;

    static bool Live(const Component& c);
    template <class Call>
    void CallEach(std::vector<std::size_t>& list, bool Component::*has, const std::vector<std::uint8_t>* resting,
                  Call call);
    void Register(Component& c);
    void Unregister(Component& c);
    void Wake(Component& c);
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void DestroyNow(GameObject& object);
    void NotifyDestroyed(GameObject& object);
    void NotifyDestroyed(Component& c);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent);

    Context& _context;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _registry;  // creation order; entries null out when a component dies
    std::size_t _registryHoles = 0;
    // Beside the registry, so that passing over a resting component reads none of it.
    std::vector<std::uint8_t> _resting;
    // Registry places of the woken components not started yet, in creation order: StartPending
    // looks only at these.
    std::vector<std::size_t> _waitingToStart;
    // Registry places of the components that may have Update or FixedUpdate, in creation order.
    std::vector<std::size_t> _updaters;
    std::vector<std::size_t> _fixedUpdaters;
    std::vector<Handle<GameObject>> _pendingObjects;
    std::vector<Handle<Component>> _pendingComponents;
    std::vector<Handle<Component>> _deferredWake;
    int _wakeGuards = 0;
    bool _tearingDown = false;
    RoutineRunner _routines;
    std::unique_ptr<TweenEngine> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<DrawList> _drawList;
};

}  // namespace engine
