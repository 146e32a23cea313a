/*
 * Keeps integer settings in a map that is filled once from a JSON file and written back whole
 * after each change. Loading drops single entries that do not fit, while a file that fails as a
 * whole is moved aside; if that move fails too, saving is switched off. Setters change the map
 * first and then save, so after a failed write the new value can still be read from memory.
 */
#include "engine/services/Prefs.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "engine/services/SetAside.h"

namespace engine {

namespace {

std::optional<int> InRange(const nlohmann::json& value) {
    // The parser stores non-negative integers as unsigned, so they are tested before the signed
    // read: 18446744073709551615 taken as signed would become -1 and pass, but here it exceeds
    // 2147483647 and is refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

Prefs::Prefs(std::filesystem::path file, Log* log) : _file(std::move(file)), _log(log) {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::string error;
    const auto bytes = ReadWholeFile(_file, error);
    try {
        // Thrown so that an unreadable file takes the same path as a malformed one.
        if (!bytes) throw std::runtime_error(error);
        const auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
        if (!json.is_object()) throw std::runtime_error("the top level is not an object");
        for (const auto& [key, value] : json.items()) {
            // One mistyped value costs that setting only, not the others (the consent choice among them).
            if (!value.is_number_integer()) {
                Warn("Preferences " + _file.string() + ": \"" + key + "\" is " + value.dump() +
                     ", not a whole number; ignored");
                continue;
            }
            if (const auto number = InRange(value)) {
                _values[key] = *number;
            } else {
                Warn("Preferences " + _file.string() + ": \"" + key + "\" is " + value.dump() +
                     ", outside the range of a whole-number setting; ignored");
            }
        }
    } catch (const std::exception& e) {
        _values.clear();
        const std::string reason = "Could not read preferences " + _file.string() + " (" + e.what() + ")";
        // After a successful move saving stays on, and the next change creates a new file under
        // the old name.
        if (const auto aside = SetAside(_file, error)) {
            Warn(reason + "; moved it to " + aside->string());
        } else {
            // Kept as it is for the player: nothing is written over it.
            _saving = false;
            Warn(reason + " and could not move it aside (" + error + "); preferences are not saved this run");
        }
    }
}

void Prefs::Warn(const std::string& message) const {
    if (_log) _log->Warning(message);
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
    // Without a file the values live in memory only, and this answers true even after StopSaving.
    if (_file.empty()) return true;
    if (!_saving) return false;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    const std::string text = json.dump(2) + "\n";
    std::error_code ec;
    // A failure here goes unreported by itself; the write below then fails and supplies the
    // reason.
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
