#include "app/ProgressLine.h"

#include <unistd.h>

#include <ostream>

namespace Quillmarch::app {

void ProgressLine::Write(const std::string& line) {
    // Back to the line's start, the text, and the rest of the old line erased.
    _out << '\r' << line << "\x1b[K" << std::flush;
    _shown = true;
}

void ProgressLine::Clear() {
    if (!_terminal) return;
    const std::lock_guard lock(_mutex);
    if (!_shown) return;
    _out << "\r\x1b[K" << std::flush;
    _shown = false;
}

bool ProgressLine::ErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace Quillmarch::app
