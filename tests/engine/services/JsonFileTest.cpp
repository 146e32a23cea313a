/*
 * Checks how numbers too large to hold are reported, first by ParseJson itself and then through
 * five readers built on JSON files. The second test wraps each reader in a function that returns
 * its problem as text, whether the reader fills a string or throws, so the same checks serve them
 * all.
 */
#include "engine/services/JsonFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "armies/SoldierSettings.h"
#include "core/VendixApp.h"
#include "engine/Context.h"
#include "engine/input/InputActionAsset.h"
#include "engine/scene/Layers.h"
#include "player/MovementSettings.h"
#include "support/TempDir.h"
#include "tilemap/GroundColorsSettings.h"

namespace engine {
namespace {

TEST(ParseJson, ANumberTooLargeIsNamedByItsPlace) {
    // The path must drop what has been closed. In the third case the object holding c ends before
    // 1e400, leaving a[1].b[2]; in the fourth nothing of a remains before c.
    const std::pair<const char*, const char*> cases[] = {
        {"1e999", "the number 1e999 is too large"},
        {"[1, -1e999]", "[1]: the number -1e999 is too large"},
        {R"({"a": [1, {"b": [2, {"c": 3}, 1e400]}], "d": 1})", "a[1].b[2]: the number 1e400 is too large"},
        {R"({"a": {"b": 1}, "c": 1E+999})", "c: the number 1E+999 is too large"},
    };
    for (const auto& [text, expected] : cases) {
        JsonFault fault;
        EXPECT_FALSE(ParseJson(text, fault)) << text;
        EXPECT_FALSE(fault.syntax) << text;
        EXPECT_EQ(fault.NumberText(), expected);
    }
    JsonFault fault;
    // An exponent without digits is a syntax fault, kept apart from a number that is well formed
    // but too large.
    EXPECT_FALSE(ParseJson("[1e", fault));
    EXPECT_TRUE(fault.syntax);
    // This is 1 followed by 400 zeros, beyond the largest double of about 1.8e308.
    const std::string longNumber = "1" + std::string(400, '0');
    EXPECT_FALSE(ParseJson(longNumber, fault));
    EXPECT_LT(fault.detail.size(), 80u) << "a long number is cut short";
}

// Every JSON reader of the game answers with the file and the field, never with an exception.
TEST(JsonReaders, ANumberTooLargeNamesTheFileAndTheField) {
    testsupport::TempDir dir;
    const auto file = dir / "settings.json";
    Context context;
    Layers layers;
    // The functions capture by reference and run only in the loop below, after the file has been
    // written.
    const std::function<std::string()> readers[] = {
        [&] {
            std::string problem;
            Quillmarch::LoadSoldierSettings(file, problem);
            return problem;
        },
        [&] {
            std::string problem;
            Quillmarch::LoadMovementSettings(file, layers, problem);
            return problem;
        },
        [&] {
            std::string problem;
            Quillmarch::GroundColorsSettings::Load(file, problem);
            return problem;
        },
        [&] {
            std::string key;
            std::string problem;
            Quillmarch::VendixApp::ReadApplicationKey(file, key, problem);
            return problem;
        },
        [&] {
            try {
                // This reader reports by throwing. If nothing is thrown, the empty string returned
                // fails both checks below.
                InputActionAsset::FromFile(context.input, file.string());
            } catch (const InputDefinitionError& e) {
                return std::string(e.what());
            }
            return std::string();
        },
    };
    // Both numbers are too large, and the first in the text is the one reported. Every reader must
    // name it, even one with no use for groundColors.
    std::ofstream(file) << R"({"groundColors": [[1, 2e999, 0, 1]], "bodyMass": 2e999})";
    for (const auto& read : readers) {
        const std::string problem = read();
        // rfind with position 0 can match only at the start, so the problem must begin with the
        // path.
        EXPECT_EQ(problem.rfind(file.string() + ": ", 0), 0u) << problem;
        EXPECT_NE(problem.find("groundColors[0][1]: the number 2e999 is too large"), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace engine
