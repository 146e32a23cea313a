#pragma once

#include <string>

namespace engine {

// Today's date in UTC, written YYYY-MM-DD: the one reading of the wall clock's day, for records
// a player keeps (game code reads only the game clock).
std::string TodayUtc();

}  // namespace engine
