/*
 * Splits the system clock's present time into UTC fields before formatting, so the machine's time
 * zone has no effect.
 */
#include "engine/services/Calendar.h"

#include <chrono>
#include <ctime>

namespace engine {

std::string TodayUtc() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

}  // namespace engine
