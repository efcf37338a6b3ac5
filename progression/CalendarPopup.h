#pragma once
// The drawn daily-challenge popup: month bar with its buttons, weekday
// header, the seven day columns and the cell template, the month's trophy
// progress (stage trophy filling up, progress bar, counts) and the play
// button, wired into a CalenderController (on the root, named
// "CalenderController") and a RewardsController (named "RewardsController").
// TrophyRoom builds the room on the same RewardsController.
#include "engine/core/GameObject.h"
#include "progression/CalenderController.h"
#include "progression/RewardsController.h"

struct CalendarPopup {
    struct Parts {
        engine::GameObject* root = nullptr;
        CalenderController* calendar = nullptr;
        RewardsController* rewards = nullptr;
    };
    // Under `parent` (a canvas); the popup is 1000 x 1640 units at the centre.
    // With `controllers` the popup is an untitled 960 x 1620 inset named
    // "CalendarPanel" and both controllers sit on objects of their own names
    // under `controllers` (which must stay active while the popup is hidden).
    static Parts Build(engine::Transform* parent, engine::Transform* controllers = nullptr);
    // The twelve months' bronze, silver and gold pictures.
    static void FillMonthlyTrophies(RewardsController& rewards);

    static constexpr float kCellWidth = 128;
    static constexpr float kCellHeight = 96;
};

struct TrophyRoom {
    // The daily-challenge shelf alone (for the registry's dailyChallengeShelf):
    // year bar with its buttons and the twelve month trophies, wired into
    // `rewards`, in a 1000 x 1300 container named "DailyChallengeTrophies".
    static engine::GameObject* BuildShelf(engine::Transform* parent, RewardsController& rewards);
    // The same on a panel of its own with a title, named "TropyRoom".
    static engine::GameObject* Build(engine::Transform* parent, RewardsController& rewards);
};
