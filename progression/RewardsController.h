#pragma once
// Monthly daily-challenge trophies: bronze from 7 won days of a month, silver
// from 14, gold for a month won on every day. Awards are kept per year in
// GameData.Rewards (saved as "Player Rewards"), each stored and reported once
// per month and only ever raised. The component also shows the progress of
// the month on show beside the calendar grid and fills the trophy room's
// daily-challenge shelf year by year.
//
// The award and the counts are static: the win sequence of the table scene
// judges a month whether or not a calendar is built there.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/state/DateTime.h"
#include "rules/state/ProgressRecords.h"

struct TrophiesTypes {
    engine::render::Sprite Bronze, Silver, Gold;
};

struct MonthlyRewards {
    int Month = 0;  // 1..12
    TrophiesTypes trophies;
};

class RewardsController : public engine::Component {
public:
    using DateTime = Quenbrook::Utilites::DateTime;
    using PlayerRewards = Quenbrook::Utilites::PlayerRewards;

    static constexpr int BRONZE_MAX = 7;
    static constexpr int SILVER_MAX = 14;
    static constexpr int GOLD_MAX = 31;

    // The registered live instance, else the component of the object named
    // "RewardsController"; null when the scene has none.
    static RewardsController* Instance();

    // One entry per month (scene set-up fills twelve).
    std::vector<MonthlyRewards> Rewards;

    // Stage display beside the calendar.
    engine::ObjectHandle<engine::ui::Image> TrophyDisabled, TrophyEnabled;
    engine::ObjectHandle<engine::ui::Image> TrophyBarBronze, TrophyBarSilver, TrophyBarGold;
    engine::ObjectHandle<engine::ui::Text> totalDaysBarTxt, totalDaysCompletedTxt, totalAvailableTrophies;
    engine::ObjectHandle<engine::ui::RectTransform> progressBar, trophyFill;

    // Trophy room, January first.
    std::array<engine::ObjectHandle<engine::ui::Image>, 12> TrophyGraphicsRoom{};
    engine::ObjectHandle<engine::ui::Text> RoomYearTxt;
    engine::ObjectHandle<engine::ui::Button> next, prev;
    int roomYear = 0;
    engine::Color disabledColorInRoom{0, 0, 0, 0.4f};
    engine::Color enabledColorInRoom{1, 1, 1, 1};

    // Days in the month on show; its won days (counted by the calendar while
    // it builds the grid); the won days of the month being judged (set by the
    // caller right before CheckRewardStatus).
    static inline int totalDayOfMonth = 0;
    static inline int totalDayCompleted = 0;
    static inline int totalChallengesCompleted = 0;

    void Awake() override;  // roomYear := this year; room buttons
    void OnDestroy() override;

    static void ResetTotalCompleted() { totalDayCompleted = 0; }
    void SetStage(int month, int totalDays);
    // Awards the trophy of the date's month from totalChallengesCompleted.
    static void CheckRewardStatus(DateTime date);
    // Re-judges every month of the playable window.
    static void TransferOldTrophies();

    void FillTrophyRoom();
    void OnRoomNext();
    void OnRoomPrev();

    // The stage the month on show works toward (a TrophyEnum value).
    static int DecideTrophyType() { return DecideTrophyType(totalDayCompleted); }
    static int DecideTrophyType(int done);
    // The trophy fill's height above its 55-unit base.
    static float DecideAmmonutToFill() { return DecideAmmonutToFill(totalDayCompleted); }
    static float DecideAmmonutToFill(int done);
    // Index into Rewards of that month, or -1.
    int FindMonthlyTrophy(int month) const;
    static PlayerRewards* CheckReturnRewardAssigned(const std::string& yearText);
    static int CountTotalAwards();
    static const char* TrophyName(int trophy);  // "Bronze", "Silver", "Gold"; "" otherwise

    static constexpr float kFillBase = 55;
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kBarSeconds = 0.4f;

private:
    void SetMonthTrophyStage(int month, int stage);
    void SetTrophyBar(int month);
    void UpdateRoomButtons();
    const engine::render::Sprite* SpriteOf(int month, int trophy) const;

    static inline engine::ObjectHandle<RewardsController> _instance;
};
