/*
 * Turns a month's won days into a trophy, stores it in that year's record and draws the results.
 * CheckRewardStatus reads the static totalChallengesCompleted, so it must be set first;
 * TransferOldTrophies does this for each month of the window. SetStage runs that re-judging before
 * it draws, so the total it shows includes fresh awards. FillTrophyRoom reads the same records for
 * roomYear, and the room buttons limit which years can be reached.
 */
#include "progression/RewardsController.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "progression/CalenderController.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "services/FirebaseManager.h"

using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::TrophyEnum;

namespace {

// Zero-padded to four digits, because records are found by comparing this text and
// UpdateRoomButtons skips a year of another length.
std::string YearText(int year) {
    return fmt::format("{:04d}", year);
}

// Puts months on one running count so that they compare across a year end: December 2023 gives
// 2023 * 12 + 11 = 24287 and January 2024 gives 24288.
int MonthIndex(int year, int month) {
    return year * 12 + (month - 1);
}

}  // namespace

RewardsController* RewardsController::Instance() {
    if (auto* live = _instance.get()) return live;
    // Covers a component whose Awake has not registered it. The find is not stored, so such calls
    // search again.
    if (auto* go = engine::GameObject::Find("RewardsController"))
        return go->GetComponent<RewardsController>();
    return nullptr;
}

void RewardsController::Awake() {
    _instance = this;
    // Set before the buttons are refreshed, since they compare roomYear with their limits.
    roomYear = DateTime::Today().Year();
    UpdateRoomButtons();
}

void RewardsController::OnDestroy() {
    // Only the registered component clears the handle, so destroying an older one leaves its
    // successor registered.
    if (_instance.get() == this) _instance.reset();
}

const char* RewardsController::TrophyName(int trophy) {
    switch (trophy) {
        case TrophyEnum::Bronze:
            return "Bronze";
        case TrophyEnum::Silver:
            return "Silver";
        case TrophyEnum::Gold:
            return "Gold";
        default:
            return "";
    }
}

// ---- awards ---------------------------------------------------------------

RewardsController::PlayerRewards* RewardsController::CheckReturnRewardAssigned(const std::string& yearText) {
    // The pointer leads into the stored list, so edits through it change the saved state; do not
    // keep it past a change to the list.
    for (auto& record : GameData::Instance().Rewards)
        if (record.year == yearText) return &record;
    return nullptr;
}

void RewardsController::CheckRewardStatus(DateTime date) {
    const int n = totalChallengesCompleted;
    const int days = DateTime::DaysInMonth(date.Year(), date.Month());
    int trophy = -1;
    // In a 30-day month, 6 wins give nothing, 7 to 13 bronze, 14 to 29 silver and 30 gold. A count
    // above the month's length matches no branch and awards nothing.
    if (n == days)
        trophy = TrophyEnum::Gold;
    else if (n >= SILVER_MAX && n < days)
        trophy = TrophyEnum::Silver;
    else if (n >= BRONZE_MAX && n < SILVER_MAX)
        trophy = TrophyEnum::Bronze;
    if (trophy < 0) return;

    const int month = date.Month();
    const std::string yearText = YearText(date.Year());
    if (PlayerRewards* record = CheckReturnRewardAssigned(yearText)) {
        const int held = record->CheckMonthRewardExists(month);
        // Already held, or a higher one: a month's trophy is only ever raised.
        if (held >= trophy && held <= TrophyEnum::Gold) return;
        // Negative means the month has no entry yet. An existing entry is replaced, also when it
        // holds a value above Gold, which the check before lets through.
        if (held < 0)
            record->AssignRewardForMonth(month, trophy);
        else
            record->UpdateMonthlyReward(month, trophy);
    } else {
        auto& added = GameData::Instance().Rewards.emplace_back(yearText);
        added.AssignRewardForMonth(month, trophy);
    }
    // Reached only when a trophy was added or changed, so judging a month again with the same
    // result neither reports nor saves.
    if (auto* fm = Quenbrook::Managers::Analytics::FirebaseManager::instance)
        fm->AnalyticsDCTrophyWon(TrophyName(trophy), date);
    Quenbrook::Managers::PlayerPrefManager::SetPlayerRewards();
}

// Leaves totalChallengesCompleted at the count of the last month judged, so a caller with its own
// month to judge must set it again afterwards.
void RewardsController::TransferOldTrophies() {
    // Both ends are included whatever their day: a window from 15 November to 10 February judges
    // November, December, January and February. Starting on day 1 keeps the month steps clear of
    // short months.
    const DateTime start = CalenderController::WindowStart();
    const DateTime today = DateTime::Today();
    // Every month of the window, across a year end too.
    for (DateTime first = DateTime::FromYmd(start.Year(), start.Month(), 1);
         MonthIndex(first.Year(), first.Month()) <= MonthIndex(today.Year(), today.Month());
         first = first.AddMonths(1)) {
        totalChallengesCompleted = CalenderController::GetTotalCompletedMonthlyChallenges(first);
        CheckRewardStatus(first);
    }
}

int RewardsController::CountTotalAwards() {
    int n = 0;
    // Adds up the months inside the year records, not the years: records with 3 and 5 trophies
    // give 8.
    for (const auto& record : GameData::Instance().Rewards) n += static_cast<int>(record.rewards.size());
    return n;
}

// ---- stage display --------------------------------------------------------

int RewardsController::DecideTrophyType(int done) {
    // A reached limit already moves on to the next stage: 6 wins show bronze, 7 show silver, and
    // 14 or more show gold.
    if (done < BRONZE_MAX) return TrophyEnum::Bronze;
    if (done < SILVER_MAX) return TrophyEnum::Silver;
    return TrophyEnum::Gold;
}

float RewardsController::DecideAmmonutToFill(int done) {
    // Each stage is scaled to 520 units on its own: 3 wins give 3 / 7 * 520, about 223, 10 wins
    // give the same for 3 steps past 7, and 20 wins give 6 / 17 * 520, about 184. Silver divides
    // by BRONZE_MAX because it also spans 7 days.
    constexpr float kFull = 520;
    float x;
    if (done == 0 || done == BRONZE_MAX || done == SILVER_MAX)
        x = 0;  // a new stage starts empty
    else if (done > 0 && done < BRONZE_MAX)
        x = static_cast<float>(done) / BRONZE_MAX * kFull;
    else if (done > BRONZE_MAX && done < SILVER_MAX)
        x = static_cast<float>(done - BRONZE_MAX) / BRONZE_MAX * kFull;
    else
        x = static_cast<float>(done - SILVER_MAX) / (GOLD_MAX - SILVER_MAX) * kFull;
    // Lifts the first steps of a stage so the fill shows above the trophy's base.
    if (x > 0 && x <= 150) x = (150 / (150 - x) - 55) * 0.5f + 150;
    // With the lift, 1 win goes from 74.3 to about 123.5 and 2 wins from 148.6 to 175, while 3
    // wins stay at about 223, so the fill still grows with each win.
    return x;
}

int RewardsController::FindMonthlyTrophy(int month) const {
    // Matches on the Month field, so the entries need not be in calendar order; of duplicates, the
    // first counts.
    for (size_t i = 0; i < Rewards.size(); ++i)
        if (Rewards[i].Month == month) return static_cast<int>(i);
    return -1;
}

// The result points into Rewards and holds only while that vector is unchanged. Null stands for a
// month without an entry or an unknown trophy value.
const engine::render::Sprite* RewardsController::SpriteOf(int month, int trophy) const {
    const int index = FindMonthlyTrophy(month);
    if (index < 0) return nullptr;
    const TrophiesTypes& t = Rewards[static_cast<size_t>(index)].trophies;
    switch (trophy) {
        case TrophyEnum::Bronze:
            return &t.Bronze;
        case TrophyEnum::Silver:
            return &t.Silver;
        case TrophyEnum::Gold:
            return &t.Gold;
        default:
            return nullptr;
    }
}

void RewardsController::SetStage(int month, int totalDays) {
    if (!GameData::Instance().CompleteChallenges.empty()) TransferOldTrophies();
    // SetTrophyBar prints this and divides by it, so it is set first. totalDayCompleted must
    // already hold the month's won days when SetStage is called.
    totalDayOfMonth = totalDays;
    SetMonthTrophyStage(month, DecideTrophyType());
    SetTrophyBar(month);
    if (totalAvailableTrophies)
        totalAvailableTrophies->SetText(
            fmt::format("{}/{}", CountTotalAwards(), CalenderController::GetUnlockedMonths()));
}

void RewardsController::SetMonthTrophyStage(int month, int stage) {
    // Tested apart from the sprite so the log tells a missing month from an unknown stage. In both
    // cases the two images keep what they show.
    if (FindMonthlyTrophy(month) < 0) {
        spdlog::error("Monthly trophy not found");
        return;
    }
    const engine::render::Sprite* sprite = SpriteOf(month, stage);
    if (!sprite) {
        spdlog::error("Trophy type not found");
        return;
    }
    if (TrophyDisabled) TrophyDisabled->SetSprite(*sprite);
    if (TrophyEnabled) TrophyEnabled->SetSprite(*sprite);
}

void RewardsController::SetTrophyBar(int month) {
    // This test is what allows the dereferences below: for a month that is found, SpriteOf returns
    // a sprite for each of the three named trophies.
    if (FindMonthlyTrophy(month) >= 0) {
        if (TrophyBarBronze) TrophyBarBronze->SetSprite(*SpriteOf(month, TrophyEnum::Bronze));
        if (TrophyBarSilver) TrophyBarSilver->SetSprite(*SpriteOf(month, TrophyEnum::Silver));
        if (TrophyBarGold) TrophyBarGold->SetSprite(*SpriteOf(month, TrophyEnum::Gold));
    }
    const int done = totalDayCompleted;
    if (totalDaysBarTxt) totalDaysBarTxt->SetText(std::to_string(totalDayOfMonth));
    if (totalDaysCompletedTxt) totalDaysCompletedTxt->SetText(fmt::format("{}/{}", done, totalDayOfMonth));
    if (auto* bar = progressBar.get()) {
        // 12 of 30 days give 0.4. A month of 0 days gives an empty bar instead of a division by
        // zero, and the clamp keeps the bar within its full width.
        const float ratio =
            totalDayOfMonth > 0 ? std::clamp(static_cast<float>(done) / totalDayOfMonth, 0.0f, 1.0f) : 0;
        // The earlier tween is stopped first, so two of them never pull the same bar toward
        // different widths.
        engine::Tweens::Kill(&bar->transform());
        engine::Tweens::ScaleX(bar->transform(), ratio, kBarSeconds);
    }
    if (auto* fill = trophyFill.get()) {
        const float height = DecideAmmonutToFill() + kFillBase;
        engine::Tweens::Kill(fill);
        // The callbacks run over later frames and hold a handle, not the raw pointer, so a rect
        // destroyed meanwhile is left alone. SetTarget ties the tween to the rect that Kill names.
        engine::ObjectHandle<engine::ui::RectTransform> target(fill);
        engine::Tweens::To([target] { return target ? target->size().y : 0.0f; },
                           [target](float h) {
                               if (target) target->SetSizeWithCurrentAnchors(1, h);
                           },
                           height, kFillSeconds)
            .SetTarget(fill);
    }
}

// ---- trophy room ----------------------------------------------------------

void RewardsController::FillTrophyRoom() {
    if (RoomYearTxt) RoomYearTxt->SetText(std::to_string(roomYear));
    const PlayerRewards* record = CheckReturnRewardAssigned(YearText(roomYear));
    for (int m = 1; m <= 12; ++m) {
        engine::ui::Image* image = TrophyGraphicsRoom[static_cast<size_t>(m - 1)].get();
        if (!image) continue;
        // A year without a record and a month without a trophy both give -1; the slot is then
        // dimmed and keeps its sprite.
        const int trophy = record ? record->CheckMonthRewardExists(m) : -1;
        if (trophy < 0) {
            image->SetColor(disabledColorInRoom);
            continue;
        }
        // An unknown stored value keeps the sprite it has.
        if (const auto* sprite = SpriteOf(m, trophy)) image->SetSprite(*sprite);
        image->SetColor(enabledColorInRoom);
    }
    UpdateRoomButtons();
}

void RewardsController::UpdateRoomButtons() {
    const int thisYear = DateTime::Today().Year();
    // Back to the window's first year, or further to the first year holding a
    // trophy: won trophies stay on view after the window has moved on.
    int firstYear = CalenderController::WindowStart().Year();
    for (const auto& record : GameData::Instance().Rewards) {
        // std::stoi throws on text that is not a number, so only years of exactly four digits get
        // that far. A record without trophies does not extend the range.
        if (record.rewards.empty() || record.year.size() != 4) continue;
        if (!std::all_of(record.year.begin(), record.year.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        firstYear = std::min(firstYear, std::stoi(record.year));
    }
    // With trophies from 2022 and a window starting in 2024, prev stays usable until 2022 is on
    // show; next stops at the current year.
    if (next) next->SetInteractable(roomYear < thisYear);
    if (prev) prev->SetInteractable(roomYear > firstYear);
}

void RewardsController::OnRoomNext() {
    // The year is not checked here: the limits lie in the buttons' interactable state, which
    // FillTrophyRoom refreshes after each step.
    ++roomYear;
    FillTrophyRoom();
}

void RewardsController::OnRoomPrev() {
    --roomYear;
    FillTrophyRoom();
}
