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
    // Reads `file` if it exists; a damaged file is moved aside and reported, never overwritten
    // (when it cannot be moved, nothing is saved). A value that is no whole number, or one outside
    // the range of an int, is reported by its key and ignored; the others are kept.
    Prefs(std::filesystem::path file, Log* log);

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    // From now on nothing is written: the file belongs to another game.
    void StopSaving() { _saving = false; }
    // Writes the file atomically; answers false (and logs) when that fails, and quietly while
    // saving is off.
    bool Save();

private:
    std::filesystem::path _file;
    Log* _log = nullptr;
    std::map<std::string, int> _values;
    bool _saving = true;

    void Warn(const std::string& message) const;
};

}  // namespace engine
