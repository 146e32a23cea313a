/*
 * Imitates an advert and analytics service on the local machine. Start-up is not a running task:
 * progress is worked out from the clock whenever it is asked for. The level, stage, chunk and
 * custom calls all end in Report, which stamps the event, builds one JSON line, appends it to the
 * report file if one is set, and keeps the report in memory.
 */
#include "engine/services/VendixService.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Clock.h"

namespace engine {

void VendixService::Initialize(const VendixConfig& config) {
    _config = config;
    _initializeCalled = true;
    // Unscaled time lets start-up go on while the game is paused. Calling this again restarts the
    // count from zero.
    _startedAt = _clock.unscaledTime();
}

float VendixService::initializationProgress() const {
    if (!_initializeCalled) return 0.0f;
    // A service that never starts climbs to 0.5 over one second and stays there, so isInitialized
    // cannot become true.
    if (_neverStarts) return std::min(0.5f, (_clock.unscaledTime() - _startedAt) / 2.0f);
    if (_config.startupSeconds <= 0) return 1.0f;
    // With startupSeconds at 0.5, a call 0.25 seconds after Initialize gives 0.5.
    return std::clamp((_clock.unscaledTime() - _startedAt) / _config.startupSeconds, 0.0f, 1.0f);
}

bool VendixService::isInitialized() const {
    return _initializeCalled && !_neverStarts && initializationProgress() >= 1.0f;
}

bool VendixService::consentRequired() const { return _config.askConsent && !consent().has_value(); }

void VendixService::SetConsent(bool accepted) { _prefs.SetInt(kConsentPrefKey, accepted ? 1 : 0); }

std::optional<bool> VendixService::consent() const {
    // A missing key means the player has not chosen yet, which must stay distinct from a stored 0,
    // meaning declined.
    if (!_prefs.HasKey(kConsentPrefKey)) return std::nullopt;
    return _prefs.GetInt(kConsentPrefKey) != 0;
}

bool VendixService::ShowInterstitial(const std::string& placement) {
    _shown.push_back(placement);
    // Stays current until CloseInterstitial; a second call before that replaces the placement.
    _current = placement;
    _log.Info("Interstitial shown: " + placement);
    return true;
}

// Fields not named here stay empty, and Report leaves their keys out of the line instead of
// writing zero.
void VendixService::LevelStarted(int level) { Report({.event = "level_started", .level = level}); }

void VendixService::LevelFailed(int level, int score) {
    Report({.event = "level_failed", .level = level, .score = score});
}

void VendixService::LevelCompleted(int level, int score) {
    Report({.event = "level_completed", .level = level, .score = score});
}

void VendixService::StageStarted(int stage) { Report({.event = "stage_started", .stage = stage}); }

void VendixService::StageCompleted(int stage, int score) {
    Report({.event = "stage_completed", .stage = stage, .score = score});
}

void VendixService::StageFailed(int stage, int score) {
    Report({.event = "stage_failed", .stage = stage, .score = score});
}

void VendixService::ChunkStarted(const std::string& name, int index, const std::map<std::string, VendixValue>& data) {
    std::map<std::string, VendixValue> extra = data;
    // Set after the copy, so the arguments win over entries called "name" or "index" in the
    // caller's data.
    extra["name"] = name;
    extra["index"] = index;
    Report({.event = "chunk_started"}, extra);
}

void VendixService::CustomEvent(const std::string& name, const std::map<std::string, VendixValue>& parameters) {
    std::map<std::string, VendixValue> extra = parameters;
    extra["name"] = name;
    Report({.event = "custom_event"}, extra);
}

void VendixService::Report(VendixReport report, const std::map<std::string, VendixValue>& extra) {
    report.time = Now();
    // The ordered type keeps keys in the order they are added: event first, then the numbers
    // present, the extras sorted by key, and time last.
    nlohmann::ordered_json line;
    line["event"] = report.event;
    if (report.level) line["level"] = *report.level;
    if (report.stage) line["stage"] = *report.stage;
    if (report.score) line["score"] = *report.score;
    for (const auto& [key, value] : extra) {
        std::visit([&, k = key](const auto& v) { line[k] = v; }, value);
    }
    line["time"] = report.time;
    report.json = line.dump();
    std::string error;
    if (_reportFile && !AppendLine(*_reportFile, report.json, error)) {
        // The counter rises on every loss, but only the step from 0 to 1 logs. The report is still
        // kept in memory below.
        if (_lostReports++ == 0) {
            _log.Warning("Could not append to " + _reportFile->string() + " (" + error +
                         "): analytics reports are being lost; later losses are not reported again");
        }
    }
    _reports.push_back(std::move(report));
}

std::string VendixService::Now() const {
    if (_now) return _now();
    // The service's own stamp; game code never reads the wall clock.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The part below one second, which time_t cannot hold: 1500 ms since the epoch gives 500. It
    // is padded to three digits, so 7 is printed as .007Z.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}

}  // namespace engine
