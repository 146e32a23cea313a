/*
 * Stores builders by name; registering a name again replaces its builder, and the pointer from
 * Find stays valid as other names are added.
 */
#include "engine/scene/Templates.h"

namespace engine {

void Templates::Register(std::string name, Builder builder) { _builders[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }

const Templates::Builder* Templates::Find(std::string_view name) const {
    const auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

}  // namespace engine
