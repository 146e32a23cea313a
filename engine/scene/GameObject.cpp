/*
 * Keeps a scene node's place in the tree, its activity and its components consistent, leaving
 * ownership moves and component hooks to Scene. Activity is computed on demand and cached, and a
 * change of flag or parent clears the cache down the subtree. SetActive and SetParent compare
 * activity before and after the change, and call Scene only when it really flipped.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then this object's components, newest first.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

// The result is a copy, so a caller may run hooks that add or move children while walking it.
std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (const auto& c : _children) out.push_back(c.get());
    return out;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->_name == name) return c.get();
    }
    return nullptr;
}

bool GameObject::ComputeActive() const {
    // The parent is asked even when this object's own flag is off, so a known value here implies a
    // known one above.
    const bool parentActive = !_parent || _parent->activeInHierarchy();
    _activeInHierarchy = parentActive && _activeSelf ? 1 : 0;
    return _activeInHierarchy != 0;
}

void GameObject::InvalidateActive() {
    // Unknown here means unknown in the whole subtree, so the walk can stop.
    if (_activeInHierarchy < 0) return;
    _activeInHierarchy = -1;
    for (const auto& c : _children) c->InvalidateActive();
}

void GameObject::ParentChanged() {
    _transform.Invalidate();
    InvalidateActive();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    InvalidateActive();
    const bool isActive = activeInHierarchy();
    // Under an inactive parent the flag changes but the activity does not, so no hooks run.
    if (wasActive == isActive) return;
    if (isActive) {
        _scene.ActivateTree(*this);
    } else {
        _scene.DeactivateTree(*this);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) return;  // would make a cycle
    }
    // Pose and activity are read before the move, since Detach clears the parent and the caches.
    const Vec3 pos = _transform.position();
    const Quat rot = _transform.rotation();
    const Vec3 scale = _transform.lossyScale();
    const bool wasActive = activeInHierarchy();
    _scene.Adopt(_scene.Detach(*this), parent);
    if (worldPositionStays) {
        _transform.setPosition(pos);
        _transform.setRotation(rot);
        // The local scale is the old world scale over the new parent's: 3 under a parent of 2
        // becomes 1.5. An axis the parent flattens to 0 gets 0.
        const Vec3 ps = parent ? parent->_transform.lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
        _transform.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    const bool isActive = activeInHierarchy();
    if (wasActive && !isActive) _scene.DeactivateTree(*this);
    if (!wasActive && isActive) _scene.ActivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner, context and registry place are set before Wake, because Wake reads the owner and
    // place and may call hooks at once. On an inactive object the component stays unwoken until
    // ActivateTree reaches it.
    c._owner = this;
    c._context = &_scene.context();
    _components.push_back(std::move(component));
    _scene.Register(c);
    if (activeInHierarchy()) _scene.Wake(c);
}

}  // namespace engine
