/*
 * Celebrates a won level: once isLevelFinished is set, the chosen army's arrival on a tile plays
 * the fireworks and sets its living soldiers hopping, one after another. Each soldier gets a
 * one-time waiting sequence whose callback starts an endless hop. Both kinds are kept in
 * _sequences, so that OnDestroy can stop them.
 */
#include "presentation/CelebrationScript.h"

#include <typeinfo>

#include "armies/PlayerObject.h"
#include "armies/PlayerSoldier.h"
#include "core/PartNames.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "rules/TileKinds.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

void CelebrationScript::Awake() {
    eventManager.Take(*this);
    _sequences.clear();
    SubscribeToEvents();
}

void CelebrationScript::OnDestroy() {
    for (engine::TweenHandle& sequence : _sequences) sequence.Kill();
    eventManager.EndSubscriptions();
}

void CelebrationScript::SubscribeToEvents() {
    eventManager.On(&EventManager::OnLevelFinished, this, &CelebrationScript::LevelFinished);
    eventManager.On(&EventManager::OnMoveObjectToTile, this, &CelebrationScript::PlayerMovedToTile);
}

void CelebrationScript::PlayerMovedToTile(TileObjectBase* movedObject, TileBase* tile) {
    if (!movedObject || !isLevelFinished) return;
    // This exact type check is what makes the static_cast below valid.
    if (!engine::IsExactly<PlayerObject>(movedObject)) return;
    // A booster sends the army on: it celebrates where it comes to rest.
    if (tile && rules::KindOf(tile->Kind()).relaunches) return;
    const engine::Transform* soldiers = static_cast<PlayerObject*>(movedObject)->SoldiersParent();
    // Only the army whose soldiers sit under playerSoldiers celebrates.
    if (!soldiers || &soldiers->gameObject() != playerSoldiers.Get()) return;
    DoCelebration();
}

void CelebrationScript::DoCelebration() {
    // With less motion asked for, the win is told by the end screen alone.
    if (context().comfort.reduceMotion) return;
    if (engine::ParticleSystem* fireworks = fireworksParticles.Get()) fireworks->Play();
    engine::GameObject* container = playerSoldiers.Get();
    if (!container) return;
    const std::vector<engine::GameObject*> children = container->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Transform* model = children[i]->transform().Find(kBlueSoldierModelChild);
        const PlayerSoldier* soldier = children[i]->GetComponent<PlayerSoldier>();
        if (!soldier || !soldier->IsAlive()) continue;
        engine::Handle<engine::GameObject> modelObject = model ? &model->gameObject() : nullptr;
        engine::Sequence& wait = scene().tweens().CreateSequence();
        wait.SetTarget(*children[i]);
        // The index counts dead soldiers too, so they leave gaps: at an interval of 0.2 with child
        // 1 dead, children 0 and 2 wait 0 and 0.4. The handles are checked when the callback runs,
        // since this component or the model may be gone by then.
        wait.AppendInterval(jumpInterval * static_cast<float>(i))
            .AppendCallback([self = engine::Handle<CelebrationScript>(this), modelObject] {
                if (self) self->DoJump(modelObject ? &modelObject->transform() : nullptr);
            });
        _sequences.emplace_back(wait);
    }
}

void CelebrationScript::DoJump(engine::Transform* soldierModel) {
    if (!soldierModel) return;
    engine::Sequence& hop = scene().tweens().CreateSequence();
    hop.SetTarget(soldierModel->gameObject());
    // The wait is inside the loop, so it comes before every hop, the first included. The jump ends
    // at the position it starts from, so restarting does not shift the soldier.
    hop.AppendInterval(jumpInterval)
        .Append(engine::LocalJump(*soldierModel, soldierModel->localPosition(), 1.0f, 1, 0.4f))
        .SetLoops(-1, engine::LoopType::Restart);
    _sequences.emplace_back(hop);
}

}  // namespace Quillmarch
