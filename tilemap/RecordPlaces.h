#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quillmarch {

// The checks of each record's place in its catalogue, made as the records are read one by one,
// all at once or as the game first needs them: a file listed again, an id given twice, an id
// above highestID. Each problem names the catalogue entry (`field`).
class RecordPlaces {
public:
    explicit RecordPlaces(std::int32_t highestID) : _highestID(highestID) {}

    // Whether `name` is listed for the first time. A file listed again is read once: its entry
    // is a problem when the first reading gave a record.
    bool FirstListing(const std::string& name, const std::string& field, std::vector<std::string>& problems);
    // Whether the record `name` holds, with this id, takes its place in the catalogue.
    bool Admit(const std::string& name, std::int32_t id, const std::string& field, std::vector<std::string>& problems);

private:
    std::int32_t _highestID;
    std::set<std::string> _listed;
    std::map<std::int32_t, std::string> _fileOfID;
    std::map<std::string, std::int32_t> _admitted;
};

}  // namespace Quillmarch
