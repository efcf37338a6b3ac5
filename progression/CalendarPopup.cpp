/*
 * Draws the daily-challenge popup and the trophy room as trees of UI objects, and stores the
 * pieces that change later in the fields of the two controllers. Build creates the calendar
 * controller and its grid, then the rewards controller with its monthly pictures, then the
 * progress section that fills that controller's fields. The trophy shelf takes its pictures from
 * the same rewards controller, so FillMonthlyTrophies has to run before the shelf is built. Button
 * callbacks hold object handles and test them before each call, so they don't rely on a raw
 * controller pointer.
 */
#include "progression/CalendarPopup.h"

#include "engine/art/CardArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UICanvas.h"
#include "progression/CalendarWidgets.h"
#include "progression/TrophyArt.h"

using namespace CalendarWidgets;
using engine::Color;
using engine::Vector2;

namespace {

constexpr Color kPanel{0.16f, 0.13f, 0.3f, 0.97f};
constexpr Color kInk{0.95f, 0.93f, 1, 1};
constexpr Color kMuted{0.62f, 0.58f, 0.75f, 1};
constexpr Color kClosed{0.42f, 0.39f, 0.52f, 1};
constexpr Color kButton{0.36f, 0.3f, 0.62f, 1};
constexpr Color kPlay{0.2f, 0.68f, 0.32f, 1};

engine::ui::RectTransform& Rect(engine::Component& c) {
    return engine::ui::RectOf(c.gameObject());
}

// The cell template: a transparent hit area with the looks as children.
engine::GameObject* MakeDateTemplate(engine::Transform* parent) {
    // The image is invisible but is a raycast target, so a click anywhere in the cell counts, not
    // just one on the number.
    auto& hit = MakeImage("DateTemplate", parent, {}, {CalendarPopup::kCellWidth, CalendarPopup::kCellHeight},
                          Color::clear(), 0, true);
    auto& button = hit.gameObject().AddComponent<engine::ui::Button>();
    button.SetTransition(engine::ui::Transition::None);
    // Cells start out dead. CalenderController::createDate switches the button on for open days,
    // so padding cells and closed days ignore clicks.
    button.SetInteractable(false);
    auto* t = &hit.transform();
    // 116 x 84 inside the 128 x 96 cell, which leaves a gap between the highlights of neighbouring
    // days.
    const Vector2 inner{CalendarPopup::kCellWidth - 12, CalendarPopup::kCellHeight - 12};
    MakeImage("InactiveHighlight", t, {}, inner, {0.26f, 0.22f, 0.44f, 1}, 18).gameObject().SetActive(false);
    // 24 units larger than the cell in each direction, so the glow spills over its edges.
    auto& glow = MakeImage("Glow", t, {}, {CalendarPopup::kCellWidth + 24, CalendarPopup::kCellHeight + 24},
                           Color::white());
    glow.SetSprite(engine::render::Sprite(engine::render::Texture::OnDemand(
        128, 128,
        [] {
            return engine::art::DrawSoftDot(128, {1, 0.85f, 0.35f, 0.9f});
        },
        "glow")));
    glow.gameObject().SetActive(false);
    MakeImage("ActiveHighlight", t, {}, inner, {0.98f, 0.72f, 0.2f, 1}, 18).gameObject().SetActive(false);
    // Crown and number share this parent, so scaling it moves both together and leaves the
    // highlights and the hit area as they are.
    auto* scale = engine::ui::UICanvas::CreateElement("Scale", t, {}, inner);
    auto& crown = MakeImage("Crown", &scale->transform(), {0, 30}, {44, 44}, Color::white());
    crown.SetSprite(TrophyArt::Crown(64));
    crown.gameObject().SetActive(false);
    MakeText("Text", &scale->transform(), {0, -8}, inner, "", 40, kClosed, true);
    auto& cell = hit.gameObject().AddComponent<DateObj>();
    cell.activeTextColor = {0.2f, 0.1f, 0.02f, 1};
    cell.inActiveTextColor = kInk;
    // The template itself stays hidden; AddCell clones it and activates the clone.
    hit.gameObject().SetActive(false);
    return &hit.gameObject();
}

// Stacks two copies of the trophy: a dark one at full height and a bright one inside a mask.
// Raising the height of the mask, handed over as trophyFill, uncovers the bright copy from the
// base upwards.
void BuildTrophyProgress(engine::Transform* parent, RewardsController& rewards) {
    auto* section = engine::ui::UICanvas::CreateElement("TrophyProgress", parent, {0, -440}, {900, 400});
    auto& back = MakeImage("Back", &section->transform(), {}, {900, 400}, {0.1f, 0.08f, 0.2f, 0.9f}, 30);
    (void)back;
    // The stage trophy at half size: heights are in the trophy's own units.
    auto* stage =
        engine::ui::UICanvas::CreateElement("Stage", &section->transform(), {-300, -170}, {520, 575});
    // At 0.6 the 520 x 575 stage covers 312 x 345 units of the section, while its children are
    // still measured in trophy units.
    stage->transform().SetLocalScale({0.6f, 0.6f, 1});
    auto& stageRect = engine::ui::RectOf(*stage);
    stageRect.SetPivot({0.5f, 0});
    stageRect.SetAnchoredPosition({-300, -190});
    auto& disabled =
        MakeImage("TrophyDisabled", &stage->transform(), {}, {520, 575}, {0.05f, 0.04f, 0.1f, 0.75f});
    // The dark trophy, the mask and the bright trophy all use a bottom-centre pivot and anchor.
    // Their bases therefore stay aligned whatever height the mask has.
    Rect(disabled).SetPivot({0.5f, 0});
    Rect(disabled).SetAnchors({0.5f, 0}, {0.5f, 0});
    Rect(disabled).SetAnchoredPosition({0, 0});
    disabled.SetPreserveAspect(true);
    // The image is clear because it only carries the mask; its starting height is the fill for an
    // empty trophy stage.
    auto& fillImage =
        MakeImage("TrophyFill", &stage->transform(), {}, {520, RewardsController::kFillBase}, Color::clear());
    auto& fill = Rect(fillImage);
    fill.SetPivot({0.5f, 0});
    fill.SetAnchors({0.5f, 0}, {0.5f, 0});
    fill.SetAnchoredPosition({0, 0});
    fillImage.gameObject().AddComponent<engine::ui::RectMask2D>();
    // A child of the mask, but with a fixed size and both anchors on one point. It is cut off by
    // the mask and does not stretch when the mask grows.
    auto& enabled = MakeImage("TrophyEnabled", &fillImage.transform(), {}, {520, 575}, Color::white());
    Rect(enabled).SetPivot({0.5f, 0});
    Rect(enabled).SetAnchors({0.5f, 0}, {0.5f, 0});
    Rect(enabled).SetAnchoredPosition({0, 0});
    enabled.SetPreserveAspect(true);
    rewards.TrophyDisabled = &disabled;
    rewards.TrophyEnabled = &enabled;
    rewards.trophyFill = &fill;

    auto* s = &section->transform();
    rewards.totalDaysCompletedTxt =
        &MakeText("DaysCompleted", s, {130, 130}, {520, 70}, "0/30", 52, kInk, true);
    MakeText("DaysCaption", s, {130, 78}, {520, 40}, "days won this month", 28, kMuted);
    // Bar: track, a fill scaled from its left edge, and the three stage trophies.
    constexpr float kBarWidth = 480;
    MakeImage("BarTrack", s, {130, 10}, {kBarWidth, 30}, {0.3f, 0.26f, 0.46f, 1}, 15);
    auto& barFill =
        MakeImage("ProgressBar", s, {130 - kBarWidth / 2, 10}, {kBarWidth, 30}, {0.98f, 0.72f, 0.2f, 1}, 15);
    // With the pivot on the left edge, a change of x scale grows the bar to the right. The
    // position is set again because it now refers to that edge, at 130 - 240 = -110.
    Rect(barFill).SetPivot({0, 0.5f});
    Rect(barFill).SetAnchoredPosition({130 - kBarWidth / 2, 10});
    // The x scale is the filled share of the bar: 0 is empty and 1 spans the full 480 units.
    barFill.transform().SetLocalScale({0, 1, 1});
    rewards.progressBar = &Rect(barFill);
    // Bronze sits at 7 days, silver at 14 and gold at the end, as shares of a 30-day month. On the
    // bar, which starts at x = -110, that gives x = 2, 114 and 370. These places are fixed here
    // and do not move with the length of the month shown.
    const float stops[3] = {7.0f / 30, 14.0f / 30, 1};
    engine::ObjectHandle<engine::ui::Image>* bars[3] = {&rewards.TrophyBarBronze, &rewards.TrophyBarSilver,
                                                        &rewards.TrophyBarGold};
    for (int i = 0; i < 3; ++i) {
        const float x = 130 - kBarWidth / 2 + stops[i] * kBarWidth;
        auto& icon =
            MakeImage(std::string("BarTrophy") + std::to_string(i), s, {x, -50}, {70, 70}, Color::white());
        *bars[i] = &icon;
    }
    // Centred 45 units past the bar's right end at 370; being 80 wide, it clears the bar by 5.
    rewards.totalDaysBarTxt =
        &MakeText("DaysInMonth", s, {130 + kBarWidth / 2 + 45, 10}, {80, 40}, "30", 30, kMuted);
    auto& trophyIcon = MakeImage("TrophiesIcon", s, {60, -140}, {50, 50}, Color::white());
    trophyIcon.SetSprite(engine::render::Sprite(engine::render::Texture::OnDemand(
        64, 64, [] { return engine::art::DrawIcon(engine::art::IconId::Trophy, 64); }, "trophy icon")));
    rewards.totalAvailableTrophies =
        &MakeText("TrophiesWon", s, {190, -140}, {240, 50}, "0/3", 36, kInk, true);
}

}  // namespace

void CalendarPopup::FillMonthlyTrophies(RewardsController& rewards) {
    // Cleared first, so a repeated call replaces the pictures and does not add each month twice.
    rewards.Rewards.clear();
    for (int m = 1; m <= 12; ++m)
        rewards.Rewards.push_back({m,
                                   {TrophyArt::MonthlyTrophy(m, 0), TrophyArt::MonthlyTrophy(m, 1),
                                    TrophyArt::MonthlyTrophy(m, 2)}});
}

CalendarPopup::Parts CalendarPopup::Build(engine::Transform* parent, engine::Transform* controllers) {
    Parts parts;
    auto& panel = controllers
                      ? MakeImage("CalendarPanel", parent, {0, -90}, {960, 1620}, kPanel, 32, true)
                      : MakeImage("CalenderController", parent, {0, 0}, {1000, 1640}, kPanel, 40, true);
    parts.root = &panel.gameObject();
    auto* p = &panel.transform();
    // In both layouts the object holding the controller is named "CalenderController", because
    // CalenderController::instance() falls back to a search for that name.
    auto& calendar =
        controllers ? engine::ui::UICanvas::CreateElement("CalenderController", controllers, {}, {10, 10})
                          ->AddComponent<CalenderController>()
                    : panel.gameObject().AddComponent<CalenderController>();
    parts.calendar = &calendar;

    if (!controllers) MakeText("Title", p, {0, 750}, {900, 80}, "Daily Challenge", 56, kInk, true);
    engine::ObjectHandle<CalenderController> self(&calendar);
    calendar.prev = &MakeButton("Prev", p, {-390, 650}, {110, 90}, kButton, "<", 48, [self] {
        if (self) self->OnPreviousMonth();
    });
    calendar.next = &MakeButton("Next", p, {390, 650}, {110, 90}, kButton, ">", 48, [self] {
        if (self) self->onNextMonth();
    });
    calendar.MonthLabel = &MakeText("MonthLabel", p, {0, 650}, {600, 80}, "", 50, kInk, true);

    // Sunday comes first, to match DayOfWeek, which CalenderController uses directly as the column
    // index.
    static constexpr const char* kWeekdays[7] = {"S", "M", "T", "W", "T", "F", "S"};
    // The centre of the first column. At 128 units each, the seven centres run from -384 to 384,
    // which puts the grid in the middle of the panel.
    const float left = -3 * kCellWidth;
    for (int c = 0; c < 7; ++c)
        MakeText(std::string("Weekday") + std::to_string(c), p, {left + c * kCellWidth, 560},
                 {kCellWidth, 50}, kWeekdays[c], 32, kMuted, true);
    // Seven columns; each lays its cells top down.
    constexpr float kGridTop = 525;
    for (int c = 0; c < 7; ++c) {
        // Six rows are enough for any month: 31 days starting on a Saturday need 6 empty cells +
        // 31 = 37 places. A month that ends on a Saturday fills at most five rows, so its extra
        // empty row still fits.
        auto* column = engine::ui::UICanvas::CreateElement("Day" + std::to_string(c), p, {},
                                                           {kCellWidth, 6 * kCellHeight});
        auto& rect = engine::ui::RectOf(*column);
        // The pivot at the top hangs each column from kGridTop, so the first row lines up across
        // all columns.
        rect.SetPivot({0.5f, 1});
        rect.SetAnchoredPosition({left + c * kCellWidth, kGridTop});
        auto& group = column->AddComponent<engine::ui::VerticalLayoutGroup>();
        group.childAlignment = engine::ui::TextAnchor::UpperCenter;
        calendar.daysContent[static_cast<size_t>(c)] = column;
    }
    calendar.dateTemplate = MakeDateTemplate(p);

    auto* rewardsObject =
        engine::ui::UICanvas::CreateElement("RewardsController", controllers ? controllers : p, {}, {10, 10});
    auto& rewards = rewardsObject->AddComponent<RewardsController>();
    parts.rewards = &rewards;
    FillMonthlyTrophies(rewards);
    BuildTrophyProgress(p, rewards);

    auto& play = MakeButton("PlayButton", p, {0, -720}, {420, 120}, kPlay, "Play", 52, [self] {
        if (self) self->OnPlayPressed();
    });
    // ActivateToday rewrites this caption for the picked day. The lookup depends on MakeButton
    // naming its text child "Label"; the result of Find is dereferenced unchecked.
    calendar.PlayBtn = play.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    return parts;
}

engine::GameObject* TrophyRoom::Build(engine::Transform* parent, RewardsController& rewards) {
    auto& panel = MakeImage("TropyRoom", parent, {0, 0}, {1000, 1500}, kPanel, 40, true);
    MakeText("Title", &panel.transform(), {0, 660}, {900, 90}, "Trophy Room", 60, kInk, true);
    auto* shelf = BuildShelf(&panel.transform(), rewards);
    engine::ui::RectOf(*shelf).SetAnchoredPosition({0, -60});
    return &panel.gameObject();
}

// Stores the shelf's buttons, year text and month images in the rewards controller. These are
// single fields, so a second shelf built on the same controller takes them over from the first.
engine::GameObject* TrophyRoom::BuildShelf(engine::Transform* parent, RewardsController& rewards) {
    auto* shelf = engine::ui::UICanvas::CreateElement("DailyChallengeTrophies", parent, {}, {1000, 1300});
    auto* p = &shelf->transform();
    engine::ObjectHandle<RewardsController> self(&rewards);
    rewards.prev = &MakeButton("RoomPrev", p, {-330, 600}, {110, 90}, kButton, "<", 48, [self] {
        if (self) self->OnRoomPrev();
    });
    rewards.next = &MakeButton("RoomNext", p, {330, 600}, {110, 90}, kButton, ">", 48, [self] {
        if (self) self->OnRoomNext();
    });
    rewards.RoomYearTxt = &MakeText("RoomYear", p, {0, 600}, {400, 80}, "", 54, kInk, true);
    // Twelve months in four rows of three.
    for (int m = 1; m <= 12; ++m) {
        // For May, m = 5 gives row 1 and column 1, so the trophy is centred at x = 0, y = 90 and
        // its plank at y = -15.
        const int row = (m - 1) / 3, col = (m - 1) % 3;
        const Vector2 at{-300.0f + col * 300.0f, 390.0f - row * 300.0f};
        MakeImage("Shelf" + std::to_string(m), p, {at.x, at.y - 105}, {260, 22}, {0.36f, 0.24f, 0.18f, 1}, 8);
        auto& image = MakeImage("Month" + std::to_string(m), p, at, {220, 220}, rewards.disabledColorInRoom);
        // A month without an entry gives a negative index. Its image then gets no sprite but still
        // takes its slot, so the slots keep matching the months.
        const int index = rewards.FindMonthlyTrophy(m);
        if (index >= 0) image.SetSprite(rewards.Rewards[static_cast<size_t>(index)].trophies.Bronze);
        rewards.TrophyGraphicsRoom[static_cast<size_t>(m - 1)] = &image;
    }
    // Runs last, once the year text, both buttons and all twelve slots are assigned.
    rewards.FillTrophyRoom();
    return shelf;
}
