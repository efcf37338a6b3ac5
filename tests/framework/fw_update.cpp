// Version comparison and the update panel's optional and forced modes.
#include "engine/core/GameObject.h"
#include "engine/ui/UICanvas.h"
#include "framework/KSUpdateBehaviour.h"
#include "framework/KSUpdateController.h"
#include "framework/update/UpdatePanelView.h"
#include "framework/update/VersionCompare.h"
#include "fw_fixture.h"

namespace fwtest {
namespace {

using namespace Ostrakit::UpdateModule;

TEST(VersionCompare, OlderByNumericParts) {
    struct Row {
        const char* current;
        const char* latest;
        std::optional<bool> older;
    };
    const Row rows[] = {
        {"1.3.9", "1.4.0", true},          {"1.4.0", "1.4.0", false},
        {"2.0.0", "1.4.0", false},         {"1.2.9", "1.2.10", true},
        {"1.2.10", "1.2.9", false},        {"0.9.99", "1.0.0", true},
        {"1.2.3.4", "1.2.4", true},  // parts past the third are not read
        {"1.0", "1.4.0", std::nullopt},    {"", "1.4.0", std::nullopt},
        {"abc", "1.4.0", std::nullopt},    {"1.3.0", "1.x.0", std::nullopt},
        {"1.3.0", "-1.4.0", std::nullopt}, {"1.3.0", "99999999999.0.0", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsOlder(r.current, r.latest), r.older) << r.current << " vs " << r.latest;
}

class UpdateTest : public FwTest {
protected:
    KSUpdateController& Build() {
        engine::GameObject* canvas = engine::ui::UICanvas::CreateRoot("Canvas");
        // The callbacks capture the fixture, so the panel must not call them after the test object
        // is gone; TearDown resets the engine first.
        return UpdatePanelView::Build(
            canvas, [this] { ++updates; }, [this] { ++continues; });
    }
    int updates = 0, continues = 0;
};

TEST_F(UpdateTest, OnlyAPublishedNewerVersionIsOffered) {
    platform::AppInfo::SetVersionForTests("1.3.9");
    auto& update = Build();
    // 1.4.0 is newer than the running 1.3.9, so the refusal below depends only on where the value
    // came from.
    Defaults({{"latest_android_version", "1.4.0"}, {"game_update_mode_forced", false}});
    EXPECT_FALSE(update.isUpdateAvailable()) << "an in-code default is no published version";

    struct Row {
        const char* latest;
        bool forced;
        bool available;
    };
    // Forced mode does not create an offer: equal versions give none even with it on. 1.0 lacks a
    // third part, cannot be compared, and so gives no offer either.
    const Row rows[] = {
        {"1.4.0", false, true}, {"1.4.0", true, true}, {"1.3.9", true, false}, {"1.0", false, false}};
    for (const Row& r : rows) {
        Publish({{"latest_android_version", r.latest}, {"game_update_mode_forced", r.forced}});
        EXPECT_EQ(update.isUpdateAvailable(), r.available) << r.latest;
        // The flag follows the published value even where no update is offered, as in the third
        // row.
        EXPECT_EQ(KSUpdateBehaviour::Instance()->isForcedUpdate, r.forced);
    }
}

TEST_F(UpdateTest, OptionalAndForcedPanels) {
    for (bool forced : {false, true}) {
        // Each mode starts from a fresh engine and an empty address list. The reset covers the
        // opener too, so Record mode is set again before anything opens an address.
        ResetAll();
        platform::UrlOpener::SetMode(platform::UrlOpener::Mode::Record);
        auto& update = Build();
        KSUpdateBehaviour::Instance()->isForcedUpdate = forced;
        update.showUpdatePanel();
        ASSERT_TRUE(update.UpdatePanel->activeSelf());
        EXPECT_EQ(update.CancelBtn->activeSelf(), !forced);

        update.onOpenStore();
        // The optional panel closes once the store has been opened. The forced one stays, so
        // coming back from the store does not let the player carry on with the old version.
        EXPECT_EQ(update.UpdatePanel->activeSelf(), forced) << "a forced update keeps its panel";
        ASSERT_EQ(platform::UrlOpener::Opened().size(), 1u);
        EXPECT_EQ(platform::UrlOpener::Opened()[0], update.url);
        EXPECT_NE(update.url.find("/store/apps/details?id=" + platform::AppInfo::PackageIdentifier()),
                  std::string::npos);

        bool released = false;
        // An explicit close works in both modes, and the callback has already run when the call
        // returns.
        update.closeUpdate([&] { released = true; });
        EXPECT_TRUE(released);
        EXPECT_FALSE(update.UpdatePanel->activeSelf());
    }
}

}  // namespace
}  // namespace fwtest
