// A returning player's progress through the whole program: a downloaded
// deck list shorter than the player's level, a damaged store and a stored
// record with a bad member never cost the level, the coins or the name.
#include "tests/e2e/links_fixture.h"

#include "engine/io/PlayerPrefs.h"
#include "progression/CoinsController.h"
#include "rules/state/GameData.h"
#include "tools/content-host/StaticServer.h"

namespace links_e2e {
namespace {

namespace fs = std::filesystem;
using Quenbrook::Utilites::GameData;

// The main record of a player at level 38 with 4321 coins, on regular deal 38.
std::string PlayerSetting(const std::string& coins = "4321", const std::string& levelReached = "37") {
    return R"({"settings":{"isSoundSet":true,"isOneCardSet":true,"isAutoTapMoveSet":true,)"
           R"("visualCardFacesSet":1,"versionUpdate":"99.0.0","sessionCount":0,"ratingDone":true,)"
           R"("levelReached":)" +
           levelReached + R"(,"CurrentLevel":38,"CurrentLevelXP":10,"Coins":)" + coins +
           R"(,"playerName":"Robin","UserSessionCount":12,"homepageTutorialFirstRunDone":true,)"
           R"("showWheelSpiIsUnlockedDone":true,"showDailyBonusIsUnlockedDone":true,)"
           R"("showDailyChallengeIsUnlockedDone":true,"showEventIsUnlockedDone":true,"avatarTutorialDone":true}})";
}

std::string ShownCoins() {
    auto* coins = CoinsController::Instance();
    auto* text = coins ? coins->TopHUDText.get() : nullptr;
    return text ? text->text() : "(no coin text)";
}

// The deck lines of the regular deck file, as the deal source cuts them.
std::vector<std::string> RegularLines(const fs::path& root) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(root / "files" / "g_config.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line.substr(0, line.size() - 1));
    return lines;
}

class JourneyProgressKept : public LinksGame {
protected:
    // The store as the player's earlier runs left it.
    void SeedStore(const std::vector<std::pair<std::string, std::string>>& texts) {
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_ / "prefs.sqlite3"));
        for (const auto& [key, text] : texts) engine::PlayerPrefs::SetString(key, text);
        engine::PlayerPrefs::SetInt("TutorialDone", 1);
        engine::PlayerPrefs::SetInt("TutorialCompleted", 0);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::Close();
    }

    // Wins the dealt game and takes the next deal from the win popup.
    void WinAndDealNext() {
        Controller().DeveloperWinGame();
        ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::win) || PopUpOpen(PopUpId::levelUp); }, 20))
            << "open: " << OpenPopUps();
        if (PopUpOpen(PopUpId::levelUp)) ASSERT_TRUE(engine::ui::UITestDriver::Press("ContinueBtn"));
        ReachWinPopup();
        RunFor(1.0);
        const std::string before = GameData::Instance().deckData.at(0);
        ASSERT_TRUE(engine::ui::UITestDriver::Press("NewGameBtn"));
        ASSERT_TRUE(RunUntil([&] { return GameData::Instance().deckData.at(0) != before && CardsOnTable() > 0; }))
            << "a new deal is on the table";
        RunFor(4.0);
    }
};

TEST_F(JourneyProgressKept, ALevel38PlayerKeepsTheLevelWithAThirtyDealDownloadJourney) {
    SeedStore({{"Setting", PlayerSetting()}});
    contenthost::StaticServer host(fs::path(QUENBROOK_SOURCE_DIR) / "data" / "host");
    ASSERT_TRUE(host.Start(0));
    webHost = host.BaseUrl();

    BootToHome();
    EXPECT_EQ(ShownCoins(), "4321");
    PlayFromHome();
    // The first deal is read before the download: one line, wrapped.
    EXPECT_EQ(GameData::Instance().levelReached, 37);
    ASSERT_TRUE(RunUntilServed([&] { return RegularLines(dir_).size() == 30; })) << "the 30-deal list arrives";

    WinAndDealNext();
    auto lines = RegularLines(dir_);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(GameData::Instance().levelReached, 38);
    EXPECT_EQ(GameData::Instance().deckData.at(0), lines[38 % 30]) << "deal 39 of a 30-deal list is its 9th";
    EXPECT_GE(GameData::Instance().CurrentLevel, 38);
    Screenshot("journey_short_list_table.png");

    Quit();
    BootToHome();
    EXPECT_EQ(GameData::Instance().levelReached, 38);
    EXPECT_GE(GameData::Instance().CurrentLevel, 38);
    EXPECT_GE(std::stoi(ShownCoins()), 4321);
    Screenshot("journey_short_list_home.png");
}

TEST_F(JourneyProgressKept, ADamagedStoreKeepsItsReadableRowsAcrossARelaunchJourney) {
    // The player's record first, then many later rows that fill the pages
    // a torn write damages.
    std::vector<std::pair<std::string, std::string>> rows{{"Setting", PlayerSetting()}};
    for (int i = 0; i < 300; ++i) rows.emplace_back("zz-note-" + std::to_string(1000 + i), std::string(300, 'n'));
    SeedStore(rows);
    const auto store = dir_ / "prefs.sqlite3";
    {
        std::fstream f(store, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(fs::file_size(store) / 2));
        f << std::string(3 * 4096, 'Z');
    }

    BootToHome();
    EXPECT_EQ(ShownCoins(), "4321");
    EXPECT_EQ(GameData::Instance().CurrentLevel, 38);
    EXPECT_EQ(GameData::Instance().playerName, "Robin");
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite3.corrupt")) << "the damaged store is kept";
    Screenshot("journey_damaged_store_home.png");
    PlayFromHome();
    EXPECT_EQ(GameData::Instance().levelReached, 37);

    Quit();
    BootToHome();
    EXPECT_EQ(ShownCoins(), "4321");
    EXPECT_EQ(GameData::Instance().CurrentLevel, 38);
    EXPECT_EQ(GameData::Instance().levelReached, 37);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite3.corrupt.2")) << "the new store is sound";
}

TEST_F(JourneyProgressKept, ABadMemberCostsOnlyThatMemberJourney) {
    SeedStore({{"Setting", PlayerSetting(R"("lots")", "3.5")}});
    BootToHome();
    EXPECT_EQ(ShownCoins(), "0");
    EXPECT_EQ(GameData::Instance().CurrentLevel, 38);
    EXPECT_EQ(GameData::Instance().playerName, "Robin");
    Screenshot("journey_bad_member_home.png");
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir_))
        kept = kept || (e.path().filename().string().rfind("Setting.rejected-", 0) == 0 &&
                        ReadFile(e.path()) == PlayerSetting(R"("lots")", "3.5"));
    EXPECT_TRUE(kept) << "the stored text is kept beside the store";

    Quit();
    BootToHome();
    EXPECT_EQ(GameData::Instance().CurrentLevel, 38);
    EXPECT_EQ(GameData::Instance().playerName, "Robin");
}

}  // namespace
}  // namespace links_e2e
