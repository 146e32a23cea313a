#pragma once

#include <filesystem>
#include <string>

namespace engine {
class VendixService;
}

namespace Quillmarch {

// The game's side of the publisher's service: placement names and the application key.
class VendixApp {
public:
    static constexpr const char* AD_INTERSTITIAL_LEVEL_FAILED = "ad_interstitial_level_failed";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_RESTART = "ad_interstitial_level_restart";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";

    // Used when the settings file has no key of its own.
    static constexpr const char* DEFAULT_APP_KEY = "qmarchx";

    // The application key from the settings file (`appKey`: 7 lower-case letters or digits).
    // Answers false with the reason in `problem` when the file exists but is unusable; a missing
    // file gives the default key.
    static bool ReadApplicationKey(const std::filesystem::path& settingsFile, std::string& key, std::string& problem);
    static bool IsValidApplicationKey(const std::string& key);

    // Starts the service with the game's key and the service's defaults otherwise. Returns at
    // once; the service finishes starting in the background. Run once, before the first scene.
    static void init(engine::VendixService& service, const std::string& appKey);
};

}  // namespace Quillmarch
