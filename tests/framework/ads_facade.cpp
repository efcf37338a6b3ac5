// The ads facade: the every-X interstitial spacing over the frequency rules,
// continuations that run once and never inside the call, and the consent
// step that always answers.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "engine/ui/Button.h"
#include "framework/ads/KSAdPresenter.h"

namespace adstest {
namespace {

using Quenbrook::Utilites::GameData;

// In these tests the settings come before the mediation object, and frames run after it is built
// so that its units can start and load. Asking earlier would find no ad ready.
class FacadeTest : public AdsTest {};

TEST_F(FacadeTest, EveryXSpacingAsksOnEveryThirdAllowedChance) {
    // The value is the number of allowed chances to let pass: with 2, the counter goes 1, 2, and
    // the third chance shows an ad and sets it back to 0.
    platform::RemoteConfig::SetDefaults({{"interstitial_every_x_new_games", 2}});
    Settings("instant=true");
    PassDefaultRules();
    auto& ads = BuildAds();
    Frames(3);  // units start and load
    int finished = 0;
    const bool expectShown[] = {false, false, true, false, false, true};
    const int expectCounter[] = {1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ads.ShowInterstitial([&] { ++finished; }), expectShown[i]);
        EXPECT_EQ(GameData::Instance().XNewGamesCount, expectCounter[i]);
        Frames(4);  // the watching viewer closes it; the next one loads
    }
    // Six chances show two ads, and only a shown ad runs its continuation.
    EXPECT_EQ(finished, 2);
}

// The remote values the game ships, as the boot's first fetch activates them.
void LoadShippedRemoteValues() {
    // Read from the source tree, so a change to the shipped file is tested without a copy step.
    std::ifstream in(std::filesystem::path(QUENBROOK_SOURCE_DIR) / "data" / "remote_config.json");
    // Parsing throws when the file is missing or malformed, so the test fails instead of running
    // on without the shipped values.
    const auto config = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, nlohmann::json>> values;
    for (const auto& [key, value] : config.items()) values.emplace_back(key, value);
    platform::RemoteConfig::SetDefaults(values);
}

TEST_F(FacadeTest, ShippedValuesSpareTheFirstDayAndDealsAndSpaceTheRest) {
    struct Row {
        const char* what;
        double daysSinceFirstRun;
        std::vector<int> shownAtDeal;  // 1-based deals, each a chance
    };
    const Row rows[] = {
        {"first day", 0.5, {}},
        {"later days", 3, {8, 11}},  // none up to deal 5, then every third chance
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row starts over, or the counters and values of the previous row would shift the
        // expected deals. The settings must follow this call.
        Clean();
        LoadShippedRemoteValues();
        Settings("instant=true");
        auto& data = GameData::Instance();
        // The first run is stored as text, here moved back from now: 0.5 means twelve hours ago.
        data.FirstDay = Quenbrook::Utilites::DateTime::Now().AddDays(-r.daysSinceFirstRun).ToString();
        // With a second session the session rule does not hold the ads back, which leaves the
        // first day and the deal count to decide.
        data.UserSessionCount = 2;
        auto& ads = BuildAds();
        Frames(3);
        std::vector<int> shown;
        for (int deal = 1; deal <= 12; ++deal) {
            // Set before asking, because the rule judges the chance by the current deal. In the
            // later-days row deals 6 and 7 are counted and 8 shows, then 9 and 10 are counted and
            // 11 shows.
            data.NewDecksCount = deal;
            if (ads.ShowInterstitial()) shown.push_back(deal);
            Frames(4);
        }
        EXPECT_EQ(shown, r.shownAtDeal);
    }
}

// Separates the answer from the counter: a refused chance must leave the counter at 5, while an
// allowed one spends it whether or not an ad was there to show.
TEST_F(FacadeTest, InterstitialAnswersOfTheRule) {
    struct Row {
        const char* what;
        const char* settings;
        int sessions;
        int counterBefore;
        bool shown;
        int counterAfter;
    };
    const Row rows[] = {
        {"allowed, ad loaded", "instant=true", 2, 0, true, 0},
        {"allowed, no ad: the chance is used up", "instant=true,script=nofill", 2, 0, false, 0},
        {"not allowed: counter kept", "instant=true", 1, 5, false, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Clean();
        Settings(r.settings);
        PassDefaultRules();
        // Set after PassDefaultRules, so that the row's own session count stands. One session is
        // too few for the rules, two are enough.
        GameData::Instance().UserSessionCount = r.sessions;
        GameData::Instance().XNewGamesCount = r.counterBefore;
        auto& ads = BuildAds();
        Frames(3);
        int finished = 0;
        EXPECT_EQ(ads.ShowInterstitial([&] { ++finished; }), r.shown);
        EXPECT_EQ(GameData::Instance().XNewGamesCount, r.counterAfter);
        EXPECT_EQ(finished, 0);  // never inside the call
        // Gives a shown ad time to close, and a wrongly kept continuation time to run.
        Frames(5);
        EXPECT_EQ(finished, r.shown ? 1 : 0);  // a false answer drops it: the caller goes on
    }
}

TEST_F(FacadeTest, NoFrequencyControllerMeansNoAds) {
    Settings("instant=true");
    PassDefaultRules();
    // Created directly and not through BuildAds, so nothing supplies a frequency controller.
    auto& ads = engine::GameObject::Create("Mediation")->AddComponent<KSMediationBehaviour>();
    Frames(3);
    EXPECT_FALSE(ads.ShowInterstitial());
    ads.ShowBanner();
    // The banner call returns nothing, so the network's log is what shows that no request went
    // out.
    EXPECT_EQ(Count("show banner"), 0);
}

TEST_F(FacadeTest, ConsentStepAlwaysFinishesOnce) {
    struct Row {
        const char* what;
        bool useConsent;
        engine::Reachability reach;
        const char* settings;
        // Zero means done after the first frame. Otherwise the step is checked about 0.1 seconds
        // before and after this time: for 0.5, still open near 0.4 and finished near 0.6.
        double doneBy;  // seconds
    };
    const Row rows[] = {
        {"no network: at once", true, engine::Reachability::None, "consent=ask", 0},
        {"consent off: at once", false, engine::Reachability::LocalNetwork, "consent=ask", 0},
        {"set status after its delay", true, engine::Reachability::Carrier,
         "consent=obtained,consent_delay=0.5", 0.5},
        {"headless auto answers", true, engine::Reachability::LocalNetwork, "consent_delay=0.2", 0.2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Clean();
        Settings(r.settings);
        engine::Network::SetReachability(r.reach);
        int dismissed = 0;
        auto* go = engine::GameObject::Create("Mediation");
        auto& ads = go->AddComponent<KSMediationBehaviour>();
        // Both members are set before the first frame runs, since the step starts then and the
        // quick rows finish in it.
        ads._useConsent = r.useConsent;
        ads._onConsentDismissedEvent = [&] { ++dismissed; };
        Frames(1);
        EXPECT_EQ(ads._consentDone, r.doneBy == 0);
        if (r.doneBy > 0) {
            Seconds(r.doneBy - 0.1);
            EXPECT_FALSE(ads._consentDone);
            Seconds(0.2);
        }
        EXPECT_TRUE(ads._consentDone);
        // A second answer after the end must not raise the event again, so the count stays at 1.
        ads.OnConsentStatusReceived("late duplicate");
        Frames(2);
        EXPECT_EQ(dismissed, 1);
    }
}

TEST_F(FacadeTest, FirstRunPanelAsksOnceAndTheChoiceIsKept) {
    Settings("consent=ask,consent_delay=0");
    auto& ads = BuildAds();
    Frames(3);
    auto* presenter = engine::GameObject::FindObjectOfType<Ostrakit::MediationService::KSAdPresenter>();
    ASSERT_NE(presenter, nullptr);
    EXPECT_TRUE(presenter->ConsentPanelOpen());
    // No time limit may answer for the player: the panel waits as long as it is open.
    Seconds(5);
    EXPECT_FALSE(ads._consentDone);  // the player has not chosen yet

    auto* allow = engine::GameObject::Find("Ads Canvas/Consent Panel/Card/Allow");
    ASSERT_NE(allow, nullptr);
    allow->GetComponent<engine::ui::Button>()->Press();
    EXPECT_FALSE(ads._consentDone);  // the answer follows in a later frame
    Frames(2);
    EXPECT_TRUE(ads._consentDone);
    EXPECT_FALSE(presenter->ConsentPanelOpen());
    EXPECT_EQ(platform::ads::ConsentIntent::StoredStatus(), "obtained");

    // The next start answers from the stored choice without a panel.
    engine::App::Reset();
    AdNetwork::Reset();
    auto& again = BuildAds();
    Frames(3);
    EXPECT_TRUE(again._consentDone);
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<Ostrakit::MediationService::KSAdPresenter>()
                     ->ConsentPanelOpen());
}

TEST_F(FacadeTest, PanelThatGoesAwayUnansweredStillEndsTheStep) {
    Settings("consent=ask,consent_delay=0");
    auto& ads = BuildAds();
    Frames(3);
    auto* canvas = engine::GameObject::Find("Ads Canvas");
    ASSERT_NE(canvas, nullptr);
    // The panel goes with its canvas, so no button can answer any more. The frames that follow let
    // the removal take effect and the step notice it; otherwise whatever waits for consent would
    // wait forever.
    engine::Destroy(canvas);
    Frames(3);
    EXPECT_TRUE(ads._consentDone);
    EXPECT_EQ(platform::ads::ConsentIntent::StoredStatus(), "");  // nothing the player chose
}

}  // namespace
}  // namespace adstest
