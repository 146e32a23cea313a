/*
 * Only a soldier that Enlist accepted is bound to this army and its centre.
 */
#include "armies/PlayerObject.h"

#include "armies/PlayerSoldier.h"

namespace Quillmarch {

void PlayerObject::AddSoldier(engine::Transform* soldier) {
    if (PlayerSoldier* s = Enlist<PlayerSoldier>(soldier)) s->Init(this, PlayerCenter());
}

}  // namespace Quillmarch
