/*
 * Holds a loaded scene's object tree and drives its components' hooks. Register gives a component
 * its registry place, Wake runs its first hooks once its object is active, and StartPending starts
 * it in a later frame than its creation. From then on CallEach reaches it through index lists
 * sorted by registry place, which is creation order. Destroy only marks and queues, and
 * FlushDestroyed runs the last hooks and frees. Hooks can change the scene in the middle of a
 * loop, so many loops here go by index or over copies.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/DrawList.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

Scene::Scene(Context& context, std::string name)
    : _context(context),
      _name(std::move(name)),
      _routines(context.clock),
      _tweens(std::make_unique<TweenEngine>(context.clock, &context.log)),
      _physics(std::make_unique<PhysicsWorld>()),
      _drawList(std::make_unique<DrawList>()) {}

Scene::~Scene() {
    // From here on Destroy does nothing, so hooks run during teardown cannot queue more work.
    _tearingDown = true;
    // Every OnDisable runs before the first OnDestroy, while all objects still exist. The size is
    // read anew each round because a hook may register more components.
    for (std::size_t i = 0; i < _registry.size(); ++i) {
        Component* c = _registry[i];
        if (c && c->_on) {
            c->_on = false;
            c->OnDisable();
        }
    }
    _routines.StopEverything();
    for (std::size_t i = 0; i < _registry.size(); ++i) {
        Component* c = _registry[i];
        if (c && c->_awoken && !c->_destroyed) {
            c->_destroyed = true;
            c->OnDestroy();
        }
    }
    // Stopped a second time because OnDestroy hooks may have started routines.
    _routines.StopEverything();
    _tweens->KillAll();
    // Members are destroyed in reverse order of declaration, so without this the objects would
    // outlive the routines, tweens and physics.
    _roots.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    Adopt(std::move(owned), parent);
    return ref;
}

GameObject* Scene::Instantiate(std::string_view templateName, Vec3 position, Quat rotation, GameObject* parent) {
    const Templates::Builder* builder = _context.templates.Find(templateName);
    if (!builder) {
        _context.log.Error("No object template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    // The guard ends on return, after the pose is set, so Awake and OnEnable already see the final
    // position and rotation.
    WakeGuard guard(*this);
    GameObject& root = (*builder)(*this, parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return &root;
}

void Scene::Destroy(GameObject& object) {
    if (_tearingDown || object._destroyPending) return;
    // The whole subtree is marked at once, but only its top is queued, since the children go with
    // it. A child queued earlier on its own may be gone by its turn; its handle then reads empty.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_destroyPending = true;
        for (auto& c : o->_components) c->_destroyPending = true;
        for (auto& child : o->_children) stack.push_back(child.get());
    }
    _pendingObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (_tearingDown || component._destroyPending) return;
    component._destroyPending = true;
    _pendingComponents.emplace_back(&component);
}

GameObject* Scene::Find(std::string_view name) const {
    std::vector<GameObject*> stack;
    // Pushed in reverse so that the first is popped first: roots A and B, with C under A, are
    // visited as A, C, B.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->name() == name) return o;
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

Scene::WakeGuard::WakeGuard(Scene& scene) : _scene(scene) { ++_scene._wakeGuards; }

Scene::WakeGuard::~WakeGuard() {
    // With nested guards only the outermost one wakes the components.
    if (--_scene._wakeGuards > 0) return;
    // The list is moved out first because a hook may open a guard of its own and defer more
    // components into the member.
    auto pending = std::move(_scene._deferredWake);
    _scene._deferredWake.clear();
    for (auto& h : pending) {
        // Activity is asked again, as the object may have been switched off or moved since the
        // component was deferred.
        if (Component* c = h.Get(); c && c->_owner->activeInHierarchy()) _scene.Wake(*c);
    }
}

// Component::isActiveAndEnabled, inlined for the loops over every component.
inline bool Scene::Live(const Component& c) {
    return c._enabled && !c._destroyed && c._owner && c._owner->activeInHierarchy();
}

// Calls the hook of the started, live components listed, in creation order, and drops from the
// list those that are gone or turned out not to have it. Components created meanwhile join the
// list behind the ones called and wait for the next round.
template <class Call>
void Scene::CallEach(std::vector<std::size_t>& list, bool Component::*has, const std::vector<std::uint8_t>* resting,
                     Call call) {
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = list[k];
        // A resting component keeps its place in the list without its memory being touched.
        if (resting && (*resting)[i]) {
            list[kept++] = i;
            continue;
        }
        Component* c = _registry[i];
        if (!c || !(c->*has)) continue;
        if (c->_started && Live(*c)) {
            call(*c);
            // Read again because the call may have emptied this registry place or cleared the flag
            // that says the hook exists.
            c = _registry[i];
            if (!c || !(c->*has)) continue;
        }
        list[kept++] = i;
    }
    // Only the part walked is compacted; entries added behind it during the calls stay.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::FixedStep() {
    Clock& clock = _context.clock;
    clock.BeginFixedStep();
    // Runs before the physics step, so that step sees what FixedUpdate changed. No resting list is
    // passed, so a rest does not hold back FixedUpdate.
    CallEach(_fixedUpdaters, &Component::_hasFixedUpdate, nullptr, [](Component& c) { c.FixedUpdate(); });
    _physics->Step(clock.fixedDeltaTime());
    clock.EndFixedStep();
}

void Scene::StartPending() {
    const auto frame = _context.clock.frameCount();
    // A Start may wake components: those behind it in creation order are started in this pass
    // too, those before it in the next. Components created meanwhile wait for a later frame.
    for (std::size_t k = 0; k < _waitingToStart.size(); ++k) {
        const std::size_t i = _waitingToStart[k];
        Component* c = _registry[i];
        // The component must be older than this frame; one that is disabled or inactive stays in
        // the list and is tried again in later frames.
        if (c && !c->_started && c->_createdFrame < frame && c->isActiveAndEnabled()) {
            c->_started = true;
            // Called from its first frame on, in creation order among the others: a part of an
            // object that stays inactive (a soldier's other look) is never passed over each frame.
            _updaters.insert(std::lower_bound(_updaters.begin(), _updaters.end(), i), i);
            _fixedUpdaters.insert(std::lower_bound(_fixedUpdaters.begin(), _fixedUpdaters.end(), i), i);
            c->Start();
            // Start may have inserted places before this one, so k is found again. With 3 and 7
            // waiting, if the Start of 7 wakes 5, the list is 3, 5, 7 and k moves from 1 to 2,
            // leaving 5 for the next pass.
            k = static_cast<std::size_t>(std::lower_bound(_waitingToStart.begin(), _waitingToStart.end(), i) -
                                         _waitingToStart.begin());
        }
    }
    std::erase_if(_waitingToStart, [this](std::size_t i) { return !_registry[i] || _registry[i]->_started; });
}

void Scene::UpdateAll() {
    CallEach(_updaters, &Component::_hasUpdate, &_resting, [](Component& c) { c.Update(); });
}

void Scene::ResumeRoutines() { _routines.ResumeDue(); }

void Scene::AdvanceTweens(float deltaTime) { _tweens->Advance(deltaTime); }

void Scene::FlushDestroyed() {
    // Repeated until both queues stay empty, because OnDisable and OnDestroy may destroy more.
    // Each queue is moved out before it is walked, so those additions go into a fresh one.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            NotifyDestroyed(*c);
            auto& list = c->_owner->_components;
            const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& h : objects) {
            if (GameObject* o = h.Get()) DestroyNow(*o);
        }
    }
    // Compacts only when holes number over 64 and fill more than half: 101 holes in 200 places
    // qualify, 100 do not. Places shift, so every index list is rebuilt, and walking the registry
    // in order keeps them sorted by creation.
    if (_registryHoles > 64 && _registryHoles * 2 > _registry.size()) {
        std::erase(_registry, nullptr);
        _resting.assign(_registry.size(), 0);
        _waitingToStart.clear();
        _updaters.clear();
        _fixedUpdaters.clear();
        for (std::size_t i = 0; i < _registry.size(); ++i) {
            const Component& c = *_registry[i];
            _registry[i]->_registryIndex = i;
            _resting[i] = c._resting ? 1 : 0;
            if (!c._started && c._awoken) _waitingToStart.push_back(i);
            if (c._started && c._hasUpdate) _updaters.push_back(i);
            if (c._started && c._hasFixedUpdate) _fixedUpdaters.push_back(i);
        }
        _registryHoles = 0;
    }
}

void Scene::Register(Component& c) {
    c._createdFrame = _context.clock.frameCount();
    // The place indexes both the registry and the resting list, so the two must grow together.
    c._registryIndex = _registry.size();
    _registry.push_back(&c);
    _resting.push_back(c._resting ? 1 : 0);
}

void Scene::Unregister(Component& c) {
    if (c._registryIndex < _registry.size() && _registry[c._registryIndex] == &c) {
        // The place is emptied, not erased, so the indices held by other components and by the
        // lists stay right until FlushDestroyed compacts.
        _registry[c._registryIndex] = nullptr;
        _resting[c._registryIndex] = 0;
        ++_registryHoles;
    }
    _routines.StopAll(c);
}

void Scene::Wake(Component& c) {
    if (c._destroyed) return;
    if (_wakeGuards > 0) {
        _deferredWake.emplace_back(&c);
        return;
    }
    if (!c._awoken) {
        // Set before Awake runs, so a nested Wake from inside it cannot call it twice.
        c._awoken = true;
        // Only woken components wait to start: the parts of objects never shown cost nothing.
        const std::size_t i = c._registryIndex;
        _waitingToStart.insert(std::lower_bound(_waitingToStart.begin(), _waitingToStart.end(), i), i);
        c.Awake();
    }
    // Checked after Awake, which may have disabled the component or deactivated its object. The
    // _on flag pairs each OnEnable with one later OnDisable.
    if (c._enabled && !c._on && !c._destroyed && c._owner->activeInHierarchy()) {
        c._on = true;
        c.OnEnable();
    }
}

void Scene::ActivateTree(GameObject& root) {
    // Asked for each object on the way down, since a hook run earlier in the walk may have
    // switched this branch off again.
    if (!root.activeInHierarchy()) return;
    for (std::size_t i = 0; i < root._components.size(); ++i) Wake(*root._components[i]);
    for (GameObject* child : root.children()) {
        if (child->_activeSelf) ActivateTree(*child);
    }
}

void Scene::DeactivateTree(GameObject& root) {
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        Component& c = *root._components[i];
        _routines.StopAll(c);
        if (c._on) {
            c._on = false;
            c.OnDisable();
        }
    }
    // Children already inactive are visited too, but their components are not on, so no OnDisable
    // is repeated.
    for (GameObject* child : root.children()) DeactivateTree(*child);
}

void Scene::DestroyNow(GameObject& object) {
    // The hooks run for the whole subtree while it is still attached and complete; only then is it
    // unlinked and freed.
    NotifyDestroyed(object);
    auto owned = Detach(object);
    owned.reset();
}

void Scene::NotifyDestroyed(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) NotifyDestroyed(*object._components[i]);
    for (GameObject* child : object.children()) NotifyDestroyed(*child);
}

void Scene::NotifyDestroyed(Component& c) {
    if (c._destroyed) return;
    _routines.StopAll(c);
    if (c._on) {
        c._on = false;
        c.OnDisable();
    }
    // Set before OnDestroy, so neither a nested notification nor a Wake can run hooks on it again.
    // A component that never woke gets no OnDestroy.
    c._destroyed = true;
    if (c._awoken) c.OnDestroy();
    // Again, for routines that the two hooks may have started.
    _routines.StopAll(c);
}

// Hands ownership to the caller, so dropping the result frees the subtree. Answers null when the
// object is not in its parent's list, as when it is not yet adopted.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto& list = object._parent ? object._parent->_children : _roots;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    object._parent = nullptr;
    object.ParentChanged();
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (!object) return;
    // The link is set before the caches are cleared and before the pointer is moved from; the
    // object becomes the last among its siblings.
    object->_parent = parent;
    object->ParentChanged();
    (parent ? parent->_children : _roots).push_back(std::move(object));
}

}  // namespace engine
