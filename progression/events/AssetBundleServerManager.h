#pragma once
// The event content manager: reads the event list from the content host,
// decides which event runs now and which comes next (on a worker thread over
// its own copy of the list), fetches the running event's definition and its
// five art bundles, keeps the bundles in a cache folder per event in the data
// folder, writes the event's deck file and hands the sprites to
// AssetBundleHolder. One instance per process; it outlives scene changes.
//
//   auto& m = AssetBundleServerManager::Create();   // or a scene template copy
//   // first frame: CheckForEvents(); EventController waits on AllAssetsLoadedAndReady().
//
// Hosts: the content host of --content-host (Services::Current()); paths start
// with "/quenbrook" there and stand without it on the test host
// (EventController::IsDebug). With no host the manager stays offline: the
// saved list and cache serve, nothing is fetched.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/io/Bundle.h"
#include "progression/events/EventCalendar.h"
#include "progression/events/EventContent.h"
#include "rules/json/DataUtils.h"

class AssetBundleServerManager : public engine::Component {
public:
    using EventDetails = Quenbrook::Utilites::EventDetails;

    static constexpr const char* kObjectName = "AssetBundleServerManager";
    // The kept instance, or null.
    static AssetBundleServerManager* Instance();
    // A new manager on an object of its own (kept across scenes) unless one lives.
    static AssetBundleServerManager& Create();

    // Host settings; empty takes the content host of Services::Current().
    static inline std::string contentHost, eventsInfoHost, contentTestHost;

    // Request addresses, set by ResetLinks.
    static inline std::string _art, _backgrouds, _icons, _paths, _steps, _json, _eventsInfo;
    // Title of the event whose content is being fetched.
    static inline std::string _event;

    // Readiness of the content fetched last; cleared when a fetch starts and
    // when the running event switches, so another event's art never counts.
    bool _artLoaded = false, _bgLoaded = false, _iconsLoaded = false, _pathsLoaded = false,
         _stepsLoaded = false, _jsonLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The event check (started, not awaited). A check asked for while one runs
    // is run once more after it.
    void CheckForEvents();
    void ResetLinks();
    void DecideEvent();
    void UpdateInfo(const std::optional<Events>& list);
    void CheckPreviousEventEnded();
    void CheckNewEvents();
    void SetCurrentEvent();
    void SetEventJson(const std::optional<EventData>& data);
    void ConnectServerEvent();
    void ConnectUpcomingServerEvent();

    void UnLoadArt(const std::optional<engine::Bundle>& bundle);
    void UnLoadBG(const std::optional<engine::Bundle>& bundle);
    void UnLoadIcons(const std::optional<engine::Bundle>& bundle);
    void UnLoadPaths(const std::optional<engine::Bundle>& bundle);
    void UnLoadSteps(const std::optional<engine::Bundle>& bundle);

    bool CheckFileExists(const std::string& name) const;
    // False (with the two warnings) when the cache file can't be written.
    bool WriteToFiles(const std::string& bytes, const std::string& name);

    bool AllAssetsLoaded() const;
    bool IconsLoaded() const { return _iconsLoaded; }
    // Readiness waits for routines: co_await WaitUntil{...} on these.
    std::function<bool()> AllAssetsLoadedAndReady();
    std::function<bool()> IconsLoadedAndReady();

    // A check or a fetch under way (tests wait on this going down).
    bool Busy() const { return checkRunning_ || fetchRunning_ || searchRunning_; }

    // The event search as the worker runs it, over a copy of the list; the
    // finished events (their "<title>(<yyyy>)" trophies) are left out so a
    // won event never starts again in the same year.
    static EventCalendar::SearchResult Search(std::vector<EventDetails> list, std::string lastTitle,
                                              std::vector<std::string> trophies, EventCalendar::Instant now,
                                              std::chrono::seconds localOffset, int allowHours);

    // Remote switches (in-code defaults when remote configuration is not up).
    static bool EnableEvent();
    static int UpcomingAllowHours();

private:
    engine::Routine CheckForEventsRoutine();
    engine::Routine FetchServer(std::string event, bool upcoming);
    engine::Routine TryLoadFromCache(std::string address, std::string name,
                                     std::shared_ptr<std::optional<engine::Bundle>> out);
    engine::Routine FetchAssets(std::string address, std::string name,
                                std::shared_ptr<std::optional<engine::Bundle>> out);
    void StartFetch(bool upcoming);
    void ClearReadyFlags();
    void ApplySearch(const EventCalendar::SearchResult& result);
    EventCalendar::SearchResult SearchNow() const;

    Quenbrook::Utilites::JSON::DataUtils& _utils = Quenbrook::Utilites::JSON::DataUtils::Shared();
    bool checkRunning_ = false, checkAgain_ = false;
    bool fetchRunning_ = false;
    bool searchRunning_ = false, searchAgain_ = false;
    // A fetch asked for while one runs: the newest waits its turn.
    std::optional<std::pair<std::string, bool>> pendingFetch_;

    static inline engine::ObjectHandle<AssetBundleServerManager> instance_;
};
