#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Clock;
class Log;
class Prefs;

// Start-up settings of the advert and analytics service.
struct VendixConfig {
    // The game's key at the service: 7 lower-case characters.
    std::string appKey;
    // Seconds of real time the service takes to start.
    float startupSeconds = 0.5f;
    // Whether the service asks the player's consent before it starts tracking.
    bool askConsent = true;
};

// One report made to the service, as written to analytics.jsonl.
struct VendixReport {
    std::string event{};  // "level_started", "level_failed", "level_completed", "stage_started", ...
    std::optional<int> level{};
    std::optional<int> stage{};
    std::optional<int> score{};
    std::string time{};  // ISO 8601, UTC
    std::string json{};  // the whole line as written
};

using VendixValue = std::variant<int, float, std::string, bool>;

// Local stand-in for the publisher's advertising and analytics service: the same calls as the
// real SDK, with level reports appended as JSON lines to analytics.jsonl in the data folder,
// interstitials shown as a closable card, and the consent choice kept in the prefs.
class VendixService {
public:
    static constexpr const char* kReportFileName = "analytics.jsonl";
    static constexpr const char* kConsentPrefKey = "VendixConsent";  // 1 accepted, 0 declined

    VendixService(const Clock& clock, Log& log, Prefs& prefs) : _clock(clock), _log(log), _prefs(prefs) {}

    // Where reports are appended; none keeps them in memory only.
    void SetReportFile(std::optional<std::filesystem::path> file) { _reportFile = std::move(file); }
    // Replaces the wall clock used to stamp reports (tests).
    void SetTimeSource(std::function<std::string()> now) { _now = std::move(now); }

    // Returns at once; the service finishes starting in the background.
    void Initialize(const VendixConfig& config);
    bool initializeCalled() const { return _initializeCalled; }
    float initializationProgress() const;
    bool isInitialized() const;
    const VendixConfig& config() const { return _config; }
    // For tests and for a device without network: the service never finishes starting.
    void SetNeverStarts(bool never) { _neverStarts = never; }

    // The consent panel is wanted until the player has chosen once.
    bool consentRequired() const;
    void SetConsent(bool accepted);
    std::optional<bool> consent() const;

    // Shows an interstitial for the placement; answers whether one was shown.
    bool ShowInterstitial(const std::string& placement);
    const std::optional<std::string>& currentInterstitial() const { return _current; }
    void CloseInterstitial() { _current.reset(); }
    const std::vector<std::string>& interstitialsShown() const { return _shown; }

    void LevelStarted(int level);
    void LevelFailed(int level, int score);
    void LevelCompleted(int level, int score);
    void StageStarted(int stage);
    void StageCompleted(int stage, int score);
    void StageFailed(int stage, int score);
    void ChunkStarted(const std::string& name, int index, const std::map<std::string, VendixValue>& data);
    void CustomEvent(const std::string& name, const std::map<std::string, VendixValue>& parameters);

    const std::vector<VendixReport>& reports() const { return _reports; }
    // Reports that could not be appended to the report file.
    int lostReports() const { return _lostReports; }

private:
    void Report(VendixReport report, const std::map<std::string, VendixValue>& extra = {});
    std::string Now() const;

    const Clock& _clock;
    Log& _log;
    Prefs& _prefs;
    VendixConfig _config;
    bool _initializeCalled = false;
    bool _neverStarts = false;
    float _startedAt = 0;
    std::optional<std::filesystem::path> _reportFile;
    std::function<std::string()> _now;
    std::optional<std::string> _current;
    std::vector<std::string> _shown;
    std::vector<VendixReport> _reports;
    int _lostReports = 0;
};

}  // namespace engine
