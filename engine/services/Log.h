#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// One game's log. Echoes to standard error unless silenced or pointed elsewhere; tests capture
// what was written.
class Log {
public:
    void Info(const std::string& message) { Write(LogLevel::Info, message); }
    void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    void Error(const std::string& message) { Write(LogLevel::Error, message); }
    void Write(LogLevel level, const std::string& message);

    void setEcho(bool echo) { _echo = echo; }
    // Where echoed entries go; must outlive the log.
    void setEchoStream(std::ostream& out) { _echoTo = &out; }
    void setMinimumEchoLevel(LogLevel level) { _minEcho = level; }
    // Every entry since the start or the last Clear.
    const std::vector<LogEntry>& entries() const { return _entries; }
    bool Contains(LogLevel level, const std::string& fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    bool _echo = true;
    std::ostream* _echoTo = nullptr;  // standard error
    LogLevel _minEcho = LogLevel::Info;
};

}  // namespace engine
