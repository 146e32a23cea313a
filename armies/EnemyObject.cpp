/*
 * Enlist lists the soldier first, then Init binds it; without the component neither happens.
 */
#include "armies/EnemyObject.h"

#include "armies/EnemySoldier.h"

namespace Quillmarch {

void EnemyObject::AddSoldier(engine::Transform* soldier) {
    if (EnemySoldier* s = Enlist<EnemySoldier>(soldier)) s->Init(this, EnemyCenter());
}

}  // namespace Quillmarch
