// Player profile: name typed or generated, avatar choice and frames, locks by
// level, coins and video, and the generated-name table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "progression/MetaPanels.h"
#include "progression/ProfileManager.h"
#include "progression/UsernameData.h"
#include "wheel_bonus_fixture.h"

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Progression::BuildProfilePanel;
using Quenbrook::Progression::ProfilePanel;
using Quenbrook::Utilites::UsernameData;

namespace {

// Drives the profile popup through its buttons and manager calls, then checks the game state, the
// widgets and what survives a reload. SetUp prepares state without building any panel, so a test
// can plant values first; Open then builds the panel, caches its manager in m and runs one frame,
// and has to come before m is used. Typed or generated names stay in the input field until
// UpdatePlayerProfile commits them. Restart replaces the in-memory state from the store, while
// Reopen rebuilds the popups on top of that state.
class Profile : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // Runs after the base SetUp has pointed the resources at the data folder, because the next
        // Instance() loads the table from there.
        UsernameData::ResetForTests();
        PlayerPrefManager::Get();  // the boot's load: a first run here
        // Replaces the base fixture's level 5, at which avatar 6 would already be open. At level 3
        // avatar 6 stays locked and avatar 3 is open.
        G().CurrentLevel = 3;
        AddSceneServices();
    }
    void TearDown() override {
        UsernameData::ResetForTests();
        MetaTest::TearDown();
    }
    void Open() {
        panel = BuildProfilePanel(&canvas_->transform());
        m = panel.manager;
        FirstFrame();
    }
    // The purchase popup is an object of its own, so both are destroyed; otherwise an old one
    // would stay on the canvas beside the new. m dangles between the destruction and Open.
    void Reopen() {
        engine::DestroyImmediate(panel.popup);
        engine::DestroyImmediate(panel.purchasePopup);
        Open();
    }
    // The requirement overlay is itself the purchase button, and coin picks which of the avatar's
    // two overlays is returned. The index is not range-checked.
    engine::ui::Button* Badge(int i, bool coin) const {
        const auto& a = m->avatarList[static_cast<std::size_t>(i)];
        return (coin ? a.coinRequirementOverlay : a.videoRequirementOverlay)
            ->GetComponent<engine::ui::Button>();
    }
    // Counts over the whole audio record, so a test compares the count before and after a press
    // instead of expecting an absolute number.
    int Pops() const {
        int n = 0;
        for (const auto& r : engine::audio::AudioSystem::Instance().Record()) n += r.clip == "pop" ? 1 : 0;
        return n;
    }

    ProfilePanel panel;
    ProfileManager* m = nullptr;
};

TEST_F(Profile, FirstRunShowsPlayerAndAvatarZero) {
    Open();
    EXPECT_EQ(m->playerNameInput->text(), "Player");
    // A white border marks the selected avatar, a black one the others.
    EXPECT_EQ(m->avatarList[0].avatarBorder->color(), engine::Color::white());
    EXPECT_EQ(m->avatarList[1].avatarBorder->color(), engine::Color::black());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Setting"));

    m->avatarList[2].avatar->GetComponent<engine::ui::Button>()->Press();
    // The press moves the index and both borders at once; the profile picture is compared after
    // the confirming call below.
    EXPECT_EQ(G().selectedPlayerProfileIndex, 2);
    EXPECT_EQ(m->avatarList[0].avatarBorder->color(), engine::Color::black());
    EXPECT_EQ(m->avatarList[2].avatarBorder->color(), engine::Color::white());
    m->UpdatePlayerProfile();
    EXPECT_EQ(m->playerProfileImages[0]->sprite().texture,
              m->avatarList[2].avatar->GetComponent<engine::ui::Image>()->sprite().texture);
    // Restart discards the in-memory state, so the 2 read afterwards can only come from the store.
    Restart();
    EXPECT_EQ(G().selectedPlayerProfileIndex, 2);
}

TEST_F(Profile, NameIsKeptOnlyOnConfirm) {
    Open();
    m->playerNameInput->SetText("Typed");
    m->ResetName();  // the popup reopened without confirming
    EXPECT_EQ(m->playerNameInput->text(), "Player");
    EXPECT_EQ(G().playerName, "Player");

    engine::Random::Seed(7);
    m->GenerateRandomName();
    // The expected name is read back from the input, so the test does not depend on what this seed
    // produces.
    const std::string generated = m->playerNameInput->text();
    EXPECT_EQ(G().playerName, "Player");
    m->UpdatePlayerProfile();
    EXPECT_EQ(G().playerName, generated);

    m->playerNameInput->SetText("");
    m->UpdatePlayerProfile();  // an empty name is stored as typed
    Restart();
    EXPECT_EQ(G().playerName, "");
}

TEST_F(Profile, GeneratedNamesAreATableEntryAndANumber) {
    const auto& table = UsernameData::Instance().nameDataBase;
    ASSERT_EQ(table.size(), 228u);
    // A set drops duplicates, so an equal size proves that the entries are all different.
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), 228u);
    engine::Random::Seed(3);
    for (int i = 0; i < 500; ++i) {
        const std::string name = UsernameData::Instance().GetUsername();
        // Walks back over the trailing digits and ends at the index of the first one, the earliest
        // place where the number could begin.
        std::size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        // A table entry may end in digits itself: some prefix of them belongs to it.
        bool found = false;
        // Tries each split of the trailing digits. If the table held "Ab12" and 45 were appended,
        // "Ab1245" would fail at 1245 (too large) and at 245 ("Ab1" is no entry), then match at
        // 45.
        for (std::size_t cut = digits; cut <= name.size() && !found; ++cut) {
            const std::string n = name.substr(cut);
            // An empty suffix means no number was added. A printed integer has no leading zero,
            // though a plain "0" is accepted, so the range is 0 to 998.
            if (n.empty() || (n.size() > 1 && n[0] == '0') || std::stoi(n) > 998) continue;
            found = std::find(table.begin(), table.end(), name.substr(0, cut)) != table.end();
        }
        ASSERT_TRUE(found) << name;
    }
}

TEST_F(Profile, MissingNameTableIsTheAssetError) {
    // The test's temporary root holds no name table, and the reset makes the next Instance() load
    // again instead of returning a table already in memory.
    engine::AppFolders::SetResources(root_);
    UsernameData::ResetForTests();
    try {
        UsernameData::Instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Asset can't found");
    }
    // The resource folder is process-wide, so it is put back. FAIL() returns before this line, but
    // the next SetUp sets the folder again.
    engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
}

// Avatar 6 needs level 5, 4 costs 250 coins, 5 needs a video (the shipped asset).
TEST_F(Profile, LockBadgesAndOverlays) {
    Open();
    const auto& level = m->avatarList[6];
    // The dark overlay goes with the lock itself; a separate overlay tells which requirement
    // applies.
    EXPECT_TRUE(level.lockedDarkOverlay->activeSelf());
    EXPECT_TRUE(level.levelRequirementOverlay->activeSelf());
    EXPECT_FALSE(level.coinRequirementOverlay->activeSelf());
    EXPECT_EQ(level.levelLabelText->text(), "Lvl 5");
    EXPECT_FALSE(m->avatarList[3].lockedDarkOverlay->activeSelf()) << "level 3 reached";
    EXPECT_TRUE(m->avatarList[4].coinRequirementOverlay->activeSelf());
    EXPECT_EQ(m->avatarList[4].coinLabelText->text(), "250");
    EXPECT_TRUE(m->avatarList[5].videoRequirementOverlay->activeSelf());

    const int pops = Pops();
    level.levelRequirementOverlay->GetComponent<engine::ui::Button>()->Press();
    Run(0.1);
    EXPECT_EQ(Pops(), pops + 1) << "the tooltip's pop";
}

TEST_F(Profile, CoinUnlockChargesThePriceOnceAndOutlivesTheProcess) {
    Open();
    // One coin short of the price of 250: the purchase popup still opens, and the refusal comes at
    // the purchase button, which closes it without charging.
    G().Coins = 249;
    Badge(4, true)->Press();
    EXPECT_TRUE(panel.purchasePopup->activeSelf());
    EXPECT_TRUE(m->coinPurchaseButton->gameObject().activeSelf());
    EXPECT_FALSE(m->videoAdsPurchaseButton->gameObject().activeSelf());
    m->coinPurchaseButton->Press();
    EXPECT_FALSE(panel.purchasePopup->activeSelf());
    EXPECT_EQ(G().Coins, 249);
    EXPECT_TRUE(m->IsLocked(4)) << "short of coins: nothing unlocked";

    G().Coins = 260;
    Badge(4, true)->Press();
    m->coinPurchaseButton->Press();
    // 260 - 250 = 10.
    EXPECT_EQ(G().Coins, 10);
    EXPECT_FALSE(m->IsLocked(4));
    EXPECT_FALSE(m->avatarList[4].lockedDarkOverlay->activeSelf());
    m->coinPurchaseButton->Press();  // a stale second press charges nothing
    EXPECT_EQ(G().Coins, 10);

    Restart();
    G().CurrentLevel = 3;
    // The old widgets were built on the former state, so a new panel is needed to show that the
    // unlock was loaded.
    Reopen();
    EXPECT_FALSE(m->IsLocked(4));
    EXPECT_EQ(G().Coins, 10);
}

TEST_F(Profile, VideoUnlockOnlyWhenTheVideoPays) {
    Open();
    std::function<void()> reward;
    // Keeps the callback instead of showing a video, so the test decides when the video pays.
    // Until then the avatar has to stay locked.
    MetaGameHooks::ShowRewardedVideo = [&](std::function<void()> r) { reward = std::move(r); };
    Badge(5, false)->Press();
    m->videoAdsPurchaseButton->Press();
    ASSERT_TRUE(reward);
    EXPECT_TRUE(m->IsLocked(5));
    reward();
    EXPECT_FALSE(m->IsLocked(5));
    EXPECT_FALSE(m->avatarList[5].lockedDarkOverlay->activeSelf());
}

TEST_F(Profile, StoredIndexOutsideTheListShowsAvatarZero) {
    G().selectedPlayerProfileIndex = 40;
    Open();
    EXPECT_EQ(m->avatarList[0].avatarBorder->color(), engine::Color::white());
    m->UpdateSelectedPlayerProfileIndex(99);
    // An index outside the list is ignored, not clamped: even the unusable 40 stays stored until a
    // valid choice replaces it.
    EXPECT_EQ(G().selectedPlayerProfileIndex, 40);
    m->UpdateSelectedPlayerProfileIndex(1);
    EXPECT_EQ(G().selectedPlayerProfileIndex, 1);
}

}  // namespace
