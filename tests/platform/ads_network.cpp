// The simulated ad network: load outcomes by setting, notifications that
// come later and never inside the call, the full-screen close and reward
// rules, views, and the settings texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/io/Network.h"
#include "engine/io/PlayerPrefs.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/ConsentIntent.h"

namespace {

using namespace platform::ads;

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Also called between table rows to give each a fresh network. It is static and cannot empty
    // seen, so those loops do that themselves.
    static void Clean() {
        engine::App::Reset();
        AdNetwork::Reset();
        ConsentIntent::Reset();
        AdNetworkSettings::SetGlobal({});
        engine::PlayerPrefs::DeleteAll();
        engine::Network::SetReachability(engine::Reachability::LocalNetwork);
    }
    static void Use(const std::string& text) { AdNetworkSettings::SetGlobal(AdNetworkSettings::Parse(text)); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::App::Step(1.0 / 60);
    }
    static void Seconds(double s) { engine::App::RunHeadlessFor(s); }

    // Records every notification of one format as "kind" or "kind:code".
    void Record(AdFormat format) {
        AdEvents e;
        e.loaded = [this](const std::string&, const AdInfo&) { seen.push_back("loaded"); };
        e.loadFailed = [this](const std::string&, const AdError& err) {
            seen.push_back("failed:" + std::to_string(err.code));
        };
        e.displayFailed = [this](const std::string&, const AdError& err, const AdInfo&) {
            seen.push_back("displayfailed:" + std::to_string(err.code));
        };
        e.displayed = [this](const std::string&, const AdInfo&) { seen.push_back("displayed"); };
        e.hidden = [this](const std::string&, const AdInfo&) { seen.push_back("hidden"); };
        e.rewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) {
            seen.push_back("reward");
        };
        e.revenuePaid = [this](const std::string&, const AdInfo&) { seen.push_back("paid"); };
        e.clicked = [this](const std::string&, const AdInfo&) { seen.push_back("clicked"); };
        AdNetwork::Subscribe(format, std::move(e));
    }
    std::vector<std::string> seen;
};

// Having no ad to give is reported as 204, whether through a fill rate of 0 or a scripted nofill,
// and a scripted error as -1. The offline setting and an unreachable network both end in -1009, so
// a listener cannot tell them apart.
TEST_F(AdNetworkTest, LoadOutcomesBySetting) {
    struct Row {
        const char* settings;
        engine::Reachability reach;
        std::string expected;
    };
    const Row rows[] = {
        {"latency=0", engine::Reachability::LocalNetwork, "loaded"},
        {"latency=0,fill_rate=0", engine::Reachability::LocalNetwork, "failed:204"},
        {"latency=0,script=error", engine::Reachability::LocalNetwork, "failed:-1"},
        {"latency=0,script=nofill", engine::Reachability::LocalNetwork, "failed:204"},
        {"latency=0,offline=true", engine::Reachability::LocalNetwork, "failed:-1009"},
        {"latency=0", engine::Reachability::None, "failed:-1009"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings);
        Clean();
        seen.clear();
        Use(r.settings);
        // Set after Clean, which puts the network back to reachable.
        engine::Network::SetReachability(r.reach);
        Record(AdFormat::Interstitial);
        AdNetwork::Load(AdFormat::Interstitial, "i");
        EXPECT_TRUE(seen.empty());  // never inside the call
        // Even with no latency the answer needs a frame to be delivered; two frames are enough for
        // it.
        Frames(2);
        EXPECT_EQ(seen, std::vector<std::string>{r.expected});
        EXPECT_EQ(AdNetwork::IsReady(AdFormat::Interstitial, "i"), r.expected == "loaded");
    }
}

// The joined call takes no script entry and brings no notification of its own. The load is silent
// at 1.4 s and fails at 1.6 s with the first entry, nofill. The next load then takes the second
// entry, fill, which would already be gone if the joined call had used it.
TEST_F(AdNetworkTest, LatencyAndScriptOrderAndOneLoadAtATime) {
    Use("latency=1.5,script=nofill|fill");
    Record(AdFormat::Rewarded);
    AdNetwork::Load(AdFormat::Rewarded, "r");
    AdNetwork::Load(AdFormat::Rewarded, "r");  // joins the load under way
    Seconds(1.4);
    EXPECT_TRUE(seen.empty());
    Seconds(0.2);
    EXPECT_EQ(seen, std::vector<std::string>{"failed:204"});
    AdNetwork::Load(AdFormat::Rewarded, "r");
    Seconds(1.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed:204", "loaded"}));
}

TEST_F(AdNetworkTest, FullScreenShowCloseAndReward) {
    struct Row {
        const char* what;
        AdFormat format;
        double closeAt;
        bool closes;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"interstitial before its close delay", AdFormat::Interstitial, 1, false, {"displayed", "paid"}},
        {"interstitial after it", AdFormat::Interstitial, 2.1, true, {"displayed", "paid", "hidden"}},
        {"rewarded closed early", AdFormat::Rewarded, 3, true, {"displayed", "paid", "hidden"}},
        {"rewarded watched", AdFormat::Rewarded, 5.1, true, {"displayed", "paid", "reward", "hidden"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Clean();
        seen.clear();
        Use("latency=0,close_delay=2,rewarded_seconds=5");
        Record(r.format);
        AdNetwork::Load(r.format, "x");
        Frames(2);
        // Drops the "loaded" entry, so the expected lists hold only what the showing itself
        // causes.
        seen.clear();
        AdNetwork::Show(r.format, "x");
        ASSERT_NE(AdNetwork::Showing(), nullptr);
        // The ad is spent when the show begins, not when it closes, so a further show needs
        // another load.
        EXPECT_FALSE(AdNetwork::IsReady(r.format, "x"));  // used up
        EXPECT_TRUE(seen.empty());
        Seconds(r.closeAt);
        // The result tells whether the ad closed. A refused close changes nothing, and the ad is
        // still the one showing afterwards.
        EXPECT_EQ(AdNetwork::Close(), r.closes);
        Frames(2);
        EXPECT_EQ(seen, r.expected);
        EXPECT_EQ(AdNetwork::Showing() == nullptr, r.closes);
    }
}

// The script gives a and b a fill and c an ad that loads but fails when shown. The three failures
// have their own codes: -24 when nothing is loaded, -23 when another ad is on screen, and -4205
// for the scripted failure.
TEST_F(AdNetworkTest, ShowWithoutAdOrOverAnotherFailsToDisplay) {
    Use("latency=0,script=fill|fill|displayfail");
    Record(AdFormat::Interstitial);
    // The failure is only queued here. It is delivered with the frames below, still ahead of the
    // three loads requested after it.
    AdNetwork::Show(AdFormat::Interstitial, "a");  // nothing loaded
    AdNetwork::Load(AdFormat::Interstitial, "a");
    AdNetwork::Load(AdFormat::Interstitial, "b");
    AdNetwork::Load(AdFormat::Interstitial, "c");
    Frames(2);
    AdNetwork::Show(AdFormat::Interstitial, "a");
    AdNetwork::Show(AdFormat::Interstitial, "b");  // over "a"
    // A show refused because another ad is up does not spend the ad, so b can be shown later.
    EXPECT_TRUE(AdNetwork::IsReady(AdFormat::Interstitial, "b"));
    // The default close delay is 2 s, so after 2.1 s the close is accepted and c is shown with
    // nothing else on screen.
    Seconds(2.1);
    AdNetwork::Close();
    AdNetwork::Show(AdFormat::Interstitial, "c");  // loaded, but fails on show
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayfailed:-24", "loaded", "loaded", "loaded", "displayed",
                                              "paid", "displayfailed:-23", "hidden", "displayfailed:-4205"}));
    EXPECT_EQ(AdNetwork::Showing(), nullptr);
}

// No Load call is needed: creating the view starts the load. Showing it before the ad has arrived
// is allowed, and the revenue is reported once the ad is both loaded and visible.
TEST_F(AdNetworkTest, ViewsLoadOnCreateAndReportRevenueWhenShown) {
    Use("latency=0.5");
    Record(AdFormat::Banner);
    AdNetwork::CreateView(AdFormat::Banner, "b", ViewPosition::BottomCenter);
    AdNetwork::ShowView(AdFormat::Banner, "b");
    Seconds(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "paid"}));
    AdNetwork::ClickView(AdFormat::Banner, "b");
    AdNetwork::HideView(AdFormat::Banner, "b");
    AdNetwork::ClickView(AdFormat::Banner, "b");  // hidden: no click
    Frames(2);
    EXPECT_EQ(seen.back(), "clicked");
    // The list holds loaded, paid and one clicked; a click counted on the hidden view would make
    // four.
    EXPECT_EQ(seen.size(), 3u);

    // A view destroyed while it loads never reports that load.
    AdNetwork::DestroyView(AdFormat::Banner, "b");
    AdNetwork::CreateView(AdFormat::Banner, "b", ViewPosition::TopCenter);
    // The load needs 0.5 s, so the view goes while it is under way. A full second later the list
    // is unchanged, although the same name had been used by an earlier view.
    AdNetwork::DestroyView(AdFormat::Banner, "b");
    Seconds(1);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AdNetworkTest, NotificationsSurviveAnEngineReset) {
    Use("latency=0");
    Record(AdFormat::Interstitial);
    AdNetwork::Load(AdFormat::Interstitial, "i");
    engine::App::Reset();  // drops the posted pump and restarts the clock
    // The first load is still unanswered here. The network has to get its delivery going again
    // after the reset, and then both loads must be reported, not just the new one.
    AdNetwork::Load(AdFormat::Interstitial, "j");
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "loaded"}));
}

// Commas separate the settings, and spaces around them are dropped. A word without an equals sign
// that follows script continues its list, so displayfail becomes the third outcome and viewer=
// ends the list.
TEST_F(AdNetworkTest, SettingsFromOptionTextAndJson) {
    std::vector<std::string> errors;
    auto s = AdNetworkSettings::Parse("fill_rate=0.25, latency=2,script=fill|nofill,displayfail,viewer=skip",
                                      &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(s.latency, 2);
    EXPECT_EQ(s.script,
              (std::deque<LoadOutcome>{LoadOutcome::Fill, LoadOutcome::NoFill, LoadOutcome::DisplayFail}));
    EXPECT_EQ(s.viewer, Viewer::Skip);

    // Four entries are refused: a rate above 1, an unknown name, a name without a value and a
    // negative time. A bad entry does not stop the parsing, so rewarded_seconds still takes
    // effect.
    s = AdNetworkSettings::Parse("fill_rate=2,colour=red,latency,close_delay=-1,rewarded_seconds=3", &errors);
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_DOUBLE_EQ(s.fillRate, 1);  // bad values keep the default
    EXPECT_DOUBLE_EQ(s.closeDelay, 2);
    EXPECT_DOUBLE_EQ(s.rewardedSeconds, 3);

    // This single switch sets the four waiting times to zero and makes the viewer watch ads to the
    // end.
    s = AdNetworkSettings::Parse("instant=true");
    EXPECT_EQ(s.latency + s.closeDelay + s.rewardedSeconds + s.consentDelay, 0);
    EXPECT_EQ(s.viewer, Viewer::Watch);

    const auto file =
        std::filesystem::temp_directory_path() / ("quenbrook-ads-" + std::to_string(::getpid()) + ".json");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // LoadFile reads it. In JSON the script is a list and not text with bars.
    std::ofstream(file)
        << R"({"fill_rate": 0.5, "offline": true, "script": ["nofill", "fill"], "consent": "denied"})";
    AdNetworkSettings loaded;
    ASSERT_TRUE(AdNetworkSettings::LoadFile(file, loaded));
    EXPECT_DOUBLE_EQ(loaded.fillRate, 0.5);
    EXPECT_TRUE(loaded.offline);
    EXPECT_EQ(loaded.script.size(), 2u);
    EXPECT_EQ(loaded.consent, "denied");
    // The command line: the file, then the option text over it; headless
    // runs watch every ad unless told otherwise.
    EXPECT_TRUE(AdNetworkSettings::Configure("fill_rate=0.75", file, true));
    // The option text wins over the file, 0.75 against 0.5, while offline is not in the text and
    // keeps the file's value. Neither names a viewer, so the headless flag picks Watch.
    EXPECT_DOUBLE_EQ(AdNetworkSettings::Global().fillRate, 0.75);
    EXPECT_TRUE(AdNetworkSettings::Global().offline);
    EXPECT_EQ(AdNetworkSettings::Global().viewer, Viewer::Watch);
    // A viewer named in the text outranks the headless flag. With no file given, offline is false
    // again, so Configure starts from the defaults and not from the earlier settings.
    EXPECT_TRUE(AdNetworkSettings::Configure("viewer=player", {}, true));
    EXPECT_EQ(AdNetworkSettings::Global().viewer, Viewer::Player);
    EXPECT_FALSE(AdNetworkSettings::Global().offline);

    // This is valid JSON but not an object, so the load is refused as a whole and the target keeps
    // its values.
    std::ofstream(file) << "[1, 2]";
    EXPECT_FALSE(AdNetworkSettings::LoadFile(file, loaded));
    EXPECT_DOUBLE_EQ(loaded.fillRate, 0.5);  // left as it was
    std::filesystem::remove(file);
}

// The answer comes after the 0.5 s delay, so there is none at 0.4 s and one at 0.6 s. A stored
// choice is used without asking again. Without a chooser, ask gives unknown and auto gives
// obtained, and neither is stored, so a later run can still put the question.
TEST_F(AdNetworkTest, ConsentAlwaysAnswersOnceAndLater) {
    struct Row {
        const char* what;
        const char* settings;
        const char* stored;  // before the call
        bool chooser;
        std::string answer;
        std::string storedAfter;
    };
    const Row rows[] = {
        {"set status", "consent=denied", "", false, "denied", "denied"},
        {"ask: stored choice", "consent=ask", "obtained", true, "obtained", "obtained"},
        {"ask: the player's choice", "consent=ask", "", true, "denied", "denied"},
        {"ask without a panel", "consent=ask", "", false, "unknown", ""},
        {"auto without a panel", "consent=auto", "", false, "obtained", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Clean();
        Use(std::string(r.settings) + ",consent_delay=0.5");
        // Tests for a non-empty text, so the rows with an empty one leave the key unset.
        if (*r.stored) engine::PlayerPrefs::SetString(ConsentIntent::kStatusKey, r.stored);
        int asked = 0;
        if (r.chooser)
            ConsentIntent::SetChooser([&](ConsentIntent::Answer choose) {
                ++asked;
                // The chooser answers within its own call, but the caller's callback must still
                // wait for the delay.
                choose("denied");
                choose("obtained");  // a second answer is ignored
            });
        std::vector<std::string> answers;
        ConsentIntent::getConsentStatus([&](const std::string& s) { answers.push_back(s); });
        EXPECT_TRUE(answers.empty());
        Seconds(0.4);
        EXPECT_TRUE(answers.empty());
        Seconds(0.2);
        EXPECT_EQ(answers, std::vector<std::string>{r.answer});
        EXPECT_EQ(ConsentIntent::StoredStatus(), r.storedAfter);
        // The chooser is expected to run once, and only in the row that has one and no stored
        // choice; an existing choice must keep it from opening.
        EXPECT_EQ(asked, r.chooser && !*r.stored ? 1 : 0);
        // The extra second would reveal a repeated answer, such as one caused by the chooser's
        // second choice.
        Seconds(1);
        EXPECT_EQ(answers.size(), 1u);
    }
}

}  // namespace
