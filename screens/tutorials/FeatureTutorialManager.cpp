/*
 * Runs guided tutorials as lists of steps, each with a target to tap and an action. Start decides
 * by scene: the table prepares the popups that announce features, the home screen starts the
 * tutorials whose force flags were raised there. Run queues or begins a tutorial, LayStep lifts a
 * target above the dim layer and covers it with a tap point, OnTap performs the action and moves
 * on, and Finish starts the next queued one. Update ends a tutorial whose target has vanished. The
 * force flags live in GameData, which carries them from one scene to the other.
 */
#include "screens/tutorials/FeatureTutorialManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "screens/effects/ShinyEffectAnimator.h"
#include "screens/tutorials/FeatureTutorialController.h"
#include "screens/tutorials/FeatureTutorialLinks.h"

using engine::GameObject;
using Quenbrook::Controllers::FeatureTutorialType;
using Quenbrook::Controllers::HUDController;
using Quenbrook::Managers::PopUpId;
using Quenbrook::Managers::PopUpManager;
using Quenbrook::Utilites::GameData;

namespace {

// Asked anew on each call, so an implementation bound after this manager was created is still
// picked up.
Quenbrook::Tutorials::IFeatureTutorialLinks& Links() {
    return Quenbrook::Tutorials::FeatureTutorialLinks::Current();
}

// The path of an object from its root, "A/B/C".
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    // Walks upwards and puts each parent in front: "C", then "B/C", then "A/B/C".
    for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The object whose path ends with `suffix` ("Features/Wheel" or a plain name),
// an active one before a hidden one.
GameObject* FindBySuffix(const std::string& suffix) {
    GameObject* hidden = nullptr;
    GameObject* found = nullptr;
    GameObject::ForEachObject(true, [&](GameObject& g) {
        const std::string path = PathOf(g);
        // The character before the suffix must be a slash, so "Features/Wheel" matches
        // "Home/Features/Wheel" but not "Home/OldFeatures/Wheel".
        const bool match =
            path == suffix || (path.size() > suffix.size() &&
                               path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                               path[path.size() - suffix.size() - 1] == '/');
        if (!match) return true;
        // An active match ends the walk by returning false; a hidden one is merely remembered, as
        // an active one may still follow.
        if (g.activeInHierarchy()) {
            found = &g;
            return false;
        }
        if (!hidden) hidden = &g;
        return true;
    });
    return found ? found : hidden;
}

// A step's action when no controller is bound: the target's own button does it.
void PressOwn(GameObject* target) {
    if (!target) return;
    if (auto* b = target->GetComponent<engine::ui::Button>()) b->Press();
}

GameObject* PopUpObject(PopUpId id) {
    auto* mgr = PopUpManager::Instance();
    auto* popup = mgr ? mgr->Get(id) : nullptr;
    return popup ? popup->_popup.get() : nullptr;
}

GameObject* PopUpChild(PopUpId id, const char* path) {
    auto* popup = PopUpObject(id);
    auto* t = popup ? popup->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

FeatureTutorialManager* FeatureTutorialManager::Instance() {
    return _instance.get();
}

// The popups and this manager have separate enums, so values are mapped by name; a cast would tie
// the two to the same order.
FeatureTutorialManager::TutorialType FeatureTutorialManager::FromPopUpType(FeatureTutorialType type) {
    switch (type) {
        case FeatureTutorialType::WheelSpin:
            return TutorialType::WheelSpin;
        case FeatureTutorialType::DailyBonus:
            return TutorialType::DailyBonus;
        case FeatureTutorialType::DailyChallenge:
            return TutorialType::DailyChallenge;
        case FeatureTutorialType::Event:
            return TutorialType::Event;
    }
    return TutorialType::Event;
}

int FeatureTutorialManager::PopUpTutorialMode(FeatureTutorialType type) {
    return FeatureTutorialController::ReadMode(type);
}

void FeatureTutorialManager::PopUpSetTutorialUI(FeatureTutorialType type) {
    // Popups may call this in a scene without a tutorial manager; it then does nothing.
    if (auto* m = Instance()) m->SetTutorialUI(FromPopUpType(type));
}

void FeatureTutorialManager::PopUpStartPlayTutorial() {
    if (auto* m = Instance()) m->StartPlayTutorial();
}

void FeatureTutorialManager::Awake() {
    _instance = this;
}

void FeatureTutorialManager::OnDestroy() {
    // If a newer manager has registered itself meanwhile, its entry must survive the end of this
    // one.
    if (_instance.get() == this) _instance.reset();
}

bool FeatureTutorialManager::IsTableScene() const {
    // A name set by the builder wins; the active scene is asked only when that name is empty.
    const std::string& scene = sceneName.empty() ? engine::SceneManager::GetActiveScene().name : sceneName;
    return engine::SceneManager::SameName(scene, HUDController::kTableScene);
}

bool FeatureTutorialManager::IsHomeScene() const {
    const std::string& scene = sceneName.empty() ? engine::SceneManager::GetActiveScene().name : sceneName;
    return engine::SceneManager::SameName(scene, HUDController::kHomeScene);
}

void FeatureTutorialManager::Start() {
    if (auto* hand = tutorialHand.get()) {
        auto* pc = hand->GetComponent<engine::ui::ParentConstraint>();
        // A hand without a constraint gets one here, since ShowTutorialHands relies on it to bring
        // the hand to the target.
        if (!pc) {
            pc = &hand->AddComponent<engine::ui::ParentConstraint>();
            pc->rotationAxis = false;
        }
        tutorialHandPConst = pc;
    }
    if (auto* c = FeatureTutorialController::instance()) c->GetTutorialModes();

    auto& data = GameData::Instance();
    if (IsTableScene()) {
        if (auto* to = unlockedPopupAvatar.get())
            if (auto* from = newUnlockedAvatarImage.get()) to->SetSprite(from->sprite());
        // Must come before the flags are cleared below: ShowAvatarIsUnlocked stays silent while
        // the wheel, daily bonus or daily challenge is being forced.
        ShowAvatarIsUnlocked();
        // The flags are requests to the home screen. Arriving at the table drops those still open,
        // so an old request does not fire on a later visit home.
        data.forceHomepageTutorial = false;
        data.forcePlayGameAfterFeatureTutorial = false;
        data.forceDailyChallengeTutorial = false;
        data.forceDailyBonusTutorial = false;
        data.forceWheelSpinTutorial = false;
        using M = FeatureTutorialManager;
        // The unstoppable flags take away the close button whatever the remote mode says, because
        // shown is passed as false.
        if (data.dailyChallengeTutorialIsUnstoppable)
            ShowUnlockedButtons(&M::dailyChallengeUnlockedCloseButton, &M::dailyChallengeUnlockedOkButton,
                                static_cast<int>(PopUpId::dailyChallengeIsUnlocked), false);
        if (data.dailyBonusTutorialIsUnstoppable)
            ShowUnlockedButtons(&M::dailyBonusUnlockedCloseButton, &M::dailyBonusUnlockedOkButton,
                                static_cast<int>(PopUpId::dailyBonusIsUnlocked), false);
        if (data.wheelSpinTutorialIsUnstoppable)
            ShowUnlockedButtons(&M::wheelSpinUnlockedCloseButton, &M::wheelSpinUnlockedOkButton,
                                static_cast<int>(PopUpId::wheelSpinIsUnlocked), false);
        if (data.avatarTutorialIsUnstoppable)
            ShowUnlockedButtons(&M::avatarUnlockedCloseButton, &M::avatarUnlockedOkButton,
                                static_cast<int>(PopUpId::avatarIsUnlocked), false);
        AddLeadOnButtons();
    } else if (IsHomeScene()) {
        // The steps measure their targets when they are laid, so the layout has to be settled
        // before the first tutorial starts.
        engine::ui::UICanvas::ForceUpdateCanvases();
        // Several flags may be set at once. The first tutorial begins at once and the others wait
        // in the queue, in the order wheel, daily bonus, daily challenge.
        if (data.forceWheelSpinTutorial) StartWheelSpinTutorial();
        if (data.forceDailyBonusTutorial) StartDailyBonusTutorial();
        if (data.forceDailyChallengeTutorial) StartDailyChallengeTutorial();
        // The avatar-unlocked popup opens on the table, where the profile icon
        // is not: its tutorial runs on the next home screen.
        if (!IsRunning() && data.showAvatarIsUnlockedDone && !data.avatarTutorialDone &&
            data.CurrentLevel >= data.avatarTutorialLevelRequirement)
            StartAvatarTutorial();
    }
}

void FeatureTutorialManager::Update() {
    // A gentle tap motion of the hand.
    if (auto* hand = tutorialHand.get(); hand && hand->activeSelf()) {
        // Swings by 14 units 1.2 times a second. The downward hand moves between 81 and 109 and
        // the upward one between -81 and -109, so either approaches the target and withdraws in
        // the same rhythm.
        const float bob = 14.0f * std::sin(engine::Time::time * 2 * std::numbers::pi_v<float> * 1.2f);
        for (auto* pic : {tutorialHandPointingDown.get(), tutorialHandPointingUp.get()}) {
            if (!pic) continue;
            auto p = pic->transform().localPosition();
            const float base = pic == tutorialHandPointingDown.get() ? 95.0f : -95.0f;
            p.y = base + (pic == tutorialHandPointingDown.get() ? bob : -bob);
            pic->transform().SetLocalPosition(p);
        }
    }
    if (!running_) return;
    // A target destroyed or hidden under a running step can never be tapped.
    GameObject* target = stepTarget_.get();
    // Both are handles that turn empty when their object is destroyed. Ending here matters because
    // the dim layer would otherwise go on catching taps with nothing left to press.
    if (!target || !tapPoint_) {
        EndTutorial("its target is gone");
        return;
    }
    // Counts only an unbroken stretch of being hidden: one visible frame sets it back to zero,
    // which lets a target blink during a transition. Unscaled time keeps the count going when game
    // time is slowed or stopped.
    hiddenFor_ = target->activeInHierarchy() ? 0 : hiddenFor_ + engine::Time::unscaledDeltaTime;
    if (hiddenFor_ >= kHiddenTargetSeconds)
        EndTutorial("its target was hidden");
    else if (hiddenFor_ > 0)
        engine::App::WakeIn(kHiddenTargetSeconds - hiddenFor_);
}

// --- avatar ---------------------------------------------------------------------

void FeatureTutorialManager::ShowAvatarIsUnlocked() {
    auto& data = GameData::Instance();
    if (data.forceDailyChallengeTutorial || data.forceDailyBonusTutorial || data.forceWheelSpinTutorial)
        return;
    // The level must have reached the requirement: with a requirement of 10, level 9 shows nothing
    // and level 10 does, until the tutorial is done.
    if (data.CurrentLevel < data.avatarTutorialLevelRequirement || data.avatarTutorialDone) return;
    if (auto* popups = PopUpManager::Instance()) popups->ShowAvatarIsUnlocked();
}

// --- tutorials ------------------------------------------------------------------

void FeatureTutorialManager::StartWheelSpinTutorial() {
    auto& data = GameData::Instance();
    // The request is used up at the start, so a tutorial that breaks off is not started again by
    // this flag.
    data.forceWheelSpinTutorial = false;
    data.forcePlayGameAfterFeatureTutorial = true;
    using M = FeatureTutorialManager;
    Run("wheel", {{&M::wheelSpinIcon,
                   {"WheelIcon", "Features/Wheel"},
                   [](GameObject* t) {
                       if (auto* p = PopUpManager::Instance())
                           p->ShowWheelSpin();
                       else
                           PressOwn(t);
                   }},
                  {&M::tapToSpinButton, {"SpinBtn"}, [](GameObject* t) {
                       // A false answer means the links did not handle the spin, so the button's
                       // own click does it. The shine is switched off in both cases.
                       if (!Links().Spin()) PressOwn(t);
                       for (auto* shine : t->GetComponentsInChildren<ShinyEffectAnimator>(true))
                           shine->TurnOffAnimator();
                   }}});
}

void FeatureTutorialManager::StartDailyBonusTutorial() {
    auto& data = GameData::Instance();
    data.forceDailyBonusTutorial = false;
    data.forcePlayGameAfterFeatureTutorial = true;
    using M = FeatureTutorialManager;
    Run("dailyBonus", {{&M::dailyBonusIcon,
                        {"DailyBonusIcon", "Features/DailyBonus"},
                        [](GameObject* t) {
                            if (auto* p = PopUpManager::Instance())
                                p->ShowDailyBonus();
                            else
                                PressOwn(t);
                        },
                        false,
                        true},
                       {&M::dailyBonusClaimButton, {"ClaimBtn"}, [](GameObject* t) {
                            // Same fallback as for the wheel: the button is pressed only if the
                            // links did not claim the bonus themselves.
                            if (!Links().ClaimDailyBonus()) PressOwn(t);
                        }}});
}

void FeatureTutorialManager::StartDailyChallengeTutorial() {
    spdlog::info("StartDailyChallengeTutorial called");
    // Unlike the wheel and daily bonus, this one does not set forcePlayGameAfterFeatureTutorial;
    // its last step already leads into a game.
    GameData::Instance().forceDailyChallengeTutorial = false;
    using M = FeatureTutorialManager;
    Run("dailyChallenge", {{&M::dailyChallengeIcon,
                            {"Layout/DailyChallenge"},
                            [](GameObject* t) {
                                if (auto* hud = HUDController::instance())
                                    hud->OnDailyChallengeBtnPressed();
                                else
                                    PressOwn(t);
                            }},
                           {&M::dailyChallengePlayButton, {"PlayButton"}, [this](GameObject* t) {
                                // Unbound, the play button loads the deal and the table itself.
                                if (Links().LoadDailyChallengeDeck())
                                    Links().GoBackToGamePlay(IsTableScene());
                                else
                                    PressOwn(t);
                                if (auto* p = PopUpManager::Instance()) p->CloseDailyChallenge();
                            }}});
}

void FeatureTutorialManager::StartAvatarTutorial() {
    using M = FeatureTutorialManager;
    // Three steps: open the profile, pick the avatar, confirm. The tutorial counts as done only in
    // the last action, so a run that breaks off earlier can be offered again.
    Run("avatar", {{&M::avatarIcon,
                    {"Layout/Profile"},
                    [](GameObject* t) {
                        if (auto* p = PopUpManager::Instance())
                            p->ShowPlayerProfile();
                        else
                            PressOwn(t);
                    },
                    true},
                   {&M::newUnlockedAvatar,
                    {"Avatar1"},
                    [](GameObject* t) {
                        if (!Links().SelectPlayerProfile(1)) PressOwn(t);
                    }},
                   {&M::confirmAvatarButton, {"ConfirmBtn"}, [](GameObject* t) {
                        if (!Links().ConfirmPlayerProfile()) PressOwn(t);
                        if (auto* p = PopUpManager::Instance()) p->ClosePlayerProfile();
                        // Start and ShowAvatarIsUnlocked both check this flag, so neither offers
                        // the avatar tutorial after this point.
                        GameData::Instance().avatarTutorialDone = true;
                        Quenbrook::Managers::PlayerPrefManager::Set();
                    }}});
}

void FeatureTutorialManager::StartHomepageTutorial() {
    using M = FeatureTutorialManager;
    // The home button is looked up by its longer path first, which prefers the one inside the
    // new-game popup to another object that is also called HomeBtn.
    Run("homepage", {{&M::pauseIcon,
                      {"BottomBar/NewGame"},
                      [](GameObject* t) {
                          if (auto* hud = HUDController::instance())
                              hud->OnNewGameBtnPressed();
                          else
                              PressOwn(t);
                      }},
                     {&M::homepageButton, {"newGame/Panel/HomeBtn", "HomeBtn"}, [this](GameObject*) {
                          auto& data = GameData::Instance();
                          data.homepageTutorialFirstRunDone = true;
                          // Cleared before the scene is left: LeaveTableFor reads this flag to
                          // choose between running this tutorial and going home directly.
                          data.forceHomepageTutorial = false;
                          if (auto* p = PopUpManager::Instance()) p->CloseNewGame();
                          Links().GoBackToGamePlay(IsTableScene());
                      }}});
}

void FeatureTutorialManager::StartPlayTutorial() {
    GameData::Instance().forcePlayGameAfterFeatureTutorial = false;
    using M = FeatureTutorialManager;
    // A single step: its tap loads the game, so there is no further target to wait for.
    Run("play", {{&M::playIcon, {"Layout/Play"}, [](GameObject*) {
                      Links().LoadGameplay();
                      if (auto* hud = HUDController::instance()) hud->SetLoadNonEventScene();
                  }}});
}

// --- force switches -------------------------------------------------------------

void FeatureTutorialManager::TurnOnForceWheelSpinTutorial() {
    GameData::Instance().forceWheelSpinTutorial = true;
}
void FeatureTutorialManager::TurnOnForceDailyBonusTutorial() {
    GameData::Instance().forceDailyBonusTutorial = true;
}
void FeatureTutorialManager::TurnOnForceDailyChallengeTutorial() {
    GameData::Instance().forceDailyChallengeTutorial = true;
}
void FeatureTutorialManager::TurnOnForceHomepageTutorial() {
    auto& data = GameData::Instance();
    // After the first completed run the flag stays as it is, unless the homepage part is set to be
    // included every time.
    if (!data.homepageTutorialFirstRunDone || data.tutorialAlwaysIncludeHomepage)
        data.forceHomepageTutorial = true;
}

void FeatureTutorialManager::SetTutorialUI(TutorialType type) {
    using M = FeatureTutorialManager;
    switch (type) {
        case TutorialType::DailyBonus: {
            // Mode 2 gives false, which hides the close button and puts the lead-on button in the
            // place of OK. Modes 1 and 3 both give true here; this method does not keep a popup
            // from opening.
            const bool shown = FeatureTutorialController::ReadMode(FeatureTutorialType::DailyBonus) != 2;
            ShowUnlockedButtons(&M::dailyBonusUnlockedCloseButton, &M::dailyBonusUnlockedOkButton,
                                static_cast<int>(PopUpId::dailyBonusIsUnlocked), shown);
            break;
        }
        case TutorialType::WheelSpin: {
            const bool shown = FeatureTutorialController::ReadMode(FeatureTutorialType::WheelSpin) != 2;
            ShowUnlockedButtons(&M::wheelSpinUnlockedCloseButton, &M::wheelSpinUnlockedOkButton,
                                static_cast<int>(PopUpId::wheelSpinIsUnlocked), shown);
            break;
        }
        case TutorialType::DailyChallenge: {
            const bool shown = FeatureTutorialController::ReadMode(FeatureTutorialType::DailyChallenge) != 2;
            ShowUnlockedButtons(&M::dailyChallengeUnlockedCloseButton, &M::dailyChallengeUnlockedOkButton,
                                static_cast<int>(PopUpId::dailyChallengeIsUnlocked), shown);
            break;
        }
        case TutorialType::Event:
            // There are no buttons to switch for events; the call merely refreshes the
            // controller's modes if the scene has one.
            FeatureTutorialController::ReadMode(FeatureTutorialType::Event);
            break;
    }
}

void FeatureTutorialManager::ShowUnlockedButtons(Obj FeatureTutorialManager::*close,
                                                 Obj FeatureTutorialManager::*ok, int popUp, bool shown) {
    const auto id = static_cast<PopUpId>(popUp);
    // Unset references fall back on the registry's close cross and OK button.
    if (!(this->*close)) this->*close = PopUpChild(id, "Panel/CloseX");
    if (!(this->*ok)) this->*ok = PopUpChild(id, "Panel/OKBtn");
    // The lead-on button stands in for OK while the player may only go on;
    // a popup without one keeps its OK, else nothing would close it.
    GameObject* leadOn = PopUpChild(id, "Panel/TutorialGoBtn");
    if (auto* go = (this->*close).get()) go->SetActive(shown);
    // With shown false, OK disappears if a lead-on button exists and stays if not. With shown
    // true, close and OK are visible and the lead-on button is hidden.
    if (auto* go = (this->*ok).get()) go->SetActive(shown || !leadOn);
    if (leadOn) leadOn->SetActive(!shown);
}

// --- the step machine -----------------------------------------------------------

void FeatureTutorialManager::Run(const std::string& name, std::vector<Step> steps) {
    // Recorded at the request, so the list also names tutorials that are still waiting in the
    // queue.
    started_.push_back(name);
    if (running_) {
        // One tutorial at a time; the next starts where this one ends.
        queued_.push_back({name, std::move(steps)});
        return;
    }
    Begin(name, std::move(steps));
}

void FeatureTutorialManager::Begin(const std::string& name, std::vector<Step> steps) {
    tutorialName_ = name;
    steps_ = std::move(steps);
    // Must be set before LayStep. A missing first target ends the tutorial inside that call, and
    // setting the flag afterwards would leave a finished tutorial marked as running.
    running_ = true;
    ShowDimBlocker();
    LayStep(0);
}

GameObject* FeatureTutorialManager::Resolve(const Step& step) {
    Obj& slot = this->*step.slot;
    // A filled slot is used as it is, even when its object is hidden; the names are searched only
    // for an empty or expired one.
    if (!slot)
        for (const auto& name : step.names)
            if (auto* go = FindBySuffix(name)) {
                slot = go;
                // An active match settles the search. A hidden one stays in the slot for now, but
                // a match for a later name replaces it.
                if (go->activeInHierarchy()) break;
            }
    return slot.get();
}

void FeatureTutorialManager::LayStep(int index) {
    stepIndex_ = index;
    GameObject* target = Resolve(steps_[static_cast<std::size_t>(index)]);
    // The tutorial ends instead of skipping the step, since later steps build on what this tap
    // would have opened. EndTutorial clears steps_ and may already begin the next tutorial, so
    // nothing here may be touched afterwards.
    if (!target || !target->activeInHierarchy()) {
        EndTutorial(target ? "its target is hidden" : "its target is missing");
        return;
    }
    const Step& step = steps_[static_cast<std::size_t>(index)];
    MakeRenderOnTop(target, kOnTopSortingOrder);
    ShowTutorialHands(target, step.handUp, step.mirror);
    // The tap point is a child of the lifted target, so it lies above the dim layer together with
    // it and takes the tap in place of the target's own button.
    auto* tap = AddTemporaryTapPoint(target);
    // The step number is bound into the listener, which lets OnTap recognise a tap that belongs to
    // a step already left.
    tap->onClick.AddListener([this, index] { OnTap(index); });
    stepTarget_ = target;
    tapPoint_ = tap;
    hiddenFor_ = 0;
}

void FeatureTutorialManager::OnTap(int index) {
    if (!running_ || index != stepIndex_) return;
    GameObject* target = stepTarget_.get();
    // The target is restored before the action runs, because the action may hide it, destroy it or
    // load another scene.
    RemoveTemporaryTapPoint(tapPoint_.get());
    tapPoint_.reset();
    RemoveRenderOnTop(target);
    // A copy, not a reference: the action may destroy this manager and steps_ with it while it is
    // still executing.
    const auto action = steps_[static_cast<std::size_t>(index)].action;
    engine::ObjectHandle<FeatureTutorialManager> self(this);
    // running_ is still true here, so a tutorial requested from within an action is queued and
    // does not overwrite the current steps.
    if (action) action(target);
    if (!self) return;  // the action took the scene down
    HideTutorialHands();
    // With two steps, a tap on step 0 lays step 1 and a tap on step 1 finishes. The dim layer
    // stays up between the steps.
    if (index + 1 < static_cast<int>(steps_.size())) {
        LayStep(index + 1);
        return;
    }
    Finish();
}

void FeatureTutorialManager::Finish() {
    HideDimBlocker();
    // The whole state is reset before the queue is looked at, so the next tutorial starts from a
    // clean one.
    running_ = false;
    stepIndex_ = -1;
    stepTarget_.reset();
    steps_.clear();
    tutorialName_.clear();
    if (queued_.empty()) return;
    // Moved out of the queue before its entry is erased. If this tutorial fails at its first step,
    // Begin comes back here through EndTutorial and takes the next, until the queue is empty.
    auto next = std::move(queued_.front());
    queued_.erase(queued_.begin());
    Begin(next.name, std::move(next.steps));
}

void FeatureTutorialManager::EndTutorial(const char* why) {
    // Logged first, because Finish clears the name and the step number.
    spdlog::warn("Feature tutorial '{}' ends at step {}: {}", tutorialName_, stepIndex_, why);
    if (auto* tap = tapPoint_.get()) RemoveTemporaryTapPoint(tap);
    tapPoint_.reset();
    // When a later step could not be laid, this is still the previous target; it has no lift
    // record any more, so the call changes nothing.
    if (auto* target = stepTarget_.get()) RemoveRenderOnTop(target);
    HideTutorialHands();
    Finish();
}

// --- step helpers ---------------------------------------------------------------

void FeatureTutorialManager::ShowDimBlocker() {
    if (auto* dim = dimBlocker.get()) dim->SetActive(true);
}

void FeatureTutorialManager::HideDimBlocker() {
    if (auto* dim = dimBlocker.get()) dim->SetActive(false);
}

// Gives the target a canvas with its own sorting order, above the dim layer, and notes what was
// changed so that RemoveRenderOnTop can undo exactly that. Components the target already had are
// reused and not removed later.
void FeatureTutorialManager::MakeRenderOnTop(GameObject* target, int sortingOrder) {
    if (!target) return;
    Lift lift;
    lift.target = target;
    auto* canvas = target->GetComponent<engine::ui::Canvas>();
    if (canvas) {
        lift.overrideSorting = canvas->overrideSorting();
        lift.sortingOrder = canvas->sortingOrder();
    } else {
        canvas = &target->AddComponent<engine::ui::Canvas>();
        lift.addedCanvas = true;
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    // The tap point under this canvas needs a raycaster to receive taps; the flag marks one added
    // here for removal.
    if (!target->GetComponent<engine::ui::GraphicRaycaster>()) {
        target->AddComponent<engine::ui::GraphicRaycaster>();
        lift.addedRaycaster = true;
    }
    // A second lift of the same target keeps the first record: it holds the target's own state.
    for (const auto& l : lifts_)
        if (l.target.get() == target) return;
    lifts_.push_back(lift);
}

void FeatureTutorialManager::RemoveRenderOnTop(GameObject* target) {
    // Records of targets destroyed in the meantime are dropped on every call, even when no target
    // is given.
    std::erase_if(lifts_, [](const Lift& l) { return !l.target; });
    if (!target) return;
    auto it = std::find_if(lifts_.begin(), lifts_.end(),
                           [target](const Lift& l) { return l.target.get() == target; });
    if (it == lifts_.end()) return;
    // Copied because erasing the entry invalidates the iterator, while its flags are still needed
    // below.
    const Lift lift = *it;
    lifts_.erase(it);
    if (lift.addedRaycaster)
        if (auto* r = target->GetComponent<engine::ui::GraphicRaycaster>()) engine::DestroyImmediate(r);
    auto* canvas = target->GetComponent<engine::ui::Canvas>();
    if (!canvas) return;
    if (lift.addedCanvas) {
        engine::DestroyImmediate(canvas);
    } else {
        canvas->SetOverrideSorting(lift.overrideSorting);
        canvas->SetSortingOrder(lift.sortingOrder);
    }
}

void FeatureTutorialManager::ShowTutorialHands(GameObject* target, bool directionIsUp,
                                               bool invertHorizontal) {
    auto* hand = tutorialHand.get();
    if (!hand || !target) return;
    hand->SetActive(true);
    if (auto* pc = tutorialHandPConst.get()) {
        // The previous step's target must go first; with two sources the hand would settle between
        // them.
        pc->SetSources({});
        pc->AddSource({&target->transform(), 1});
        pc->constraintActive = true;
        // Applied now so that the hand does not appear for a frame where it last stood.
        pc->Apply();
    }
    SwitchTutorialHandDirectionUp(directionIsUp);
    SwitchTutorialHandDirectionRight(invertHorizontal);
}

void FeatureTutorialManager::SwitchTutorialHandDirectionUp(bool up) {
    if (auto* u = tutorialHandPointingUp.get()) u->SetActive(up);
    if (auto* d = tutorialHandPointingDown.get()) d->SetActive(!up);
}

void FeatureTutorialManager::SwitchTutorialHandDirectionRight(bool right) {
    // Half a turn about the vertical axis mirrors the picture. The angle is set, not added, so
    // repeated calls give the same result.
    const float y = right ? -180.0f : 0.0f;
    if (auto* d = tutorialHandPointingDown.get()) {
        auto e = d->transform().localEulerAngles();
        e.y = y;
        d->transform().SetLocalEulerAngles(e);
    }
    if (auto* u = tutorialHandPointingUp.get()) {
        auto e = u->transform().localEulerAngles();
        e.y = y;
        e.z = 90;
        u->transform().SetLocalEulerAngles(e);
    }
}

void FeatureTutorialManager::HideTutorialHands() {
    auto* hand = tutorialHand.get();
    if (!hand) return;
    // Switched off before the position is reset, or the constraint could pull the hand back to the
    // old target.
    if (auto* pc = tutorialHandPConst.get()) pc->constraintActive = false;
    hand->transform().SetLocalPosition({0, 0, 0});
    hand->SetActive(false);
}

engine::ui::Button* FeatureTutorialManager::AddTemporaryTapPoint(GameObject* target) {
    const engine::Vector2 size = engine::ui::RectOf(*target).size();
    auto* go = GameObject::Create(kTapPointName, target);
    auto& rect = engine::ui::RectOf(*go);
    // With both anchors in one point the size delta is the size itself, independent of the parent.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(size);
    // Centred on the target whatever its pivot.
    const engine::Rect r = engine::ui::RectOf(*target).rect();
    // A target of 200 by 100 with its pivot at the left middle has the rectangle origin (0, -50),
    // which puts the centre at (100, 0). With a central pivot the result is (0, 0).
    rect.SetLocalPosition({r.x + r.width / 2, r.y + r.height / 2, 0});
    go->transform().SetLocalScale({1, 1, 1});
    auto& img = go->AddComponent<engine::ui::Image>();
    // Fully transparent, yet still a graphic that can be hit, which is what the button needs.
    img.SetColor({1, 1, 1, 0});
    auto& button = go->AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&img);
    // A layout group on the target would otherwise treat the tap point as one more item and move
    // it.
    go->AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
    return &button;
}

void FeatureTutorialManager::RemoveTemporaryTapPoint(engine::ui::Button* button) {
    if (!button) return;
    // Destroy may take effect later than this call, so the listeners are removed at once to keep a
    // second tap from arriving.
    button->onClick.RemoveAllListeners();
    engine::Destroy(&button->gameObject());
}

// --- the table's way to the home screen -----------------------------------------

void FeatureTutorialManager::LeaveTableFor(void (FeatureTutorialManager::*forceSwitch)(), int popUp) {
    (this->*forceSwitch)();
    // Raised before the choice below: on a first run it sends the player through the homepage
    // tutorial, whose last step leaves the table.
    TurnOnForceHomepageTutorial();
    const auto id = static_cast<PopUpId>(popUp);
    // A popup whose registry row has no close routine is left open; calling through the null
    // pointer would be undefined.
    if (auto* mgr = PopUpManager::Instance(); mgr && PopUpManager::Row(id).close)
        (mgr->*PopUpManager::Row(id).close)();
    // The scene loader's way back starts the homepage tutorial instead of leaving while it is forced.
    if (GameData::Instance().forceHomepageTutorial)
        StartHomepageTutorial();
    else
        Links().GoBackToGamePlay(IsTableScene());
}
