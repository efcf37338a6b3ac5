/*
 * Simulates an ad network: it draws load outcomes, keeps ready ads, one showing full-screen ad and
 * a set of views, and reports events to subscribers. Calls change the shared State and queue their
 * events with Schedule; Pump runs the due ones on the main thread, lets AutoViewer close the
 * showing ad and posts itself again while work is left. A full-screen ad goes through Load, Show
 * and Close, while a view loads as part of CreateView and is then shown, hidden or destroyed. The
 * State has no lock, so calls belong on the main thread.
 */
#include "platform/ads/AdNetwork.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/io/Network.h"
#include "platform/ads/AdNetworkSettings.h"

namespace platform::ads {

namespace {

using Key = std::pair<AdFormat, std::string>;

// Work waiting for its time, in seconds of AdNetwork::Now. `seq` settles ties, so items due at the
// same moment run in the order they were scheduled.
struct Timed {
    double due = 0;
    std::uint64_t seq = 0;
    std::function<void()> fn;
};

struct Subscriber {
    AdFormat format;
    AdEvents events;
};

struct LoadedAd {
    AdInfo info;
    // Drawn with the load but noticed only in Show; until then the ad reports as loaded and ready.
    bool failsToDisplay = false;
};

struct State {
    std::string sdkKey;
    bool initialized = false;
    // Serves both subscriber maps, so a token stands for one entry in one of them and Unsubscribe
    // can try both.
    int nextToken = 1;
    std::map<int, Subscriber> subscribers;
    std::map<int, std::function<void(const SdkConfiguration&)>> initSubscribers;
    std::map<Key, LoadedAd> ready;
    // Full-screen loads only; a view carries its own loading flag.
    std::set<Key> loading;
    std::optional<FullscreenAd> showing;
    std::map<Key, AdView> views;
    std::vector<Timed> timed;
    std::uint64_t seq = 0;
    std::deque<AdNetwork::LogEntry> log;
    std::mt19937_64 rng;
    // The seed last given to `rng`, empty before the first draw. A different seed in the settings
    // restarts the sequence.
    std::optional<std::uint64_t> seededWith;
    // Numbers the view loads, so a delayed answer can tell its own view from one destroyed and
    // created again under the same key.
    int nextSerial = 1;
    int creative = 1;
    // The pump: one main-thread post at a time, re-posted while work is left.
    std::uint64_t generation = 1;
    bool pumpPosted = false;
    // The frame of the latest post, from which EnsurePump judges whether it was lost.
    int postedFrame = 0;
    double lastNow = 0;
};

State& S() {
    static State state;
    return state;
}

constexpr std::size_t kLogLimit = 400;

// The texts also serve as data: Times finds entries by how they begin, so rewording a message
// changes its result.
void Write(std::string text) {
    auto& s = S();
    spdlog::debug("Ads network: {}", text);
    s.log.push_back({AdNetwork::Now(), std::move(text)});
    while (s.log.size() > kLogLimit) s.log.pop_front();
}

bool IsFullscreen(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

void EnsurePump();

// The engine clock restarts on App::Reset; keep pending items in step with it.
void FollowClock() {
    auto& s = S();
    const double now = AdNetwork::Now();
    // If the clock falls from 100 to 2, an item due at 101 is moved to 3 and still has its one
    // second to wait.
    if (now < s.lastNow)
        for (auto& t : s.timed) t.due -= s.lastNow - now;
    s.lastNow = now;
}

void Schedule(double delay, std::function<void()> fn) {
    auto& s = S();
    // Older items have to be shifted to the restarted clock before one measured on the new time
    // joins them. A delay of zero or less still waits for the pump, so `fn` does not run inside
    // the caller.
    FollowClock();
    s.timed.push_back({AdNetwork::Now() + std::max(0.0, delay), ++s.seq, std::move(fn)});
    EnsurePump();
}

// Plays the viewer after each pump. Player leaves closing to outside calls, and Watch holds a
// rewarded ad until it is watched. Other settings close as soon as CanClose allows, which for a
// rewarded ad is at once.
void AutoViewer() {
    auto& s = S();
    if (!s.showing) return;
    const Viewer viewer = AdNetworkSettings::Global().viewer;
    if (viewer == Viewer::Player || !s.showing->CanClose()) return;
    if (viewer == Viewer::Watch && s.showing->rewarded() && !s.showing->Watched()) return;
    Write(fmt::format("viewer closes {}", ToString(s.showing->format)));
    AdNetwork::Close();
}

void Pump(std::uint64_t generation) {
    auto& s = S();
    // A post that was given up as lost may still arrive; its old number keeps it from running
    // beside its replacement.
    if (generation != s.generation) return;
    // Cleared before the callbacks run, so that a Schedule call from one of them can post the next
    // pump.
    s.pumpPosted = false;
    FollowClock();
    const double now = AdNetwork::Now();
    std::vector<Timed> due;
    // Due items leave `timed` before any of them runs, because callbacks may call Schedule and
    // make the vector reallocate. What they add waits for a later pump, even with no delay.
    auto split =
        std::stable_partition(s.timed.begin(), s.timed.end(), [now](const Timed& t) { return t.due > now; });
    std::move(split, s.timed.end(), std::back_inserter(due));
    s.timed.erase(split, s.timed.end());
    // One late frame can release several items, so they are put back in time order, and in
    // scheduling order where the times are equal.
    std::sort(due.begin(), due.end(),
              [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& t : due) {
        // A callback that throws must not hold back the remaining items or the EnsurePump call
        // that keeps the pump going.
        try {
            t.fn();
        } catch (const std::exception& e) {
            spdlog::error("Ads network: a notification failed: {}", e.what());
        } catch (...) {
            spdlog::error("Ads network: a notification failed");
        }
    }
    AutoViewer();
    EnsurePump();
}

// Posts a pump when there is work and none is on its way. It has to be called after anything that
// adds timed work or puts up an ad.
void EnsurePump() {
    auto& s = S();
    // An ad with an automatic viewer counts as work even when nothing is timed, because AutoViewer
    // must keep checking whether it may close.
    const bool viewerWaits = s.showing && AdNetworkSettings::Global().viewer != Viewer::Player;
    if (s.timed.empty() && !viewerWaits) return;
    const int frame = engine::Time::frameCount;
    // A post is lost when the engine was reset (its queue cleared) or when a
    // frame went by without running it.
    const bool lost = frame > s.postedFrame + 1 || frame < s.postedFrame;
    // A pump posted in frame 10 is still awaited in frames 10 and 11. In frame 12, or in frame 9
    // after a restart, it counts as lost and is posted again.
    if (s.pumpPosted && !lost) return;
    const std::uint64_t generation = ++s.generation;
    s.pumpPosted = true;
    s.postedFrame = frame;
    engine::MainThread::Post([generation] { Pump(generation); });
}

// Collects the tokens first and looks each one up again before its call, because a callback may
// add or remove subscribers. One removed meanwhile is skipped, and one added meanwhile does not
// get this event.
template <class Fn>
void Deliver(AdFormat format, Fn&& call) {
    auto& s = S();
    std::vector<int> tokens;
    for (auto& [token, sub] : s.subscribers)
        if (sub.format == format) tokens.push_back(token);
    for (int token : tokens) {
        auto it = s.subscribers.find(token);
        if (it != s.subscribers.end()) call(it->second.events);
    }
}

// Subscribers are gathered when the queued event runs, so one that joins between the call and the
// pump is told as well.
template <class Fn>
void Notify(AdFormat format, Fn call) {
    Schedule(0, [format, call = std::move(call)]() mutable { Deliver(format, call); });
}

AdInfo MakeInfo(AdFormat format, const std::string& id) {
    auto& s = S();
    AdInfo info;
    info.adUnitId = id;
    info.format = format;
    info.creativeId = fmt::format("sim-{}", s.creative++);
    info.revenue = format == AdFormat::Banner || format == AdFormat::MRec ? 0.0004 : 0.012;
    return info;
}

// Settles the result when the load is requested, not when it arrives: first the network, then a
// scripted outcome, then a random draw. An empty result means failure with `error` filled in.
// Being offline uses up neither a scripted outcome nor a random number.
std::optional<LoadOutcome> DrawOutcome(AdError& error) {
    const auto& settings = AdNetworkSettings::Global();
    if (settings.offline || !engine::Network::IsReachable()) {
        error = {ErrorCode::NoNetwork, "No network connection"};
        return std::nullopt;
    }
    LoadOutcome outcome = LoadOutcome::Fill;
    if (!AdNetworkSettings::TakeScripted(outcome)) {
        auto& s = S();
        // Seeding again for each load would repeat the same draw; this way loads walk through one
        // repeatable sequence.
        if (s.seededWith != settings.seed) {
            s.rng.seed(settings.seed);
            s.seededWith = settings.seed;
        }
        const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(s.rng);
        // With a fillRate of 0.8, a draw of 0.79 fills and one of 0.8 does not; a rate of 0 gives
        // no fills.
        outcome = draw < settings.fillRate ? LoadOutcome::Fill : LoadOutcome::NoFill;
    }
    if (outcome == LoadOutcome::NoFill) error = {ErrorCode::NoFill, "No Fill"};
    if (outcome == LoadOutcome::Error) error = {ErrorCode::Internal, "Internal error"};
    if (outcome == LoadOutcome::NoFill || outcome == LoadOutcome::Error) return std::nullopt;
    return outcome;
}

// Expects the view to be in `views` already, since operator[] would add a blank one for an unknown
// key. The outcome is drawn now and reported after the latency.
void StartViewLoad(const Key& key) {
    auto& s = S();
    AdView& view = s.views[key];
    view.loading = true;
    view.serial = s.nextSerial++;
    const int serial = view.serial;
    AdError error;
    const auto outcome = DrawOutcome(error);
    Write(fmt::format("load {} {}", ToString(key.first), key.second));
    Schedule(AdNetworkSettings::Global().latency, [key, serial, outcome, error] {
        auto& st = S();
        auto it = st.views.find(key);
        if (it == st.views.end() || it->second.serial != serial) return;  // destroyed meanwhile
        AdView& v = it->second;
        v.loading = false;
        if (!outcome) {
            v.loaded = false;
            Write(fmt::format("load failed {} {}: {}", ToString(key.first), key.second, error.message));
            Deliver(key.first, [&](AdEvents& e) {
                if (e.loadFailed) e.loadFailed(key.second, error);
            });
            return;
        }
        v.loaded = true;
        // A load pays once: below if the view is visible by then, otherwise on the first ShowView.
        v.paid = false;
        const AdInfo info = MakeInfo(key.first, key.second);
        Write(fmt::format("loaded {} {}", ToString(key.first), key.second));
        Deliver(key.first, [&](AdEvents& e) {
            if (e.loaded) e.loaded(key.second, info);
        });
        // Looked up again because a `loaded` callback may have destroyed the view, or shown it, in
        // which case ShowView has already marked it paid.
        auto again = st.views.find(key);
        if (again != st.views.end() && again->second.visible && !again->second.paid) {
            again->second.paid = true;
            Deliver(key.first, [&](AdEvents& e) {
                if (e.revenuePaid) e.revenuePaid(key.second, info);
            });
        }
    });
}

}  // namespace

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded-interstitial";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
    }
    return "interstitial";
}

// Held at zero if the clock restarts below `shownAt`.
double FullscreenAd::Elapsed() const {
    return std::max(0.0, AdNetwork::Now() - shownAt);
}

// A rewarded ad may be closed at any time, if need be without its reward. Others wait: shown at 10
// with a closeDelay of 5, they can close from 15 on.
bool FullscreenAd::CanClose() const {
    return rewarded() || Elapsed() >= closeDelay;
}

double FullscreenAd::Remaining() const {
    return rewarded() ? std::max(0.0, rewardSeconds - Elapsed()) : 0.0;
}

double AdNetwork::Now() {
    return engine::Time::unscaledTimeAsDouble;
}

void AdNetwork::SetSdkKey(std::string key) {
    S().sdkKey = std::move(key);
    Write("sdk key set");
}

bool AdNetwork::HasSdkKey() {
    return !S().sdkKey.empty();
}

// A missing key changes only the log line. IsInitialized turns true when the pump runs the queued
// step, not when this returns.
void AdNetwork::InitializeSdk() {
    Write(HasSdkKey() ? "initialize" : "initialize without an sdk key");
    Schedule(0, [] {
        auto& s = S();
        s.initialized = true;
        Write("initialized");
        const SdkConfiguration config;
        // Copied for the same reason as in Deliver: a callback may change the map.
        std::vector<int> tokens;
        for (auto& [token, fn] : s.initSubscribers) tokens.push_back(token);
        for (int token : tokens) {
            auto it = s.initSubscribers.find(token);
            if (it != s.initSubscribers.end() && it->second) it->second(config);
        }
    });
}

bool AdNetwork::IsInitialized() {
    return S().initialized;
}

// Does not call `fn` by itself. Once initialization has run, `fn` waits for another InitializeSdk,
// so latecomers need to ask IsInitialized.
int AdNetwork::OnSdkInitialized(std::function<void(const SdkConfiguration&)> fn) {
    auto& s = S();
    const int token = s.nextToken++;
    s.initSubscribers[token] = std::move(fn);
    return token;
}

int AdNetwork::Subscribe(AdFormat format, AdEvents events) {
    auto& s = S();
    const int token = s.nextToken++;
    s.subscribers[token] = {format, std::move(events)};
    return token;
}

void AdNetwork::Unsubscribe(int token) {
    S().subscribers.erase(token);
    S().initSubscribers.erase(token);
}

void AdNetwork::Load(AdFormat format, const std::string& id) {
    auto& s = S();
    const Key key{format, id};
    if (!IsFullscreen(format)) {
        Write(fmt::format("load ignored: {} loads with its view", ToString(format)));
        return;
    }
    // One load per key at a time. An ad that is already ready does not block a new load, whose
    // result replaces it.
    if (s.loading.count(key)) {
        Write(fmt::format("load ignored: {} {} is loading", ToString(format), id));
        return;
    }
    s.loading.insert(key);
    AdError error;
    const auto outcome = DrawOutcome(error);
    Write(fmt::format("load {} {}", ToString(format), id));
    Schedule(AdNetworkSettings::Global().latency, [key, outcome, error] {
        auto& st = S();
        if (!st.loading.erase(key)) return;  // forgotten by a reset
        if (!outcome) {
            Write(fmt::format("load failed {} {}: {}", ToString(key.first), key.second, error.message));
            Deliver(key.first, [&](AdEvents& e) {
                if (e.loadFailed) e.loadFailed(key.second, error);
            });
            return;
        }
        // `ready` gets a copy and the callbacks see this local one, because a `loaded` callback
        // may call Show at once and take the stored ad away.
        LoadedAd ad{MakeInfo(key.first, key.second), *outcome == LoadOutcome::DisplayFail};
        st.ready[key] = ad;
        Write(fmt::format("loaded {} {}", ToString(key.first), key.second));
        Deliver(key.first, [&](AdEvents& e) {
            if (e.loaded) e.loaded(key.second, ad.info);
        });
    });
}

bool AdNetwork::IsReady(AdFormat format, const std::string& id) {
    return S().ready.count({format, id}) > 0;
}

// Puts up a ready full-screen ad. Success and failure both reach the subscribers through the
// queue, so none of them is called inside Show.
void AdNetwork::Show(AdFormat format, const std::string& id, const std::string& placement) {
    auto& s = S();
    const Key key{format, id};
    auto fail = [&](AdError error, AdInfo info) {
        Write(fmt::format("display failed {} {}: {}", ToString(format), id, error.message));
        Notify(format, [id, error, info](AdEvents& e) {
            if (e.displayFailed) e.displayFailed(id, error, info);
        });
    };
    if (!IsFullscreen(format)) {
        Write(fmt::format("show ignored: {} is a view", ToString(format)));
        return;
    }
    // Tested before the ready ad is taken, so a Show refused here leaves that ad for later.
    if (s.showing) {
        AdInfo info;
        info.adUnitId = id;
        info.format = format;
        fail({ErrorCode::AlreadyShowing, "Another ad is showing"}, info);
        return;
    }
    auto it = s.ready.find(key);
    if (it == s.ready.end()) {
        AdInfo info;
        info.adUnitId = id;
        info.format = format;
        fail({ErrorCode::NotReady, "Ad not ready"}, info);
        return;
    }
    LoadedAd ad = std::move(it->second);
    // An ad serves for one Show, even when it then fails to display; the next one needs a new
    // Load.
    s.ready.erase(it);
    ad.info.placement = placement;
    if (ad.failsToDisplay) {
        fail({ErrorCode::DisplayFailed, "Ad failed to display"}, ad.info);
        return;
    }
    const auto& settings = AdNetworkSettings::Global();
    FullscreenAd up;
    up.format = format;
    up.adUnitId = id;
    up.info = ad.info;
    up.shownAt = Now();
    // Copied from the settings, so later changes there do not affect an ad that is already up.
    up.closeDelay = settings.closeDelay;
    up.rewardSeconds = settings.rewardedSeconds;
    s.showing = up;
    Write(fmt::format("show {} {}", ToString(format), id));
    const AdInfo info = ad.info;
    Notify(format, [id, info](AdEvents& e) {
        if (e.displayed) e.displayed(id, info);
    });
    Notify(format, [id, info](AdEvents& e) {
        if (e.revenuePaid) e.revenuePaid(id, info);
    });
    EnsurePump();
}

// Points into the State: null without an ad, and not to be kept past Close or Reset.
const FullscreenAd* AdNetwork::Showing() {
    auto& s = S();
    return s.showing ? &*s.showing : nullptr;
}

bool AdNetwork::Close() {
    auto& s = S();
    if (!s.showing || !s.showing->CanClose()) return false;
    // Copied because the reset destroys the original, while the log lines and events still need
    // it. With `showing` cleared at once, a `hidden` callback can show the next ad.
    const FullscreenAd ad = *s.showing;
    s.showing.reset();
    const std::string id = ad.adUnitId;
    const AdInfo info = ad.info;
    if (ad.Watched()) {
        Write(fmt::format("reward {} {}", ToString(ad.format), id));
        // Queued ahead of `hidden`; both are due at the same time, so `seq` keeps the reward
        // first.
        Notify(ad.format, [id, info](AdEvents& e) {
            if (e.rewardReceived) e.rewardReceived(id, AdReward{}, info);
        });
    }
    Write(fmt::format("hidden {} {}{}", ToString(ad.format), id,
                      ad.rewarded() && !ad.Watched() ? " (closed early)" : ""));
    Notify(ad.format, [id, info](AdEvents& e) {
        if (e.hidden) e.hidden(id, info);
    });
    return true;
}

void AdNetwork::Click() {
    auto& s = S();
    if (!s.showing) return;
    const std::string id = s.showing->adUnitId;
    const AdInfo info = s.showing->info;
    Write(fmt::format("click {} {}", ToString(info.format), id));
    Notify(info.format, [id, info](AdEvents& e) {
        if (e.clicked) e.clicked(id, info);
    });
}

void AdNetwork::CreateView(AdFormat format, const std::string& id, ViewPosition position) {
    auto& s = S();
    if (IsFullscreen(format)) {
        Write(fmt::format("create ignored: {} is full-screen", ToString(format)));
        return;
    }
    const Key key{format, id};
    auto it = s.views.find(key);
    Write(fmt::format("create {} {}", ToString(format), id));
    if (it == s.views.end()) {
        AdView view;
        view.format = format;
        view.adUnitId = id;
        view.position = position;
        s.views[key] = view;
    } else {
        it->second.position = position;
        // A repeated call moves an existing view and loads again only if its last load failed.
        if (it->second.loaded || it->second.loading) return;
    }
    StartViewLoad(key);
}

void AdNetwork::SetViewBackground(AdFormat format, const std::string& id, std::uint32_t rgba) {
    auto it = S().views.find({format, id});
    if (it != S().views.end()) it->second.background = rgba;
}

void AdNetwork::ShowView(AdFormat format, const std::string& id) {
    auto& s = S();
    auto it = s.views.find({format, id});
    if (it == s.views.end()) {
        Write(fmt::format("show ignored: no {} {}", ToString(format), id));
        return;
    }
    Write(fmt::format("show {} {}", ToString(format), id));
    AdView& view = it->second;
    view.visible = true;
    // Pays for a view that loaded while hidden. Hiding and showing it again adds nothing, as
    // `paid` stays set until another load.
    if (view.loaded && !view.paid) {
        view.paid = true;
        const AdInfo info = MakeInfo(format, id);
        Notify(format, [id, info](AdEvents& e) {
            if (e.revenuePaid) e.revenuePaid(id, info);
        });
    }
}

void AdNetwork::HideView(AdFormat format, const std::string& id) {
    auto it = S().views.find({format, id});
    if (it == S().views.end()) return;
    Write(fmt::format("hide {} {}", ToString(format), id));
    it->second.visible = false;
}

// A load under way is not stopped; its delayed step finds no view, or one with another serial, and
// does nothing.
void AdNetwork::DestroyView(AdFormat format, const std::string& id) {
    if (S().views.erase({format, id})) Write(fmt::format("destroy {} {}", ToString(format), id));
}

// The pointer stays valid while other views come and go, since map nodes do not move; destroying
// this view or calling Reset ends it.
const AdView* AdNetwork::View(AdFormat format, const std::string& id) {
    auto it = S().views.find({format, id});
    return it == S().views.end() ? nullptr : &it->second;
}

std::vector<AdView> AdNetwork::Views() {
    std::vector<AdView> out;
    for (auto& [key, view] : S().views) out.push_back(view);
    return out;
}

void AdNetwork::ClickView(AdFormat format, const std::string& id) {
    const AdView* view = View(format, id);
    if (!view || !view->loaded || !view->visible) return;
    const AdInfo info = MakeInfo(format, id);
    Write(fmt::format("click {} {}", ToString(format), id));
    Notify(format, [id, info](AdEvents& e) {
        if (e.clicked) e.clicked(id, info);
    });
}

// Shares the queue with the events, so `fn` runs in the same time order and under the same
// exception guard.
void AdNetwork::RunLater(double delay, std::function<void()> fn) {
    Schedule(delay, std::move(fn));
}

const std::deque<AdNetwork::LogEntry>& AdNetwork::Log() {
    return S().log;
}

// Matches by plain prefix: "load" also finds "loaded" and "load failed" entries, while "load
// banner" finds banner requests only. Entries dropped by the log limit are not counted.
std::vector<double> AdNetwork::Times(std::string_view prefix) {
    std::vector<double> out;
    for (const auto& entry : S().log)
        if (std::string_view(entry.text).substr(0, prefix.size()) == prefix) out.push_back(entry.time);
    return out;
}

int AdNetwork::PendingCount() {
    return static_cast<int>(S().timed.size());
}

void AdNetwork::Reset() {
    auto& s = S();
    // Carried over and raised, so a pump posted before the reset is turned away. Starting again at
    // 1 could let its number match a new one.
    const std::uint64_t generation = s.generation + 1;
    s = State{};
    s.generation = generation;
}

}  // namespace platform::ads
