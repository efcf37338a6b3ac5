// Each ad unit against a scripted network: load back-off, reload after use,
// show paths, the game hooks, and rewards that pay only when watched.
#include <cmath>

#include "ads_fixture.h"
#include "framework/ads/KSBannerAd.h"
#include "framework/ads/KSInterstitialAd.h"
#include "framework/ads/KSMRecAd.h"
#include "framework/ads/KSRewardedAd.h"

namespace adstest {
namespace {

using namespace Ostrakit::MediationService;

// Drives single ad units without the facade or the frequency rules, and checks them through the
// network's log and the counters below.
class UnitsTest : public AdsTest {
protected:
    template <class T>
    T& Unit(const std::string& id) {
        // The id is written straight after AddComponent, before a frame has run. Tests then step a
        // few frames to let the unit start its first load.
        auto& unit = engine::GameObject::Create("Unit")->AddComponent<T>();
        unit._adUnitIdAndroid = id;
        return unit;
    }
    // Gaps between the log lines that start with `prefix`.
    static std::vector<double> Gaps(std::string_view prefix) {
        const auto times = AdNetwork::Times(prefix);
        std::vector<double> gaps;
        // Starting at 1 keeps an empty or single-entry log free of gaps. Rounding to whole seconds
        // absorbs the 1/60 s frame grid, so a retry that lands a frame late still reads as 2.
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round(times[i] - times[i - 1]));
        return gaps;
    }
    // The hooks are static and capture this fixture; Clean() resets the links in TearDown, while
    // the fixture still exists. Call it after any Clean() in a test, or the counters stay at zero.
    void CountHooks() {
        AdsGameLinks::InterstitialAdStarted = [this] { ++started; };
        AdsGameLinks::InterstitialAdDismissed = [this] { ++ended; };
        AdsGameLinks::ShowNoConnection = [this] { ++noConnection; };
        AdsGameLinks::SetBannerArea = [this](bool on) { bannerArea = on; };
        AdsGameLinks::CheckAds = [this] { ++checkAds; };
    }
    int started = 0, ended = 0, noConnection = 0, checkAds = 0;
    bool bannerArea = false;
};

TEST_F(UnitsTest, LoadBackOffDoublesToSixtyFourAndResetsOnSuccess) {
    // Each load takes the next answer from the script: seven failures, a fill, then one more
    // failure and a fill. "error" lengthens the wait just as "nofill" does.
    Settings(
        "latency=0,viewer=watch,close_delay=0,"
        "script=nofill|nofill|error|nofill|nofill|nofill|nofill|fill|nofill|fill");
    auto& unit = Unit<KSInterstitialAdDelegate>("inter");
    // The seven waits add up to 190 s (2+4+8+16+32+64+64), so the eighth load has filled by now.
    Seconds(200);
    EXPECT_EQ(Gaps("load interstitial"), (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(unit._retryAttempt, 0);
    ASSERT_TRUE(unit.Show());
    Seconds(10);  // used: reloads at once, fails, retries 2 s later and fills
    const auto gaps = Gaps("load interstitial");
    // Ten loads make nine gaps. The last one is 2 rather than 64, which shows that the fill put
    // the back-off at its start again.
    ASSERT_EQ(gaps.size(), 9u);
    EXPECT_EQ(gaps.back(), 2);
    EXPECT_TRUE(AdNetwork::IsReady(AdFormat::Interstitial, "inter"));
}

TEST_F(UnitsTest, ClosedInterstitialReloadsReportsAndContinuesOnce) {
    Settings("latency=0,close_delay=2");
    CountHooks();
    auto& unit = Unit<KSInterstitialAdDelegate>("inter");
    Frames(3);
    int next = 0;
    // The started hook runs inside Show(), so it is checked before any frame is stepped.
    ASSERT_TRUE(unit.Show([&] { ++next; }));
    EXPECT_EQ(started, 1);
    Frames(2);
    EXPECT_FALSE(AdNetwork::Close());  // the close button is not enabled yet
    Seconds(2);
    ASSERT_TRUE(AdNetwork::Close());
    EXPECT_EQ(next, 0);  // never inside the close
    Frames(1);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Count("load interstitial"), 2);  // the next one is asked for at once
    // Extra frames give a second, unwanted call of the continuation time to appear.
    Frames(10);
    EXPECT_EQ(next, 1);
}

// Show() returns true because an ad was loaded, and the failure comes afterwards. The continuation
// must still run, since the game waits on it, and the unit must load again as it does after a
// normal close.
TEST_F(UnitsTest, DisplayFailureStillContinuesWithoutTheEndEvent) {
    Settings("latency=0,script=displayfail");
    CountHooks();
    auto& unit = Unit<KSInterstitialAdDelegate>("inter");
    Frames(3);
    int next = 0;
    ASSERT_TRUE(unit.Show([&] { ++next; }));
    Frames(2);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Count("load interstitial"), 2);
}

TEST_F(UnitsTest, RewardPaysOnlyWhenWatchedToTheEnd) {
    struct Row {
        const char* what;
        const char* settings;
        double closeAfter;  // < 0: the viewer closes
        int paid;
    };
    const Row rows[] = {
        {"watched", "latency=0,rewarded_seconds=5", 5.1, 1},
        {"closed at 2 s of 5", "latency=0,rewarded_seconds=5", 2, 0},
        {"watching viewer", "latency=0,rewarded_seconds=5,viewer=watch", -1, 1},
        {"skipping viewer", "latency=0,rewarded_seconds=5,viewer=skip", -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row reuses the id "rew", so the former unit, its log and its settings have to go
        // first.
        Clean();
        Settings(r.settings);
        auto& unit = Unit<KSRewardedAdDelegate>("rew");
        Frames(3);
        int paid = 0;
        ASSERT_TRUE(unit.Show([&] { ++paid; }));
        if (r.closeAfter >= 0) {
            Seconds(r.closeAfter);
            ASSERT_TRUE(AdNetwork::Close());
        }
        // Long enough for the simulated viewer to finish or skip the 5 s video by itself, and for
        // the unit to reload after either kind of close.
        Seconds(6);
        EXPECT_EQ(AdNetwork::Showing(), nullptr);
        EXPECT_EQ(paid, r.paid);
        EXPECT_TRUE(AdNetwork::IsReady(AdFormat::Rewarded, "rew"));  // reloaded after use
    }
}

TEST_F(UnitsTest, RewardRunsAtMostOncePerRequest) {
    Settings("latency=0,instant=true");
    auto& unit = Unit<KSRewardedAdDelegate>("rew");
    Frames(3);
    int paid = 0;
    ASSERT_TRUE(unit.Show([&] { ++paid; }));
    Frames(5);
    EXPECT_EQ(paid, 1);
    // The first notification used up the callback, so calling the handler by hand finds nothing
    // left to pay.
    unit.OnRewardedAdReceivedRewardEvent("rew", {}, {});  // a duplicate reward notification
    EXPECT_EQ(paid, 1);
}

TEST_F(UnitsTest, RewardedWithoutVideoOpensNoConnectionAndNeverPays) {
    Settings("latency=3");
    CountHooks();
    auto& unit = Unit<KSRewardedAdDelegate>("rew");
    Frames(2);  // loading
    int paid = 0;
    EXPECT_FALSE(unit.Show([&] { ++paid; }));
    EXPECT_EQ(noConnection, 1);
    Seconds(4);
    // With latency=3 the video is ready after the 4 s above. If the refused request had kept its
    // callback, this video would pay it.
    ASSERT_TRUE(unit.Show());  // a later video without a reward of its own
    Seconds(6);
    AdNetwork::Close();
    Frames(3);
    EXPECT_EQ(paid, 0);
}

TEST_F(UnitsTest, NoSecondFullScreenAdWhileOneIsUp) {
    Settings("latency=0");
    auto& inter = Unit<KSInterstitialAdDelegate>("inter");
    auto& rewarded = Unit<KSRewardedAdDelegate>("rew");
    Frames(3);
    int next = 0, paid = 0;
    ASSERT_TRUE(inter.Show([&] { ++next; }));
    EXPECT_FALSE(rewarded.Show([&] { ++paid; }));
    // Adding 10 instead of 1 tells the two continuations apart: next would end at 10 or 11 if the
    // refused one ran.
    EXPECT_FALSE(inter.Show([&] { next += 10; }));
    Seconds(3);
    ASSERT_TRUE(AdNetwork::Close());
    Frames(2);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(paid, 0);
    // The refusal happens before the network is asked, so no show line is logged.
    EXPECT_EQ(Count("show rewarded"), 0);
}

// The "load" prefix covers all formats at once. The MRec's Show() result is not used here, so the
// log is what proves that nothing was created.
TEST_F(UnitsTest, MissingUnitIdNeverLoads) {
    Settings("latency=0");
    auto& inter = Unit<KSInterstitialAdDelegate>("");
    auto& rewarded = Unit<KSRewardedAdDelegate>("");
    auto& mrec = Unit<KSMRecAdDelegate>("");
    Frames(3);
    EXPECT_FALSE(inter.Show());
    EXPECT_FALSE(rewarded.Show());
    mrec.Show();
    EXPECT_EQ(Count("load"), 0);
    EXPECT_EQ(Count("create"), 0);
}

// The area is reserved only once there is a banner to fill it. Going offline does not cancel the
// load in flight: it completes after latency=1 and turns the area on, and Hide() turns it off at
// once.
TEST_F(UnitsTest, BannerAreaWaitsForTheLoadWhenShownOffline) {
    Settings("latency=1");
    CountHooks();
    auto& banner = Unit<KSBannerAdDelegate>("ban");
    Frames(2);  // created, loading
    engine::Network::SetReachability(engine::Reachability::None);
    banner.Show();
    EXPECT_EQ(Count("show banner"), 1);
    EXPECT_FALSE(bannerArea);
    Seconds(1.1);
    EXPECT_TRUE(bannerArea);
    banner.Hide();
    EXPECT_FALSE(bannerArea);
}

TEST_F(UnitsTest, EachBannerFailureStartsExactlyOneRetry) {
    Settings("latency=0,script=nofill|error|nofill|fill");
    CountHooks();
    auto& banner = Unit<KSBannerAdDelegate>("ban");
    // The HUD's loop, shortened: after a failure the banner is created again.
    AdsGameLinks::CheckAds = [&] {
        ++checkAds;
        // Failures come near 0, 1 and 2 s and the fill near 3 s, inside the 5 s below. A unit that
        // also retried by itself would push the counts of creates and loads above four.
        banner.Invoke("Retry", 1.0f, [&] { banner.StartUp(); });
    };
    Seconds(5);
    EXPECT_EQ(checkAds, 3);
    EXPECT_EQ(Count("create banner"), 4);
    EXPECT_EQ(Count("load banner"), 4);
    EXPECT_TRUE(bannerArea);
    ASSERT_NE(AdNetwork::View(AdFormat::Banner, "ban"), nullptr);
    EXPECT_TRUE(AdNetwork::View(AdFormat::Banner, "ban")->loaded);
}

}  // namespace
}  // namespace adstest
