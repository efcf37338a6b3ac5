// Headless pictures of the home screen announcing the next event and of the
// running event's map, for people to look at; the asserts check the objects
// they were taken from. The PNGs go to the build folder.
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "event_fixture.h"
#include "progression/events/EventMapView.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"

namespace eventtest {
namespace {

using Quenbrook::Controllers::HUDController;
using Quenbrook::Managers::PopUpId;
using Quenbrook::Managers::PopUpManager;

class EventScreenshotTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        ASSERT_TRUE(renderer_.InitHeadless(540, 960));
        auto& d = Data();
        d.CurrentLevel = 12;
        d.PlayedDecks.assign(20, "deck");
    }
    void TearDown() override {
        renderer_.Shutdown();
        EventTest::TearDown();
    }
    // The home scene's HUD, popups and event objects.
    void BuildHome() {
        hud_ = HUDController::BuildForScene("Homepage", engine::ui::UICanvas::CreateRoot("HUD Canvas", 5));
        popups_ =
            &PopUpManager::BuildForScene("Homepage", engine::ui::UICanvas::CreateRoot("PopUp Canvas", 10));
        refs_ = &EventScene::Install("Homepage", *popups_, hud_);
    }
    void Shot(const std::string& name) {
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/" + name;
        EXPECT_TRUE(engine::ui::UICanvas::Screenshot(renderer_, path));
        EXPECT_TRUE(fs::exists(path));
    }

    engine::render::Renderer renderer_;
    HUDController* hud_ = nullptr;
    PopUpManager* popups_ = nullptr;
    EventMapReferences* refs_ = nullptr;
};

TEST_F(EventScreenshotTest, HomeScreenAnnouncesTheUpcomingEvent) {
    SetNow(2027, 1, 31, 12);
    Data().FirstLoaded = true;  // the first check after the boot
    Serve(HostWithList(
        R"({"events": [{"Title": "FrostPeaks", "Start_Date": "20270201", "End_Date": "20270228"}]})"));
    BuildHome();
    ASSERT_TRUE(RunChecks());
    engine::App::RunHeadlessFor(1.5);
    EXPECT_TRUE(Data().UpcomingEvent);
    EXPECT_EQ(Data().closestEventTitle, "FrostPeaks");
    EXPECT_TRUE(EventController::Instance()->AllowUpcomingTimer);
    EXPECT_TRUE(popups_->IsOpen(PopUpId::MapEventStartingMessage));
    EXPECT_EQ(refs_->UpcomingEventTimmer->text().substr(0, 4), "12h:");
    EXPECT_TRUE(refs_->EventNotificationImage->hasSprite());
    EXPECT_TRUE(refs_->EventNotificationImage->gameObject().activeInHierarchy());
    // Only the announcement's bundles were fetched: no levels yet.
    EXPECT_FALSE(fs::exists(DataFolder() / "FrostPeaks.txt"));
    Shot("event_upcoming_home.png");
}

TEST_F(EventScreenshotTest, RunningEventMap) {
    Serve(SampleHost());
    BuildHome();
    ASSERT_TRUE(RunChecks());
    ASSERT_TRUE(RunUntil([] { return EventController::Instance()->GraphicsUpdated(); }));
    Data().mapEventLevel = 3;
    EventController::Instance()->OnClickNotification();
    engine::App::RunHeadlessFor(13);
    EXPECT_TRUE(popups_->IsOpen(PopUpId::MapEvent));
    EXPECT_EQ(refs_->EventTitle->text(), "MeadowTrail");
    EXPECT_EQ(refs_->TimerMap->text(), "04:11:59:59");
    EXPECT_EQ(refs_->Levels->transform().childCount(), 10);
    Shot("event_map.png");
}

}  // namespace
}  // namespace eventtest
