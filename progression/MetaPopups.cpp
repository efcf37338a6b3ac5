/*
 * Fills a scene's popup shells with progression content and hands the created labels, bars and
 * buttons to the controllers that update them. InstallMetaPopups is the entry: it puts a holder
 * under the registry, claims the meta-game hooks, runs the installers in turn and then points the
 * hooks at the registry. The installers find their shell through PanelOf and skip the content when
 * it is null. Values that change between openings are refreshed by OnShown actions. The stored
 * callbacks hold object handles and check them at call time, because they can run after the
 * scene's objects are gone. MetaPopUpLinks looks up the live controllers on every call and keeps
 * no state.
 */
#include "progression/MetaPopups.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "progression/BonusWheelRemote.h"
#include "progression/CalendarPopup.h"
#include "progression/CalenderController.h"
#include "progression/CoinsController.h"
#include "progression/DailyBonusController.h"
#include "progression/ExpBarFillAnimator.h"
#include "progression/LevelController.h"
#include "progression/MetaGameHooks.h"
#include "progression/MetaPanels.h"
#include "progression/ProfileManager.h"
#include "progression/ProgressionRemote.h"
#include "progression/RewardsController.h"
#include "progression/StatsManager.h"
#include "progression/WheelSpinController.h"
#include "rules/state/GameData.h"
#include "screens/HUDController.h"
#include "screens/HUDLinks.h"
#include "screens/PopUpManager.h"
#include "screens/UtilityCanvas.h"
#include "screens/effects/CoinFly.h"
#include "screens/effects/InGameFxManager.h"
#include "services/FirebaseManager.h"

namespace Quenbrook::Progression {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::art::IconId;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::MakeIcon;
using engine::ui::MakeLabel;
using engine::ui::Text;
using engine::ui::TextAnchor;
using Managers::PopUpId;
using Managers::PopUpManager;
using Utilites::GameData;

const Color kInset = Color::FromHex(0x243B55);
const Color kInk = Color::FromHex(0x2B2B2B);
const Color kSoft = Color::FromHex(0x7A6F5F);
const Color kCard = Color::FromHex(0xF1E6D0);
const Color kHeader = Color::FromHex(0x1F6E45);
const Color kGold = Color::FromHex(0xE0A526);
const Color kGreen = Color::FromHex(0x2FA360);

GameObject* Element(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return engine::ui::UICanvas::CreateElement(name, parent, pos, size);
}

Image& Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color, float radius) {
    return engine::ui::MakePanel(name, parent, pos, size, color, radius, false);
}

// Runs its action each time its object becomes shown (a popup opening).
class OnShown : public engine::Component {
public:
    // Callers assign this after AddComponent returns, so an OnEnable that comes earlier finds it
    // empty and does nothing. The first run is then the next time the object is shown.
    std::function<void()> action;
    void OnEnable() override {
        if (action) action();
    }
};

// Unsets the hooks this scene set when the scene ends, so no hook outlives
// the registry it calls.
class MetaHooksOwner : public engine::Component {
public:
    // Shared by all scenes: InstallMetaPopups raises it and stores the result in the new owner's
    // generation, so just the latest owner matches it.
    static inline int current = 0;
    int generation = 0;
    void OnDestroy() override {
        // A new scene may install its hooks before the old one is destroyed. If the old owner has
        // generation 1 and the new one has 2, the old owner finds current at 2 and leaves the
        // hooks alone; clearing them here would unset those of the new scene. A hook added to
        // InstallMetaPopups needs a matching line below.
        if (current != generation) return;
        MetaGameHooks::ShowBonusGained = nullptr;
        MetaGameHooks::ShowWheelReSpin = nullptr;
        MetaGameHooks::CloseWheelReSpin = nullptr;
        MetaGameHooks::ShowPurchaseAvatar = nullptr;
        MetaGameHooks::ClosePurchaseAvatar = nullptr;
        CalenderController::CloseDailyChallenge = nullptr;
    }
};

// Coins fly from the gained amount to the coin counter of the popup bar.
void FlyGainedCoins() {
    // Both ends are looked up at call time because WireCoins may have left either label unset, or
    // it may have gone with its scene. A missing label is passed on as a null end.
    auto* coins = CoinsController::Instance();
    auto* from =
        coins && coins->GainedBonusCoinsText ? &coins->GainedBonusCoinsText.get()->gameObject() : nullptr;
    auto* to =
        coins && coins->TopHUDCoinAndBackText ? &coins->TopHUDCoinAndBackText.get()->gameObject() : nullptr;
    CoinFly::Play(from, to, 8, nullptr);
}

// The panel of a registry popup; null (logged) when the scene lacks it.
Transform* PanelOf(PopUpManager& mgr, PopUpId id) {
    // Three things can be absent: the registry row's popup, its object, or the child named exactly
    // "Panel". All three give the same null, which callers read as leave this content out.
    auto* popup = mgr.Get(id);
    Transform* panel = popup && popup->_popup ? popup->_popup->transform().Find("Panel") : nullptr;
    if (!panel)
        spdlog::debug("MetaPopups: popup {} is not in scene \"{}\"; its content is skipped",
                      PopUpManager::Row(id).name, mgr.sceneName);
    return panel;
}

// The registry's own light content card, covered by an inset.
void HideShellCard(Transform* panel) {
    // Accepts null so that callers can pass an optional panel straight from PanelOf, as the respin
    // offer does. The card is switched off and not destroyed.
    if (auto* card = panel ? panel->Find("Content") : nullptr) card->gameObject().SetActive(false);
}

// A null result is allowed: as a PanelHost icon it makes the builder draw its own tile, and
// GuardLockedTap then has no button to change and returns.
GameObject* HudButton(const char* path) {
    auto* hud = Controllers::HUDController::instance();
    if (!hud) return nullptr;
    auto* t = hud->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

Text* BarCoins(const engine::ObjectHandle<GameObject>& bar) {
    auto* t = bar ? bar->transform().Find("Coins/CoinsText") : nullptr;
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

// The back icon of the coins-and-back bar as a button: it leaves the wheel
// or the daily bonus, whichever is open.
Button* BackButton(PopUpManager& mgr) {
    auto* bar = mgr.PopupTopHUDCoinBack.get();
    auto* icon = bar ? bar->transform().Find("TopHUDBackBtn") : nullptr;
    if (!icon) return nullptr;
    // The icon starts as a plain picture, so it has to accept raycasts and gain a Button before it
    // can be tapped. Each call adds another Button to the same object, so call this once per
    // registry.
    auto* image = icon->gameObject().GetComponent<Image>();
    if (image) image->SetRaycastTarget(true);
    auto& button = icon->gameObject().AddComponent<Button>();
    button.SetTargetGraphic(image);
    engine::ObjectHandle<PopUpManager> h(&mgr);
    button.onClick.AddPersistentListener([h] {
        auto* m = h.get();
        if (!m) return;
        // The bar is shared by two popups, so the target is decided at the tap and not when the
        // button is wired. With neither popup open the tap does nothing.
        if (m->IsOpen(PopUpId::WheelSpin))
            m->CloseWheelSpin();
        else if (m->IsOpen(PopUpId::DailyBonus))
            m->CloseDailyBonus();
    });
    return &button;
}

// A feature button of the home HUD that shows its locked popup while the
// feature is locked, else does what the HUD does.
void GuardLockedTap(GameObject* icon, std::function<bool()> locked, std::function<void()> showLocked,
                    std::function<void()> open) {
    auto* button = icon ? icon->GetComponent<Button>() : nullptr;
    if (!button) return;
    // The existing listeners must go first. Otherwise a tap on a locked feature would show the
    // locked popup and also run what the button did before. The lock is tested on every tap, so a
    // feature that unlocks while the scene is open works without rewiring.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([locked, showLocked, open] {
        if (locked())
            showLocked();
        else
            open();
    });
}

void WireCoins(PopUpManager& mgr, bool home) {
    auto* coins = CoinsController::Instance();
    if (!coins) return;
    if (auto* t = BarCoins(mgr.PopupTopHUDCoinBack)) coins->TopHUDCoinAndBackText = t;
    // The same bar feeds a different field in each scene: TopHUDText at home, GPTopHUDText
    // elsewhere. Labels that are not found leave the controller's fields as they were.
    if (auto* t = BarCoins(mgr.PopupTopHUDCoin)) {
        if (home)
            coins->TopHUDText = t;
        else
            coins->GPTopHUDText = t;
    }
    if (auto* popup = mgr.Get(PopUpId::BonusGained); popup && popup->_popup) {
        auto* panel = popup->_popup->transform().Find("Panel");
        // Moves the popup's own text down to y -100 to make room for the amount, which is drawn at
        // y -10. FlyGainedCoins later uses that amount label as the start of the flight.
        if (auto* body = panel ? panel->Find("Body") : nullptr)
            engine::ui::RectOf(body->gameObject()).SetAnchoredPosition({60, -100});
        if (panel)
            coins->GainedBonusCoinsText =
                &MakeLabel("GainedBonusCoinsText", panel, {60, -10}, {560, 90}, "+0", 80, kGold, true);
    }
}

void InstallHomePanels(PopUpManager& mgr, Transform* controllers, MetaPopups& out) {
    Transform* bonusPanel = PanelOf(mgr, PopUpId::DailyBonus);
    if (bonusPanel) {
        HideShellCard(bonusPanel);
        PanelHost host;
        host.icon = HudButton("Layout/Features/DailyBonus");
        host.popup = bonusPanel;
        auto panel = BuildDailyBonusPanel(controllers, host);
        out.dailyBonus = panel.controller;
        // The listeners outlive this function, so they hold handles and not the raw pointers. If
        // the controller is gone the check yields false and the tap takes the open path.
        engine::ObjectHandle<DailyBonusController> c(panel.controller);
        engine::ObjectHandle<PopUpManager> h(&mgr);
        GuardLockedTap(
            host.icon, [c] { return c && c->CheckLockedLevel(); },
            [h] {
                if (h) h->ShowDailyBonusIsLocked();
            },
            [] { Controllers::HUDLinks::Current().ShowDailyBonus(); });
    }
    Transform* wheelPanel = PanelOf(mgr, PopUpId::WheelSpin);
    if (wheelPanel) {
        HideShellCard(wheelPanel);
        PanelHost host;
        host.icon = HudButton("Layout/Features/Wheel");
        host.popup = wheelPanel;
        // This panel may be null, in which case the builder makes its own offer. The code below
        // therefore uses panel.reSpinOffer, the object the builder returned, and not this host
        // member.
        host.reSpinOffer = PanelOf(mgr, PopUpId::WheelReSpin);
        HideShellCard(host.reSpinOffer);
        host.backButton = BackButton(mgr);
        auto panel = BuildWheelPanel(controllers, host);
        out.wheel = panel.controller;
        // The offer's message line goes over the respin wheel, in the wheel's ink.
        if (auto* message = mgr.wheelReSpinMessageText.get()) {
            // Reparent first, then place: an anchored position is relative to the parent, so
            // values set before the move would refer to the old panel. The text object itself
            // stays the same, so the registry's handle to it keeps working.
            message->transform().SetParent(&panel.reSpinOffer->transform(), false);
            engine::ui::RectOf(message->gameObject()).SetAnchoredPosition({0, 565});
            engine::ui::RectOf(message->gameObject()).SetSizeDelta({880, 80});
            message->SetColor(Color::FromHex(0xFFD54A));
        }
        engine::ObjectHandle<WheelSpinController> c(panel.controller);
        engine::ObjectHandle<PopUpManager> h(&mgr);
        GuardLockedTap(
            host.icon, [c] { return c && c->CheckLockedLevel(); },
            [h] {
                if (h) h->ShowWheelSpinIsLocked();
            },
            [] { Controllers::HUDLinks::Current().ShowWheel(); });
    }
}

void InstallProfile(PopUpManager& mgr, Transform* controllers, MetaPopups& out) {
    Transform* profilePanel = PanelOf(mgr, PopUpId::playerProfile);
    if (!profilePanel) return;
    HideShellCard(profilePanel);
    PanelHost host;
    host.popup = profilePanel;
    host.purchase = PanelOf(mgr, PopUpId::purchaseAvatarPopup);
    // The unlock popup is optional and is treated differently from the profile panel: its Badge is
    // hidden here, while its Content card is left as it is.
    if (host.purchase)
        if (auto* badge = host.purchase->Find("Badge")) badge->gameObject().SetActive(false);
    out.profile = BuildProfilePanel(controllers, host).manager;
}

void InstallCalendar(PopUpManager& mgr, Transform* controllers, MetaPopups& out) {
    // The calendar popup and the trophy shelf are independent, and a scene may have either, both
    // or neither. They share one RewardsController: the one CalendarPopup::Build returns, or one
    // created below when there is a shelf but no controller yet.
    Transform* panel = PanelOf(mgr, PopUpId::DailyChallenge);
    if (panel) {
        HideShellCard(panel);
        auto parts = CalendarPopup::Build(panel, controllers);
        out.calendar = parts.calendar;
        out.rewards = parts.rewards;
        // Opened before the HUD named a month: show the selected date's.
        engine::ObjectHandle<CalenderController> c(parts.calendar);
        parts.root->AddComponent<OnShown>().action = [c] {
            // Acts just when both day lists are empty, meaning no month has been created. A month
            // that is already laid out is kept, so reopening the popup does not jump back to the
            // selected date.
            if (!c || !c->Days.empty() || !c->dummyDays.empty()) return;
            auto selected = GameData::Instance().selectedDate;
            if (selected.Year() <= 1) selected = Utilites::DateTime::Today();  // none picked yet
            c->CreateCurrentMonthYear(selected.Year(), selected.Month());
        };
    }
    auto* shelf = mgr.dailyChallengeShelf.get();
    if (!shelf) return;
    if (!out.rewards) {
        out.rewards =
            &Element("RewardsController", controllers, {}, {10, 10})->AddComponent<RewardsController>();
        // This controller did not come from CalendarPopup::Build, so its monthly trophies are
        // filled here, before BuildShelf receives it.
        CalendarPopup::FillMonthlyTrophies(*out.rewards);
    }
    for (auto* board : {"Board1", "Board2", "Board3"})
        if (auto* t = shelf->transform().Find(board)) t->gameObject().SetActive(false);
    // The room's light ink wants the dark shelves of the other meta popups.
    for (auto* s : {shelf, mgr.eventShelf.get()})
        if (auto* image = s ? s->GetComponent<Image>() : nullptr) image->SetColor(kInset);
    // The shelf takes the room's foot too: the room has no buttons there.
    for (auto* s : {shelf, mgr.eventShelf.get()}) {
        if (!s) continue;
        auto& rect = engine::ui::RectOf(*s);
        // Grow by 100 and shift down by 50: with a centred pivot the top edge stays in place and
        // the bottom edge drops by 100. For example, height 1200 at y 0 spans 600 to -600, and
        // afterwards height 1300 at y -50 spans 600 to -700.
        rect.SetSizeDelta(rect.sizeDelta() + Vector2{0, 100});
        rect.SetAnchoredPosition(rect.anchoredPosition() - Vector2{0, 50});
    }
    auto* room = TrophyRoom::BuildShelf(&shelf->transform(), *out.rewards);
    // Read after the resize above, so that the room is scaled to the enlarged shelf. The smaller
    // ratio wins, which fits a room of 1000 by 1300 units without distortion and leaves 20 units
    // of height spare. A shelf of 900 by 1320 gives min(0.9, 1.0), so the scale is 0.9.
    const Vector2 size = engine::ui::RectOf(*shelf).sizeDelta();
    const float scale = std::min(size.x / 1000.0f, (size.y - 20) / 1300.0f);
    room->transform().SetLocalScale({scale, scale, 1});
    // Trophies won since the room was last filled show each time it opens.
    engine::ObjectHandle<RewardsController> r(out.rewards);
    room->AddComponent<OnShown>().action = [r] {
        if (r) r->FillTrophyRoom();
    };
}

// The experience-gain popup: total gain, the XP bar with its level badge,
// the win line and the new-best lines in a card that grows with them.
void InstallExpGain(PopUpManager& mgr, MetaPopups& out) {
    Transform* panel = PanelOf(mgr, PopUpId::expGain);
    auto* lc = LevelController::Instance();
    if (!panel || !lc) return;
    HideShellCard(panel);
    // Positions are measured from the panel's centre, so top is the upper edge and top - 230 lies
    // 230 units below it. With a panel 1600 high, top is 800 and the gain label sits at 570.
    const float top = engine::ui::RectOf(panel->gameObject()).sizeDelta().y / 2;
    lc->EXPPresentationPopupText =
        &MakeLabel("EXPPresentationPopupText", panel, {0, top - 230}, {800, 130}, "0 EXP", 104, kGold, true);

    auto& card = Box("ExpPopupCenterImage", panel, {0, top - 320}, {810, 480}, kCard, 30);
    auto& cardRect = engine::ui::RectOf(card.gameObject());
    // A pivot at the top edge makes the card grow downwards when its height changes, leaving the
    // gain label above it uncovered. The position has to be set again because it now places the
    // top edge and no longer the centre.
    cardRect.SetPivot({0.5f, 1});
    cardRect.SetAnchoredPosition({0, top - 320});
    lc->ExpPopupCenterImage = &cardRect;
    Transform* c = &card.transform();
    // Anchors a child to the card's top edge, so that rows keep their distance from it when the
    // card's height changes. The x position is kept and y is negative going down.
    auto atTop = [](GameObject& go, float y) {
        auto& r = engine::ui::RectOf(go);
        r.SetAnchors({0.5f, 1}, {0.5f, 1});
        r.SetAnchoredPosition({r.anchoredPosition().x, y});
    };

    // Level badge, the bar (300 units wide as its insets expect, drawn 1.7x) and its percentage.
    auto& star = MakeIcon("LevelStar", c, {-300, 0}, 150, IconId::Star, kGold);
    atTop(star.gameObject(), -130);
    auto& level =
        MakeLabel("levelNumberGameComplete", &star.transform(), {0, -6}, {150, 80}, "0", 50, kInk, true);
    lc->levelNumberGameComplete = &level;
    auto* bar = Element("VictoryTopHUDBar", c, {70, 0}, {300, 36});
    atTop(*bar, -130);
    // The scale multiplies the fill and its insets together, so the animator can go on working in
    // 300-unit terms. Drawn, the bar is 510 wide and spans x -185 to 325, which clears the star's
    // right edge at -225.
    bar->transform().SetLocalScale({1.7f, 1.7f, 1});
    Box("Back", &bar->transform(), {}, {300, 36}, Color::FromHex(0xD8CBB0), 18);
    auto& fill = Box("Fill", &bar->transform(), {}, {300, 36}, kGreen, 18);
    auto& fillRect = engine::ui::RectOf(fill.gameObject());
    // The fill is driven by its right inset and not by its width: NoFillRightValue is the empty
    // bar, and the show action below sets other insets through UpdateExpFill.
    fillRect.StretchToParent({0, 0}, {ExpBarFillAnimator::NoFillRightValue, 0});
    auto& percent = MakeLabel("Percent", c, {70, 0}, {300, 60}, "0%", 44, kHeader, true);
    atTop(percent.gameObject(), -210);
    auto& animator = bar->AddComponent<ExpBarFillAnimator>();
    animator.barFillTransform = &fillRect;
    animator.expText = &percent;
    engine::ObjectHandle<PopUpManager> h(&mgr);
    animator.enablePopupTopHUD = [h] {
        if (h)
            if (auto* top = h->PopupTopHUD.get()) top->SetActive(true);
    };
    engine::ObjectHandle<GameObject> starRef(&star.gameObject());
    animator.playLevelIncrementFx = [starRef] {
        if (auto* fx = InGameFxManager::Instance()) fx->PlayLevelIncrementFx();
        if (!starRef) return;
        // The star swells to 1.35 and then returns to 1. The handle is tested again in the
        // completion step because the scene can end during the 0.2 seconds between them.
        engine::Tweens::Scale(starRef->transform(), 1.35f, 0.2f).OnComplete([starRef] {
            if (starRef) engine::Tweens::Scale(starRef->transform(), 1.0f, 0.25f);
        });
    };
    lc->VictoryTopHUDBar = &animator;
    out.expBar = &animator;

    // Builds one caption-and-value row and returns it for the controller to show or hide. The
    // value label is handed back through the last argument, which may be null when the caller does
    // not need to change it.
    auto line = [&](const std::string& name, const std::string& caption, float y, Text** value) {
        auto* row = Element(name, c, {}, {730, 80});
        atTop(*row, y);
        MakeLabel("Caption", &row->transform(), {-80, 0}, {560, 80}, caption, 44, kInk, false,
                  TextAnchor::MiddleLeft);
        auto& v = MakeLabel("Value", &row->transform(), {260, 0}, {200, 80}, "+0", 48, kHeader, true,
                            TextAnchor::MiddleRight);
        if (value) *value = &v;
        return row;
    };
    Text* won = nullptr;
    line("DealWon", "Deal won", -300, &won);
    auto& separator = Box("ExpGainPopupHorizontalBar", c, {}, {730, 6}, Color::FromHex(0xCDBE9F), 3);
    atTop(separator.gameObject(), -380);
    lc->ExpGainPopupHorizontalBar = &separator.gameObject();
    Text *score = nullptr, *moves = nullptr, *time = nullptr;
    lc->NewBestScoreObject = line("NewBestScoreObject", "New best score", -450, &score);
    lc->NewBestMoveObject = line("NewBestMoveObject", "Fewest moves", -550, &moves);
    lc->NewBestTimeObject = line("NewBestTimeObject", "Fastest time", -650, &time);
    lc->NewBestScoreText = score;
    lc->NewBestMoveText = moves;
    lc->NewBestTimeText = time;
    // The new-best rows start hidden, and their active flags later tell the show action which ones
    // to stack. The positions given above are provisional, since that action places the visible
    // rows again.
    for (auto* go : {lc->NewBestScoreObject.get(), lc->NewBestMoveObject.get(), lc->NewBestTimeObject.get()})
        go->SetActive(false);
    lc->WinStreakBonusObject = line("WinStreakBonusObject", "Win streak", -650, nullptr);
    lc->WinOfTheDayObject = line("WinOfTheDayObject", "Win of the day", -650, nullptr);
    lc->WinStreakBonusObject->SetActive(false);
    lc->WinOfTheDayObject->SetActive(false);

    // On show: the win line, and the bar back at where it stood before this
    // win's gain, so the fill that follows starts from there.
    engine::ObjectHandle<LevelController> level_(lc);
    engine::ObjectHandle<Text> wonRef(won);
    engine::ObjectHandle<ExpBarFillAnimator> barRef(&animator);
    panel->gameObject().AddComponent<OnShown>().action = [level_, wonRef, barRef] {
        if (!level_) return;
        if (wonRef) wonRef->SetText("+" + std::to_string(level_->SuccessfulDeckReward));
        // The shown new-best lines stack under the separator, one slot each.
        float y = -450;
        // A hidden row takes no slot. If the score row is hidden and the other two are shown,
        // moves goes to -450 and time to -550. The rows must be switched on before the panel is
        // shown, or this pass leaves them out.
        for (auto* line : {level_->NewBestScoreObject.get(), level_->NewBestMoveObject.get(),
                           level_->NewBestTimeObject.get()}) {
            if (!line || !line->activeSelf()) continue;
            engine::ui::RectOf(*line).SetAnchoredPosition({0, y});
            y -= 100;
        }
        // A fill that is already running is not pulled back, and a win without XP leaves the bar
        // alone. With 120 XP now and 50 gained, the bar restarts from 70. With 20 XP now and 50
        // gained, the difference would be -30, so it is held at 0 and the bar starts empty.
        if (auto* b = barRef.get(); b && !b->isExpBarUpdating && level_->gainedXP > 0) {
            const int before = std::max(0, GameData::Instance().CurrentLevelXP - level_->gainedXP);
            const float pct = LevelController::Percentage(before, level_->XPRequiredForLevel);
            b->UpdateExpFill(ExpBarFillAnimator::ConvertPercentageToRightValue(pct));
            b->UpdateExpText(pct);
        }
    };
    if (auto* topBar = mgr.PopupTopHUD.get()) {
        MakeIcon("Star", &topBar->transform(), {-210, 0}, 90, IconId::Star, kGold);
        MakeLabel("Title", &topBar->transform(), {50, 0}, {400, 100}, "Experience", 56, Color::white(), true);
    }
}

int Remote(int (Managers::Analytics::FirebaseManager::*get)(), const char* key) {
    // Takes the getter as a member pointer so that one function serves several settings. Without a
    // FirebaseManager the built-in default for the key is used, so the key must name the same
    // setting as the getter.
    if (auto* fm = Managers::Analytics::FirebaseManager::instance) return (fm->*get)();
    return ProgressionRemote::DefaultInt(key);
}

struct Unlock {
    const char* name;
    int level;
};

// The level-up popup: the new level, what it unlocks and the continue button.
void InstallLevelUp(PopUpManager& mgr) {
    Transform* panel = PanelOf(mgr, PopUpId::levelUp);
    auto* lc = LevelController::Instance();
    if (!panel || !lc) return;
    HideShellCard(panel);
    const float top = engine::ui::RectOf(panel->gameObject()).sizeDelta().y / 2;
    Box("Glow", panel, {0, top - 380}, {380, 380}, Color(1, 0.85f, 0.35f, 0.25f), 190);
    MakeIcon("Star", panel, {0, top - 380}, 320, IconId::Star, kGold);
    auto& level =
        MakeLabel("levelNumberLevelUpPopup", panel, {0, top - 640}, {800, 110}, "Level 0", 92, kHeader, true);
    lc->levelNumberLevelUpPopup = &level;
    MakeLabel("Subtitle", panel, {0, top - 730}, {800, 60}, "You reached a new level!", 44, kSoft);
    auto& unlocks = MakeLabel("Unlocks", panel, {0, top - 850}, {800, 130}, "", 42, kInk, true);
    unlocks.SetWrap(true);

    engine::ObjectHandle<PopUpManager> h(&mgr);
    // Measured from the bottom edge, which is -top: the button's centre sits 110 units above it
    // whatever the panel's height.
    auto& img = Box("ContinueBtn", panel, {0, -top + 110}, {420, 120}, kGreen, 60);
    img.SetRaycastTarget(true);
    auto& button = img.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&img);
    MakeLabel("Text", &img.gameObject(), {0, 2}, {420, 120}, "Continue", 50, Color::white(), true);
    // The table's controller goes on to the review prompt and the win popup.
    button.onClick.AddPersistentListener([h] {
        // Close this popup before passing the press on, so that whatever the link opens next does
        // not meet it still open. The press is reported even if the registry is gone.
        if (auto* m = h.get()) m->CloseLevelUp();
        Controllers::PopUpLinks::Current().OnPopUpButton("levelUp", "Continue");
    });

    engine::ObjectHandle<Text> levelRef(&level), unlocksRef(&unlocks);
    panel->gameObject().AddComponent<OnShown>().action = [levelRef, unlocksRef] {
        const int now = GameData::Instance().CurrentLevel;
        if (levelRef) levelRef->SetText("Level " + std::to_string(now));
        using FM = Managers::Analytics::FirebaseManager;
        // The list is rebuilt on each opening, so it uses the unlock levels in force at that
        // moment and not those known when the scene was built.
        const Unlock all[] = {
            {"Prize Wheel", BonusWheelRemote::WheelSpinUnlockLevel()},
            {"Daily Bonus", BonusWheelRemote::DailyBonusUnlockLevel()},
            {"Daily Challenge", Remote(&FM::getDCLevel, "enable_dc_level")},
            {"Events", Remote(&FM::getEventLevel, "enable_event_level")},
            {"Profile", GameData::Instance().avatarTutorialLevelRequirement},
        };
        std::string text;
        for (const auto& u : all)
            if (u.level == now) text += (text.empty() ? "Unlocked: " : ", ") + std::string(u.name);
        if (unlocksRef) unlocksRef->SetText(text.empty() ? "Keep winning to unlock more." : text);
    };
}

}  // namespace

MetaPopups InstallMetaPopups(PopUpManager& mgr) {
    MetaPopups out;
    const bool home = mgr.sceneName == PopUpManager::kHomeScene;
    auto* holder = Element("Meta Controllers", &mgr.transform(), {}, {10, 10});
    Transform* controllers = &holder->transform();
    auto& owner = holder->AddComponent<MetaHooksOwner>();
    // Incremented before it is stored, so the new owner matches current at once and any earlier
    // owner stops matching. This comes before the hooks are assigned below, so an old owner
    // destroyed later cannot clear them.
    owner.generation = ++MetaHooksOwner::current;

    WireCoins(mgr, home);
    if (home) InstallHomePanels(mgr, controllers, out);
    InstallProfile(mgr, controllers, out);
    InstallCalendar(mgr, controllers, out);
    InstallExpGain(mgr, out);
    InstallLevelUp(mgr);

    engine::ObjectHandle<PopUpManager> h(&mgr);
    MetaGameHooks::ShowBonusGained = [h] {
        // The popup is shown first because the coins start from a label inside it. If the registry
        // is gone there is no popup to show, so the input lock is released here instead of leaving
        // the player unable to tap.
        if (auto* m = h.get()) {
            m->ShowBonusGained();
            FlyGainedCoins();
        } else if (auto* lock = UtilityCanvas::instance())
            lock->UnBlockAllInputs();
    };
    MetaGameHooks::ShowWheelReSpin = [h] {
        if (auto* m = h.get()) m->ShowWheelReSpin();
    };
    MetaGameHooks::CloseWheelReSpin = [h] {
        if (auto* m = h.get()) m->CloseWheelReSpin();
    };
    MetaGameHooks::ShowPurchaseAvatar = [h] {
        if (auto* m = h.get()) m->ShowPurchaseAvatar();
    };
    MetaGameHooks::ClosePurchaseAvatar = [h] {
        if (auto* m = h.get()) m->ClosePurchaseAvatar();
    };
    CalenderController::CloseDailyChallenge = [h] {
        if (auto* m = h.get()) m->CloseDailyChallenge();
    };
    return out;
}

// ---- links ---------------------------------------------------------------------

Controllers::PopUpStats MetaPopUpLinks::ReadStats() {
    // The figures are copied, so later changes in StatsManager do not reach the caller. Without a
    // StatsManager the result keeps the defaults of PopUpStats.
    Controllers::PopUpStats s;
    if (auto* stats = engine::GameObject::FindObjectOfType<Managers::StatsManager>(true)) {
        s.gamesWon = stats->gamesWon;
        s.shortestTime = stats->shortestTime;
        s.moves = stats->moves;
        s.topScore = stats->topScore;
        s.gamesPlayed = stats->gamesPlayed;
    }
    return s;
}

void MetaPopUpLinks::ResetAllStats() {
    if (auto* stats = engine::GameObject::FindObjectOfType<Managers::StatsManager>(true))
        stats->ResetAllStats();
}

void MetaPopUpLinks::ResetDates() {
    if (auto* c = CalenderController::instance()) c->ResetDates();
}

void MetaPopUpLinks::SetRoomYearToCurrent() {
    // Sets the year and does not refill the room; a caller that wants the trophies laid out again
    // calls FillTrophyRoom afterwards.
    if (auto* r = RewardsController::Instance()) r->roomYear = Utilites::DateTime::Today().Year();
}

void MetaPopUpLinks::FillTrophyRoom() {
    if (auto* r = RewardsController::Instance()) r->FillTrophyRoom();
}

void MetaPopUpLinks::ResetName() {
    if (auto* p = ProfileManager::Instance) p->ResetName();
}

bool MetaPopUpLinks::WheelInCoolDown() {
    auto* w = WheelSpinController::Instance();
    // A scene without a wheel answers false, the same as a wheel that is ready, so this result
    // alone does not show that a wheel exists.
    return w && w->InCoolDown;
}

std::string MetaPopUpLinks::WheelTimerText() {
    auto* w = WheelSpinController::Instance();
    auto* t = w ? w->TimerText.get() : nullptr;
    return t ? t->text() : std::string();
}

engine::GameObject* MetaPopUpLinks::WheelIconButton() {
    auto* w = WheelSpinController::Instance();
    auto* b = w ? w->WheelIconBtn.get() : nullptr;
    return b ? &b->gameObject() : nullptr;
}

void MetaPopUpLinks::CheckSetReSpinBtnUI() {
    if (auto* w = WheelSpinController::Instance()) w->CheckSetReSpinBtnUI();
}

void MetaPopUpLinks::EnableWheelButtons() {
    auto* w = WheelSpinController::Instance();
    if (!w) return;
    // The two buttons are checked separately, so a missing one does not keep the other disabled.
    // The respin offer's cancel button is not included; EnableCancelReSpinButton handles it.
    if (auto* b = w->SpinBtn.get()) b->SetInteractable(true);
    if (auto* b = w->TopHUDBackBtn.get()) b->SetInteractable(true);
}

void MetaPopUpLinks::EnableCancelReSpinButton() {
    auto* w = WheelSpinController::Instance();
    if (auto* b = w ? w->cancelReSpinBtn.get() : nullptr) b->SetInteractable(true);
}

}  // namespace Quenbrook::Progression
