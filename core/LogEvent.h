#pragma once

#include <map>
#include <string>

#include "engine/services/VendixService.h"

namespace Quillmarch {

// Turns the game's terms (level, stage, context text) into the analytics service's calls.
// Level numbers are counted from 1: levels won so far plus 1.
class LogEvent {
public:
    static void LevelStarted(engine::VendixService& service, int level);
    static void LevelFailed(engine::VendixService& service, int level, const std::string& context = {});
    static void LevelCompleted(engine::VendixService& service, int level, const std::string& context = {});
    static void StageStarted(engine::VendixService& service, int level, int stage);
    static void StageCompleted(engine::VendixService& service, int level, int stage, const std::string& context = {});
    static void StageFailed(engine::VendixService& service, int level, int stage, const std::string& context = {});
    static void LevelStartedChunk(engine::VendixService& service, const std::string& title, int index,
                                  const std::map<std::string, engine::VendixValue>& data);
    static void SendEvent(engine::VendixService& service, const std::string& eventName, const std::string& context);
    static void SendEvent(engine::VendixService& service, const std::string& eventName, int level, int stage,
                          const std::string& context);
    // Debug output hook; writes nothing.
    static void PrintEvent(const std::string& value);
};

}  // namespace Quillmarch
