// HUDController::BuildForScene: the HUD of the table scene and of the home
// screen on the 1080 x 1920 reference canvas (origin at the centre, y up).
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "rules/state/GameData.h"
#include "screens/HUDController.h"
#include "screens/HUDLinks.h"
#include "screens/PopUpController.h"
#include "screens/PopUpManager.h"
#include "screens/StatusBar.h"

namespace Quenbrook::Controllers {

namespace {

using engine::ui::IconSprite;
using engine::ui::MakeIcon;
using engine::ui::MakeLabel;

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::art::IconId;
using engine::render::Sprite;
using engine::render::Texture;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;

// Colours shared by the table and home layouts, as red, green, blue and alpha from 0 to 1. kBar
// and kTile are translucent, so the background shows through them.
const Color kBar{0.04f, 0.16f, 0.11f, 0.92f};
const Color kTile{1, 1, 1, 0.10f};
const Color kGreen{0.20f, 0.66f, 0.33f, 1};
const Color kOrange{0.96f, 0.55f, 0.16f, 1};
const Color kPanel{0.97f, 0.96f, 0.92f, 1};
const Color kInk{0.16f, 0.18f, 0.20f, 1};
const Color kRed{0.90f, 0.20f, 0.20f, 1};
const Color kGold{1.0f, 0.84f, 0.35f, 1};

GameObject* Element(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    return engine::ui::UICanvas::CreateElement(name, &parent->transform(), pos, size);
}

Image& Panel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color,
             float radius) {
    return engine::ui::MakePanel(name, parent, pos, size, color, radius, false);
}

// A rounded, tinted button; `action` runs on the HUD found at click time.
Button& MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color,
                   std::function<void(HUDController&)> action, float radius = -1) {
    // A negative radius means half the shorter side: 660 x 190 gives 95 and round ends, and a
    // square button becomes a circle. Zero is kept and gives square corners.
    auto& img = Panel(name, parent, pos, size, color, radius < 0 ? std::min(size.x, size.y) / 2 : radius);
    // The tap is caught by this image, so it has to be a raycast target for the button to work.
    img.SetRaycastTarget(true);
    auto& b = img.gameObject().AddComponent<Button>();
    b.SetTargetGraphic(&img);
    engine::ObjectHandle<GameObject> owner(&img.gameObject());
    // The listener keeps its own copy of the action and no pointer to a HUD. With no HUD alive the
    // click does nothing.
    b.onClick.AddListener([action] {
        if (auto* hud = HUDController::instance()) action(*hud);
    });
    return b;
}

// A button of the toggle convention: the chosen one (non-interactable) shows bright.
Button& ChoiceButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                     const std::string& caption, std::function<void(HUDController&)> action) {
    auto& b = MakeButton(name, parent, pos, size, Color::white(), std::move(action), 26);
    engine::ui::ColorBlock colors;
    colors.normalColor = {0.80f, 0.82f, 0.80f, 1};
    colors.highlightedColor = {0.86f, 0.88f, 0.86f, 1};
    colors.pressedColor = {0.70f, 0.72f, 0.70f, 1};
    colors.selectedColor = colors.normalColor;
    // Disabled means chosen here, so this state gets the strong green instead of a greyed look.
    // Code that switches a choice only has to flip which button is interactable.
    colors.disabledColor = {0.22f, 0.68f, 0.36f, 1};
    b.SetColors(colors);
    if (!caption.empty()) MakeLabel("Text", &b.gameObject(), {}, size, caption, 40, kInk, true);
    return b;
}

// A bottom-bar tile: icon over caption.
Button& Tile(const std::string& name, GameObject* parent, float x, IconId icon, const std::string& caption,
             std::function<void(HUDController&)> action, Text** captionOut = nullptr) {
    // Tiles are 196 wide and the bar places them 216 apart, which leaves gaps of 20. The outer
    // ones at -432 and 432 reach 530, inside the canvas half-width of 540.
    auto& b = MakeButton(name, parent, {x, 0}, {196, 176}, kTile, std::move(action), 30);
    MakeIcon("Icon", &b.gameObject(), {0, 22}, 92, icon);
    auto& text =
        MakeLabel("Caption", &b.gameObject(), {0, -58}, {196, 44}, caption, 32, {0.92f, 0.96f, 0.92f, 1});
    if (captionOut) *captionOut = &text;
    return b;
}

// A red badge with a number at the top right of a tile.
Text& Badge(GameObject* tile) {
    // The dot's right edge is at 60 + 29 = 89 and its top at 58 + 29 = 87, so it stays inside the
    // tile's half-size of 98 x 88.
    auto& dot = Panel("Badge", tile, {60, 58}, {58, 58}, kRed, 29);
    return MakeLabel("Count", &dot.gameObject(), {0, 1}, {58, 58}, "0", 34, Color::white(), true);
}

// Covers a tile: dim, a lock and a video badge; a tap leads to the refill popup.
GameObject* LockOverlay(GameObject* tile, std::function<void(HUDController&)> action) {
    // The overlay has the full size of the tile and is a button itself, so while it is active it
    // takes the taps in place of the tile. It starts hidden and the returned object is what the
    // HUD switches.
    auto& b = MakeButton("Lock", tile, {}, {196, 176}, {0.02f, 0.05f, 0.04f, 0.88f}, std::move(action), 30);
    MakeIcon("LockIcon", &b.gameObject(), {0, 18}, 72, IconId::Lock, {0.9f, 0.9f, 0.9f, 1});
    auto& video = Panel("Video", &b.gameObject(), {62, 60}, {70, 70}, kOrange, 35);
    MakeIcon("VideoIcon", &video.gameObject(), {}, 46, IconId::Video);
    MakeLabel("Caption", &b.gameObject(), {0, -58}, {196, 44}, "Watch", 32, kGold, true);
    b.gameObject().SetActive(false);
    return &b.gameObject();
}

void BuildStatusBar(HUDController& hud, GameObject* parent) {
    // Centred at 888 with a height of 144, the bar runs from 816 up to 960, the top edge of the
    // canvas.
    auto& bg = Panel("TopBar", parent, {0, 888}, {1080, 144}, kBar, 0);
    auto* bar = &bg.gameObject();
    auto& status = bar->AddComponent<Utilites::StatusBar>();
    // The index carries the meaning throughout the loop: 0 is moves, 1 is time, 2 is score.
    // Reordering the titles means changing the tooltip branches, the start text and the StatusBar
    // fields too.
    const char* titles[] = {"MOVES", "TIME", "SCORE"};
    for (int i = 0; i < 3; ++i) {
        // The three parts are centred at -340, 0 and 340; at 320 wide they leave gaps of 20.
        auto& part = MakeButton(
            titles[i], bar, {-340.0f + 340.0f * i, -4}, {320, 120}, kTile,
            [i](HUDController& h) {
                // The container is looked up when tapped, through the HUD passed in, so the
                // listener holds no pointer to scene objects. If there is no status bar, the
                // tooltip call gets a null target.
                auto* bars = h.statusBars.empty() ? nullptr : h.statusBars[0].get();
                GameObject* target = nullptr;
                if (bars)
                    target = i == 0   ? bars->moveTextContainer.get()
                             : i == 1 ? bars->timeTextContainer.get()
                                      : bars->scoreTextContainer.get();
                if (i == 0) h.DisplayMoveToolTip(target);
                if (i == 1) h.DisplayTimeToolTip(target);
                if (i == 2) h.DisplayScoreToolTip(target);
            },
            24);
        MakeLabel("Title", &part.gameObject(), {0, 30}, {320, 40}, titles[i], 28, {0.72f, 0.86f, 0.76f, 1});
        auto& value = MakeLabel("Value", &part.gameObject(), {0, -16}, {320, 64}, i == 1 ? "00:00" : "0", 52,
                                Color::white(), true);
        if (i == 0) {
            status.moveTextContainer = &part.gameObject();
            status.moveText = &value;
        } else if (i == 1) {
            status.timeTextContainer = &part.gameObject();
            status.timeText = &value;
        } else {
            status.scoreTextContainer = &part.gameObject();
            status.scoreText = &value;
        }
    }
    // Replaces the whole list, so the tooltip handlers above find this bar at index 0.
    hud.statusBars = {&status};
}

void BuildMessage(HUDController& hud, GameObject* root, float y) {
    auto* messages = Element("Messages", root, {0, y}, {1000, 130});
    auto& group = messages->AddComponent<engine::ui::CanvasGroup>();
    // The message strip is always present but starts invisible, and it must not block rays or it
    // would swallow taps meant for what lies under it.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    Panel("Backdrop", messages, {}, {960, 120}, {0.05f, 0.08f, 0.07f, 0.86f}, 60);
    // A fully transparent second label for the message. The backdrop panel above has a fixed size
    // and does not depend on it.
    auto& sizer = MakeLabel("BackdropLength", messages, {}, {960, 120}, "", 44, {0, 0, 0, 0});
    auto& text = MakeLabel("Text", messages, {}, {920, 120}, "", 44, Color::white(), true);
    // Long messages shrink from 44 down to 24 to fit the box.
    text.SetBestFit(true, 24, 44);
    hud.MessagesCanvas = &group;
    hud.canvasTextAppear = &text;
    hud.canvasTextAppearBackdropLength = &sizer;
}

void BuildBanner(HUDController& hud, GameObject* root) {
    // Covers -960, the foot of the canvas, up to -850. The table's bottom bar starts there (-761 -
    // 89 = -850), so a change of height here has to move that bar as well.
    auto& banner = Panel("BannerAds", root, {0, -905}, {1080, 110}, {0.12f, 0.12f, 0.12f, 1}, 0);
    MakeLabel("Text", &banner.gameObject(), {}, {1080, 110}, "Advertisement", 34, {0.7f, 0.7f, 0.7f, 1});
    hud.bannerAdsContainer = &banner.gameObject();
}

// A labelled row of two choice buttons in the settings toggles.
std::vector<HUDController::Btn> ChoiceRow(GameObject* panel, float y, const std::string& title,
                                          const std::vector<std::string>& captions,
                                          const std::vector<std::function<void(HUDController&)>>& actions) {
    MakeLabel(title + "Title", panel, {-230, y}, {360, 84}, title, 42, kInk, true)
        .SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    std::vector<HUDController::Btn> buttons;
    const float width = 180.0f, gap = 16.0f;
    // The row is laid out from the right, so the last button is always centred at 340 and ends at
    // 430, the edge of the 860-wide panel. Two captions start at 340 - 196 = 144. A third would
    // start at -52 and run into the title, which ends at -50.
    float x = 340.0f - (width + gap) * static_cast<float>(captions.size() - 1);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Captions and actions are paired by index, so actions needs at least as many entries as
        // captions.
        auto& b = ChoiceButton(title + captions[i], panel, {x, y}, {width, 84}, captions[i], actions[i]);
        buttons.emplace_back(&b);
        x += width + gap;
    }
    // The buttons come back in caption order; callers rely on that when they take [0] and [1].
    return buttons;
}

// Height of one settings row. The buttons are 84 high, which leaves 16 between rows.
constexpr float kToggleRow = 100.0f;

// Must equal the number of next() calls in BuildSettings: four choice rows and the page row, plus
// the test deck row in a developer build. A row added there without a change here would fall below
// the panel.
int ToggleRows() {
#ifdef QUENBROOK_DEVELOPER_MODE
    return 6;
#else
    return 5;
#endif
}

// The panel of the registry's settings popup, grown by `extra` with a free
// band above its foot buttons; null when the scene has no registry.
GameObject* SettingsPopupPanel(float extra, float& bandCentre) {
    // The registry, its settings popup and the popup's root may each be missing; all three cases
    // end in the same null result, before anything is resized.
    auto* registry = Managers::PopUpManager::Instance();
    auto* popup = registry ? registry->settings.get() : nullptr;
    GameObject* root = popup ? popup->_popup.get() : nullptr;
    if (!root) return nullptr;
    GameObject* panel = nullptr;
    GameObject* shadow = nullptr;
    // Only direct children are searched, by exact name. The shadow is optional, the panel is not.
    for (int i = 0; i < root->transform().childCount(); ++i) {
        GameObject& child = root->transform().GetChild(i)->gameObject();
        if (child.name() == "Panel") panel = &child;
        if (child.name() == "Shadow") shadow = &child;
    }
    if (!panel) return nullptr;
    // Adds to the height alone. Each call grows the panel again, so a second call on the same
    // popup would open a second gap.
    auto grow = [extra](GameObject* go) {
        auto& rt = engine::ui::RectOf(*go);
        rt.SetSizeDelta(rt.sizeDelta() + Vector2{0, extra});
    };
    // Read before the panel grows, because the band's centre is worked out from the old height.
    const float half = engine::ui::RectOf(*panel).sizeDelta().y / 2;
    grow(panel);
    if (shadow) grow(shadow);
    // The foot buttons go down to the new foot; everything else moves up with the top.
    for (int i = 0; i < panel->transform().childCount(); ++i) {
        GameObject& child = panel->transform().GetChild(i)->gameObject();
        const std::string& name = child.name();
        // A foot button is recognised by a name that ends in "Btn" with at least one character
        // before it. A popup child named otherwise moves up with the rest.
        const bool foot = name.size() > 3 && name.compare(name.size() - 3, 3, "Btn") == 0;
        auto& rt = engine::ui::RectOf(child);
        // With extra 520 the foot buttons go down 260 and the others up 260, which opens a gap of
        // 520 between them.
        rt.SetAnchoredPosition(rt.anchoredPosition() + Vector2{0, foot ? -extra / 2 : extra / 2});
    }
    bandCentre = -half + 185.0f;
    return panel;
}

// The settings toggles: sound, draw mode, left hand, larger cards, (developer)
// test deck and the two pages, built on the HUD and moved into the registry's
// settings popup by AttachSettingsToPopUps once the registry is built.
void BuildSettings(HUDController& hud, GameObject* root, bool table) {
    const float height = kToggleRow * static_cast<float>(ToggleRows());
    // The holder is the object that is later moved into the popup, and its height is read back
    // there to size the gap.
    auto* holder = Element("Settings", root, {}, {860, height});
    auto* panel = Element("Panel", holder, {}, {860, height});
    // Centre of the first row. Five rows make a height of 500, with rows from 200 down to -200.
    float y = height / 2 - kToggleRow / 2;
    // Returns the current row's y and steps down one row, so the order of the calls is the order
    // on screen. Call it once per row.
    auto next = [&y] {
        const float at = y;
        y -= kToggleRow;
        return at;
    };

    // On and Off share one toggle action. This works because the chosen button is not
    // interactable, so a tap can only come from the other one.
    auto sound =
        ChoiceRow(panel, next(), "Sound", {"On", "Off"},
                  {[](HUDController& h) { h.ToggleSounds(); }, [](HUDController& h) { h.ToggleSounds(); }});
    hud.soundsOn = sound[0];
    hud.soundsOff = sound[1];
    std::function<void(HUDController&)> drawOne, drawThree;
    if (table) {
        // At the table both buttons flip the current mode; on the home screen each button names
        // its mode, true for one card and false for three.
        drawOne = drawThree = [](HUDController& h) { h.ToggleCardDrawMode(); };
    } else {
        drawOne = [](HUDController& h) { h.ChooseCardDrawModeHomepage(true); };
        drawThree = [](HUDController& h) { h.ChooseCardDrawModeHomepage(false); };
    }
    auto draw = ChoiceRow(panel, next(), "Draw", {"One", "Three"}, {drawOne, drawThree});
    hud.drawOneBtn = draw[0];
    hud.drawThreeBtn = draw[1];
    auto hand = ChoiceRow(
        panel, next(), "Left hand", {"On", "Off"},
        {[](HUDController& h) { h.ToggleLeftHand(); }, [](HUDController& h) { h.ToggleLeftHand(); }});
    hud.leftHandOn = hand[0];
    hud.leftHandOff = hand[1];
    auto large = ChoiceRow(
        panel, next(), "Large cards", {"On", "Off"},
        {[](HUDController& h) { h.CardFaceMode(true); }, [](HUDController& h) { h.CardFaceMode(false); }});
    hud.largeCardsOn = large[0];
    hud.largeCardsOff = large[1];

#ifdef QUENBROOK_DEVELOPER_MODE
    // Without the developer build flag this row is not built and the two deck test buttons are
    // left unset, so code that uses them has to expect that.
    auto deck = ChoiceRow(panel, next(), "Test deck", {"On", "Off"},
                          {[](HUDController& h) { h.ToggleDeveloperOptions(); },
                           [](HUDController& h) { h.ToggleDeveloperOptions(); }});
    hud.deckTestModeOn = deck[0];
    hud.deckTestModeOff = deck[1];
#endif

    const float pagesY = next();
    // Two buttons 400 wide at -210 and 210 share the last row, with 20 between them.
    auto& privacy = MakeButton("Privacy", panel, {-210, pagesY}, {400, 84}, kGreen,
                               [](HUDController& h) { h.OnPrivacyPolicy(); });
    MakeLabel("Text", &privacy.gameObject(), {}, {400, 84}, "Privacy Policy", 36, Color::white(), true);
    auto& terms = MakeButton("Terms", panel, {210, pagesY}, {400, 84}, kGreen,
                             [](HUDController& h) { h.OnTermsOfService(); });
    MakeLabel("Text", &terms.gameObject(), {}, {400, 84}, "Terms of Service", 36, Color::white(), true);
    hud.privacyPageBtn = &privacy.gameObject();
    hud.termsPageBtn = &terms.gameObject();
    // The HUD keeps the holder rather than the inner panel, since the holder is what gets a new
    // parent.
    hud.settingsPanel = holder;
}

void BuildTable(HUDController& hud, GameObject* root) {
    auto* layout = Element("Layout", root, {}, {1080, 1920});
    hud.portraitLayout = layout;
    // The status bar, power-up anchors and Auto Complete share this group. The stamp and the
    // bottom bar have groups of their own, so each part can be faded or blocked separately.
    auto* items = Element("GameItems", layout, {}, {1080, 1920});
    hud.gameItemsContainer = &items->AddComponent<engine::ui::CanvasGroup>();
    BuildStatusBar(hud, items);

    // Spans 748 to 812, just under the status bar, which ends at 816.
    auto* stamp = Element("DailyChallengeStamp", layout, {0, 780}, {520, 64});
    hud.dailyChallengeStampContainer = &stamp->AddComponent<engine::ui::CanvasGroup>();
    Panel("Ribbon", stamp, {}, {520, 64}, kOrange, 32);
    MakeLabel("Text", stamp, {}, {520, 64}, "DAILY CHALLENGE", 34, Color::white(), true);
    // Shown with the table's stencil when a daily challenge is dealt or restored; the
    // stored flag may still name a challenge that the table leaves for a regular deal.
    stamp->SetActive(false);

    hud.powerUpsLeftPosition = Element("PowerUpsLeft", items, {-370, -610}, {300, 150});
    hud.powerUpsRightPosition = Element("PowerUpsRight", items, {370, -610}, {300, 150});
    // Both anchors are built, but only the right one is active at the start.
    hud.powerUpsLeftPosition->SetActive(false);

    auto& autoBtn = MakeButton("AutoComplete", items, {0, -610}, {460, 120}, kGreen,
                               [](HUDController& h) { h.OnPressAutoComplete(); });
    MakeLabel("Text", &autoBtn.gameObject(), {}, {460, 120}, "Auto Complete", 48, Color::white(), true);
    // Hidden until the HUD shows it through buttonAutoComplete.
    autoBtn.gameObject().SetActive(false);
    hud.buttonAutoComplete = {&autoBtn.gameObject()};

    // Its bottom edge meets the banner area's top, so a banner never covers its buttons.
    auto& bottomBg = Panel("BottomBar", layout, {0, -761}, {1080, 178}, kBar, 0);
    auto* bottom = &bottomBg.gameObject();
    hud.bottomHudContainer = &bottom->AddComponent<engine::ui::CanvasGroup>();
    auto& settings = Tile("Settings", bottom, -432, IconId::Settings, "Settings",
                          [](HUDController& h) { h.OnOptionsPressed(); });
    auto& newGame = Tile("NewGame", bottom, -216, IconId::NewDeal, "New Game",
                         [](HUDController& h) { h.OnNewGameBtnPressed(); });
    // Tile fills this through its last argument. It is dereferenced right after, so the argument
    // must not be dropped.
    Text* dcCaption = nullptr;
    auto& daily = Tile(
        "DailyChallenge", bottom, 0, IconId::Calendar, "Daily",
        [](HUDController& h) { h.OnDailyChallengeBtnPressed(); }, &dcCaption);
    // The caption and the "Locked" label take the same place on the tile, so only one of them
    // should be active at a time. The table starts with the normal caption.
    hud.DCUnlockedText = &dcCaption->gameObject();
    auto& dcLocked = MakeLabel("Locked", &daily.gameObject(), {0, -58}, {196, 44}, "Locked", 32, kGold);
    dcLocked.SetWrap(false);  // "Unlocks at Level N" shrinks to one line on the narrow tile
    dcLocked.SetBestFit(true, 16, 32);
    hud.DCLockedText = &dcLocked.gameObject();
    hud.DCLockedText->SetActive(false);
    // Sits on the tile's icon position and is slightly larger than it, 100 against 92, so it
    // covers the calendar.
    auto& chain = Panel("Chain", &daily.gameObject(), {0, 22}, {100, 100}, {0.02f, 0.05f, 0.04f, 0.7f}, 50);
    MakeIcon("Icon", &chain.gameObject(), {}, 64, IconId::Lock);
    hud.DcBtnChain = &chain.gameObject();
    hud.DailyChallengeBilp1 = &Panel("Blip", &daily.gameObject(), {62, 60}, {34, 34}, kRed, 17).gameObject();
    auto& hint =
        Tile("Hint", bottom, 216, IconId::Hint, "Hint", [](HUDController& h) { h.onHintsBtnPressed(); });
    // The badge is made before the lock, so the lock is drawn over it and hides the count.
    hud.hintsInventory = &Badge(&hint.gameObject());
    hud.hintsLock =
        LockOverlay(&hint.gameObject(), [](HUDController&) { HUDLinks::Current().ShowAddHint(); });
    auto& undo =
        Tile("Undo", bottom, 432, IconId::Undo, "Undo", [](HUDController& h) { h.onUndoBtnPressed(); });
    hud.undoInventory = &Badge(&undo.gameObject());
    // Unlike the hint lock, which opens its popup directly, this one calls the same handler as the
    // tile. That handler therefore gets taps in both the locked and the unlocked state.
    hud.undoLock = LockOverlay(&undo.gameObject(), [](HUDController& h) { h.onUndoBtnPressed(); });
    // The tiles only: the lock overlays and Auto Complete are buttons too, but are not in this
    // list.
    hud.buttonsAction = {&newGame, &daily, &settings, &hint, &undo};

    // These hang on the root and not on the layout, so they are drawn above it and do not change
    // with it.
    BuildMessage(hud, root, 150);
    BuildBanner(hud, root);
    BuildSettings(hud, root, true);
}

// A round feature button of the home screen with its caption below.
Button& Feature(const std::string& name, GameObject* parent, Vector2 pos, IconId icon,
                const std::string& caption, Color color, std::function<void(HUDController&)> action) {
    // No radius is given, so 210 x 210 becomes a circle of radius 105. The caption lies below the
    // circle, from -120 to -180.
    auto& b = MakeButton(name, parent, pos, {210, 210}, color, std::move(action));
    MakeIcon("Icon", &b.gameObject(), {0, 6}, 120, icon);
    MakeLabel("Caption", &b.gameObject(), {0, -150}, {300, 60}, caption, 40, Color::white(), true);
    return b;
}

void BuildHome(HUDController& hud, GameObject* root) {
    const auto& data = Utilites::GameData::Instance();
    auto& bg = Element("Background", root, {}, {1080, 1920})->AddComponent<Image>();
    // The drawing functions take their set numbers by value, so they hold no reference to the game
    // data and keep the look chosen when the screen was built.
    const int backgroundSet = data.visualPlayBackgroundSet;
    bg.SetSprite(Sprite(Texture::Scaled(
        [backgroundSet](float scale) {
            return engine::art::DrawBackground(backgroundSet, Texture::ScaledPixels(1080, scale),
                                               Texture::ScaledPixels(1920, scale));
        },
        "home background")));
    bg.SetRaycastTarget(false);
    auto* layout = Element("Layout", root, {}, {1080, 1920});
    hud.portraitLayout = layout;

    auto& profile = MakeButton("Profile", layout, {-420, 830}, {150, 150}, {0, 0, 0, 0.3f},
                               [](HUDController&) { HUDLinks::Current().ShowProfile(); });
    MakeIcon("Icon", &profile.gameObject(), {}, 96, IconId::Star);
    auto& settings = MakeButton("Settings", layout, {420, 830}, {150, 150}, {0, 0, 0, 0.3f},
                                [](HUDController& h) { h.OnOptionsPressed(); });
    MakeIcon("Icon", &settings.gameObject(), {}, 96, IconId::Settings);

    MakeLabel("Title", layout, {0, 560}, {1000, 170}, "Quenbrook", 150, Color::white(), true);
    MakeLabel("Subtitle", layout, {0, 440}, {1000, 70}, "Klondike Solitaire", 54, {0.88f, 0.95f, 0.88f, 1});
    // A fan of four aces.
    for (int suit = 0; suit < 4; ++suit) {
        // The suits 0 to 3 stand at -240, -80, 80 and 240 and are turned by 12, 4, -4 and -12
        // degrees. The middle two sit 20 higher, which gives the fan its arc.
        const float x = -240.0f + 160.0f * suit;
        auto* card = Element("Card" + std::to_string(suit), layout,
                             {x, 170 + (suit == 1 || suit == 2 ? 20.0f : 0.0f)}, {200, 280});
        card->transform().SetLocalRotation(12.0f - 8.0f * suit);
        auto& img = card->AddComponent<Image>();
        const int faceSet = data.visualCardFacesSet;
        img.SetSprite(Sprite(Texture::Scaled(
            [faceSet, suit](float scale) {
                return engine::art::DrawCardFace(faceSet, 1, suit, false, Texture::ScaledPixels(200, scale),
                                                 Texture::ScaledPixels(280, scale));
            },
            "ace " + std::to_string(suit))));
        img.SetRaycastTarget(false);
    }

    auto& play = MakeButton("Play", layout, {0, -130}, {660, 190}, kGreen,
                            [](HUDController& h) { h.OnPlayPressed(); });
    MakeIcon("Icon", &play.gameObject(), {-200, 0}, 100, IconId::Play);
    MakeLabel("Text", &play.gameObject(), {40, 0}, {400, 190}, "PLAY", 92, Color::white(), true);

    auto& daily = MakeButton("DailyChallenge", layout, {0, -370}, {660, 150}, kOrange,
                             [](HUDController& h) { h.OnDailyChallengeBtnPressed(); });
    MakeIcon("Icon", &daily.gameObject(), {-250, 0}, 90, IconId::Calendar);
    // Shares its box with the "Locked" label below, so the unlock code has to switch the two
    // together with the chain and the button's interactable state.
    hud.DCUnlockedText = &MakeLabel("Text", &daily.gameObject(), {50, 0}, {500, 150}, "DAILY CHALLENGE", 50,
                                    Color::white(), true)
                              .gameObject();
    auto& dcLocked =
        MakeLabel("Locked", &daily.gameObject(), {50, 0}, {500, 150}, "Locked", 54, {1, 0.93f, 0.8f, 1}, true);
    dcLocked.SetWrap(false);
    dcLocked.SetBestFit(true, 24, 54);
    hud.DCLockedText = &dcLocked.gameObject();
    // Built locked: the unlock gates of the first frame open what the player has reached.
    hud.DCUnlockedText->SetActive(false);
    daily.SetInteractable(false);
    auto& chain = Panel("Chain", &daily.gameObject(), {-250, 0}, {110, 110}, {0, 0, 0, 0.55f}, 55);
    MakeIcon("Icon", &chain.gameObject(), {}, 70, IconId::Lock);
    hud.DcBtnChain = &chain.gameObject();
    hud.DailyChallengeBilp1 = &Panel("Blip", &daily.gameObject(), {310, 56}, {44, 44}, kRed, 22).gameObject();

    // The feature row centres whichever buttons are shown.
    auto* row = Element("Features", layout, {0, -640}, {1040, 210});
    // The layout group sets the real positions; the x values passed to Feature are only starting
    // points. Three buttons of 210 with gaps of 110 are centred at -320, 0 and 320; with one
    // hidden the other two move to -160 and 160.
    auto& rowLayout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    rowLayout.spacing = 110;
    rowLayout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
    auto& wheel = Feature("Wheel", row, {-330, 0}, IconId::Wheel, "Wheel", {0.35f, 0.27f, 0.62f, 1},
                          [](HUDController&) { HUDLinks::Current().ShowWheel(); });
    auto& bonus = Feature("DailyBonus", row, {0, 0}, IconId::Gift, "Daily Bonus", {0.80f, 0.25f, 0.35f, 1},
                          [](HUDController&) { HUDLinks::Current().ShowDailyBonus(); });
    auto& event = Feature("Event", row, {330, 0}, IconId::Trophy, "Event", {0.15f, 0.45f, 0.70f, 1},
                          [](HUDController&) { HUDLinks::Current().ShowMapEvent(); });
    hud.eventButton = &event.gameObject();
    // Shown by the HUD once an event is set and its art is on screen.
    event.gameObject().SetActive(false);
    // At 78, 78 the badge centre is about 110 from the middle of the button, so it sits on the rim
    // of the circle.
    hud.eventNotification = &Panel("Badge", &event.gameObject(), {78, 78}, {56, 56}, kRed, 28).gameObject();
    MakeLabel("Text", hud.eventNotification.get(), {0, 2}, {56, 56}, "!", 40, Color::white(), true);
    hud.eventNotification_placeholder =
        &Panel("BadgeGlow", &event.gameObject(), {0, 0}, {230, 230}, {1, 0.9f, 0.4f, 0.18f}, 115)
             .gameObject();
    // The glow is built last but has to lie behind the icon, the caption and the badge, so it is
    // moved to the front of the child order.
    hud.eventNotification_placeholder->transform().SetSiblingIndex(0);
    // The badge waits for the event gate and the event art.
    hud.eventNotification->SetActive(false);
    hud.eventNotification_placeholder->SetActive(false);
    // The event button is not in this list; the HUD reaches it through eventButton.
    hud.buttonsAction = {&play, &daily, &wheel, &bonus, &profile, &settings};

    BuildMessage(hud, root, -820);
    BuildBanner(hud, root);
    BuildSettings(hud, root, false);
}

}  // namespace

HUDController* HUDController::BuildForScene(const std::string& scene, engine::GameObject* canvasRoot) {
    // Both checks run before anything is created, so a failed call leaves no half-built HUD on the
    // canvas. The caller has to handle null.
    if (!canvasRoot) {
        spdlog::error("HUD: no canvas to build the HUD of '{}' on", scene);
        return nullptr;
    }
    const bool table = engine::SceneManager::SameName(scene, kTableScene);
    const bool home = engine::SceneManager::SameName(scene, kHomeScene);
    if (!table && !home) {
        spdlog::error("HUD: no HUD layout for scene '{}'", scene);
        return nullptr;
    }
    auto* root = Element("HUD", canvasRoot, {}, {1080, 1920});
    auto& hud = root->AddComponent<HUDController>();
    // Stores the constant rather than the name passed in, so later comparisons do not depend on
    // how the caller wrote it.
    hud.sceneName = table ? kTableScene : kHomeScene;
    if (table)
        BuildTable(hud, root);
    else
        BuildHome(hud, root);
    return &hud;
}

// Needs the popup registry and its settings popup to exist already. Returns false and leaves the
// toggles on the HUD if either is missing.
bool HUDController::AttachSettingsToPopUps() {
    auto* holder = settingsPanel.get();
    if (!holder) return false;
    // Taken from the holder itself, so the popup grows by the right amount with five rows or six.
    const float height = engine::ui::RectOf(*holder).sizeDelta().y;
    float centre = 0;
    // The extra 20 leaves 10 free above and below the toggles: five rows ask for 520. The centre
    // is only valid if a panel comes back.
    GameObject* panel = SettingsPopupPanel(height + 20.0f, centre);
    if (!panel) {
        spdlog::warn("HUD: no settings popup in the scene; the settings toggles stay on the HUD");
        return false;
    }
    holder->transform().SetParent(&panel->transform(), false);
    // Set after the change of parent, because the position is measured within the popup panel.
    engine::ui::RectOf(*holder).SetAnchoredPosition({0, centre});
    return true;
}

}  // namespace Quenbrook::Controllers
