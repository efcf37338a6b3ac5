/*
 * Takes the player from a power-up button through a dialogue and a payment to a running wand or
 * shuffle. Start reads the remote settings and the coin balance, and ApplyDialogue records which
 * payment each dialogue offers. A popup's "Use" answer follows that record to a video or a coin
 * payment, and both routes meet in UseWand or UseShuffle, which lock the HUD, start the tool and
 * store the new count. Apart from this, CheckStuckStatus counts turns without a gain in score and
 * lets a bubble pop up.
 */
#include "table/powerups/PowerUpController.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/CoinsController.h"
#include "progression/ProgressionRemote.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "services/FirebaseManager.h"
#include "table/powerups/MagicWand.h"
#include "table/powerups/PowerUpHooks.h"
#include "table/powerups/ShufflePowerUp.h"

namespace Quenbrook::Controllers {

using Managers::PlayerPrefManager;
using Managers::Analytics::FirebaseManager;
using Utilites::GameData;
using Utilites::MagicWand;
using Utilites::PowerUpHooks;
using Utilites::ShufflePowerUp;

// ---- remote values and counters ------------------------------------------------------------

bool PowerUpRemote::FallbackRewardedAds() {
    // Without a FirebaseManager these getters answer with fixed values: no rewarded fallback, both
    // tools enabled, use mode 2 and a limit of 3 turns.
    auto* fm = FirebaseManager::instance;
    return fm ? fm->getPowerupActivationFallbackRewardedAds() : false;
}
bool PowerUpRemote::ShuffleEnabled() {
    auto* fm = FirebaseManager::instance;
    return fm ? fm->getIsShuffleEnabled() : true;
}
bool PowerUpRemote::WandEnabled() {
    auto* fm = FirebaseManager::instance;
    return fm ? fm->getIsWandEnabled() : true;
}
int PowerUpRemote::ShuffleMode() {
    auto* fm = FirebaseManager::instance;
    return fm ? fm->getShuffleUseMode() : 2;
}
int PowerUpRemote::WandMode() {
    auto* fm = FirebaseManager::instance;
    return fm ? fm->getWandUseMode() : 2;
}
int PowerUpRemote::DisplayLimit() {
    auto* fm = FirebaseManager::instance;
    return fm ? fm->GetDisplayPowerUpLimit() : 3;
}

int PowerUpCounters::wandUsed() const {
    return PowerUpController::wandUsed;
}
int PowerUpCounters::shuffleUsed() const {
    return PowerUpController::shuffleUsed;
}
int PowerUpCounters::undoUsed() const {
    return PowerUpController::undoUsed;
}
int PowerUpCounters::hintUsed() const {
    return PowerUpController::hintUsed;
}

namespace {

PowerUpRemote& DefaultRemote() {
    static PowerUpRemote remote;
    return remote;
}

void SetShown(const PowerUpController::Obj& object, bool shown) {
    if (auto* go = object.get()) go->SetActive(shown);
}

void SetInteractable(const PowerUpController::Obj& object, bool on) {
    if (auto* go = object.get())
        if (auto* button = go->GetComponentInChildren<engine::ui::Button>(true)) button->SetInteractable(on);
}

}  // namespace

void PowerUpController::RegisterCounters() {
    // A function-local static, so the pointer left in the context stays valid after a scene's
    // controller is gone. The counts it reads are static members and survive as well.
    static PowerUpCounters counters;
    RulesContext::Current().powerUpService = &counters;
}

PowerUpController* PowerUpController::Instance() {
    if (auto* live = instance_.get(); live && !live->IsDestroying()) return live;
    auto* go = engine::GameObject::Find(kObjectName);
    // The handle is overwritten even when nothing is found, so a controller that is being
    // destroyed is not handed out again.
    instance_ = go ? go->GetComponentInChildren<PowerUpController>(true) : nullptr;
    return instance_.get();
}

PowerUpRemote& PowerUpController::Remote() {
    // A remote set on the controller overrides the shared default, which asks Firebase.
    return remote ? *remote : DefaultRemote();
}

// ---- lifecycle --------------------------------------------------------------------------------

void PowerUpController::Awake() {
    instance_ = this;
    RegisterCounters();
}

void PowerUpController::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void PowerUpController::Start() {
    // In the home scene nothing below runs: dialogues, score baseline and stored counts stay as
    // they are.
    if (engine::SceneManager::GetActiveScene().name == HUDController::kHomeScene) return;
    isPowerupActivationFallback = Remote().FallbackRewardedAds();
    const bool shuffleOn = Remote().ShuffleEnabled();
    const bool wandOn = Remote().WandEnabled();
    SetShown(shuffleR, shuffleOn);
    SetShown(shuffleL, shuffleOn);
    SetShown(wandR, wandOn);
    SetShown(wandL, wandOn);
    if (GameData::Instance().TutorialDeck)
        if (auto* hud = HUDController::instance()) hud->HidePowerUpsButton();
    // The dialogues' first form, which a wand short of coins keeps.
    ApplyDialogue(PowerupType::wand, true, false, true);
    ApplyDialogue(PowerupType::shuffle, true, false, true);
    // Both balances must be known before SetPowerupDialogueUI, which chooses each dialogue's form
    // by them.
    hasEnoughCoinsWand = CheckSufficientBalance(PowerupType::wand);
    hasEnoughCoinsShuffle = CheckSufficientBalance(PowerupType::shuffle);
    if (forcePowerUpByCoin)
        ForcePowerUpByCoin();
    else
        SetPowerupDialogueUI();
    // The score at the start is the baseline, so the first CheckStuckStatus reports only what was
    // gained since.
    prevScore = currentScore = CurrentScore();
    turnLimit = Remote().DisplayLimit();
    // Later uses add to the stored totals: with 2 stored, the next wand use saves 3.
    wandUsed = PlayerPrefManager::GetWandUsed();
    shuffleUsed = PlayerPrefManager::GetShuffleUsed();
}

int PowerUpController::CurrentScore() const {
    const auto* logic = RulesContext::Current().managerLogic;
    return logic ? logic->score : 0;
}

// ---- dialogues --------------------------------------------------------------------------------

bool PowerUpController::CheckSufficientBalance(PowerupType type) {
    const int coins = GameData::Instance().Coins;
    int wandPrice = 0, shufflePrice = 0;
    if (auto* wallet = CoinsController::Instance()) {
        // The wallet's price fields are read only after initPrices; without a wallet the prices
        // come from the progression remote.
        wallet->initPrices();
        wandPrice = wallet->wandPrice;
        shufflePrice = wallet->shufflePrice;
    } else {
        wandPrice = Progression::ProgressionRemote::WandPrice();
        shufflePrice = Progression::ProgressionRemote::ShufflePrice();
    }
    // The exact price is enough: 100 coins cover a price of 100, while 99 do not.
    return coins >= (type == PowerupType::wand ? wandPrice : shufflePrice);
}

void PowerUpController::ApplyDialogue(PowerupType type, bool rewarded, bool coins, bool videoText) {
    const bool wand = type == PowerupType::wand;
    Dialogue& dialogue = wand ? wandDialogue : shuffleDialogue;
    // These flags, not the visible buttons, decide in OnUseMagicWand and OnUseShuffle how a use is
    // paid, so flags and buttons are set together here. The buttons and the text object are
    // optional.
    dialogue.rewarded = rewarded;
    dialogue.coins = coins;
    dialogue.text = std::string(wand ? kWandText : kShuffleText) + "\n\n" +
                    (videoText ? (wand ? kWandVideo : kShuffleVideo) : (wand ? kWandCoins : kShuffleCoins));
    SetShown(wand ? wandRewardedBtn : shuffleRewardedBtn, rewarded);
    SetShown(wand ? wandCoinBtn : shuffleCoinBtn, coins);
    if (auto* text = (wand ? MagicWandDialogueMessage : ShuffleDialogueMessage).get())
        text->SetText(dialogue.text);
}

void PowerUpController::SetPowerupDialogueUI() {
    const int wandMode = Remote().WandMode();
    // A mode that is neither kModeRewarded nor kModeCoins clears both flags and hides both
    // buttons, and "Use" then only logs a warning. With too few coins the two tools differ: the
    // wand changes to the video form only if the fallback is on, the shuffle in either case.
    if (hasEnoughCoinsWand)
        ApplyDialogue(PowerupType::wand, wandMode == kModeRewarded, wandMode == kModeCoins,
                      wandMode == kModeRewarded);
    else if (isPowerupActivationFallback)
        ForceRewardedAdsDialogue(PowerupType::wand);
    const int shuffleMode = Remote().ShuffleMode();
    if (hasEnoughCoinsShuffle)
        ApplyDialogue(PowerupType::shuffle, shuffleMode == kModeRewarded, shuffleMode == kModeCoins,
                      shuffleMode == kModeRewarded);
    else
        ForceRewardedAdsDialogue(PowerupType::shuffle);
}

void PowerUpController::ForcePowerUpByCoin() {
    ApplyDialogue(PowerupType::wand, false, true, false);
    ApplyDialogue(PowerupType::shuffle, false, true, false);
}

void PowerUpController::ForceRewardedAdsDialogue(PowerupType type) {
    ApplyDialogue(type, true, false, true);
}

void PowerUpController::ResetPowerupUIByPreference() {
    // Coins may have been spent or earned since Start, so the balances are taken again before the
    // dialogues are rebuilt.
    hasEnoughCoinsWand = CheckSufficientBalance(PowerupType::wand);
    hasEnoughCoinsShuffle = CheckSufficientBalance(PowerupType::shuffle);
    SetPowerupDialogueUI();
}

void PowerUpController::AfterButton() {
    if (isPowerupActivationFallback) ResetPowerupUIByPreference();
}

// ---- payments and uses --------------------------------------------------------------------------

namespace {

bool WandHasTarget() {
    auto* wand = MagicWand::instance();
    // A scene without a wand counts as having no target, so the player gets the same message.
    return wand && wand->CheckCanUsePower();
}

void RequestVideo(void (PowerUpController::*use)()) {
    if (!PowerUpHooks::ShowRewardedVideo) {
        spdlog::warn("PowerUps: no rewarded video in this scene");
        return;
    }
    // The callback carries only the method to call and looks the controller up when the video has
    // paid, since the one that asked may be gone by then. If none is found, nothing happens.
    PowerUpHooks::ShowRewardedVideo([use] {
        if (auto* controller = PowerUpController::Instance()) (controller->*use)();
    });
}

bool Pay(bool wand) {
    auto* wallet = CoinsController::Instance();
    if (!wallet) {
        spdlog::warn("PowerUps: no coin wallet in this scene");
        return false;
    }
    wallet->initPrices();
    // The result tells whether the coins were taken; callers start the tool only on true.
    return wallet->deductFromInventory(wand ? wallet->wandPrice : wallet->shufflePrice);
}

bool PowerUpBusy() {
    auto* wand = MagicWand::instance();
    auto* shuffle = ShufflePowerUp::instance();
    // The two tools exclude each other: a running wand blocks the shuffle, and a shuffle on show
    // blocks the wand.
    return (wand && wand->IsRunning()) || (shuffle && shuffle->IsShowing());
}

}  // namespace

void PowerUpController::OnRewardedWand() {
    // Tested before the video, so that nobody watches one for a wand with nothing to lift. UseWand
    // tests again once it is paid.
    if (WandHasTarget())
        RequestVideo(&PowerUpController::UseWand);
    else
        PowerUpHooks::Message(kNoTargetMessage);
    AfterButton();
}

void PowerUpController::OnCoinWand() {
    if (!WandHasTarget())
        PowerUpHooks::Message(kNoTargetMessage);
    else if (!PowerUpBusy() && Pay(true))
        UseWand();
    AfterButton();
}

void PowerUpController::OnRewardedShuffle() {
    RequestVideo(&PowerUpController::UseShuffle);
    AfterButton();
}

void PowerUpController::OnCoinShuffle() {
    // Busy is asked first, so no coins are taken while another tool is at work.
    if (!PowerUpBusy() && Pay(false)) UseShuffle();
    AfterButton();
}

void PowerUpController::UseWand() {
    auto* wand = MagicWand::instance();
    if (!wand || PowerUpBusy()) {
        spdlog::warn("PowerUps: the wand cannot start now");
        return;
    }
    // A video may pay after the table changed: no target, no use and no count.
    if (!wand->CheckCanUsePower()) {
        PowerUpHooks::Message(kNoTargetMessage);
        return;
    }
    // Lock first: MagicWandTool can give the HUD back before it returns, and a lock set after it
    // would then stay on.
    PowerUpHooks::LockHud(false);
    wand->MagicWandTool();
    // The count goes up when the wand starts, whatever becomes of the lifted card.
    wandUsed += 1;
    PlayerPrefManager::SetWandUsed(wandUsed);
}

void PowerUpController::UseShuffle() {
    auto* shuffle = ShufflePowerUp::instance();
    if (!shuffle || PowerUpBusy()) {
        spdlog::warn("PowerUps: the shuffle cannot start now");
        return;
    }
    PowerUpHooks::LockHud(false);
    shuffle->Shuffle();
    shuffleUsed += 1;
    PlayerPrefManager::SetShuffleUsed(shuffleUsed);
}

void PowerUpController::OnUseMagicWand() {
    if (wandDialogue.rewarded)
        OnRewardedWand();
    else if (wandDialogue.coins)
        OnCoinWand();
    else
        spdlog::warn("PowerUps: the wand dialogue offers no payment");
}

void PowerUpController::OnUseShuffle() {
    if (shuffleDialogue.rewarded)
        OnRewardedShuffle();
    else if (shuffleDialogue.coins)
        OnCoinShuffle();
    else
        spdlog::warn("PowerUps: the shuffle dialogue offers no payment");
}

void PowerUpController::OnWandButton() {
    if (auto* popups = Managers::PopUpManager::Instance()) popups->ShowUseMagicWand();
}

void PowerUpController::OnShuffleButton() {
    if (auto* popups = Managers::PopUpManager::Instance()) popups->ShowUseShuffle();
}

void PowerUpController::OnConsiderUsingAPowerUp(const std::string& button) {
    if (auto* popups = Managers::PopUpManager::Instance()) popups->CloseConsiderUsingAPowerUp();
    // Any other answer just closes the popup.
    if (button != "New Game") return;
    if (auto* hud = HUDController::instance()) {
        // The unfinished game's statistics go out before the next level replaces it.
        hud->SendIncompleteGameStats(Interfaces::GameType::Regular);
        hud->OnNextLevelPressed();
    }
}

bool PowerUpController::OnPopUpButton(const std::string& popup, const std::string& button) {
    auto* popups = Managers::PopUpManager::Instance();
    if (popup == "useMagicWand") {
        // The popup is closed before the use begins, because that may bring up a message or a
        // video at once. The result true means the popup belongs to this controller, whichever
        // button was pressed.
        if (popups) popups->CloseUseMagicWand();
        if (button == "Use") OnUseMagicWand();
        return true;
    }
    if (popup == "useShuffle") {
        if (popups) popups->CloseUseShuffle();
        if (button == "Use") OnUseShuffle();
        return true;
    }
    if (popup == "considerUsingAPowerUp") {
        OnConsiderUsingAPowerUp(button);
        return true;
    }
    return false;
}

void PowerUpController::EnablePowerUps(bool status) {
    for (const Obj* button : {&wandL, &wandR, &shuffleL, &shuffleR}) SetInteractable(*button, status);
}

void PowerUpController::ResetWandAndShuffleUsed() {
    // Only the counts in memory are cleared; the stored ones change with the next use.
    wandUsed = 0;
    shuffleUsed = 0;
}

// ---- stuck bubble ----------------------------------------------------------------------------------

void PowerUpController::CheckStuckStatus() {
    const int score = CurrentScore();
    // The old score is kept aside because the next line moves the baseline. With a limit of 3 and
    // a score of 10, three calls that still find 10 raise deckTurn to 1, 2 and 3, and the third
    // pops the bubble and starts over at 0. A drop from 10 to 5 also counts as a turn without
    // gain, and 5 becomes the new baseline.
    const int oldPrev = prevScore;
    prevScore = currentScore = score;
    if (oldPrev < score) {
        deckTurn = 0;
        return;
    }
    deckTurn += 1;
    if (deckTurn < turnLimit) return;
    deckTurn = 0;
    PopBubble();
}

void PowerUpController::PopBubble() {
    auto* left = leftGroup.get();
    if (!left)
        if (auto* hud = HUDController::instance()) left = hud->powerUpsLeftPosition.get();
    // The bubble appears on the side whose button group is showing; without an active left group
    // it is the right one.
    message = (left && left->activeInHierarchy()) ? messageL : messageR;
    // An id of -1 means no bubble has been played yet. Otherwise the old sequence is stopped and
    // both bubbles are shrunk, since the last one may have been on the other side and would stay
    // open there.
    if (powerUpDialogue_animID != -1) {
        if (engine::Tweens::IsTweening(powerUpDialogue_animID))
            engine::Tweens::KillTween(powerUpDialogue_animID);
        for (const Obj* bubble : {&messageL, &messageR})
            if (auto* go = bubble->get()) go->transform().SetLocalScale({0, 0, 1});
    }
    auto* go = message.get();
    if (!go) return;
    auto& tr = go->transform();
    tr.SetLocalScale({0, 0, 1});
    auto sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(go);
    sequence.Append(engine::Tweens::Scale(tr, engine::Vector3{1, 1, 1}, 0.2f).SetEase(engine::Ease::Linear));
    // Scaling from 1 to 1 changes nothing and serves as the pause: 0.2 s to open, 5 s on show and
    // 0.2 s to close, 5.4 s in all.
    sequence.Append(engine::Tweens::Scale(tr, engine::Vector3{1, 1, 1}, 5.0f).SetEase(engine::Ease::Linear));
    sequence.Append(engine::Tweens::Scale(tr, engine::Vector3{0, 0, 1}, 0.2f).SetEase(engine::Ease::Linear));
    powerUpDialogue_animID = sequence.id();
}

}  // namespace Quenbrook::Controllers
