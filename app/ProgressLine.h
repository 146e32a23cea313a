#pragma once

#include <chrono>
#include <iosfwd>
#include <mutex>
#include <string>

namespace Quillmarch::app {

// One line on a terminal that a long job rewrites with how far it is, at most once a second, so
// that a person watching knows it works; silent when the stream is no terminal (a file, a pipe,
// a test). Safe to call from several threads.
class ProgressLine {
public:
    ProgressLine(std::ostream& out, bool terminal) : _out(out), _terminal(terminal) {}
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows `text` unless a line was shown less than a second ago; `text` is made only then.
    template <class Text>
    void Show(const Text& text) {
        if (!_terminal) return;
        const std::lock_guard lock(_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (_shown && now - _last < std::chrono::seconds(1)) return;
        _last = now;
        Write(text());
    }
    // Removes the line, so that what follows starts on a clean one.
    void Clear();

    // Whether standard error is a terminal.
    static bool ErrorIsTerminal();

private:
    void Write(const std::string& line);

    std::ostream& _out;
    bool _terminal;
    std::mutex _mutex;
    bool _shown = false;
    std::chrono::steady_clock::time_point _last;
};

}  // namespace Quillmarch::app
