#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, a transform, components and child objects, all owned by it.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return _scene; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    GameObject* parent() const { return _parent; }
    std::vector<GameObject*> children() const;
    // Direct child by name, or null.
    GameObject* FindChild(std::string_view name) const;
    // Moves under `parent` (null: the scene root).
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy >= 0 ? _activeInHierarchy != 0 : ComputeActive(); }
    void SetActive(bool active);

    int layer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }
    // Neither moves nor changes its look in play (the board, its walls), so its drawing may be
    // kept from frame to frame. Only a hint: a still object that does change is drawn again.
    bool isStatic = false;
    bool destroyPending() const { return _destroyPending; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    // The component as a T, or null. A final class has no subclasses, so comparing the exact type
    // answers as dynamic_cast does, for much less: the UI's and the scene's look-ups walk every
    // object's components on every pointer event and in every game's set-up.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Forgets the cached world pose and activity of this subtree, after a move in the hierarchy.
    void ParentChanged();
    void InvalidateActive();
    bool ComputeActive() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : _components) {
            if (auto* t = As<T>(c.get())) out.push_back(t);
        }
        for (const auto& child : _children) child->CollectInChildren(out, includeInactive);
    }

    // What physics and every frame's updates read of each object comes first and together, so
    // that a crowd of soldiers costs as few cache lines as it can.
    Scene& _scene;
    GameObject* _parent = nullptr;  // the parent owns this object, so it outlives the pointer
    bool _activeSelf = true;
    // activeInHierarchy, cached: -1 unknown. A known value always has a known parent value.
    mutable signed char _activeInHierarchy = -1;
    bool _destroyPending = false;
    int _layer = 0;
    Transform _transform{*this};
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
