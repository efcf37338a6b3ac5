#pragma once
// The meta-game's small records held in GameData's lists and stored inside its
// saved records: one event of the event list, one daily-challenge day, and the
// monthly trophies of one year. Member names are the stored names.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "rules/state/RecordJson.h"

namespace Quenbrook::Utilites {

// One entry of the downloaded event list. Dates are "yyyyMMdd"; a year of
// "0000" means the current year.
struct EventDetails {
    std::string Title;
    std::string Start_Date;
    std::string End_Date;

    bool operator==(const EventDetails&) const = default;
};

// One daily-challenge day: its "yyyyMMdd" text and its 0-based line in the
// daily deck file.
struct CalendarDates {
    std::string DateStr;
    int indexOfDeck = 0;

    CalendarDates() = default;
    CalendarDates(std::string date, int index) : DateStr(std::move(date)), indexOfDeck(index) {}
    bool operator==(const CalendarDates&) const = default;
};

// Unscoped on purpose: trophies are stored and compared as ints.
enum TrophyEnum : int { Bronze = 0, Silver = 1, Gold = 2 };

// The monthly daily-challenge trophies of one year.
struct PlayerRewards {
    struct Reward {
        int month = 0;   // 1..12
        int trophy = 0;  // a TrophyEnum value

        Reward() = default;
        Reward(int m, int t) : month(m), trophy(t) {}
        bool operator==(const Reward&) const = default;
    };

    std::string year;  // four digits
    std::vector<Reward> rewards;

    PlayerRewards() = default;
    explicit PlayerRewards(std::string y) : year(std::move(y)) {}

    void AssignRewardForMonth(int month, int trophy);
    bool CheckMonthRewardExists(int month, int trophy) const;
    // The trophy of the first entry of that month, -1 when there is none.
    int CheckMonthRewardExists(int month) const;
    // Changes the first entry of that month; nothing when there is none.
    void UpdateMonthlyReward(int month, int trophy);

    bool operator==(const PlayerRewards&) const = default;
};

// Stored members in stored order (see RecordJson.h).
template <class Self, class F>
requires std::same_as<std::remove_const_t<Self>, EventDetails>
void VisitFields(Self& r, F&& f) {
    f("Title", r.Title);
    f("Start_Date", r.Start_Date);
    f("End_Date", r.End_Date);
}

template <class Self, class F>
requires std::same_as<std::remove_const_t<Self>, CalendarDates>
void VisitFields(Self& r, F&& f) {
    f("DateStr", r.DateStr);
    f("indexOfDeck", r.indexOfDeck);
}

template <class Self, class F>
requires std::same_as<std::remove_const_t<Self>, PlayerRewards::Reward>
void VisitFields(Self& r, F&& f) {
    f("month", r.month);
    f("trophy", r.trophy);
}

template <class Self, class F>
requires std::same_as<std::remove_const_t<Self>, PlayerRewards>
void VisitFields(Self& r, F&& f) {
    f("year", r.year);
    f("rewards", r.rewards);
}

}  // namespace Quenbrook::Utilites
