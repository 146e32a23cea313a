/*
 * Passes level, stage and custom events to the service the caller hands in, and keeps no state of
 * its own. Level events also go to the print hook, after the service has been told.
 */
#include "core/LogEvent.h"

namespace Quillmarch {

void LogEvent::LevelStarted(engine::VendixService& service, int level) {
    service.LevelStarted(level);
    PrintEvent("Level Started " + std::to_string(level));
}

// The context text is the game's own note; the service is not given it.
void LogEvent::LevelFailed(engine::VendixService& service, int level, const std::string& /*context*/) {
    service.LevelFailed(level, 0);
    PrintEvent("Level failed " + std::to_string(level));
}

void LogEvent::LevelCompleted(engine::VendixService& service, int level, const std::string& /*context*/) {
    service.LevelCompleted(level, 0);
    PrintEvent("Level completed " + std::to_string(level));
}

// Only the stage number is sent; the level is accepted but dropped, as in the two stage calls
// below.
void LogEvent::StageStarted(engine::VendixService& service, int /*level*/, int stage) { service.StageStarted(stage); }

void LogEvent::StageCompleted(engine::VendixService& service, int /*level*/, int stage,
                              const std::string& /*context*/) {
    service.StageCompleted(stage, 0);
}

void LogEvent::StageFailed(engine::VendixService& service, int /*level*/, int stage, const std::string& /*context*/) {
    service.StageFailed(stage, 0);
}

void LogEvent::LevelStartedChunk(engine::VendixService& service, const std::string& title, int index,
                                 const std::map<std::string, engine::VendixValue>& data) {
    service.ChunkStarted(title, index, data);
}

void LogEvent::SendEvent(engine::VendixService& service, const std::string& eventName, const std::string& context) {
    // The text travels under the single key "context", even when it is empty.
    service.CustomEvent(eventName, {{"context", context}});
}

void LogEvent::SendEvent(engine::VendixService& service, const std::string& eventName, int level, int stage,
                         const std::string& context) {
    // Unlike the stage calls, this sends the level too: level 4, stage 2 arrive under separate
    // keys.
    service.CustomEvent(eventName, {{"level", level}, {"stage", stage}, {"context", context}});
}

// Callers still build their text before the call, though nothing is written.
void LogEvent::PrintEvent(const std::string& /*value*/) {}

}  // namespace Quillmarch
