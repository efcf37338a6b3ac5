#pragma once
// Experience and player level of one scene: the threshold of the level from
// the remote formula, the gain of a won deal with its new-best bonuses, the
// level texts, the XP-gain popup's contents and the start of the bar
// animations. A win that crosses the threshold raises the level at once;
// the bar animation (ExpBarFillAnimator) follows and the level texts change
// when its fill reaches the top. The gain of a win is saved ("Setting") at
// once, so closing the game during the popups keeps it.
//
// It is also the rules' sink for the new-best marks (ILevelRecords), from
// Awake to OnDestroy.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ExpBarFillAnimator.h"
#include "progression/XPSystem.h"
#include "rules/context/ILevelRecords.h"

namespace Quenbrook::Utilites {
class GameData;
}

class LevelController : public engine::Component, public Quenbrook::Interfaces::ILevelRecords {
public:
    static constexpr const char* kObjectName = "LevelController";

    // The stored instance; else the one in the children of the object
    // "LevelController" (then stored); null when there is none.
    static LevelController* Instance();

    // Rewards, copied from remote configuration on the first frame.
    int SuccessfulDeckReward = 0;
    int NewBestScoreReward = 0;
    int NewBestMoveReward = 0;
    int NewBestTimeReward = 0;

    // Raised by the score keeper for the win in progress; cleared by OnLevelComplete.
    bool isNewBestScore = false;
    bool isNewBestMove = false;
    bool isNewBestTime = false;

    int XPRequiredForLevel = 0;
    int gainedXP = 0;
    int additionalRewardsCount = 0;
    XPSystem _xpSystem;

    // Scene objects; each may be unset.
    engine::ObjectHandle<ExpBarFillAnimator> HomePageBar;
    engine::ObjectHandle<ExpBarFillAnimator> VictoryTopHUDBar;
    engine::ObjectHandle<engine::ui::RectTransform> newGameXPBar;
    engine::ObjectHandle<engine::ui::RectTransform> gameCompleteXPBar;
    engine::ObjectHandle<engine::ui::Text> HomePageLevelNumber;
    engine::ObjectHandle<engine::ui::Text> levelNumberGameComplete;
    engine::ObjectHandle<engine::ui::Text> levelNumberNewGame;
    engine::ObjectHandle<engine::ui::Text> levelNumberLevelUpPopup;
    engine::ObjectHandle<engine::ui::Text> EXPPresentationPopupText;
    engine::ObjectHandle<engine::ui::RectTransform> ExpPopupCenterImage;
    engine::ObjectHandle<engine::GameObject> ExpGainPopupHorizontalBar;
    engine::ObjectHandle<engine::GameObject> NewBestScoreObject;
    engine::ObjectHandle<engine::GameObject> NewBestMoveObject;
    engine::ObjectHandle<engine::GameObject> NewBestTimeObject;
    engine::ObjectHandle<engine::ui::Text> NewBestScoreText;
    engine::ObjectHandle<engine::ui::Text> NewBestMoveText;
    engine::ObjectHandle<engine::ui::Text> NewBestTimeText;
    engine::ObjectHandle<engine::GameObject> WinStreakBonusObject;
    engine::ObjectHandle<engine::GameObject> WinOfTheDayObject;

    void Awake() override;
    void Start() override;  // the first frame: remote values, texts, bars
    void OnDestroy() override;

    // XP gain of a won deal; a crossed threshold is carried over and the
    // level raised at once; the bar follows 1.5 s later.
    void OnLevelComplete();
    // CurrentLevelXP >= the threshold last computed.
    bool isXPEnoughForNextLevel() const;
    // Recomputes the threshold; 0 with no XP, else XP / threshold * 100.
    float getCurrentPercentage();
    void IncrementLevel();
    static void IncrementLevelOf(Quenbrook::Utilites::GameData& data);
    // Recomputes the threshold and refills the level texts.
    void UpdateValues();
    // The start of the win bar's chain (the level texts without a bar).
    void IncreaseXPFill();

    void CalculateTotalLevelXP();
    void InitExpRewards();
    void InitExpGain(bool isWinStreakBonus, bool isWinOfTheDayBonus, bool isNewBestScore, bool isNewBestMove,
                     bool isNewBestTime);
    void ResizeExpPopup();
    // Right inset := the missing part of the level times fillMax.
    void SetFill(engine::ui::RectTransform& recttransform, float fillMax);
    static void SetRight(engine::ui::RectTransform& rt, float right);

    // ILevelRecords (the score keeper's marks).
    void SetNewBestScore(bool value) override { isNewBestScore = value; }
    void SetNewBestTime(bool value) override { isNewBestTime = value; }
    void SetNewBestMove(bool value) override { isNewBestMove = value; }

    // XP / threshold * 100, 0 for a threshold that is not positive.
    static float Percentage(int xp, int required);

private:
    static inline engine::ObjectHandle<LevelController> instance_;
    int levelUpThreshold_ = 0;  // the threshold the last win was measured against
};
