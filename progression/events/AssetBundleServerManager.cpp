/*
 * Runs the event check as a coroutine: decide from the saved list, download a fresh one, decide
 * again where that is called for, then announce a coming event. A decision is made on a worker
 * thread and comes back through ApplySearch, which records it in GameData and starts a content
 * fetch. FetchServer takes the bundles from the cache or the network, fills the sprite slots of
 * AssetBundleHolder and sets the ready flags that waiting routines test. Check, worker search and
 * fetch each run one at a time; a request that arrives meanwhile is noted in checkAgain_,
 * searchAgain_ or pendingFetch_ and served when the running one ends.
 */
#include "progression/events/AssetBundleServerManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Json.h"
#include "progression/ProgressionRemote.h"
#include "progression/TrophyImageStore.h"
#include "progression/events/AssetBundleHolder.h"
#include "progression/events/EventController.h"
#include "progression/events/EventFiles.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "services/Services.h"

namespace {

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Managers::PopUpManager;
using Quenbrook::Utilites::GameData;

void Save() {
    PlayerPrefManager::SetEventData();
}

// The fallback host can be empty too, which ResetLinks takes as being offline.
std::string Host(const std::string& setting) {
    return setting.empty() ? Quenbrook::Services::Current().contentHost : setting;
}

// A routine's wait on a callback: the flag goes up when the answer is in.
struct Pending {
    // Held through a shared_ptr by both the callback and the waiting routine, so an answer that
    // comes after the routine is gone still writes to live memory.
    bool done = false;
};

}  // namespace

// --- instance and life ---

AssetBundleServerManager* AssetBundleServerManager::Instance() {
    return instance_.get();
}

AssetBundleServerManager& AssetBundleServerManager::Create() {
    if (auto* m = Instance()) return *m;
    auto* obj = engine::GameObject::Create(kObjectName);
    return obj->AddComponent<AssetBundleServerManager>();
}

void AssetBundleServerManager::Awake() {
    // A second copy removes its whole object and leaves before it touches the handle or the shared
    // addresses.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // Only an object without a parent is marked to outlive the scene; one with a parent is left as
    // it is.
    if (!transform().parent()) engine::SceneManager::DontDestroyOnLoad(&gameObject());
    // The addresses must stand before Start begins the first check, because an empty _eventsInfo
    // makes that check skip its download.
    ResetLinks();
}

void AssetBundleServerManager::Start() {
    // A copy that lost to the kept instance in Awake must not start a check of its own.
    if (instance_.get() != this) return;
    CheckForEvents();
}

void AssetBundleServerManager::OnDestroy() {
    // A duplicate that goes away must leave the handle on the surviving manager, so only the kept
    // instance clears it.
    if (instance_.get() == this) instance_.reset();
}

bool AssetBundleServerManager::EnableEvent() {
    return Quenbrook::Progression::ProgressionRemote::BoolOf("enable_event");
}

int AssetBundleServerManager::UpcomingAllowHours() {
    // The value is read as a number of hours, although its key sounds like a switch; 24 is the
    // in-code default.
    return Quenbrook::Progression::ProgressionRemote::IntOf("enable_upcoming_event_notification", 24);
}

void AssetBundleServerManager::ResetLinks() {
    auto* controller = EventController::Instance();
    // Without a controller the live host is used.
    const bool debug = controller && controller->IsDebug;
    const std::string base = debug ? Host(contentTestHost) : Host(contentHost);
    const std::string root = debug ? "" : "/quenbrook";
    // All seven addresses are emptied together, so none from an earlier host stays in use. This
    // happens even when eventsInfoHost is set, since the list alone would name content that can't
    // be fetched.
    if (base.empty()) {
        _art = _backgrouds = _icons = _paths = _steps = _json = _eventsInfo = "";
        return;
    }
    _art = base + root + "/Assets/Art/Android";
    _backgrouds = base + root + "/Assets/Backgrounds/Android";
    _icons = base + root + "/Assets/Icons/Android";
    _paths = base + root + "/Assets/Paths/Android";
    _steps = base + root + "/Assets/Steps/Android";
    _json = base + root + "/Data";
    // The condition groups as (debug || eventsInfoHost.empty()), so in debug the list comes from
    // the test base and a separate list host is ignored.
    const std::string listBase = debug || eventsInfoHost.empty() ? base : eventsInfoHost;
    _eventsInfo = listBase.empty() ? "" : listBase + root + "/EventsInfo.json";
}

// --- the event check ---

void AssetBundleServerManager::CheckForEvents() {
    if (checkRunning_) {
        // Any number of calls during a run fold into one further pass of the routine's loop.
        checkAgain_ = true;
        return;
    }
    // A request on an inactive component is dropped, not kept for later.
    if (!isActiveAndEnabled()) return;
    StartCoroutine(CheckForEventsRoutine());
}

engine::Routine AssetBundleServerManager::CheckForEventsRoutine() {
    checkRunning_ = true;
    do {
        // Lowered before the work, so a call that arrives during one of the waits below still gets
        // its own pass.
        checkAgain_ = false;
        // The break leaves the loop but still reaches the line that lowers checkRunning_; a plain
        // return here would block later checks for good.
        if (!EnableEvent()) break;
        auto& data = GameData::Instance();
        // The saved list is decided on before the download, so a known event can start without
        // waiting for the network, or with no host at all.
        if (!data.Events.empty()) DecideEvent();

        std::optional<Events> list;
        if (!_eventsInfo.empty()) {
            auto pending = std::make_shared<Pending>();
            auto result = std::make_shared<engine::HttpResult>();
            engine::Http::Get(_eventsInfo, [pending, result](const engine::HttpResult& r) {
                *result = r;
                pending->done = true;
            });
            auto done = [pending] { return pending->done; };
            co_await engine::WaitUntil{done};
            if (result->Ok())
                list = Events::Parse(result->bytes);
            else
                spdlog::warn("Event list not downloaded: {} ({})", engine::ToString(result->kind),
                             result->error);
        }
        // After a failed request, or with no address, list is empty and UpdateInfo returns at
        // once, which keeps the saved list.
        UpdateInfo(list);
        // The announcement below reads what the search finds.
        engine::ObjectHandle<AssetBundleServerManager> me(this);
        // A repeat booked in searchAgain_ raises searchRunning_ again within the same callback, so
        // this wait covers the repeat as well. A manager that is gone ends the wait.
        auto searched = [me] { return !me || !me->searchRunning_; };
        co_await engine::WaitUntil{searched};
        // Comes after the search because ApplySearch may just have stored a new eventEndDate,
        // which the test reads.
        CheckPreviousEventEnded();

        auto* controller = EventController::Instance();
        if (data.UpcomingEvent && data.FirstLoaded && controller && controller->AllowUpcomingTimer) {
            spdlog::info("GameData.Instance.UpcomingEvent : True");
            controller->TickInternalUpcomingEventClock();
            if (auto* popups = PopUpManager::Instance()) popups->ShowUpcomingEventPopup();
            // Set before the fetch is asked for, because StartFetch takes the title from _event.
            _event = data.closestEventTitle;
            ConnectUpcomingServerEvent();
            // A fetch that ends without icons ends the wait too, so a failed
            // download can't hold every later check back.
            engine::ObjectHandle<AssetBundleServerManager> self(this);
            auto settled = [self] {
                return !self || self->IconsLoaded() || (!self->fetchRunning_ && !self->pendingFetch_);
            };
            co_await engine::WaitUntil{settled};
            // Looked up again, since the controller found before the wait may be gone by now.
            auto* c = EventController::Instance();
            if (IconsLoaded() && c) {
                spdlog::info("All assets have been loaded and are ready!!!");
                c->SetAllAssets();
                spdlog::info("SetAllAssets");
                c->ShowUpcomingBadge();
            }
        }
    } while (checkAgain_);
    checkRunning_ = false;
}

void AssetBundleServerManager::UpdateInfo(const std::optional<Events>& list) {
    if (!list) return;
    auto& data = GameData::Instance();
    // Without a saved list the check decided nothing yet; the new list decides now
    // rather than at the next start.
    const bool undecided = data.Events.empty();
    // The downloaded list replaces the saved one as a whole; entries are not merged.
    data.Events = list->events;
    Save();
    // With a finished event the fresh list may hold its successor: DecideEvent leads through
    // ApplySearch to CheckNewEvents, which looks for it.
    if (data.eventCompleted) {
        ResetLinks();
        DecideEvent();
    } else if (undecided && !data.Events.empty()) {
        DecideEvent();
    }
}

void AssetBundleServerManager::CheckPreviousEventEnded() {
    auto& data = GameData::Instance();
    if (data.eventEndDate.empty()) return;
    auto left = EventController::CalculateTime();
    // No value means the time left is unknown, and nothing is ended on that. Exactly zero seconds
    // left counts as ended.
    if (!left || left->count() > 0) return;
    // Raising the flag starts nothing by itself; the next ApplySearch sees it and goes to
    // CheckNewEvents.
    data.eventCompleted = true;
    Save();
    if (data.isEventActive) {
        if (auto* popups = PopUpManager::Instance()) {
            popups->ShowMapEventGameCompleteMessage();
            popups->CloseMapEventActiveMessage();
        }
    }
}

// Static and fed by value, so it reads no member and no GameData and can run on a worker. Entries
// are dropped before the calendar sees them, so a dropped event can be neither active nor
// upcoming.
EventCalendar::SearchResult AssetBundleServerManager::Search(
    std::vector<EventDetails> list, std::string lastTitle, std::vector<std::string> trophies,
    EventCalendar::Instant now, std::chrono::seconds localOffset, int allowHours) {
    const int year = EventCalendar::LocalYear(now, localOffset);
    std::erase_if(list, [&](const EventDetails& e) {
        // Tested before the chosen title, so a refused title is dropped even when it is lastTitle.
        if (!EventFiles::IsSafeTitle(e.Title)) return true;
        // A chosen event stays chosen until it is ended, won or not.
        if (!lastTitle.empty() && e.Title == lastTitle) return false;
        // The entry name holds title and local year: an event \"Spring\" won in 2024 is stored as
        // \"Spring(2024)\", which no longer matches in 2025, so the event is open again then.
        const std::string won = TrophyImageStore::EntryName(e.Title, year);
        return std::find(trophies.begin(), trophies.end(), won) != trophies.end();
    });
    return EventCalendar::SearchActiveEvents(list, lastTitle, now, localOffset, allowHours);
}

// The same search on the calling thread, for CheckNewEvents, which needs the answer at once.
// Search takes its lists by value, so the entries it erases stay in GameData. Without a controller
// the allowance is 0 hours, and as an upcoming event lies more than 0 hours ahead, the timer is
// then not allowed.
EventCalendar::SearchResult AssetBundleServerManager::SearchNow() const {
    const auto& data = GameData::Instance();
    auto* controller = EventController::Instance();
    return Search(data.Events, data.LastEventTitle, data.EventTrophies,
                  std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()),
                  engine::Clock::LocalOffset(), controller ? controller->UpcomingEventAllowTime : 0);
}

void AssetBundleServerManager::DecideEvent() {
    // A request during a search starts no second worker. The finish callback calls DecideEvent
    // again, which takes new copies, so the newest saved list gets its turn.
    if (searchRunning_) {
        searchAgain_ = true;
        return;
    }
    const auto& data = GameData::Instance();
    auto* controller = EventController::Instance();
    // The worker gets copies only; GameData is touched again on the main thread.
    auto list = data.Events;
    auto last = data.LastEventTitle;
    auto trophies = data.EventTrophies;
    // Clock and offset are read once here, so the whole search works with one moment.
    const auto now = std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow());
    const auto offset = engine::Clock::LocalOffset();
    const int allow = controller ? controller->UpcomingEventAllowTime : 0;
    searchRunning_ = true;
    RunTask<EventCalendar::SearchResult>(
        [list = std::move(list), last = std::move(last), trophies = std::move(trophies), now, offset, allow] {
            return Search(list, last, trophies, now, offset, allow);
        },
        [this](EventCalendar::SearchResult result) {
            // Lowered before the result is applied, so a DecideEvent reached from ApplySearch can
            // start a search instead of being put off.
            searchRunning_ = false;
            ApplySearch(result);
            if (searchAgain_) {
                searchAgain_ = false;
                DecideEvent();
            }
        });
}

// Takes one of three ways: a finished event hands over to CheckNewEvents, an active event is saved
// and fetched, and otherwise the nearest coming event is saved for the announcement.
void AssetBundleServerManager::ApplySearch(const EventCalendar::SearchResult& result) {
    auto& data = GameData::Instance();
    // The result is dropped here; CheckNewEvents makes a search of its own over the current data.
    if (data.eventCompleted) {
        CheckNewEvents();
        return;
    }
    if (result.active) {
        _event = result.active->Title;
        data.currentActiveEvent = result.active->Title;
        // From now on a search returns this title first and without a date test, for as long as it
        // stays in the list and LastEventTitle is unchanged.
        data.LastEventTitle = result.active->Title;
        data.eventEndDate = result.active->End_Date;
        Save();
        ConnectServerEvent();
        data.UpcomingEvent = false;
        return;
    }
    auto* controller = EventController::Instance();
    // Written even when nothing is coming. The value is false then, so a timer allowed by an
    // earlier search is shut again.
    if (controller) controller->AllowUpcomingTimer = result.allowUpcomingTimer;
    if (result.upcoming.event) {
        data.closestEventTitle = result.upcoming.event->Title;
        data.closestEventStartDate = result.upcoming.event->Start_Date;
        data.UpcomingEvent = true;
        Save();
        if (controller) controller->TickInternalUpcomingEventClock();
    }
}

void AssetBundleServerManager::CheckNewEvents() {
    spdlog::info("CheckNewEvents in AssetBundleServerManager called ");
    auto& data = GameData::Instance();
    auto result = SearchNow();
    if (!result.active) {
        data.UpcomingEvent = true;
        return;
    }
    // The event found is the one already stored as current, so there is nothing to switch to;
    // flags and level progress stay.
    if (result.active->Title == data.currentActiveEvent) return;
    ClearReadyFlags();
    // Must fall before the new check, or ApplySearch would come back here instead of storing the
    // new event.
    data.eventCompleted = false;
    data.mapEventLevel = 0;
    data.isEventSet = EnableEvent();
    Save();
    // When a check is already waiting for the search that led here, this only books one more pass.
    CheckForEvents();
    if (auto* controller = EventController::Instance()) controller->HandleBundles();
}

// --- content fetch ---

void AssetBundleServerManager::ConnectServerEvent() {
    StartFetch(false);
}

void AssetBundleServerManager::ConnectUpcomingServerEvent() {
    spdlog::info("ConnectServerEvent called for :{}", _event);
    StartFetch(true);
}

void AssetBundleServerManager::StartFetch(bool upcoming) {
    // The title becomes part of a web address and of a cache path, so a refused one ends the
    // request here.
    if (!EventFiles::CheckTitle(_event, "fetched event")) return;
    if (fetchRunning_) {
        // The title is kept with its mode because _event may name another event by the time this
        // request has its turn.
        pendingFetch_ = std::make_pair(_event, upcoming);
        return;
    }
    if (!isActiveAndEnabled()) return;
    StartCoroutine(FetchServer(_event, upcoming));
}

void AssetBundleServerManager::ClearReadyFlags() {
    _artLoaded = _bgLoaded = _iconsLoaded = _pathsLoaded = _stepsLoaded = _jsonLoaded = false;
}

// Loads the five bundles one after another, then the definition if the event is running. An
// upcoming event stops after the bundles: the current title and the deck stay untouched and
// _jsonLoaded stays down, so such a fetch doesn't satisfy AllAssetsLoaded. The title is taken by
// value, so the routine has its own copy across the waits.
engine::Routine AssetBundleServerManager::FetchServer(std::string event, bool upcoming) {
    fetchRunning_ = true;
    ClearReadyFlags();
    if (upcoming) spdlog::info("FetchServerUpcomingEvent called");
    // Encoded for the address only; cache paths are built from the plain title.
    const std::string segment = "/" + engine::UrlEncodeSegment(event);
    // One bundle of the fetch. The name is both the last part of the address and the cache file's
    // name, and unload is the member that takes the result.
    struct Step {
        // A pointer, so a step reads the address when its turn comes and sees a ResetLinks made
        // during an earlier wait.
        const std::string* base;
        const char* name;
        void (AssetBundleServerManager::*unload)(const std::optional<engine::Bundle>&);
    };
    const Step steps[] = {{&_art, "art", &AssetBundleServerManager::UnLoadArt},
                          {&_backgrouds, "backgrounds", &AssetBundleServerManager::UnLoadBG},
                          {&_icons, "icons", &AssetBundleServerManager::UnLoadIcons},
                          {&_paths, "paths", &AssetBundleServerManager::UnLoadPaths},
                          {&_steps, "steps", &AssetBundleServerManager::UnLoadSteps}};
    for (const Step& step : steps) {
        auto out = std::make_shared<std::optional<engine::Bundle>>();
        // With base \"B\", segment \"/Spring\" and step \"art\" this gives \"B/Spring/art\". An
        // empty base must give an empty address, not \"/Spring/art\", because TryLoadFromCache
        // takes empty as cache only.
        const std::string address = step.base->empty() ? "" : *step.base + segment + "/" + step.name;
        // If cache and network both fail, out stays empty. The unload member is called all the
        // same, as it sets the ready flag from the result, and the next bundle is still tried.
        co_await TryLoadFromCache(address, step.name, out);
        (this->*step.unload)(*out);
    }
    if (!upcoming) {
        SetCurrentEvent();
        // A deal already held under the event's deck file name saves the request, and the saved
        // title and level count are left as they are. With neither a held deal nor an address,
        // _jsonLoaded stays down.
        if (_utils.HoldsDeal(EventFiles::DeckFileName(event))) {
            _jsonLoaded = true;
        } else if (!_json.empty()) {
            auto pending = std::make_shared<Pending>();
            auto result = std::make_shared<engine::HttpResult>();
            engine::Http::Get(_json + segment + ".json", [pending, result](const engine::HttpResult& r) {
                *result = r;
                pending->done = true;
            });
            auto done = [pending] { return pending->done; };
            co_await engine::WaitUntil{done};
            std::optional<EventData> definition;
            if (result->Ok())
                definition = EventData::Parse(result->bytes);
            else
                spdlog::warn("Event definition of \"{}\" not downloaded: {}", event,
                             engine::ToString(result->kind));
            SetEventJson(definition);
        }
    }
    // Lowered before the waiting request is started, or StartFetch would only queue it again.
    fetchRunning_ = false;
    if (pendingFetch_) {
        // The pair is copied out first, because reset destroys the stored one and StartFetch may
        // fill the slot anew.
        auto [next, nextUpcoming] = *pendingFetch_;
        pendingFetch_.reset();
        _event = next;
        StartFetch(nextUpcoming);
    }
}

// Fills out from the cache file when it exists and decodes, and from the network otherwise. It
// reports failure only by leaving out empty.
engine::Routine AssetBundleServerManager::TryLoadFromCache(
    std::string address, std::string name, std::shared_ptr<std::optional<engine::Bundle>> out) {
    if (CheckFileExists(name)) {
        if (auto path = EventFiles::CacheFile(_event, name)) {
            // Decoded on a worker: a bad picture in the cache never holds up the frames.
            auto pending = std::make_shared<Pending>();
            RunTask<std::optional<engine::Bundle>>(
                [file = *path] { return engine::Bundle::LoadFromFile(file, {}, &engine::Tasks::Stopping); },
                [pending, out](std::optional<engine::Bundle> bundle) {
                    *out = std::move(bundle);
                    pending->done = true;
                });
            auto done = [pending] { return pending->done; };
            co_await engine::WaitUntil{done};
            // A file that doesn't decode falls through to the download, which writes over it when
            // it succeeds.
            if (*out) co_return;
            spdlog::warn("Event cache file {} does not decode; fetching it again", path->string());
        }
    }
    if (address.empty()) co_return;
    co_await FetchAssets(address, name, out);
}

engine::Routine AssetBundleServerManager::FetchAssets(std::string address, std::string name,
                                                      std::shared_ptr<std::optional<engine::Bundle>> out) {
    auto pending = std::make_shared<Pending>();
    auto raw = std::make_shared<engine::HttpResult>();
    // One GET gives both the bytes for the cache and the decoded bundle.
    engine::Bundle::Fetch(
        address, [pending, raw, out](const engine::HttpResult& r, const std::optional<engine::Bundle>& b) {
            *raw = r;
            *out = b;
            pending->done = true;
        });
    auto done = [pending] { return pending->done; };
    co_await engine::WaitUntil{done};
    if (!raw->Ok()) {
        spdlog::warn("Event bundle {} not downloaded: {} ({})", engine::RedactedUrl(address),
                     engine::ToString(raw->kind), raw->error);
        // A failed request must not hand on a bundle, so whatever the callback stored is dropped.
        out->reset();
        co_return;
    }
    // Only bytes that decoded go on to the cache file.
    if (!*out) {
        spdlog::warn("Event bundle {} does not decode; not cached", engine::RedactedUrl(address));
        co_return;
    }
    // The result is not needed: a failed write is logged inside, and the bundle in out still
    // serves this run.
    WriteToFiles(raw->bytes, name);
}

// A name for which CacheFile gives no path counts as a file that isn't there.
bool AssetBundleServerManager::CheckFileExists(const std::string& name) const {
    auto path = EventFiles::CacheFile(_event, name);
    return path && engine::files::Exists(*path);
}

bool AssetBundleServerManager::WriteToFiles(const std::string& bytes, const std::string& name) {
    // A link in the file's place is replaced by the write, never followed.
    auto folder = EventFiles::MakeCacheFolder(_event);
    auto path = folder ? engine::ChildPath(*folder, name) : std::nullopt;
    // Shows the real path where one was built, and otherwise a plain join of the same parts, so
    // the warning names a place in either case.
    auto fail = [&](const std::string& why) {
        std::string shown = path ? path->string() : (engine::AppFolders::DataPath() / _event / name).string();
        // Changes the logged text only; the path that is written keeps its separators.
        std::replace(shown.begin(), shown.end(), '/', '\\');
        spdlog::warn("Failed To Save Data to: {}", shown);
        spdlog::warn("Error: {}", why);
        return false;
    };
    // Asked first to tell a refused title from a folder that couldn't be made, since an empty
    // folder alone doesn't say which it was.
    if (!EventFiles::CacheFolder(_event)) return fail("refused name");
    if (!folder) return fail("can't make the folder");
    if (!path) return fail("refused name");
    if (!engine::files::WriteAll(*path, bytes)) return fail("can't write the file");
    return true;
}

// --- taking the sprites ---

namespace {

using Sprite = engine::render::Sprite;

// The named sprites into their slots; a name the bundle lacks keeps its slot.
void Take(const engine::Bundle& b, std::initializer_list<std::pair<const char*, Sprite*>> slots) {
    for (auto [name, slot] : slots) {
        if (const engine::Image* img = b.Find(name))
            *slot = AssetBundleHolder::ToSprite(*img, name);
        else
            spdlog::warn("Event bundle \"{}\" has no sprite \"{}\"", b.Name(), name);
    }
}

}  // namespace

// Replaces the whole art list in the bundle's own order, whatever the sprites are called, while
// the other bundles fill fixed slots by name. Without a bundle the flag falls but the sprites of
// an earlier load stay in the holder.
void AssetBundleServerManager::UnLoadArt(const std::optional<engine::Bundle>& bundle) {
    _artLoaded = bundle.has_value();
    if (!bundle) return;
    auto& h = AssetBundleHolder::Instance();
    h.mapEventArt.clear();
    for (const auto& s : bundle->Sprites())
        h.mapEventArt.push_back(AssetBundleHolder::ToSprite(s.image, s.name));
}

// The flag says that the bundle loaded, not that both names were in it; Take logs a missing one
// and goes on.
void AssetBundleServerManager::UnLoadBG(const std::optional<engine::Bundle>& bundle) {
    _bgLoaded = bundle.has_value();
    if (!bundle) return;
    auto& h = AssetBundleHolder::Instance();
    Take(*bundle, {{"BG_G", &h.gameBackground}, {"BG_P", &h.popupBackground}});
}

// The announcement of an upcoming event waits for this bundle's flag alone, through IconsLoaded.
void AssetBundleServerManager::UnLoadIcons(const std::optional<engine::Bundle>& bundle) {
    _iconsLoaded = bundle.has_value();
    if (!bundle) return;
    auto& h = AssetBundleHolder::Instance();
    Take(*bundle, {{"Icon", &h.notificationIcon}, {"Pointer", &h.selectedIcon}, {"Trophy", &h.eventTrophy}});
}

// Three trail shapes with two slots each: the names ending in _P go to the passed slots, those
// ending in _N to the others.
void AssetBundleServerManager::UnLoadPaths(const std::optional<engine::Bundle>& bundle) {
    _pathsLoaded = bundle.has_value();
    if (!bundle) return;
    auto& h = AssetBundleHolder::Instance();
    Take(*bundle, {{"TR_N", &h.trailRight},
                   {"TR_P", &h.trailRightPassed},
                   {"TL_N", &h.trailL},
                   {"TL_P", &h.trailLPassed},
                   {"TS_N", &h.trailStraight},
                   {"TS_P", &h.trailStraightPassed}});
}

void AssetBundleServerManager::UnLoadSteps(const std::optional<engine::Bundle>& bundle) {
    _stepsLoaded = bundle.has_value();
    if (!bundle) return;
    auto& h = AssetBundleHolder::Instance();
    Take(*bundle, {{"S_C", &h.steppingStone_cleared},
                   {"S_N", &h.steppingStone_uncleared},
                   {"S_R", &h.steppingStone_outline}});
}

// CheckNewEvents compares against this saved title to tell a switch from the same event.
void AssetBundleServerManager::SetCurrentEvent() {
    GameData::Instance().currentActiveEvent = _event;
    Save();
}

// The deck file is written before any field changes, so a definition without playable decks or a
// failed write leaves title, level count and _jsonLoaded as they were.
void AssetBundleServerManager::SetEventJson(const std::optional<EventData>& data) {
    if (!data) return;
    auto& g = GameData::Instance();
    const std::string text = _utils.CreateDecks(data->decks, Quenbrook::Utilites::JSON::DataUtils::EVENT);
    if (text.empty()) {
        spdlog::warn("Event \"{}\" has no playable deck; no deck file written", _event);
        return;
    }
    // One deck per line with no newline after the last: three decks hold two newlines, so the
    // count is 3.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!_utils.UpdateEventConfigFile(text, EventFiles::DeckFileName(_event))) return;
    // The trophy is stored under the shown title, so it must be a safe name too.
    g.mapEventTitle = EventFiles::CheckTitle(data->Title, "event definition") ? data->Title : _event;
    // Levels past the last playable deal could never be dealt.
    g.mapEventTotalLevels = std::min(data->Levels, lines);
    if (data->Levels > lines)
        spdlog::warn("Event \"{}\" lists {} levels but only {} playable decks", _event, data->Levels, lines);
    Save();
    _jsonLoaded = true;
}

// --- readiness ---

bool AssetBundleServerManager::AllAssetsLoaded() const {
    return _artLoaded && _bgLoaded && _iconsLoaded && _pathsLoaded && _stepsLoaded && _jsonLoaded;
}

// The returned test may outlive the manager. It holds a handle instead of a bare pointer, so it
// then answers false.
std::function<bool()> AssetBundleServerManager::AllAssetsLoadedAndReady() {
    engine::ObjectHandle<AssetBundleServerManager> self(this);
    return [self] { return self && self->AllAssetsLoaded(); };
}

std::function<bool()> AssetBundleServerManager::IconsLoadedAndReady() {
    engine::ObjectHandle<AssetBundleServerManager> self(this);
    return [self] { return self && self->IconsLoaded(); };
}
