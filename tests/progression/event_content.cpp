// The content manager against a content host on 127.0.0.1: the running event
// is chosen, its definition and five bundles fetched, cached and reused; a
// corrupt cache file is replaced; a host that fails leaves the game quiet.
#include <algorithm>

#include "engine/io/Bundle.h"
#include "engine/io/Files.h"
#include "event_fixture.h"
#include "rules/json/DataUtils.h"

namespace eventtest {
namespace {

const char* kBundles[] = {"art", "backgrounds", "icons", "paths", "steps"};

class EventContentTest : public EventTest {
protected:
    // A fresh start of the game's long-lived event services.
    void StartServices() {
        engine::App::Reset();
        AssetBundleHolder::ResetForTests();
        EventController::Create();
    }
    static bool Ready() {
        auto* c = EventController::Instance();
        return Idle() && c && c->GraphicsUpdated();
    }
    int Count(const std::string& suffix) {
        auto r = Requests();
        return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const std::string& p) {
            return p.size() >= suffix.size() &&
                   p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0;
        }));
    }
};

TEST_F(EventContentTest, RunningEventIsFetchedCachedAndReusedWithoutRequests) {
    Serve(SampleHost());
    StartServices();
    ASSERT_TRUE(RunUntil(Ready));
    EXPECT_EQ(Data().currentActiveEvent, "MeadowTrail");
    EXPECT_EQ(Data().LastEventTitle, "MeadowTrail");
    EXPECT_EQ(Data().eventEndDate, "00001231");
    EXPECT_EQ(Data().mapEventTitle, "MeadowTrail");
    EXPECT_EQ(Data().mapEventTotalLevels, 10);
    EXPECT_FALSE(Data().UpcomingEvent);
    auto deck = Quenbrook::Utilites::JSON::DataUtils::Shared().ReadEventConfigFile("MeadowTrail.txt");
    ASSERT_TRUE(deck);
    EXPECT_EQ(std::count(deck->begin(), deck->end(), '\n'), 10);
    for (const char* b : kBundles) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(engine::Bundle::LoadFromFile(DataFolder() / "MeadowTrail" / b));
        EXPECT_EQ(Count(std::string("/MeadowTrail/") + b), 1);
    }
    auto* c = EventController::Instance();
    EXPECT_EQ(c->mapEventArt.size(), 4u);
    EXPECT_TRUE(c->trailL.IsValid() && c->trailLPassed.IsValid() && c->steppingStone_outline.IsValid());
    EXPECT_TRUE(c->eventTrophy.IsValid() && c->gameBackground.IsValid());
    EXPECT_EQ(Count("/quenbrook/Data/MeadowTrail.json"), 1);

    // Next start: only the list is asked for; art and levels come from the device.
    StartServices();
    ASSERT_TRUE(RunUntil(Ready));
    EXPECT_EQ(Count("/quenbrook/EventsInfo.json"), 2);
    EXPECT_EQ(Requests().size(), 8u);
    EXPECT_EQ(EventController::Instance()->mapEventArt.size(), 4u);
}

TEST_F(EventContentTest, CorruptCacheFileIsDownloadedAgainAndReplaced) {
    Serve(SampleHost());
    StartServices();
    ASSERT_TRUE(RunUntil(Ready));
    const auto icons = DataFolder() / "MeadowTrail" / "icons";
    ASSERT_TRUE(engine::files::WriteAll(icons, "PK\x03\x04 not a bundle"));

    StartServices();
    ASSERT_TRUE(RunUntil(Ready));
    EXPECT_EQ(Count("/MeadowTrail/icons"), 2);
    EXPECT_EQ(Count("/MeadowTrail/art"), 1);
    EXPECT_TRUE(engine::Bundle::LoadFromFile(icons));
    EXPECT_TRUE(EventController::Instance()->notificationIcon.IsValid());
}

// Links planted in the cache are never followed: a linked folder is replaced
// by a real one, a linked bundle is fetched again; the targets stay untouched.
TEST_F(EventContentTest, LinksInTheCacheAreNotFollowed) {
    const auto elsewhere = DataFolder().parent_path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(DataFolder());
    fs::create_directory_symlink(elsewhere, DataFolder() / "MeadowTrail");
    Serve(SampleHost());
    StartServices();
    ASSERT_TRUE(RunUntil(Ready));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(DataFolder() / "MeadowTrail")));
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing written at the link's target";
    const auto icons = DataFolder() / "MeadowTrail" / "icons";
    ASSERT_TRUE(engine::Bundle::LoadFromFile(icons));

    // A bundle file replaced by a link to a good bundle elsewhere.
    fs::copy_file(icons, elsewhere / "icons");
    fs::remove(icons);
    fs::create_symlink(elsewhere / "icons", icons);
    StartServices();
    ASSERT_TRUE(RunUntil(Ready));
    EXPECT_EQ(Count("/MeadowTrail/icons"), 2) << "the linked bundle is not read";
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(icons)));
    EXPECT_TRUE(engine::Bundle::LoadFromFile(elsewhere / "icons"));
}

TEST_F(EventContentTest, BundleThatDoesNotDecodeIsNotCached) {
    const auto host = HostWithList(
        R"({"events": [{"Title": "MeadowTrail", "Start_Date": "00000101", "End_Date": "00001231"}]})");
    engine::files::WriteAll(host / "quenbrook/Assets/Paths/Android/MeadowTrail/paths", "garbage");
    Serve(host);
    StartServices();
    ASSERT_TRUE(RunChecks());
    auto* m = AssetBundleServerManager::Instance();
    EXPECT_FALSE(m->_pathsLoaded);
    EXPECT_TRUE(m->_artLoaded && m->_jsonLoaded);
    EXPECT_FALSE(fs::exists(DataFolder() / "MeadowTrail" / "paths"));
    EXPECT_TRUE(fs::exists(DataFolder() / "MeadowTrail" / "art"));
    // The art is not applied without every bundle; nothing else breaks.
    engine::App::RunHeadless(10);
    EXPECT_FALSE(EventController::Instance()->GraphicsUpdated());
}

TEST_F(EventContentTest, FailingHostsAreQuiet) {
    // A host that answers 404 for everything but the list.
    const auto host = root_ / "bare";
    fs::create_directories(host / "quenbrook");
    std::ofstream(host / "quenbrook" / "EventsInfo.json")
        << R"({"events": [{"Title": "MeadowTrail", "Start_Date": "00000101", "End_Date": "00001231"}]})";
    Serve(host);
    StartServices();
    ASSERT_TRUE(RunChecks());
    EXPECT_EQ(Data().currentActiveEvent, "MeadowTrail");
    EXPECT_FALSE(fs::exists(DataFolder() / "MeadowTrail.txt"));
    EXPECT_FALSE(fs::exists(DataFolder() / "MeadowTrail" / "art"));
    EXPECT_FALSE(AssetBundleServerManager::Instance()->AllAssetsLoaded());

    // No host listening: the saved list still decides, nothing is fetched.
    const int port = server_->Port();
    server_.reset();
    AssetBundleServerManager::contentHost = "http://127.0.0.1:" + std::to_string(port);
    StartServices();
    ASSERT_TRUE(RunChecks());
    EXPECT_EQ(Data().Events.size(), 1u);
    EXPECT_EQ(Data().currentActiveEvent, "MeadowTrail");
    EXPECT_FALSE(EventController::Instance()->GraphicsUpdated());
}

TEST_F(EventContentTest, RefusedTitlesNeverBecomePaths) {
    Serve(HostWithList(R"({"events": [
        {"Title": "..", "Start_Date": "00000101", "End_Date": "00001231"},
        {"Title": "Awards", "Start_Date": "00000101", "End_Date": "00001231"},
        {"Title": "x/../../etc", "Start_Date": "00000101", "End_Date": "00001231"},
        {"Title": "bell\u0007", "Start_Date": "00000101", "End_Date": "00001231"}
    ]})"));
    // A stored title from an older record is checked too.
    Data().LastEventTitle = "../outside";
    Data().Events = {{"../outside", "00000101", "00001231"}};
    StartServices();
    ASSERT_TRUE(RunChecks());
    EXPECT_TRUE(Data().Events.empty());
    for (const auto& r : Requests()) EXPECT_EQ(r, "/quenbrook/EventsInfo.json");
    EXPECT_FALSE(fs::exists(root_ / "app" / "outside"));
}

TEST_F(EventContentTest, UpcomingEventStartsWhileTheGameRuns) {
    SetNow(2027, 1, 31, 23, 59);
    Serve(HostWithList(
        R"({"events": [{"Title": "FrostPeaks", "Start_Date": "20270201", "End_Date": "20270228"}]})"));
    StartServices();
    ASSERT_TRUE(RunChecks());
    EXPECT_TRUE(Data().UpcomingEvent);
    EXPECT_EQ(Data().closestEventStartDate, "20270201");
    EXPECT_TRUE(Data().currentActiveEvent.empty() || Data().currentActiveEvent != "FrostPeaks");

    // Midnight passes: the upcoming clock ends and one check picks the event up.
    engine::Clock::Advance(std::chrono::minutes(2));
    engine::App::RunHeadlessFor(1.5);
    ASSERT_TRUE(RunUntil(Ready));
    EXPECT_FALSE(Data().UpcomingEvent);
    EXPECT_EQ(Data().currentActiveEvent, "FrostPeaks");
    EXPECT_EQ(Data().mapEventTotalLevels, 8);
    EXPECT_EQ(Count("/quenbrook/EventsInfo.json"), 2);
}

TEST_F(EventContentTest, ANewEventIsShownWithItsOwnArt) {
    SetNow(2027, 1, 15, 12);
    Serve(HostWithList(R"({"events": [
        {"Title": "MeadowTrail", "Start_Date": "20270101", "End_Date": "20270131"},
        {"Title": "FrostPeaks", "Start_Date": "20270201", "End_Date": "20270228"}]})"));
    StartServices();
    ASSERT_TRUE(RunUntil(Ready));
    ASSERT_EQ(Data().currentActiveEvent, "MeadowTrail");
    auto* c = EventController::Instance();
    const auto meadowArt = c->mapEventArt.at(0).texture;

    // The first event has ended and was closed; the next check switches.
    SetNow(2027, 2, 5, 12);
    Data().eventCompleted = true;
    Data().LastEventTitle.clear();
    auto* m = AssetBundleServerManager::Instance();
    m->CheckNewEvents();
    EXPECT_FALSE(m->AllAssetsLoaded()) << "the old event's content does not count for the new one";
    ASSERT_TRUE(RunChecks());
    engine::App::RunHeadless(5);
    EXPECT_EQ(Data().currentActiveEvent, "FrostPeaks");
    EXPECT_TRUE(m->AllAssetsLoaded());
    const auto& holder = AssetBundleHolder::Instance();
    ASSERT_FALSE(c->mapEventArt.empty());
    EXPECT_NE(c->mapEventArt[0].texture, meadowArt);
    EXPECT_EQ(c->mapEventArt[0].texture, holder.mapEventArt.at(0).texture);
    EXPECT_EQ(c->gameBackground.texture, holder.gameBackground.texture);
}

}  // namespace
}  // namespace eventtest
