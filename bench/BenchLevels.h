#pragma once

#include <algorithm>
#include <string>

namespace Quillmarch::bench {

// A 10 × 10 field with every kind of tile and eight armies sharing `soldiers` soldiers.
inline std::string FieldWith(int soldiers) {
    const int each = std::max(soldiers / 8, 1);
    const std::string p = "P" + std::to_string(each);
    const std::string e = "E" + std::to_string(each);
    return "# # # # # # # # # #\n"
           "# " +
           p + " - - - - - - " + e +
           " #\n"
           "# - M2 - * - - ^ - #\n"
           "# " +
           p + " - - - S1 - - " + e +
           " #\n"
           "# - > - - - - - < #\n"
           "# " +
           p + " - - - S1 - - " + e +
           " #\n"
           "# - A5 - v - * - - #\n"
           "# " +
           p + " - - - - - - " + e +
           " #\n"
           "# - - - - - - - - #\n"
           "# # # # # # # # # #\n";
}

}  // namespace Quillmarch::bench
