// Headless pictures of the placeholder ads, the consent panel and the
// debugger (written to the build folder for people to look at).
#include <filesystem>

#include "ads_fixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ads/KSAdPresenter.h"

namespace adstest {
namespace {

// Adds an installed canvas and a headless renderer to the ads fixture, with a plain coloured table
// behind the ads.
class AdsScreenshot : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Must follow the base SetUp, because Clean() uninstalls the canvas.
        engine::ui::UICanvas::Install();
        ASSERT_TRUE(renderer.InitHeadless(540, 960));
        auto* table = engine::ui::UICanvas::CreateRoot("Table", 0);
        auto& felt = table->AddComponent<engine::ui::Image>();
        felt.SetColor(engine::Color::FromHex(0x17603A));
        felt.SetRaycastTarget(false);
    }
    void TearDown() override {
        renderer.Shutdown();
        AdsTest::TearDown();
    }
    // Two frames run first so that changes just made to the UI are in the picture. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    void Shoot(const std::string& name) {
        Frames(2);
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/ads_" + name + ".png";
        ASSERT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // Coarse steps: every frame of a running countdown is drawn.
    static void Seconds(double s) { engine::App::RunHeadlessFor(s, 0.1); }
    engine::render::Renderer renderer;
};

TEST_F(AdsScreenshot, InterstitialAndRewardedPlaceholders) {
    Settings("latency=0,close_delay=2,rewarded_seconds=5,consent=obtained,consent_delay=0");
    PassDefaultRules();
    auto& ads = BuildAds();
    Frames(3);
    ads.ShowBanner();
    Shoot("banner");

    ASSERT_TRUE(ads.ShowInterstitial());
    Shoot("interstitial");
    EXPECT_NE(engine::GameObject::Find("Ads Canvas/Interstitial Ad/Close"), nullptr);
    // Just past close_delay=2, so the Close() after the picture is accepted.
    Seconds(2.1);
    Shoot("interstitial_closable");
    ASSERT_TRUE(AdNetwork::Close());
    Frames(3);
    EXPECT_EQ(engine::GameObject::Find("Ads Canvas/Interstitial Ad"), nullptr);

    int paid = 0;
    ads.ShowRewarded([&] { ++paid; });
    Seconds(2);
    Shoot("rewarded");
    // Together with the 2 s above this passes the 5 s video, so closing now pays the reward; the
    // earlier picture shows it still running.
    Seconds(3.1);
    Shoot("rewarded_done");
    ASSERT_TRUE(AdNetwork::Close());
    Frames(3);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsScreenshot, ConsentPanelAndDebugger) {
    Settings("latency=0,consent=ask,consent_delay=0");
    auto& ads = BuildAds();
    Frames(3);
    Shoot("consent");
    // The path has to match the object names the consent panel builds. Press() stands in for a
    // pointer click.
    engine::GameObject::Find("Ads Canvas/Consent Panel/Card/Deny")
        ->GetComponent<engine::ui::Button>()
        ->Press();
    Frames(2);
    ads.ShowMediationDebugger();
    Shoot("debugger");
}

}  // namespace
}  // namespace adstest
