#pragma once

#include <algorithm>
#include <string>

#include "armies/IUnit.h"
#include "core/PartNames.h"
#include "engine/Context.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tilemap/TileBase.h"
#include "tilemap/TileObjectBase.h"

namespace Quillmarch {

// How long the phone buzzes when an army dies, on either side.
inline constexpr int kArmyDeathVibrationMs = 100;

// What player and enemy armies share: an army is a component on its root object that stands on
// a tile and keeps its soldiers' list. `Army` names, for its warnings, its soldier class
// `kSoldierClass` ("PlayerSoldier") and its side `kSide` ("player"), and its centre child
// `kCenterChild`.
template <class Army>
class ArmyUnit : public engine::Component, public TileObjectBase, public IUnit {
public:
    const engine::Object& AsObject() const override { return *this; }
    // Builds an army from template `prefab` at `tile`'s position under `parent` and makes it the
    // tile's occupant. The template's root has the direct children "Soldiers" and the centre,
    // and its animation controller. Null when there is no such template.
    static Army* Spawn(engine::Scene& scene, std::string_view prefab, TileBase& tile, engine::GameObject* parent) {
        engine::GameObject* root = scene.Instantiate(prefab, tile.WorldPosition(), engine::Quat::Identity(), parent);
        if (!root) return nullptr;
        engine::Transform& trans = root->transform();
        Army& army = root->AddComponent<Army>(&tile, &trans, root->GetComponent<engine::Animator>(),
                                              trans.Find(kSoldiersChild), trans.Find(Army::kCenterChild));
        tile.SetTileObject(&army);
        return &army;
    }

    // The animation controller on the army's root; null when there is none.
    engine::Animator* Anim() const { return _animator.Get(); }
    // Container of the army's soldier objects.
    engine::Transform* SoldiersParent() const { return TransformOf(_soldiersParent); }

    void RemoveSoldier(ISoldier* soldier) override {
        const auto it = std::find(_soldiers.begin(), _soldiers.end(), soldier);
        if (it != _soldiers.end()) _soldiers.erase(it);
    }

    // Every soldier the rules count: the listed bodies and the reserve.
    int GetSoldierCount() const override { return static_cast<int>(_soldiers.size()) + _reserve; }
    // The soldiers that stand on the field as bodies, the crowd the army's place is sized for.
    int BodyCount() const { return static_cast<int>(_soldiers.size()); }
    // Soldiers counted in the army but kept off the field once its crowd has as many bodies as a
    // phone can move; the visible crowd stands for them, and they replace its fallen.
    int Reserve() const { return _reserve; }
    void AddToReserve(int soldiers) { _reserve += std::max(soldiers, 0); }
    // Takes one soldier out of the reserve; false when it is empty.
    bool TakeFromReserve() {
        if (_reserve <= 0) return false;
        --_reserve;
        return true;
    }

    // Only bodies have an index.
    ISoldier* GetSoldierByIndex(int index) override {
        if (index < 0 || index >= BodyCount()) {
            Warn(std::string("Could not get ") + Army::kSide + " soldier by index. Error: index " +
                 std::to_string(index) + " is out of range for " + std::to_string(GetSoldierCount()) + " soldiers");
            return nullptr;
        }
        return _soldiers[static_cast<std::size_t>(index)].Get();
    }

    ISoldier* GetFirstSoldier() override { return GetSoldierByIndex(0); }
    SoldierList& GetSoldiers() override { return _soldiers; }

    // Starts the army's death animation and answers how long to wait for it: the length of the
    // state that was playing, read before the controller moves on. 0 without a controller.
    float BeginDeath() {
        engine::Animator* animator = Anim();
        if (!animator) return 0.0f;
        animator->SetBool("IsAlive", false);
        return animator->GetCurrentStateLength(0);
    }

protected:
    ArmyUnit(TileBase* tile, engine::Transform* trans, engine::Animator* animator, engine::Transform* soldiers,
             engine::Transform* center)
        : TileObjectBase(tile, trans),
          _animator(animator),
          _soldiersParent(ObjectOf(soldiers)),
          _center(ObjectOf(center)) {}

    engine::Transform* CenterTransform() const { return TransformOf(_center); }

    // Lists the `Soldier` component of `soldier`'s object and answers it; warns and answers null
    // when the object has none.
    template <class Soldier>
    Soldier* Enlist(engine::Transform* soldier) {
        Soldier* s = soldier ? soldier->gameObject().template GetComponent<Soldier>() : nullptr;
        if (!s) {
            Warn(std::string("Could not add ") + Army::kSoldierClass + " to _soldiers. Component not found.");
            return nullptr;
        }
        _soldiers.emplace_back(s);
        return s;
    }

private:
    static engine::GameObject* ObjectOf(engine::Transform* t) { return t ? &t->gameObject() : nullptr; }
    static engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& h) {
        return h ? &h->transform() : nullptr;
    }
    void Warn(const std::string& message) const { context().log.Warning(message); }

    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::GameObject> _soldiersParent;
    engine::Handle<engine::GameObject> _center;
    SoldierList _soldiers;
    int _reserve = 0;
};

}  // namespace Quillmarch
