// PopUpManager::BuildForScene: every popup of a scene laid out from its row
// over one of a few layouts, drawn by code on the 1080 x 1920 canvas.
#include <fmt/format.h>

#include <cctype>

#include <string>
#include <vector>

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "screens/PopUpLinks.h"
#include "screens/PopUpManager.h"

namespace Quenbrook::Managers {

namespace {

using engine::ui::IconSprite;
using engine::ui::MakeIcon;
using engine::ui::MakeLabel;

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::art::IconId;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;

const Color kDim{0, 0, 0, 0.62f};
const Color kPanel = Color::FromHex(0xFFF8EC);
const Color kHeader = Color::FromHex(0x1F6E45);
const Color kInk = Color::FromHex(0x2B2B2B);
const Color kSoft = Color::FromHex(0x7A6F5F);
const Color kCard = Color::FromHex(0xF1E6D0);
const Color kGold = Color::FromHex(0xE0A526);
// Space between the parts of a message popup.
constexpr float kGap = 24;

// Positions in this file are measured from the parent's centre with y upwards, so half the
// parent's height is its top edge.
GameObject* Element(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    return engine::ui::UICanvas::CreateElement(name, &parent->transform(), pos, size);
}

Image& Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color,
           float radius) {
    return engine::ui::MakePanel(name, parent, pos, size, color, radius);
}

Color StyleColor(PopUpButtonStyle style) {
    switch (style) {
        case PopUpButtonStyle::Primary:
            return Color::FromHex(0x2FA360);
        case PopUpButtonStyle::Warm:
            return Color::FromHex(0xE8862A);
        case PopUpButtonStyle::Secondary:
            // Secondary shares the grey below with any value outside the enum.
            break;
    }
    return Color::FromHex(0x8A95A5);
}

// "Watch Video" -> "WatchVideoBtn".
std::string ButtonName(const std::string& label) {
    std::string out;
    for (char c : label)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    // The arrow labels hold no letters or digits, so the loop leaves them empty and both would
    // become plain "Btn". These two lines give them distinct names, "PreviousBtn" and "NextBtn".
    if (label == "<") out = "Previous";
    if (label == ">") out = "Next";
    return out + "Btn";
}

// A pill button that runs `action` on the registry, or reports the tap to the links.
Button& MakeButton(PopUpManager& mgr, const PopUpRow& row, GameObject* parent, const std::string& name,
                   const std::string& label, PopUpAction action, PopUpButtonStyle style, Vector2 pos,
                   Vector2 size = {300, 110}, bool wire = true) {
    // Half the height as corner radius makes the ends round: a 110 high button gets radius 55, and
    // its label is set at about 42.
    auto& img = Box(name, parent, pos, size, StyleColor(style), size.y / 2);
    auto& b = img.gameObject().AddComponent<Button>();
    b.SetTargetGraphic(&img);
    MakeLabel("Text", &img.gameObject(), {0, 2}, size, label, size.y * 0.38f, Color::white(), true);
    // Callers that pass false attach their own listener to the returned button. Wiring it here as
    // well would also report each tap to the links.
    if (!wire) return b;
    // The listener stays with the button after this function returns, so it holds a handle instead
    // of the `mgr` reference, and its own copies of the popup name and label.
    engine::ObjectHandle<PopUpManager> handle(&mgr);
    const std::string popup = row.name;
    b.onClick.AddPersistentListener([handle, action, popup, label] {
        // The choice depends on the row's action, not on whether the registry is still alive: a
        // button with an action does nothing once the registry is gone, and does not fall back to
        // the links.
        if (action) {
            if (auto* m = handle.get()) (m->*action)();
        } else {
            Controllers::PopUpLinks::Current().OnPopUpButton(popup, label);
        }
    });
    return b;
}

// What Frame hands to a layout. `root` is the object switched on and off and includes the
// backdrop, `panel` is the parent for the content, and `size` is the panel's size, from which the
// layouts work out their positions.
struct Built {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Vector2 size;
};

// Popups whose content needs another size than their layout's.
Vector2 PanelSize(const PopUpRow& row) {
    // The id is checked before the layout, so an entry here wins. A Message popup is normally 860
    // x 640, but useShuffle gets 860 x 860. Layouts place their parts from the resulting size, so
    // a changed size moves header and foot along with it.
    switch (row.id) {
        case PopUpId::DailyChallenge:
            return {1000, 1800};
        case PopUpId::TropyRoom:
            return {1000, 1640};
        case PopUpId::WheelReSpin:
            return {1000, 1500};
        case PopUpId::expGain:
            return {920, 1180};
        case PopUpId::levelUp:
            return {900, 1200};
        case PopUpId::purchaseAvatarPopup:
            return {760, 720};
        case PopUpId::useMagicWand:
        case PopUpId::useShuffle:
            return {860, 860};  // two sentences and a payment button
        default:
            break;
    }
    switch (row.layout) {
        case PopUpLayout::Message:
            return {860, 640};
        case PopUpLayout::Result:
            return {920, 1180};
        case PopUpLayout::Stats:
            return {880, 1060};
        case PopUpLayout::Pages:
            return {920, 1300};
        case PopUpLayout::Tabs:
            return {960, 1400};
        case PopUpLayout::Marks:
            return {920, 1200};
        case PopUpLayout::Shell:
            return {960, 1400};
        case PopUpLayout::Toast:
            return {820, 360};
    }
    return {860, 640};
}

// Dim backdrop over the whole canvas, the panel, its header and the close cross.
Built Frame(PopUpManager& mgr, const PopUpRow& row, GameObject* parent) {
    Built b;
    b.size = PanelSize(row);
    b.root = Element(row.name, parent, {}, engine::ui::RectTransform::kCanvasSize);
    engine::ui::RectOf(*b.root).StretchToParent();
    // A toast gets no backdrop, so a popup already open beneath it is not dimmed a second time.
    if (row.layout != PopUpLayout::Toast) b.root->AddComponent<Image>().SetColor(kDim);
    // The shadow is 8 units larger on each side and sits 10 lower, so it shows 8 at the sides and
    // 18 below, and nothing above. Decorative boxes like this one turn raycasts off so that they
    // do not take taps.
    Box("Shadow", b.root, {0, -10}, b.size + Vector2{16, 16}, {0, 0, 0, 0.35f}, 48).SetRaycastTarget(false);
    auto& panel = Box("Panel", b.root, {}, b.size, kPanel, 44);
    b.panel = &panel.gameObject();
    const float top = b.size.y / 2;
    Box("Header", b.panel, {0, top - 70}, {b.size.x, 140}, kHeader, 44).SetRaycastTarget(false);
    // A square strip from 100 to 140 below the panel's top, laid over the header's rounded lower
    // corners so the header ends in a straight edge. Layouts therefore start their content more
    // than 140 below the top.
    Box("HeaderEdge", b.panel, {0, top - 120}, {b.size.x, 40}, kHeader, 0).SetRaycastTarget(false);
    // One line under the header: a long title shrinks rather than wrapping out of it.
    auto& title =
        MakeLabel("Title", b.panel, {0, top - 70}, {b.size.x - 200, 120}, row.title, 58, Color::white(), true);
    title.SetWrap(false);
    title.SetBestFit(true, 30, 58);
    // Both are needed: the flag asks for the cross, and the action is what it runs. A row with the
    // flag but no close action gets no cross, since the listener would otherwise call through a
    // null member pointer.
    if (row.closeX && row.close) {
        auto& x = Box("CloseX", b.panel, {b.size.x / 2 - 70, top - 70}, {96, 96}, {1, 1, 1, 0.18f}, 48);
        MakeIcon("Icon", &x.gameObject(), {}, 60, IconId::Close);
        auto& button = x.gameObject().AddComponent<Button>();
        button.SetTargetGraphic(&x);
        // Handle and action are copied into the listener because `mgr` and `row` are only
        // references for the length of this build.
        engine::ObjectHandle<PopUpManager> handle(&mgr);
        const PopUpAction close = row.close;
        button.onClick.AddPersistentListener([handle, close] {
            if (auto* m = handle.get()) (m->*close)();
        });
    }
    return b;
}

// The row's buttons side by side along the panel's foot.
void ButtonRowAt(PopUpManager& mgr, const PopUpRow& row, const Built& b, float y) {
    std::vector<const PopUpButtonRow*> buttons;
    // Entries without a label are empty places in the row and take no room. They are filtered out
    // first so that the width and the centring below count real buttons only.
    for (const auto& br : row.buttons)
        if (br.label) buttons.push_back(&br);
    const float width = buttons.size() > 2 ? 250.0f : 320.0f, gap = 40;
    // Centre of the first button when the whole group is centred on the panel. Two buttons are 320
    // wide: the group is 2 * 360 - 40 = 680, so they sit at -180 and 180. Three shrink to 250: the
    // group is 830 and they sit at -290, 0 and 290. With no buttons the loop does not run.
    float x = -(static_cast<float>(buttons.size()) * (width + gap) - gap) / 2 + width / 2;
    for (const auto* br : buttons) {
        MakeButton(mgr, row, b.panel, ButtonName(br->label), br->label, br->action, br->style, {x, y},
                   {width, 110});
        x += width + gap;
    }
}

// Centre line of the button row, 100 above the panel's lower edge. A 640 high panel gives -220,
// and a 110 high button there leaves 45 units free below it.
float Foot(const Built& b) {
    return -b.size.y / 2 + 100;
}

// Picks the badge for a message popup without a level text. Popups not listed fall through to the
// last line, where the opening sound decides: a star for WorldOpen, a check mark for the rest.
IconId BadgeOf(const PopUpRow& row) {
    switch (row.id) {
        case PopUpId::addHint:
            return IconId::Hint;
        case PopUpId::addUndo:
            return IconId::Undo;
        case PopUpId::restart:
        case PopUpId::restartSettings:
            return IconId::Restart;
        case PopUpId::newGame:
        case PopUpId::resumeGame:
            return IconId::NewDeal;
        case PopUpId::exitGame:
            return IconId::Home;
        case PopUpId::noHintsLeft:
            return IconId::Recycle;
        case PopUpId::noConnection:
            return IconId::Lock;
        case PopUpId::useMagicWand:
        case PopUpId::considerUsingAPowerUp:
            return IconId::Wand;
        case PopUpId::useShuffle:
            return IconId::Shuffle;
        case PopUpId::MapEventStartingMessage:
        case PopUpId::MapEventActiveMessage:
            return IconId::Calendar;
        case PopUpId::WheelSpin_InCooldown:
            return IconId::Wheel;
        case PopUpId::purchaseAvatarPopup:
            return IconId::Coin;
        case PopUpId::MapEventGameCompleteMessage:
            return IconId::Trophy;
        case PopUpId::wheelSpinIsUnlocked:
            return IconId::Wheel;
        case PopUpId::dailyBonusIsUnlocked:
            return IconId::Gift;
        case PopUpId::dailyChallengeIsUnlocked:
            return IconId::Calendar;
        case PopUpId::mapEventIsUnlocked:
            return IconId::Trophy;
        default:
            break;
    }
    return row.showSound == PopUpSound::WorldOpen ? IconId::Star : IconId::Check;
}

void MessageLayout(PopUpManager& mgr, const PopUpRow& row, const Built& b) {
    const float top = b.size.y / 2;
    // Top to bottom with clear gaps: header, body, badge (or level), buttons.
    const float badgeY = Foot(b) + 170;
    // The body takes what is left between header and badge; 55 is half the badge's height. In an
    // 860 x 640 panel the badge is at -50, so the body runs from 156 down to 29, only 127 high. At
    // 860 x 860 it runs from 266 to -81, which is 347 high. A shorter panel would soon leave no
    // room for the body.
    const float bodyTop = top - 140 - kGap, bodyBottom = badgeY + 55 + kGap;
    auto& body = MakeLabel("Body", b.panel, {0, (bodyTop + bodyBottom) / 2},
                           {b.size.x - 120, bodyTop - bodyBottom}, row.body, 42, kInk);
    body.SetWrap(true);
    body.SetBestFit(true, 26, 42);  // a longer text set later still fits its box
    // The level text takes the badge's place, so a popup has one or the other. It starts empty and
    // is to be filled through the registry field set below.
    if (row.levelText) {
        auto& level =
            MakeLabel("LevelText", b.panel, {0, badgeY}, {b.size.x - 120, 90}, "", 62, kHeader, true);
        // Reads the first character, so a row with a level text must have a body string, even if
        // an empty one. The text then moves up into the free body area, in a smaller size and with
        // wrapping: at height 640 its box spans 160 down to -40, between header and buttons.
        if (row.body[0] == '\0') {
            // The level text is the whole message (the respin offer).
            engine::ui::RectOf(level.gameObject()).SetAnchoredPosition({0, top - 260});
            level.SetFontSize(44);
            level.SetWrap(true);
            engine::ui::RectOf(level.gameObject()).SetSizeDelta({b.size.x - 120, 200});
        }
        // `row.levelText` is a pointer to a registry member, so the row itself names the field
        // that receives this label. The same pattern fills `row.field` in BuildForScene.
        mgr.*row.levelText = &level;
    } else {
        MakeIcon("Badge", b.panel, {0, badgeY}, 110, BadgeOf(row), kHeader);
    }
    ButtonRowAt(mgr, row, b, Foot(b));
}

// A label over a value in a light card; returns the value text.
Text& Figure(GameObject* parent, const std::string& name, const std::string& title, Vector2 pos, Vector2 size,
             float valueSize = 56) {
    // The title hangs from the card's top edge while the value is placed from its centre, so a
    // card of another height shifts one against the other. In a 150 high card the title is centred
    // at 41 and the value at -18. The value shows "0" until it is set through the returned
    // reference.
    auto& card = Box(name, parent, pos, size, kCard, 26);
    card.SetRaycastTarget(false);
    MakeLabel("Title", &card.gameObject(), {0, size.y / 2 - 34}, {size.x, 44}, title, 30, kSoft, true);
    return MakeLabel("Value", &card.gameObject(), {0, -18}, {size.x, 80}, "0", valueSize, kInk, true);
}

void Section(GameObject* parent, const std::string& text, float y, float width) {
    MakeLabel(text, parent, {0, y}, {width, 50}, text, 34, kHeader, true);
}

void ResultLayout(PopUpManager& mgr, const PopUpRow& row, const Built& b) {
    const float top = b.size.y / 2;
    // The event victory shares the upper half of this layout but fills its own registry fields, so
    // building both results in one scene does not overwrite the handles of the normal win.
    const bool event = row.id == PopUpId::MapEventVictory;
    // A trophy between two stars.
    MakeIcon("Star1", b.panel, {-170, top - 250}, 110, IconId::Star);
    MakeIcon("Trophy", b.panel, {0, top - 250}, 170, IconId::Trophy);
    MakeIcon("Star2", b.panel, {170, top - 250}, 110, IconId::Star);

    const Vector2 cell{250, 150};
    // Creates three figure cards and stores each text in the handle at the same position of `out`,
    // so callers must pass score, time, moves in that order. The cards are 250 wide and 275 apart,
    // at -275, 0 and 275, which leaves 25 between them.
    auto row3 = [&](const std::string& prefix, float y, std::array<engine::ObjectHandle<Text>*, 3> out) {
        const char* titles[] = {"SCORE", "TIME", "MOVES"};
        for (int i = 0; i < 3; ++i)
            *out[static_cast<size_t>(i)] =
                &Figure(b.panel, prefix + titles[i], titles[i], {-275.0f + 275.0f * i, y}, cell);
    };
    Section(b.panel, "THIS GAME", top - 390, b.size.x);
    // The event version ends here: it has no best scores, no played and won totals and no restart,
    // calendar or new game button, and this function leaves those registry fields untouched.
    if (event) {
        row3("My", top - 500, {&mgr.myEScore, &mgr.myETime, &mgr.myEMoves});
        auto& cont =
            MakeButton(mgr, row, b.panel, "continueBtn", "Continue", nullptr, PopUpButtonStyle::Primary,
                       {0, Foot(b)}, {420, 120}, false);  // ShowWin attaches the handler
        mgr.continueBtn = &cont.gameObject();
        mgr.eventCompleteButton = &cont;
        return;
    }
    row3("My", top - 500, {&mgr.myScore, &mgr.myTime, &mgr.myMoves});
    Section(b.panel, "BEST", top - 630, b.size.x);
    row3("Best", top - 740, {&mgr.bestScore, &mgr.bestTime, &mgr.bestMoves});
    mgr.totalPlayed = &Figure(b.panel, "Played", "PLAYED", {-140, top - 920}, {250, 150});
    mgr.totalWon = &Figure(b.panel, "Won", "WON", {140, top - 920}, {250, 150});

    struct Btn {
        const char* name;
        const char* label;
        PopUpButtonStyle style;
        engine::ObjectHandle<GameObject> PopUpManager::*field;
    };
    // Restart and calendar share the left place: one of them shows per game kind.
    const Btn btns[] = {{"restartBtn", "Restart", PopUpButtonStyle::Warm, &PopUpManager::restartBtn},
                        {"calendarBtn", "Calendar", PopUpButtonStyle::Secondary, &PopUpManager::calendarBtn},
                        {"NewGameBtn", "New Game", PopUpButtonStyle::Primary, &PopUpManager::NewGameBtn}};
    // These buttons are made with a null action but still wired, so a tap goes to the links with
    // the popup's name and the button's label. Renaming a label therefore changes what the links
    // receive.
    for (const auto& btn : btns) {
        // The place follows from the field: New Game goes to 190 and the other two to -190. At 340
        // wide, the left and right buttons are 40 apart.
        const float x = btn.field == &PopUpManager::NewGameBtn ? 190.0f : -190.0f;
        auto& made =
            MakeButton(mgr, row, b.panel, btn.name, btn.label, nullptr, btn.style, {x, Foot(b)}, {340, 120});
        mgr.*btn.field = &made.gameObject();
    }
    // Restart is the starting state of the shared place. Without this the two buttons would lie on
    // top of each other until one is hidden.
    mgr.calendarBtn->SetActive(false);
}

void StatsLayout(PopUpManager& mgr, const PopUpRow& row, const Built& b) {
    const float top = b.size.y / 2;
    struct Line {
        const char* title;
        engine::ObjectHandle<Text> PopUpManager::*field;
    };
    // Pairs each caption with the registry field for its value, so a new statistic needs a line
    // here and a handle in the registry. It also needs room: the fifth card ends at -320 in the
    // 1060 high panel and the buttons begin at -375.
    const Line lines[] = {{"Games Won", &PopUpManager::stotalWon},
                          {"Games Lost", &PopUpManager::stotalLost},
                          {"Best Score", &PopUpManager::sbestScore},
                          {"Best Time", &PopUpManager::sbestTime},
                          {"Fewest Moves", &PopUpManager::sbestMoves}};
    float y = top - 230;
    for (const auto& line : lines) {
        auto& card = Box(line.title, b.panel, {0, y}, {b.size.x - 100, 120}, kCard, 26);
        card.SetRaycastTarget(false);
        MakeLabel("Title", &card.gameObject(), {-120, 0}, {b.size.x - 380, 100}, line.title, 42, kSoft, false,
                  TextAnchor::MiddleLeft);
        mgr.*line.field = &MakeLabel("Value", &card.gameObject(), {(b.size.x - 100) / 2 - 150, 0}, {240, 100},
                                     "0", 52, kInk, true, TextAnchor::MiddleRight);
        // Cards are 120 high, so a step of 140 leaves 20 between them.
        y -= 140;
    }
    ButtonRowAt(mgr, row, b, Foot(b));
}

// Each entry is a heading and a body. The loop in PagesLayout and the "1 / 4" counter both take
// their length from this table, so a page can be added here alone; it gets the star icon unless
// PagesLayout picks another.
const char* const kRulePages[][2] = {
    {"The Goal", "Move all 52 cards onto the four foundations, one suit each, from the Ace up to the King."},
    {"The Tableau",
     "Build the seven columns down in alternating colours: a red 9 on a black 10. Move a run of face-up "
     "cards "
     "together. Only a King may go to an empty column."},
    {"The Stock",
     "Tap the stock to turn cards onto the waste. In draw-three mode three cards turn at once. When the "
     "stock is "
     "empty, tap it to turn the waste over again."},
    {"Scoring",
     "Points come for cards moved to the foundations and for turning cards face up; time costs a little. "
     "Hints "
     "and undos help when you are stuck."},
};

void PagesLayout(PopUpManager& mgr, const PopUpRow& row, const Built& b) {
    const float top = b.size.y / 2;
    // Emptied before filling, so the list holds this build's pages only and an index into it
    // matches the order of the table.
    mgr.rulePages.clear();
    int n = 0;
    for (const auto& page : kRulePages) {
        auto* p = Element(fmt::format("Page{}", ++n), b.panel, {0, 0}, {b.size.x - 100, b.size.y - 400});
        // `n` was already raised for the page's name, so it counts from 1 here: page 1 gets the
        // trophy, page 3 the recycle sign, pages 2 and 4 the star.
        MakeIcon("Icon", p, {0, top - 300}, 150,
                 n == 1   ? IconId::Trophy
                 : n == 3 ? IconId::Recycle
                          : IconId::Star,
                 kHeader);
        MakeLabel("Heading", p, {0, top - 440}, {b.size.x - 100, 80}, page[0], 50, kHeader, true);
        auto& body = MakeLabel("Body", p, {0, top - 680}, {b.size.x - 140, 380}, page[1], 42, kInk, false,
                               TextAnchor::UpperCenter);
        body.SetWrap(true);
        MakeLabel("PageNo", p, {0, -top + 230}, {300, 50}, fmt::format("{} / {}", n, std::size(kRulePages)),
                  32, kSoft);
        // All pages lie in the same place, so just one may be active at a time. The first one is
        // shown at the start.
        p->SetActive(n == 1);
        mgr.rulePages.emplace_back(p);
    }
    ButtonRowAt(mgr, row, b, Foot(b));
}

void TabsLayout(PopUpManager& mgr, const PopUpRow& row, const Built& b) {
    const float top = b.size.y / 2;
    auto tab = [&](const char* name, const char* label, int index, Vector2 pos) {
        // Left unwired because a row action takes no argument, while a tab has to pass its index.
        // The listener below calls ShowTropyRoom with 0 for Daily or 1 for Events.
        auto& made = MakeButton(mgr, row, b.panel, name, label, nullptr, PopUpButtonStyle::Secondary, pos,
                                {380, 100}, false);
        engine::ObjectHandle<PopUpManager> handle(&mgr);
        made.onClick.AddPersistentListener([handle, index] {
            if (auto* m = handle.get()) m->ShowTropyRoom(index);
        });
        return &made;
    };
    mgr.trophyRoomTab1 = tab("trophyRoomTab1", "Daily", 0, {-200, top - 220});
    mgr.trophyRoomTab2 = tab("trophyRoomTab2", "Events", 1, {200, top - 220});
    // Both shelves have the same place and size, a card with three boards at 300, 0 and -300, so
    // they must be shown one at a time. The daily shelf starts visible, matching the first tab.
    auto shelf = [&](const char* name) {
        auto& s = Box(name, b.panel, {0, -60}, {b.size.x - 100, b.size.y - 420}, kCard, 30);
        s.SetRaycastTarget(false);
        for (int i = 0; i < 3; ++i)
            Box(fmt::format("Board{}", i + 1), &s.gameObject(), {0, 300.0f - 300.0f * i},
                {b.size.x - 140, 24}, Color::FromHex(0xB78B57), 8)
                .SetRaycastTarget(false);
        return &s.gameObject();
    };
    mgr.dailyChallengeShelf = shelf("dailyChallengeShelf");
    mgr.eventShelf = shelf("eventShelf");
    mgr.eventShelf->SetActive(false);
}

// One row of previews per look; each swatch is a small drawing of the look it picks.
void MarksLayout(PopUpManager& mgr, const PopUpRow& row, const Built& b) {
    namespace art = engine::art;
    const float top = b.size.y / 2;
    struct Group {
        const char* title;
        art::LookKind kind;
        Vector2 swatch;
        std::vector<engine::ObjectHandle<Image>> PopUpManager::*marks;
        void (PopUpManager::*select)(int);
    };
    // Ties each kind of look to its swatch size, the registry's list of marks and the method that
    // selects a look. Keeping these together lets one loop build all three groups; a mismatched
    // pair would move the marks of another group.
    const Group groups[] = {
        {"Table", art::LookKind::Table, {124, 124}, &PopUpManager::BGhighlightEffect,
         &PopUpManager::SetBGHighlightEffect},
        {"Card Back", art::LookKind::CardBack, {100, 140}, &PopUpManager::cardsHighlightEffect,
         &PopUpManager::SetCardHighlightEffect},
        {"Card Face", art::LookKind::CardFace, {100, 140}, &PopUpManager::cardsFaceHighlightEffect,
         &PopUpManager::SetCardFaceHighlightEffect},
    };
    constexpr float kSpacing = 160;
    // A 124 x 124 swatch is drawn at 186 x 186 pixels and a 100 x 140 one at 150 x 210, so
    // previews stay sharper when the canvas is scaled up.
    constexpr float kPixels = 1.5f;  // preview pixels per canvas unit
    float y = top - 220;
    for (const auto& g : groups) {
        MakeLabel(g.title, b.panel, {-b.size.x / 2 + 210, y}, {340, 60}, g.title, 40, kSoft, true,
                  TextAnchor::MiddleLeft);
        (mgr.*g.marks).clear();
        const int count = art::LookCount(g.kind);
        for (int i = 0; i < count; ++i) {
            // Centres the row for any count. Four looks sit at -240, -80, 80 and 240, five at -320
            // to 320. The division is done in floats; whole numbers would shift even counts by
            // half a step.
            const Vector2 pos{kSpacing * (static_cast<float>(i) - static_cast<float>(count - 1) / 2), y - 120};
            // The mark is a gold frame drawn just behind the swatch.
            auto& mark = Box(fmt::format("{}Mark{}", g.title, i + 1), b.panel, pos, g.swatch + Vector2{24, 24},
                             kGold, 22);
            mark.SetRaycastTarget(false);
            // The first look is marked until a selection changes it. Marks are added to the list
            // in index order, so entry `i` belongs to look `i`.
            mark.SetEnabled(i == 0);
            // Built from kind and index, so no two swatches share a key. The same text names the
            // texture and the sprite.
            const std::string key = fmt::format("look/{}/{}", static_cast<int>(g.kind), i);
            auto& swatch = Element(fmt::format("{}{}", g.title, i + 1), b.panel, pos, g.swatch)
                               ->AddComponent<Image>();
            const int w = static_cast<int>(g.swatch.x * kPixels), h = static_cast<int>(g.swatch.y * kPixels);
            // The drawing function takes copies of the kind, index and size, so it can run later
            // without touching `groups`, which ends with this function.
            engine::render::Sprite preview(engine::render::Texture::OnDemand(
                w, h, [kind = g.kind, i, w, h] { return art::DrawLookPreview(kind, i, w, h); }, key));
            preview.name = key;
            swatch.SetSprite(preview);
            (mgr.*g.marks).emplace_back(&mark);
            auto& button = swatch.gameObject().AddComponent<Button>();
            button.SetTargetGraphic(&swatch);
            engine::ObjectHandle<PopUpManager> handle(&mgr);
            const auto select = g.select;
            const std::string label = fmt::format("{} {}", g.title, i + 1);
            // Selects first, then reports the tap, and the report is sent even when the registry
            // is gone. The index counts from 0 and the label from 1: tapping the third table
            // selects 2 and reports "Table 3".
            button.onClick.AddPersistentListener([handle, select, i, label] {
                if (auto* m = handle.get()) (m->*select)(i);
                Controllers::PopUpLinks::Current().OnPopUpButton("settings", label);
            });
        }
        y -= 280;
    }
    ButtonRowAt(mgr, row, b, Foot(b));
}

void ShellLayout(PopUpManager& mgr, const PopUpRow& row, const Built& b) {
    // An empty card for content placed elsewhere; only the optional message line and the row's
    // buttons are added here. Both are created after the card so that they draw over it, since it
    // reaches under them: in a 1400 high panel it spans 510 to -630, while the text box spans 545
    // to 455.
    auto& content = Box("Content", b.panel, {0, -60}, {b.size.x - 80, b.size.y - 260}, kCard, 30);
    content.SetRaycastTarget(false);
    if (row.levelText) {
        // A message line over the content (the respin offer's).
        auto& text = MakeLabel("LevelText", b.panel, {0, b.size.y / 2 - 200}, {b.size.x - 120, 90}, "", 44,
                               kHeader, true);
        text.SetWrap(true);
        mgr.*row.levelText = &text;
    }
    ButtonRowAt(mgr, row, b, Foot(b));
}

void ToastLayout(PopUpManager&, const PopUpRow& row, const Built& b) {
    // Icon and text are placed from the left edge and the width: in an 820 wide toast the coin
    // ends at -245 and the text box starts at -220. The row's buttons are not built for this
    // layout.
    MakeIcon("Coin", b.panel, {-b.size.x / 2 + 110, -50}, 110, IconId::Coin);
    MakeLabel("Body", b.panel, {60, -50}, {b.size.x - 260, 120}, row.body, 40, kInk);
}

GameObject* TopBar(GameObject* parent, const std::string& name, bool coins, bool back) {
    // Tall enough to cover the scene's top row of buttons (the home screen's profile and settings).
    auto* bar = Element(name, parent, {0, 850}, {1080, 220});
    Box("Back", bar, {}, {1080, 220}, kHeader, 0).SetRaycastTarget(false);
    if (coins) {
        // With a back icon on the left the coin pill moves 240 to the right; without one it stays
        // centred.
        auto& pill = Box("Coins", bar, {back ? 240.0f : 0.0f, 0}, {360, 100}, {0, 0, 0, 0.3f}, 50);
        pill.SetRaycastTarget(false);
        MakeIcon("Coin", &pill.gameObject(), {-130, 0}, 80, IconId::Coin);
        MakeLabel("CoinsText", &pill.gameObject(), {30, 0}, {240, 90}, "0", 48, Color::white(), true);
    }
    if (back) MakeIcon("TopHUDBackBtn", bar, {-440, 0}, 90, IconId::Home);
    // Bars start hidden, like the popups; the four variants share one place and are switched
    // through the registry's handles.
    bar->SetActive(false);
    return bar;
}

}  // namespace

PopUpManager& PopUpManager::BuildForScene(const std::string& sceneName, engine::GameObject* canvasRoot) {
    auto* holder = Element(kObjectName, canvasRoot, {}, engine::ui::RectTransform::kCanvasSize);
    engine::ui::RectOf(*holder).StretchToParent();
    auto& mgr = holder->AddComponent<PopUpManager>();
    mgr.sceneName = sceneName;
    // Any name other than the home scene's counts as a game scene. The value is one bit, tested
    // against each row's mask below, so a row can belong to both scenes.
    const std::uint8_t scene = sceneName == kHomeScene ? kHome : kGame;
    for (const PopUpRow& row : Rows()) {
        // A skipped row leaves its registry field unset, so code that reaches for such a popup
        // must expect to find none.
        if (!(row.scenes & scene)) continue;
        Built b = Frame(mgr, row, holder);
        switch (row.layout) {
            case PopUpLayout::Message:
                MessageLayout(mgr, row, b);
                break;
            case PopUpLayout::Result:
                ResultLayout(mgr, row, b);
                break;
            case PopUpLayout::Stats:
                StatsLayout(mgr, row, b);
                break;
            case PopUpLayout::Pages:
                PagesLayout(mgr, row, b);
                break;
            // Reached through ShowTropyRoom later on, so both tabs and both shelves must be stored
            // in the registry by the time this returns.
            case PopUpLayout::Tabs:
                TabsLayout(mgr, row, b);
                break;
            case PopUpLayout::Marks:
                MarksLayout(mgr, row, b);
                break;
            case PopUpLayout::Shell:
                ShellLayout(mgr, row, b);
                break;
            case PopUpLayout::Toast:
                ToastLayout(mgr, row, b);
                break;
        }
        // The controller sits on the very root it switches. It works while that root is inactive
        // because Open is called through the registry's field and not from an update of its own.
        auto& controller = b.root->AddComponent<PopUpController>();
        controller._popup = b.root;
        mgr.*row.field = &controller;
        // Switched off last, after frame, content and controller are in place, so each popup
        // starts closed but complete.
        b.root->SetActive(false);
    }
    // A toast reports over whatever popup is open (the wheel's prize over the wheel).
    for (const PopUpRow& row : Rows())
        if (row.layout == PopUpLayout::Toast)
            if (auto* popup = mgr.Get(row.id); popup && popup->_popup) popup->_popup->transform().SetAsLastSibling();
    // Drawn above the popups.
    mgr.PopupTopHUD = TopBar(holder, "PopupTopHUD", false, false);
    // The bars are created after the toasts have been moved, so they end up last in the holder and
    // draw over those as well. Creating them earlier would let a toast cover them.
    mgr.PopupTopHUDCoin = TopBar(holder, "PopupTopHUDCoin", true, false);
    mgr.PopupTopHUDCoinBack = TopBar(holder, "PopupTopHUDCoinBack", true, true);
    mgr.PopupTopHUDInGame = TopBar(holder, "PopupTopHUDInGame", true, false);
    return mgr;
}

}  // namespace Quenbrook::Managers
