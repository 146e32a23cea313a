/*
 * Takes the application key from an optional JSON settings file or from the built-in default, and
 * hands it to the service. Reading and starting are separate calls, so the caller passes the key
 * on and can stop at a bad one before the service starts.
 */
#include "core/VendixApp.h"

#include "engine/services/JsonFile.h"
#include "engine/services/VendixService.h"

namespace Quillmarch {

bool VendixApp::IsValidApplicationKey(const std::string& key) {
    if (key.size() != 7) return false;
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool VendixApp::ReadApplicationKey(const std::filesystem::path& settingsFile, std::string& key, std::string& problem) {
    // Set first, so a missing file or a file without `appKey` leaves the default; after a false
    // answer `key` holds it too.
    key = DEFAULT_APP_KEY;
    std::error_code ec;
    if (!std::filesystem::exists(settingsFile, ec)) return true;
    const auto json = engine::ReadJsonObjectFile(settingsFile, {"not a JSON object", "not a JSON object"}, problem);
    if (!json) return false;
    const auto it = json->find("appKey");
    if (it == json->end()) return true;
    if (!it->is_string() || !IsValidApplicationKey(it->get<std::string>())) {
        problem = settingsFile.string() + ": field \"appKey\" must be 7 lower-case letters or digits";
        return false;
    }
    key = it->get<std::string>();
    return true;
}

void VendixApp::init(engine::VendixService& service, const std::string& appKey) {
    engine::VendixConfig config;
    config.appKey = appKey;
    service.Initialize(config);
}

}  // namespace Quillmarch
