/*
 * Checks how the catalogue chooses the next level and looks records up. The choice steps from the
 * last finished id to the next active level; past the end it draws from the replay range and walks
 * on from the draw. A lookup then turns the id into a record, or into null. The generator is
 * passed in by the caller, so a test can fix the seed.
 */
#include "tilemap/LevelsDatabase.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/services/Random.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch {
namespace {

std::shared_ptr<TilemapData> Level(int id, bool active = true) {
    auto level = std::make_shared<TilemapData>();
    level->id = id;
    level->isActive = active;
    return level;
}

// Levels 1 to 10, all active, highestID 10, replay range 5 up to 8.
LevelsDatabase Catalogue(int count = 10) {
    LevelsDatabase db;
    // Level id sits at index id - 1, which the tests count on when they reach into the list.
    for (int id = 1; id <= count; ++id) db.levels.push_back(Level(id));
    db.highestID = count;
    return db;
}

TEST(LevelsDatabase, NextLevelFollowsTheLastOneFinished) {
    LevelsDatabase db = Catalogue();
    engine::Random random;
    for (const auto& [last, next] : {std::pair{-1, 1}, {0, 1}, {4, 5}, {9, 10}}) {
        EXPECT_EQ(db.GetNextLevelID(last, random), next) << "after " << last;
    }
}

TEST(LevelsDatabase, AfterTheLastLevelPlayGoesOnFromTheReplayRange) {
    LevelsDatabase db = Catalogue();
    engine::Random random(7);
    std::set<int> seen;
    // Two hundred draws over three values make a missing one practically impossible, and the fixed
    // seed keeps the run repeatable. The upper end 8 is exclusive and must not turn up.
    for (int i = 0; i < 200; ++i) seen.insert(db.GetNextLevelID(10, random));
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
}

TEST(LevelsDatabase, InactiveAndMissingLevelsAreSkipped) {
    LevelsDatabase db = Catalogue();
    engine::Random random;
    // Index 4 is level 5, so the step from 4 lands on 6; once 6 is erased as well, it lands on 7.
    db.levels[4]->isActive = false;
    EXPECT_EQ(db.GetNextLevelID(4, random), 6);
    db.levels.erase(db.levels.begin() + 5);  // level 6 gone too
    EXPECT_EQ(db.GetNextLevelID(4, random), 7);
}

TEST(LevelsDatabase, ReplayPicksAreWalkedOnwardInIdOrder) {
    LevelsDatabase db = Catalogue();
    db.minRestartLevel = 6;
    db.maxRestartLevel = 7;  // the pick is always 6
    engine::Random random;
    EXPECT_EQ(db.GetNextLevelID(10, random), 6);
    EXPECT_EQ(db.GetNextLevelID(6, random), 7);
    // The draw is still 6, now inactive, and the walk may leave the range to reach 7.
    db.levels[5]->isActive = false;
    EXPECT_EQ(db.GetNextLevelID(10, random), 7) << "an inactive pick walks on to the next level";
}

TEST(LevelsDatabase, NoReachableLevelEndsWithAnIdThatNamesNoLevel) {
    engine::Random random;
    // Three ways to have nothing to play from level 4: no active level, a range wholly above the
    // highest id, and a range from 3 up to 3 that holds no id. The choice must still return, with
    // an id whose lookup gives null.
    LevelsDatabase allInactive = Catalogue();
    for (auto& level : allInactive.levels) level->isActive = false;
    LevelsDatabase rangeBeyondLast = Catalogue(4);
    rangeBeyondLast.minRestartLevel = 5;
    rangeBeyondLast.maxRestartLevel = 8;
    LevelsDatabase emptyRange = Catalogue(4);
    emptyRange.minRestartLevel = 3;
    emptyRange.maxRestartLevel = 3;
    for (LevelsDatabase* db : {&allInactive, &rangeBeyondLast, &emptyRange}) {
        const int id = db->GetNextLevelID(4, random);
        EXPECT_EQ(db->GetLevel(id), nullptr) << "answered " << id;
    }
    // Level 1 of the first catalogue is still reachable from the start when active.
    allInactive.levels[0]->isActive = true;
    EXPECT_EQ(allInactive.GetNextLevelID(-1, random), 1);
}

// Draws beyond the last active level would only lead back to another draw.
TEST(LevelsDatabase, AWideReplayRangeFindsAReachableLevelOnEverySeed) {
    // Level 17 is the last active one, so 10 to 17 can be reached. A plain draw from the 99,990
    // ids in the range would land there about once in 12,500 tries.
    LevelsDatabase db = Catalogue(18);
    db.minRestartLevel = 10;
    db.maxRestartLevel = 100000;
    db.levels[17]->isActive = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        const int id = db.GetNextLevelID(18, random);
        EXPECT_TRUE(id >= 10 && id <= 17) << "seed " << seed << " answered " << id;
    }
}

// A damaged save or a sparse catalogue must not make the walk crawl through billions of ids.
TEST(LevelsDatabase, FarApartIdsAreFoundAtOnce) {
    LevelsDatabase db;
    db.levels = {Level(3), Level(2000000000)};
    db.highestID = 2000000000;
    // This range draws 1, which has no level, and the walk goes on to 3.
    db.minRestartLevel = 1;
    db.maxRestartLevel = 2;
    engine::Random random;
    EXPECT_EQ(db.GetNextLevelID(-2000000000, random), 3);
    EXPECT_EQ(db.GetNextLevelID(3, random), 2000000000);
    EXPECT_EQ(db.GetNextLevelID(2000000000, random), 3);
}

TEST(LevelsDatabase, TestModeRecordAnswersEveryLookupButNotTheChoice) {
    LevelsDatabase db = Catalogue();
    db.testModeLevel = Level(42);
    engine::Random random;
    // The test record answers for any id, even one outside the catalogue, while GetLevelCustom
    // still goes by the list, where index 2 is level 3.
    EXPECT_EQ(db.GetLevel(3), db.testModeLevel);
    EXPECT_EQ(db.GetLevel(-7), db.testModeLevel);
    EXPECT_EQ(db.GetLevelCustom(3), db.levels[2]);
    EXPECT_EQ(db.GetNextLevelID(4, random), 5);
}

TEST(LevelsDatabase, NextFreeIdFillsGapsThenExtendsTheRange) {
    LevelsDatabase gap;
    gap.levels = {Level(1), Level(2), Level(4)};
    gap.highestID = 4;
    EXPECT_EQ(gap.GetNextID(), 3);
    EXPECT_EQ(gap.highestID, 4);

    // Without a gap the call itself raises highestID from 4 to 5 and marks the catalogue dirty.
    LevelsDatabase full = Catalogue(4);
    EXPECT_EQ(full.GetNextID(), 5);
    EXPECT_EQ(full.highestID, 5);
    EXPECT_TRUE(full.IsDirty());
}

TEST(LevelsDatabase, AuthoringLookups) {
    const LevelsDatabase db = Catalogue(3);
    EXPECT_EQ(LevelsDatabase::GetAssetPath(12), "content/levels/Level_12.json");
    // A newly made record with id 2 counts as existing, so it need not be the same object as the
    // one in the list.
    EXPECT_TRUE(db.LevelExists(*Level(2)));
    EXPECT_FALSE(db.LevelExists(*Level(9)));
    EXPECT_EQ(db.GetLevelCustom(9), nullptr);
}

}  // namespace
}  // namespace Quillmarch
