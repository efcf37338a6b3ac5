#pragma once
// A clean engine, ad network, game state and remote values per test, with
// the facade and the frequency rules built the way the boot builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Network.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvas.h"
#include "framework/AdsFrequencyController.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/ads/AdsGameLinks.h"
#include "platform/RemoteConfig.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/ConsentIntent.h"
#include "rules/state/GameData.h"

namespace adstest {

using Ostrakit::MediationService::AdsGameLinks;
using Ostrakit::MediationService::KSMediationBehaviour;
using platform::ads::AdFormat;
using platform::ads::AdNetwork;
using platform::ads::AdNetworkSettings;

class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        engine::ui::UICanvas::Uninstall();
        engine::App::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::EventSystem::SetPollSdl(false);
        AdNetwork::Reset();
        platform::ads::ConsentIntent::Reset();
        AdNetworkSettings::SetGlobal({});
        AdsGameLinks::Reset();
        platform::RemoteConfig::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::Network::SetReachability(engine::Reachability::LocalNetwork);
        Quenbrook::Utilites::GameData::ResetForTests();
    }

    static void Settings(const std::string& text) {
        AdNetworkSettings::SetGlobal(AdNetworkSettings::Parse(text));
    }

    // Game state that passes the default rules (a later session, one new deal).
    static void PassDefaultRules() {
        auto& data = Quenbrook::Utilites::GameData::Instance();
        data.FirstDay = "01/01/2024 10:00:00 AM";  // not a first run: Init keeps the counters
        data.UserSessionCount = 2;
        data.NewDecksCount = 1;
    }

    // The rules and the facade, as the boot builds them; the rules initialised.
    KSMediationBehaviour& BuildAds() {
        rules =
            &engine::GameObject::Create("Ads Frequency Controller")->AddComponent<AdsFrequencyController>();
        rules->Init();
        facade = &engine::GameObject::Create("Mediation")->AddComponent<KSMediationBehaviour>();
        return *facade;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::App::Step(kFrame);
    }
    static void Seconds(double s) { engine::App::RunHeadlessFor(s, kFrame); }
    static bool Until(const std::function<bool()>& done, int maxFrames = 600) {
        return engine::App::RunHeadlessUntil(done, maxFrames, kFrame);
    }

    static int Count(std::string_view prefix) { return static_cast<int>(AdNetwork::Times(prefix).size()); }

    AdsFrequencyController* rules = nullptr;
    KSMediationBehaviour* facade = nullptr;
};

}  // namespace adstest
