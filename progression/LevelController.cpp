/*
 * Turns a won deal into experience and a level, and shows both on the texts and bars of the scene.
 * Start reads the remote rewards and formula, and OnLevelComplete then adds up the gain, applies
 * it to GameData, saves it and schedules IncreaseXPFill for the bar. CurrentLevel and
 * CurrentLevelXP live in GameData, while XPRequiredForLevel is a cached copy of the threshold
 * here. After a change of CurrentLevel, CalculateTotalLevelXP must run before the cached threshold
 * is used for the new level.
 */
#include "progression/LevelController.h"

#include <limits>

#include "engine/core/SceneManager.h"
#include "progression/ProgressionRemote.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

using Quenbrook::Progression::ProgressionRemote;
using Quenbrook::Utilites::GameData;

namespace {

// The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 + 1
// stays 2147483647 instead of becoming undefined behaviour.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void SetTextIf(const engine::ObjectHandle<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}

void SetActiveIf(const engine::ObjectHandle<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}

// An unset handle counts as inactive, so ResizeExpPopup reserves no room for a line the scene does
// not have.
bool ActiveSelf(const engine::ObjectHandle<engine::GameObject>& go) {
    auto* g = go.get();
    return g && g->activeSelf();
}

}  // namespace

LevelController* LevelController::Instance() {
    // A stored instance that is already being destroyed is passed over, and the search by name
    // runs again.
    if (auto* live = instance_.get(); live && !live->IsDestroying()) return live;
    auto* go = engine::GameObject::Find(kObjectName);
    auto* found = go ? go->GetComponentInChildren<LevelController>() : nullptr;
    instance_ = found;
    return found;
}

// Both values become floats before the division, as integer division would drop the fraction: 150
// of 200 gives 75. The result is not capped, so 300 of 200 gives 150.
float LevelController::Percentage(int xp, int required) {
    if (required <= 0) return 0;
    return static_cast<float>(xp) / static_cast<float>(required) * 100.0f;
}

void LevelController::Awake() {
    instance_ = this;
    Quenbrook::RulesContext::Current().levelService = this;
    // A threshold from the default formula until the remote one is read, so
    // isXPEnoughForNextLevel never compares against 0.
    CalculateTotalLevelXP();
}

void LevelController::OnDestroy() {
    auto& context = Quenbrook::RulesContext::Current();
    // Cleared just when it still points here; another controller may have registered since, and
    // its entry must survive.
    if (context.levelService == this) context.levelService = nullptr;
}

void LevelController::Start() {
    const std::string formula = ProgressionRemote::LevelProgressionFormula();
    InitExpRewards();
    // The formula has to be parsed before UpdateValues, which computes the threshold from it; the
    // two SetFill calls below then divide by that threshold.
    _xpSystem = XPSystem::Parse(formula);
    UpdateValues();
    if (auto* rt = gameCompleteXPBar.get()) SetFill(*rt, 610);
    if (auto* rt = newGameXPBar.get()) SetFill(*rt, 240);
    CalculateTotalLevelXP();
    ExpBarFillAnimator* bar =
        engine::SceneManager::IsActive("Homepage") ? HomePageBar.get() : VictoryTopHUDBar.get();
    if (bar) {
        bar->newExpPercentage = Percentage(GameData::Instance().CurrentLevelXP, XPRequiredForLevel);
        bar->UpdateBarOnStart();
    }
}

// Until this has run the four rewards are 0, so a win counted earlier would gain nothing.
void LevelController::InitExpRewards() {
    SuccessfulDeckReward = ProgressionRemote::SuccessfulDeckReward();
    NewBestScoreReward = ProgressionRemote::NewBestScoreReward();
    NewBestMoveReward = ProgressionRemote::NewBestMoveReward();
    NewBestTimeReward = ProgressionRemote::NewBestTimeReward();
}

void LevelController::CalculateTotalLevelXP() {
    XPRequiredForLevel = _xpSystem.ThresholdFor(GameData::Instance().CurrentLevel);
}

// Compares with the cached threshold and does not refresh it, unlike getCurrentPercentage.
bool LevelController::isXPEnoughForNextLevel() const {
    return GameData::Instance().CurrentLevelXP >= XPRequiredForLevel;
}

float LevelController::getCurrentPercentage() {
    CalculateTotalLevelXP();
    const int xp = GameData::Instance().CurrentLevelXP;
    return xp == 0 ? 0.0f : Percentage(xp, XPRequiredForLevel);
}

void LevelController::IncrementLevelOf(GameData& data) {
    data.CurrentLevel = SaturatingAdd(data.CurrentLevel, 1);
}

// Leaves XPRequiredForLevel at the old level's value; the caller recomputes it, as OnLevelComplete
// does after saving.
void LevelController::IncrementLevel() {
    IncrementLevelOf(GameData::Instance());
}

void LevelController::UpdateValues() {
    CalculateTotalLevelXP();
    const std::string level = std::to_string(GameData::Instance().CurrentLevel);
    SetTextIf(HomePageLevelNumber, level);
    SetTextIf(levelNumberGameComplete, level);
    SetTextIf(levelNumberNewGame, level);
    SetTextIf(levelNumberLevelUpPopup, "Level " + level);
}

void LevelController::InitExpGain(bool isWinStreakBonus, bool isWinOfTheDayBonus, bool newBestScore,
                                  bool newBestMove, bool newBestTime) {
    SetActiveIf(WinStreakBonusObject, isWinStreakBonus);
    SetActiveIf(WinOfTheDayObject, isWinOfTheDayBonus);
    SetActiveIf(NewBestScoreObject, newBestScore);
    SetActiveIf(NewBestMoveObject, newBestMove);
    SetActiveIf(NewBestTimeObject, newBestTime);
    SetTextIf(NewBestScoreText, "+" + std::to_string(NewBestScoreReward));
    SetTextIf(NewBestTimeText, "+" + std::to_string(NewBestTimeReward));
    SetTextIf(NewBestMoveText, "+" + std::to_string(NewBestMoveReward));
}

// Counts the lines that InitExpGain switched on, so it must run after it. Two new bests give a
// height of 480 + 2 * 100 = 680, and none hides the horizontal bar.
void LevelController::ResizeExpPopup() {
    SetActiveIf(ExpGainPopupHorizontalBar, true);
    additionalRewardsCount = 0;
    for (const auto* line : {&NewBestScoreObject, &NewBestMoveObject, &NewBestTimeObject})
        if (ActiveSelf(*line)) ++additionalRewardsCount;
    if (additionalRewardsCount == 0) SetActiveIf(ExpGainPopupHorizontalBar, false);
    if (auto* rt = ExpPopupCenterImage.get())
        rt->SetSizeDelta({810.0f, 480.0f + 100.0f * static_cast<float>(additionalRewardsCount)});
}

void LevelController::OnLevelComplete() {
    // Runs before the flags are cleared below, since they decide which bonus lines appear.
    InitExpGain(false, false, isNewBestScore, isNewBestMove, isNewBestTime);
    gainedXP = SuccessfulDeckReward;
    if (isNewBestScore) {
        gainedXP = SaturatingAdd(gainedXP, NewBestScoreReward);
        isNewBestScore = false;
    }
    if (isNewBestMove) {
        gainedXP = SaturatingAdd(gainedXP, NewBestMoveReward);
        isNewBestMove = false;
    }
    if (isNewBestTime) {
        gainedXP = SaturatingAdd(gainedXP, NewBestTimeReward);
        isNewBestTime = false;
    }
    ResizeExpPopup();
    auto& data = GameData::Instance();
    data.CurrentLevelXP = SaturatingAdd(data.CurrentLevelXP, gainedXP);
    SetTextIf(EXPPresentationPopupText, std::to_string(gainedXP) + " EXP");
    // The level is applied with the experience, so leaving the table before
    // the bar has run loses nothing; only the animation waits. A flag left
    // from a win whose popups were never finished is replaced here.
    data.newLevelAchieved = data.CurrentLevelXP >= XPRequiredForLevel;
    // Kept for IncreaseXPFill, because CalculateTotalLevelXP below overwrites XPRequiredForLevel
    // with the next level's value.
    levelUpThreshold_ = XPRequiredForLevel;
    if (data.newLevelAchieved) {
        // With a threshold of 100, 80 XP and a gain of 50, the total of 130 raises the level by
        // one and leaves 30.
        data.CurrentLevelXP -= XPRequiredForLevel;
        IncrementLevel();
    }
    // Saved after the subtraction and the level change, so the stored XP and level belong
    // together.
    Quenbrook::Managers::PlayerPrefManager::Set();  // a window closed now keeps the gain
    CalculateTotalLevelXP();
    Invoke("IncreaseXPFill", 1.5f, [this] { IncreaseXPFill(); });
}

void LevelController::IncreaseXPFill() {
    auto& data = GameData::Instance();
    ExpBarFillAnimator* bar = VictoryTopHUDBar.get();
    if (!bar) {
        UpdateValues();
        return;
    }
    // After a level-up the bar shows the remainder against the threshold the
    // win crossed; the level texts change when its fill reaches the top.
    const int threshold = data.newLevelAchieved ? levelUpThreshold_ : XPRequiredForLevel;
    // With 30 XP left over from a threshold of 100 the bar aims at 30 percent, even if the new
    // level needs 200 and the true share is 15.
    bar->newExpPercentage = Percentage(data.CurrentLevelXP, threshold);
    StartCoroutine(bar->UpdateExpBar());
}

void LevelController::SetRight(engine::ui::RectTransform& rt, float right) {
    ExpBarFillAnimator::SetRight(rt, right);
}

// With a threshold of 200, 50 XP and a fillMax of 610, the missing part is 0.75 and the right
// inset 457.5; a full level gives an inset of 0. A threshold of 0 or less leaves the bar as it is
// and avoids the division.
void LevelController::SetFill(engine::ui::RectTransform& recttransform, float fillMax) {
    if (XPRequiredForLevel <= 0) return;
    const float missing =
        (static_cast<float>(XPRequiredForLevel) - static_cast<float>(GameData::Instance().CurrentLevelXP)) /
        static_cast<float>(XPRequiredForLevel);
    SetRight(recttransform, missing * fillMax);
}
