#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's log. Writes to standard error unless silenced; tests capture what was written.
class Log {
public:
    void Info(const std::string& message) { Write(LogLevel::Info, message); }
    void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    void Error(const std::string& message) { Write(LogLevel::Error, message); }
    void Write(LogLevel level, const std::string& message);

    void setEcho(bool echo) { _echo = echo; }
    void setMinimumEchoLevel(LogLevel level) { _minEcho = level; }
    // Every entry since the start or the last Clear.
    const std::vector<LogEntry>& entries() const { return _entries; }
    bool Contains(LogLevel level, const std::string& fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    bool _echo = true;
    LogLevel _minEcho = LogLevel::Info;
};

}  // namespace engine
