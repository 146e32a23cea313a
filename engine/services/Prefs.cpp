#include "engine/services/Prefs.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file, Log* log) : _file(std::move(file)), _log(log) {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::string error;
    const auto bytes = ReadWholeFile(_file, error);
    try {
        if (!bytes) throw std::runtime_error(error);
        const auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
        if (!json.is_object()) throw std::runtime_error("the top level is not an object");
        for (const auto& [key, value] : json.items()) {
            if (!value.is_number_integer()) throw std::runtime_error("value of \"" + key + "\" is not an integer");
            _values[key] = value.get<int>();
        }
    } catch (const std::exception& e) {
        _values.clear();
        const std::filesystem::path aside = _file.string() + ".corrupt";
        std::filesystem::rename(_file, aside, ec);
        if (_log) {
            _log->Warning("Could not read preferences " + _file.string() + " (" + e.what() + "); moved it to " +
                          aside.string());
        }
    }
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    const auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    _values[key] = value;
    Save();
}

void Prefs::DeleteKey(const std::string& key) {
    _values.erase(key);
    Save();
}

bool Prefs::Save() {
    if (_file.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    const std::string text = json.dump(2) + "\n";
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    std::string error;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!WriteFileAtomically(_file, {data, text.size()}, error)) {
        if (_log) _log->Error("Could not write preferences " + _file.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
