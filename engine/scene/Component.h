#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Handle.h"

namespace engine {

class Collider;
class Context;
class GameObject;
class Scene;
class Transform;

// Behaviour attached to a GameObject. The scene calls the virtual hooks below at fixed points of
// the frame; none is called after OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    Scene& scene() const;
    // Held from the start: nearly every hook asks for the clock or the input.
    Context& context() const { return *_context; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True from the call to Destroy until the object is gone at the end of the frame.
    bool destroyPending() const { return _destroyPending; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    // Called once, when the component is added to an active object (or when its object first
    // becomes active). Sibling components added by the same template already exist.
    virtual void Awake() {}
    // Called each time the component becomes enabled and active, right after Awake the first time.
    virtual void OnEnable() {}
    // Called once, in the first frame after creation, before the component's first Update.
    virtual void Start() {}
    // Called every frame, in creation order, while enabled and active and not resting.
    virtual void Update() { _hasUpdate = false; }
    // Called every fixed step of 0.02 s of game time, before physics steps.
    virtual void FixedUpdate() { _hasFixedUpdate = false; }
    // Called when the component stops being enabled and active, and before OnDestroy.
    virtual void OnDisable() {}
    // Called at the end of the frame in which the component or its object was destroyed,
    // if it ever woke. Its routines are already stopped; its object still exists.
    virtual void OnDestroy() {}

    // A component with nothing to do each frame (an effect with no particles) rests: the scene
    // passes over it without touching it, which for hundreds of idle parts is most of their cost.
    // It may stop resting at any time, even during another component's Update.
    void SetResting(bool resting);

public:
    // Ends a rest from outside: for what a resting component waits on (an effect it watches).
    void EndRest() { SetResting(false); }

    // Called after a physics step when a trigger of this object or `other` starts or stops
    // overlapping; both objects' components hear it.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _owner = nullptr;
    Context* _context = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _on = false;  // OnEnable ran without a matching OnDisable
    bool _destroyPending = false;
    bool _destroyed = false;
    // Cleared by the empty hooks, so that the scene stops calling a component that never
    // overrode them: most of a soldier's parts have neither.
    bool _hasUpdate = true;
    bool _hasFixedUpdate = true;
    bool _resting = false;
    std::uint64_t _createdFrame = 0;
    std::size_t _registryIndex = 0;
};

}  // namespace engine
