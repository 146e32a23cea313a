/*
 * Keeps log entries in memory and echoes them to a stream. Write stores an entry before it looks
 * at the echo settings, so Contains also finds what was silenced.
 */
#include "engine/services/Log.h"

#include <iostream>

namespace engine {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    // A long run must not grow without bound; keep the most recent entries.
    constexpr std::size_t kMaxEntries = 10000;
    // At 10000 entries the oldest 5000 go in one step; dropping a single entry would shift the
    // whole vector on every later write.
    if (_entries.size() >= kMaxEntries) _entries.erase(_entries.begin(), _entries.begin() + kMaxEntries / 2);
    _entries.push_back({level, message});
    if (_echo && level >= _minEcho) (_echoTo ? *_echoTo : std::cerr) << Prefix(level) << message << '\n';
}

bool Log::Contains(LogLevel level, const std::string& fragment) const {
    for (const auto& e : _entries) {
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
