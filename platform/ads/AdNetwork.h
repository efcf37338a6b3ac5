#pragma once
// A simulated ad-mediation service. It really runs every path an ad unit
// takes: loads that fill or fail by the settings (fill rate, latency, a
// scripted queue, offline), a full-screen ad that is up until it is closed,
// rewarded ads that pay only when watched to the end, banner and medium
// rectangle views, revenue and click notifications, and a log of every call
// and notification for the debugger screen.
//
// Every notification is delivered on the main thread in a later frame (via
// engine::MainThread), never inside the call that caused it. Times are on the
// unscaled engine clock, so a paused game still counts an ad down.
//
// Drawing is not done here: the framework's presenter reads Showing() and
// Views() each frame and sends the player's close and clicks back.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
std::string_view ToString(AdFormat format);

enum class ViewPosition { TopCenter, Centered, BottomCenter };

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName = "Simulated";
    std::string creativeId;
    std::string placement;
    double revenue = 0;  // per impression, in dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

namespace ErrorCode {
constexpr int NoFill = 204;
constexpr int Internal = -1;
constexpr int NoNetwork = -1009;
constexpr int DisplayFailed = -4205;
constexpr int NotReady = -24;
constexpr int AlreadyShowing = -23;
}  // namespace ErrorCode

struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode = "ZZ";
};

// Notifications of one format; every one gets the ad unit id first. Unset
// members are skipped.
struct AdEvents {
    std::function<void(const std::string&, const AdInfo&)> loaded;
    std::function<void(const std::string&, const AdError&)> loadFailed;
    std::function<void(const std::string&, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string&, const AdInfo&)> displayed;
    std::function<void(const std::string&, const AdInfo&)> clicked;
    std::function<void(const std::string&, const AdInfo&)> hidden;
    std::function<void(const std::string&, const AdReward&, const AdInfo&)> rewardReceived;
    std::function<void(const std::string&, const AdInfo&)> revenuePaid;
};

// The full-screen ad that is up.
struct FullscreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdInfo info;
    double shownAt = 0;
    double closeDelay = 0;     // interstitial: close enables after this
    double rewardSeconds = 0;  // rewarded: watched to the end after this

    bool rewarded() const { return format != AdFormat::Interstitial; }
    double Elapsed() const;
    bool CanClose() const;
    // Seconds left of the rewarded countdown (0 for an interstitial).
    double Remaining() const;
    bool Watched() const { return rewarded() && Remaining() <= 0; }
};

struct AdView {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    ViewPosition position = ViewPosition::TopCenter;
    std::uint32_t background = 0x000000ff;  // RGBA
    bool loading = false;
    bool loaded = false;
    bool visible = false;
    bool paid = false;  // revenue reported for the current load
    int serial = 0;
};

class AdNetwork {
public:
    // --- the service ---
    // The key is kept only in memory and never logged.
    static void SetSdkKey(std::string key);
    static bool HasSdkKey();
    // Initialised notifications follow in a later frame; later calls answer again.
    static void InitializeSdk();
    static bool IsInitialized();
    static int OnSdkInitialized(std::function<void(const SdkConfiguration&)> fn);

    // Notifications per format; returns a token for Unsubscribe.
    static int Subscribe(AdFormat format, AdEvents events);
    static void Unsubscribe(int token);

    // --- interstitial, rewarded, rewarded interstitial ---
    // Ignored while a load for the id is under way.
    static void Load(AdFormat format, const std::string& adUnitId);
    static bool IsReady(AdFormat format, const std::string& adUnitId);
    // Shows the loaded ad; without one, or while another is up, a display
    // failure follows. A loaded ad is used up once shown or failed to display.
    static void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = {});
    static const FullscreenAd* Showing();
    // The close button: false when nothing is up or it may not close yet. A
    // rewarded ad watched to the end pays (reward, then hidden); closed early,
    // it only hides.
    static bool Close();
    static void Click();

    // --- banner, medium rectangle ---
    // Creating a view starts its load; a view created again keeps its state.
    static void CreateView(AdFormat format, const std::string& adUnitId, ViewPosition position);
    static void SetViewBackground(AdFormat format, const std::string& adUnitId, std::uint32_t rgba);
    static void ShowView(AdFormat format, const std::string& adUnitId);
    static void HideView(AdFormat format, const std::string& adUnitId);
    static void DestroyView(AdFormat format, const std::string& adUnitId);
    static const AdView* View(AdFormat format, const std::string& adUnitId);
    static std::vector<AdView> Views();
    static void ClickView(AdFormat format, const std::string& adUnitId);

    // Runs `fn` on the main thread once `delay` seconds have passed, in a
    // later frame even with no delay (the plug-ins' answers use it).
    static void RunLater(double delay, std::function<void()> fn);

    // --- diagnostics ---
    struct LogEntry {
        double time = 0;
        std::string text;
    };
    static const std::deque<LogEntry>& Log();
    // Times of the log lines that start with `prefix`.
    static std::vector<double> Times(std::string_view prefix);
    static double Now();
    // Notifications still on their way.
    static int PendingCount();

    // Forgets every ad, view, subscriber and pending notification (a new
    // game session, tests).
    static void Reset();
};

}  // namespace platform::ads
