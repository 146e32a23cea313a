/*
 * Tests records one by one against those seen before. FirstListing comes first, by file name
 * alone; Admit follows once the record's id is known, and what it stores lets a later repeat be
 * reported with that id.
 */
#include "tilemap/RecordPlaces.h"

namespace Quillmarch {

bool RecordPlaces::FirstListing(const std::string& name, const std::string& field, std::vector<std::string>& problems) {
    if (_listed.insert(name).second) return true;
    if (const auto known = _admitted.find(name); known != _admitted.end()) {
        problems.push_back(field + " has id " + std::to_string(known->second) + ", as " + name + " does");
    }
    return false;
}

bool RecordPlaces::Admit(const std::string& name, std::int32_t id, const std::string& field,
                         std::vector<std::string>& problems) {
    // The id stays claimed even when the highestID check then refuses the record.
    const auto [it, fresh] = _fileOfID.emplace(id, name);
    if (!fresh) {
        problems.push_back(field + " has id " + std::to_string(id) + ", as " + it->second + " does");
        return false;
    }
    if (id > _highestID) {
        problems.push_back(field + " has id " + std::to_string(id) + ", above highestID " + std::to_string(_highestID) +
                           ", so it would never be played");
        return false;
    }
    _admitted.emplace(name, id);
    return true;
}

}  // namespace Quillmarch
