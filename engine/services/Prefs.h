#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;

// Stored key-value integers, kept as a small JSON file in the data folder.
class Prefs {
public:
    Prefs() = default;
    // Reads `file` if it exists; a damaged file is moved aside and reported, never overwritten.
    Prefs(std::filesystem::path file, Log* log);

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    // Writes the file atomically; answers false (and logs) when that fails.
    bool Save();

private:
    std::filesystem::path _file;
    Log* _log = nullptr;
    std::map<std::string, int> _values;
};

}  // namespace engine
