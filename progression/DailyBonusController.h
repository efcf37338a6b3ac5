#pragma once
// The daily bonus of the home scene: a claim a day, a streak of consecutive
// claims (a gap of 48 h or more starts again at day 1), the seven reward
// texts, the claimed marks and the countdown to the end of the day on the
// popup and the home icon.
//
// A claim is accepted only more than 24 h after the previous one, while the
// countdown and the return of the claim button follow the calendar day. The
// amount paid is read back from the day's reward text. Past day 7 the streak
// keeps counting (only a 48 h gap resets it) and each further day pays the
// seventh day's text.
#include <array>
#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/RewardTables.h"
#include "rules/state/DateTime.h"

class DailyBonusController : public engine::Component {
public:
    using DateTime = Quenbrook::Utilites::DateTime;
    static constexpr int kDays = 7;

    int UnlockLevel = 1;
    DailyBonusRewards dailyBonusRewards;
    std::array<engine::ObjectHandle<engine::ui::Text>, kDays> Rewards{};
    std::array<engine::ObjectHandle<engine::GameObject>, kDays> Claimed{};
    engine::ObjectHandle<engine::GameObject> ClaimBtn, PostClaimBtn;
    engine::ObjectHandle<engine::GameObject> TimerBackdrop;
    engine::ObjectHandle<engine::ui::Text> TimerText, TimerIconText;
    engine::ObjectHandle<engine::GameObject> IconText, Inventory;
    engine::ObjectHandle<engine::ui::Text> LockedText;
    engine::ObjectHandle<engine::GameObject> ChainedIcon;
    engine::ObjectHandle<engine::ui::Button> DailyIconBtn;
    DateTime CoolDownTime;
    bool isTimerActive = false;

    void Start() override;

    // The claim button's action (also the bonus tutorial's). Pays at most once
    // per accepted claim; does nothing while the bonus is not available.
    void claim();
    bool CheckAvailable() const;
    // Fewer than 48 h since the last claim.
    bool CheckStreak() const;
    static DateTime Converter(std::string_view date);
    bool CheckLockedLevel() const;
    void SetDailyBonusUI(bool isLocked);
    void InitDailyBonusRewards();
    void SetTimerUI(bool isOn);
    void ShowRewards();
    // (Re)starts the countdown loop; its first step runs at once.
    void TickInternalClock();
    // One countdown step: writes the texts; false once the day is over.
    bool DailyBonusInternalClock();
    bool IsCountingDown() const { return countdown_.IsRunning(); }

    // The coins of the day the streak has reached (`day` from 1), as shown.
    int AmountShownForDay(int day) const;

private:
    engine::Routine CountdownLoop();
    std::chrono::seconds SinceLastClaim() const;

    engine::Coroutine countdown_;
};
