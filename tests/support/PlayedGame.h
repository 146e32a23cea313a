#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim/HeadlessGame.h"

namespace testsupport {

// A quiet headless game started from the settings and played through its swipes; none (with
// the problem reported as a test failure) when it could not start.
inline std::unique_ptr<Quillmarch::sim::HeadlessGame> PlayedGame(Quillmarch::sim::HeadlessGame::Settings settings) {
    settings.quiet = true;
    std::string problem;
    auto game = Quillmarch::sim::HeadlessGame::Start(settings, problem);
    EXPECT_TRUE(game) << problem;
    if (game) game->Play();
    return game;
}

}  // namespace testsupport
