/*
 * Checks where the shared GameData object gets its starting values: defaults in code, with the
 * JSON asset laid over them when it can be read. The fixture resets the object before each test,
 * so the first Instance call does the loading and an asset must be in place before it. The tests
 * go through a missing, a partly wrong, a corrupt and the shipped asset, and search the captured
 * log for the fields that were turned down.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/io/AppFolders.h"
#include "rules/state/DataAsset.h"
#include "rules/state/GameData.h"
#include "state_fixture.h"

namespace {

using Quenbrook::Utilites::DataAsset;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

class StateGameData : public state_test::StateFixture {};

TEST_F(StateGameData, OneSharedObject) {
    GameData& a = GameData::Instance();
    a.Coins = 77;
    EXPECT_EQ(&GameData::Instance(), &a);
    EXPECT_EQ(GameData::Instance().Coins, 77);
}

TEST_F(StateGameData, CodeDefaultsWithoutAnAsset) {
    const GameData& g = GameData::Instance();
    EXPECT_EQ(g.defualtVersion, "1.2.0");
    EXPECT_EQ(g.UserSession, 2);
    EXPECT_EQ(g.avatarTutorialLevelRequirement, 2);
    EXPECT_TRUE(g.dailyChallengeTutorialIsUnstoppable && g.dailyBonusTutorialIsUnstoppable &&
                g.wheelSpinTutorialIsUnstoppable && g.avatarTutorialIsUnstoppable);
    EXPECT_EQ(g.selectedDate, DateTime::MinValue());
    EXPECT_EQ(g.activeDate, DateTime::MinValue());
    EXPECT_FALSE(g.isAutoCompleteSet);
    EXPECT_TRUE(g.deckData.empty());
    // A missing asset is logged and the load goes on with the defaults.
    EXPECT_TRUE(Logged("not found"));
}

TEST_F(StateGameData, AssetIsLaidOverTheDefaultsAndLastsOnlyForTheProcess) {
    WriteAsset(R"({"isAutoCompleteSet":true,"levelHints":3,"selectedDate":"2026-02-01",)"
               R"("avatarData":[{"lockType":1,"coinPrice":250}],"Coins":"lots","noSuchField":1})");
    GameData& g = GameData::Instance();
    EXPECT_TRUE(g.isAutoCompleteSet);
    EXPECT_EQ(g.levelHints, 3);
    // Dates in the asset are written yyyy-MM-dd, unlike the yyyyMMdd of the saved records.
    EXPECT_EQ(g.selectedDate, DateTime::FromYmd(2026, 2, 1));
    ASSERT_EQ(g.avatarData.size(), 1u);
    EXPECT_EQ(g.avatarData[0].lockType, 1);
    EXPECT_EQ(g.avatarData[0].coinPrice, 250);
    EXPECT_EQ(g.Coins, 0);  // wrong type: the code default stands
    EXPECT_EQ(g.defualtVersion, "1.2.0");
    EXPECT_TRUE(Logged("Game Data.Coins"));
    EXPECT_TRUE(Logged("noSuchField"));

    g.levelHints = 0;  // a run-time change lives only in memory
    // Rebuilding from the unchanged file gives 3 again, which shows the 0 was not written back.
    GameData::ResetForTests();
    EXPECT_EQ(GameData::Instance().levelHints, 3);
}

TEST_F(StateGameData, CorruptAssetLeavesTheCodeDefaults) {
    // The text breaks off inside the word true, so parsing fails as a whole and not even the first
    // member is applied.
    WriteAsset("{\"isAutoCompleteSet\": tru");
    EXPECT_FALSE(GameData::Instance().isAutoCompleteSet);
    EXPECT_EQ(GameData::Instance().UserSession, 2);
    EXPECT_TRUE(Logged("is not JSON"));
}

TEST_F(StateGameData, UnusableAssetNameIsAnError) {
    // An empty name and names with a path separator are refused by exception, unlike a missing
    // file. Reaching ADD_FAILURE means Load returned normally.
    for (const char* name : {"", "../Game Data", "a/b"}) {
        try {
            DataAsset::Load(name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Asset can't found");
        }
    }
}

TEST_F(StateGameData, ShippedAssetLoadsCleanly) {
    // This has to come before the first Instance call, or the object would be built from the
    // fixture's empty resources.
    engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
    const GameData& g = GameData::Instance();
    EXPECT_TRUE(g.isAutoCompleteSet);
#ifndef QUENBROOK_DEVELOPER_MODE
    EXPECT_FALSE(g.developerMode);
#endif
    ASSERT_FALSE(g.avatarData.empty());
    EXPECT_EQ(g.avatarData[0].lockType, 0);
    EXPECT_EQ(g.avatarData[0].levelRequirement, 0);  // the first avatar is open on a first run
    // These checks look for the absence of a phrase, so if the wording of the log lines changes it
    // must change here too, or they pass without testing anything.
    EXPECT_FALSE(Logged("unknown field"));
    EXPECT_FALSE(Logged("code default stands"));
}

}  // namespace
