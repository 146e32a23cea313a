/*
 * Connects a component to its owner's scene: it keeps the enabled and resting states in step with
 * the hooks and the scene's registry, and passes routines on to the scene's runner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() {
    if (_owner) _owner->scene().Unregister(*this);
}

Transform& Component::transform() const { return _owner->transform(); }
Scene& Component::scene() const { return _owner->scene(); }

bool Component::isActiveAndEnabled() const { return _enabled && !_destroyed && _owner && _owner->activeInHierarchy(); }

void Component::SetResting(bool resting) {
    if (_resting == resting) return;
    _resting = resting;
    if (!_owner) return;
    Scene& s = _owner->scene();
    // The index is 0 until something sets it, so the slot must really hold this component before
    // its resting flag is written.
    if (_registryIndex < s._registry.size() && s._registry[_registryIndex] == this)
        s._resting[_registryIndex] = resting ? 1 : 0;
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake only the flag changes and no hook runs.
    if (!_awoken || _destroyed) return;
    if (enabled && !_on && _owner->activeInHierarchy()) {
        // Set before the hook, so that a setEnabled(false) made inside OnEnable finds it and runs
        // OnDisable.
        _on = true;
        OnEnable();
    } else if (!enabled && _on) {
        _on = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // A refused routine is destroyed unstarted with the parameter, and the caller gets the empty
    // id.
    if (_destroyed || !isActiveAndEnabled()) return {};
    return scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }

void Component::StopAllRoutines() { scene().routines().StopAll(*this); }

}  // namespace engine
