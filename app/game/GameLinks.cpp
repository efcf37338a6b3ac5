/*
 * Connects the lower layers to the game's higher ones for one session. InstallGameLinks binds one
 * shared set of link objects to the HUD, popup, rules and tutorial interfaces, then fills the
 * static callback slots of the scene loader, ads, meta game, power-ups, notifications and
 * calendar. Link methods and callbacks look up their target when they run, so they outlast scene
 * changes. RemoveGameLinks undoes the bindings and clears the slots at the end of the session. The
 * table controller's services and the skip screen are wired per scene, through ControllerLinks and
 * BindSceneInputs.
 */
#include "app/game/GameLinks.h"

#include <spdlog/spdlog.h>

#include "app/game/GameHUDLinks.h"
#include "app/game/GamePopUpLinks.h"
#include "app/game/LinkLookups.h"
#include "app/game/ViewManagerLinks.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Network.h"
#include "engine/ui/Button.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/ads/AdsGameLinks.h"
#include "platform/notifications/LocalNotifications.h"
#include "progression/CalenderController.h"
#include "progression/DailyBonusController.h"
#include "progression/MetaGameHooks.h"
#include "progression/ProfileManager.h"
#include "progression/WheelSpinController.h"
#include "rules/context/RulesContext.h"
#include "screens/FloatingGameMessageManager.h"
#include "screens/HUDController.h"
#include "screens/HUDLinks.h"
#include "screens/PopUpLinks.h"
#include "screens/PopUpManager.h"
#include "screens/UtilityCanvas.h"
#include "screens/tutorials/FeatureTutorialLinks.h"
#include "screens/tutorials/FeatureTutorialManager.h"
#include "services/FirebaseManager.h"
#include "services/SceneLoader.h"
#include "services/ServerDataHandler.h"
#include "services/notifications/PushNotificationController.h"
#include "table/ViewManager.h"
#include "table/powerups/PowerUpHooks.h"

namespace Quenbrook::Links {

namespace {

// The regular deal source's refresh of the deck lists.
class DeckListDownloadLink : public Interfaces::IDeckListDownload {
public:
    // Asked afresh on each call; the answer can change before GetData runs.
    bool IsOnline() const override { return engine::Network::IsReachable(); }
    // The caller gets no result: a missing downloader is only reported, and the deck lists stay as
    // they are.
    void GetData() override {
        if (auto* handler = Utilites::ServerDataHandler::Instance)
            handler->GetData();
        else
            Missing("deck-list downloader", "GetData");
    }
};

// The feature tutorials' steps done by the controllers they teach.
class TutorialLinks : public Tutorials::IFeatureTutorialLinks {
public:
    // The same default, 2, goes along for each key, where the other link classes take theirs from
    // their base class.
    int RemoteTutorialMode(const std::string& key) override { return RemoteInt(key, 2); }
    // True means a wheel was there to ask, not that it turned. The other bool steps of this class
    // answer in the same way, so a tutorial can tell when its teaching controller is absent.
    bool Spin() override {
        auto* wheel = WheelSpinController::Instance();
        if (wheel) wheel->Spin(false);
        return wheel != nullptr;
    }
    bool ClaimDailyBonus() override {
        auto* bonus = engine::GameObject::FindObjectOfType<DailyBonusController>();
        if (bonus) bonus->claim();
        return bonus != nullptr;
    }
    bool LoadDailyChallengeDeck() override {
        auto* calendar = CalenderController::instance();
        if (calendar) calendar->OnDCLoadDeck();
        return calendar != nullptr;
    }
    // The index is handed on unchecked; the caller must pass one the profile knows.
    bool SelectPlayerProfile(int index) override {
        auto* profile = ProfileManager::Instance;
        if (profile) profile->UpdateSelectedPlayerProfileIndex(index);
        return profile != nullptr;
    }
    // The scene's own loader when it has one (it opens the other scene).
    void GoBackToGamePlay(bool fromTable) override {
        // fromTable matters only to the base class's version; the scene's loader takes no
        // argument.
        if (auto* loader = engine::GameObject::FindObjectOfType<SceneLoader>())
            loader->GoBackToGamePlay();
        else
            IFeatureTutorialLinks::GoBackToGamePlay(fromTable);
    }
    void LoadGameplay() override {
        auto* loader = engine::GameObject::FindObjectOfType<SceneLoader>();
        // A loader set to open some other scene would lead the tutorial to the wrong place, so it
        // is passed over just as if there were none.
        if (loader && loader->SceneToLoad == "Gameplay")
            loader->LoadGameplay();
        else
            IFeatureTutorialLinks::LoadGameplay();
    }
    bool ConfirmPlayerProfile() override {
        auto* profile = ProfileManager::Instance;
        if (profile) profile->UpdatePlayerProfile();
        return profile != nullptr;
    }
};

// HUDController.rewardCallBack := onReward, then the rewarded video; the
// video's reward event runs the slot.
void ShowRewardedVideo(std::function<void()> onReward) {
    // Checked before the HUD, so that a reward no video will pay never replaces the one in the
    // slot.
    auto* ads = Ostrakit::MediationService::KSMediationBehaviour::Instance();
    if (!ads) {
        Missing("ads facade", "ShowRewardedVideo");
        return;
    }
    if (auto* hud = Hud("ShowRewardedVideo")) {
        // The slot is filled before the video is asked for, because OnRewardEarned finds the
        // reward there. It holds one reward: a second request replaces the first.
        hud->rewardCallBack = std::move(onReward);
        ads->ShowRewarded([] { Controllers::HUDController::OnRewardEarned(); });
    } else {
        // With no HUD there is no slot, so the reward itself becomes the video's callback.
        ads->ShowRewarded(std::move(onReward));
    }
}

// The interfaces receive plain pointers to these members, so the struct must outlive the bindings
// and must not be moved or copied after installing.
struct AllLinks {
    ViewManagerLinks controller;
    GameHUDLinks hud;
    GamePopUpLinks popUps;
    DeckListDownloadLink deckLists;
    TutorialLinks tutorials;
};

// Built on first use and kept until the process ends, so a later session in the same process binds
// the same objects again.
AllLinks& Instances() {
    static AllLinks links;
    return links;
}

// Wraps a PopUpManager method as a hook that finds the manager each time it runs. The name is kept
// as a bare pointer, so pass a string literal.
template <class Fn>
std::function<void()> OnPopUps(const char* call, Fn fn) {
    return [call, fn] {
        if (auto* p = PopUps(call)) (p->*fn)();
    };
}

// Installing again just replaces the callbacks. A slot filled here also has to be cleared in
// RemoveHooks, or it would stay set after the session.
void InstallHooks() {
    SceneLoader::blockAllInputs = [] {
        if (auto* lock = UtilityCanvas::instance()) lock->BlockAllInputs();
    };
    SceneLoader::closeWinPopup = OnPopUps("closeWinPopup", &Managers::PopUpManager::CloseWin);
    SceneLoader::startHomepageTutorial = [] {
        if (auto* tutorials = FeatureTutorialManager::Instance())
            tutorials->StartHomepageTutorial();
        else
            Missing("feature tutorials", "startHomepageTutorial");
    };

    using Ostrakit::MediationService::AdsGameLinks;
    AdsGameLinks::InterstitialAdStarted = [] {
        if (auto* f = Firebase("InterstitialAdStarted")) f->InterstitialAdStartedEvent();
    };
    AdsGameLinks::InterstitialAdDismissed = [] {
        if (auto* f = Firebase("InterstitialAdDismissed")) f->InterstitialAdDismissedEvent();
    };
    AdsGameLinks::ShowNoConnection = OnPopUps("ShowNoConnection", &Managers::PopUpManager::ShowNoConnection);
    AdsGameLinks::SetBannerArea = [](bool on) {
        auto* hud = Hud("SetBannerArea");
        // Either the HUD or its banner container may be absent; both cases end in null and leave
        // the banner area alone.
        if (auto* area = hud ? hud->bannerAdsContainer.get() : nullptr) area->SetActive(on);
    };
    AdsGameLinks::CheckAds = [] {
        if (auto* hud = Hud("CheckAds")) hud->CheckAds();
    };

    // Rewarded videos of the meta game and the power-ups pay through the HUD's reward slot.
    MetaGameHooks::ShowRewardedVideo = ShowRewardedVideo;
    Utilites::PowerUpHooks::ShowRewardedVideo = ShowRewardedVideo;
    // Both reminder hooks do nothing, without a report, when there is no notification controller.
    MetaGameHooks::RescheduleDailyBonusReminder = [] {
        if (auto* reminders = PushNotificationController::instance) reminders->CheckSendDailyBonusNotif();
    };
    MetaGameHooks::RescheduleWheelReminder = [] {
        if (auto* reminders = PushNotificationController::instance) reminders->CheckSendBonusWheelNotif();
    };

    // A due reminder while the game runs: the floating message of the scene.
    platform::LocalNotifications::SetInGameHook([](const std::string& title, const std::string& text) {
        // With title "Wheel" and text "Ready" the message has two lines; with an empty text it is
        // "Wheel" alone, without a trailing line break.
        if (auto* messages = FloatingGameMessageManager::Instance())
            messages->ShowFloatingGameMessage(text.empty() ? title : title + "\n" + text, 4.0f);
        else
            Missing("floating message", "reminder");
    });

    // The calendar's play button: on the table the HUD's daily-challenge flow
    // (with its interstitial); on the home screen the table scene opens and
    // its router takes the daily deal.
    CalenderController::OnPlayDailyChallenge = [] {
        // The branch returns even when the HUD is missing, so a table that is already open is
        // never loaded again from here.
        if (engine::SceneManager::IsActive(Controllers::HUDController::kTableScene)) {
            if (auto* hud = Hud("OnPlayDailyChallenge")) hud->OnDailyChallengePressed();
            return;
        }
        if (auto* loader = engine::GameObject::FindObjectOfType<SceneLoader>())
            loader->GoBackToGamePlay();
        else
            engine::SceneManager::LoadScene("Gameplay");
    };
}

// The ad callbacks are left to AdsGameLinks' own Reset; the others are emptied one by one.
void RemoveHooks() {
    SceneLoader::blockAllInputs = nullptr;
    SceneLoader::closeWinPopup = nullptr;
    SceneLoader::startHomepageTutorial = nullptr;
    CalenderController::OnPlayDailyChallenge = nullptr;
    Ostrakit::MediationService::AdsGameLinks::Reset();
    MetaGameHooks::ShowRewardedVideo = nullptr;
    Utilites::PowerUpHooks::ShowRewardedVideo = nullptr;
    MetaGameHooks::RescheduleDailyBonusReminder = nullptr;
    MetaGameHooks::RescheduleWheelReminder = nullptr;
    platform::LocalNotifications::SetInGameHook(nullptr);
}

}  // namespace

// The deck-list service is stored in the current rules context, so this has to come after
// RulesContext::Reset, as it does in GameSession::Start. A reset afterwards would lose that link.
void InstallGameLinks() {
    auto& links = Instances();
    Controllers::HUDLinks::Bind(&links.hud);
    Controllers::PopUpLinks::Bind(&links.popUps);
    RulesContext::Current().deckDownloadService = &links.deckLists;
    Tutorials::FeatureTutorialLinks::Bind(&links.tutorials);
    InstallHooks();
}

// A binding is removed only while it still points at this file's object, so a replacement bound in
// the meantime, by a test for example, stays in place.
void RemoveGameLinks() {
    auto& links = Instances();
    if (&Controllers::HUDLinks::Current() == &links.hud) Controllers::HUDLinks::Bind(nullptr);
    if (&Controllers::PopUpLinks::Current() == &links.popUps) Controllers::PopUpLinks::Bind(nullptr);
    auto& ctx = RulesContext::Current();
    if (ctx.deckDownloadService == &links.deckLists) ctx.deckDownloadService = nullptr;
    if (&Tutorials::FeatureTutorialLinks::Current() == &links.tutorials)
        Tutorials::FeatureTutorialLinks::Bind(nullptr);
    // Callbacks can't be compared the way the bound objects can, so the slots are emptied whoever
    // filled them last.
    RemoveHooks();
}

// InstallGameLinks does not bind this one; each ViewManager has to be given it. The reference
// stays good until the process ends.
Managers::IViewManagerServices& ControllerLinks() {
    return Instances().controller;
}

// Call once for each scene's canvas: a further call on the same one adds a second listener, and
// one tap would then ask twice.
void BindSceneInputs(UtilityCanvas& inputLock) {
    auto* screen = inputLock.winAnimSkipInputScreen.get();
    // Null covers both a missing screen and a screen without a button, so past the check below the
    // screen is known to exist.
    auto* button = screen ? screen->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        spdlog::warn("No win-animation skip screen in the scene; the win animation cannot be skipped");
        return;
    }
    // Above the full-screen blocker: the win sequence blocks input while the
    // animation runs, and the skip tap must still land.
    screen->transform().SetAsLastSibling();
    // The controller is looked up at the tap, so the canvas can be bound before the controller
    // exists.
    button->onClick.AddPersistentListener([] {
        if (auto* vm = Controller("SkipWinningAnimation")) vm->SkipWinningAnimation();
    });
}

}  // namespace Quenbrook::Links
