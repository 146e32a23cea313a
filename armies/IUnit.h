#pragma once

#include <vector>

#include "armies/ISoldier.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace Quillmarch {

// An army's soldiers in the order they joined. Its length is the army's size everywhere in the
// game. Entries only read as empty when a soldier's object was destroyed while still listed.
using SoldierList = std::vector<engine::Handle<ISoldier>>;

// An army of either side.
class IUnit {
public:
    virtual ~IUnit() = default;
    // Takes the soldier whose scene object is `soldier` into the army.
    virtual void AddSoldier(engine::Transform* soldier) = 0;
    // Drops the first occurrence of `soldier`; one that is not listed changes nothing.
    virtual void RemoveSoldier(ISoldier* soldier) = 0;
    virtual int GetSoldierCount() const = 0;
    // Null, with a warning, for an index outside the list.
    virtual ISoldier* GetSoldierByIndex(int index) = 0;
    virtual ISoldier* GetFirstSoldier() = 0;
    // The live list, not a copy: battles walk it while soldiers die.
    virtual SoldierList& GetSoldiers() = 0;
};

}  // namespace Quillmarch
