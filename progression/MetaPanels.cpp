/*
 * Builds the daily bonus and prize wheel panels in code and connects them to their controllers.
 * Both build functions create a holder with the controller on it, add the home icon and popup,
 * store the parts in the controller's fields and return the main ones. PanelHost chooses between
 * attaching to objects of the scene and drawing own ones, so positions and sizes come in two
 * variants. The click listeners refer to the controller, which must therefore exist for as long as
 * the buttons can be clicked.
 */
#include "progression/MetaPanels.h"
#include "engine/ui/Builders.h"

#include <cmath>
#include <string>

#include "engine/art/Canvas.h"
#include "engine/art/CardArt.h"
#include "engine/art/Path.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "progression/DailyBonusController.h"
#include "progression/MetaGameHooks.h"
#include "progression/WheelSpinController.h"
#include "progression/WheelSpinRotation.h"

namespace Quenbrook::Progression {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::render::Sprite;
using engine::render::Texture;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UICanvas;

namespace {

using engine::ui::IconSprite;
using engine::ui::MakeIcon;
using engine::ui::MakeLabel;

constexpr float kPi = 3.14159265358979323846f;

GameObject* Element(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return UICanvas::CreateElement(name, parent, pos, size);
}

Image& Panel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
             float radius = 24) {
    return engine::ui::MakePanel(name, parent, pos, size, color, radius);
}

// Half the height as corner radius gives round ends, and the text scales with the height: a button
// 110 high gets a font size of about 46. The label is a child of the panel, so it moves and hides
// with the button.
Button& MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                   const std::string& text, Color color) {
    auto& img = Panel(name, parent, pos, size, color, size.y / 2);
    auto& b = img.gameObject().AddComponent<Button>();
    b.SetTargetGraphic(&img);
    MakeLabel(name + "Text", &img.transform(), {}, size, text, size.y * 0.42f);
    return b;
}

// Twelve sectors of 30 degrees, the first starting at the top and running
// clockwise, with a gold rim.
engine::art::SurfacePtr DrawWheelFace(int px, bool respin) {
    engine::art::Canvas c(px, px);
    // The radius stays below half the canvas to leave room for the rim. At 820 pixels it is about
    // 385, and the rim, about 25 wide and centred on that circle, ends near 398, inside the edge
    // at 410.
    const float r = px * 0.47f, cx = px / 2.0f, cy = px / 2.0f;
    const Color normal[] = {Color::FromHex(0xE8453C), Color::FromHex(0xF6B73C), Color::FromHex(0x3CB371),
                            Color::FromHex(0x3A7BD5)};
    const Color bigger[] = {Color::FromHex(0x8E44AD), Color::FromHex(0xF39C12), Color::FromHex(0x16A085),
                            Color::FromHex(0xC0392B)};
    for (int i = 0; i < WheelSpinController::kSectors; ++i) {
        // Angles grow clockwise from the right-hand side because y points down on the canvas, so
        // -kPi / 2 is the top. Sector 3 starts at 0, which is three o'clock.
        const float a0 = -kPi / 2 + i * kPi / 6, a1 = a0 + kPi / 6;
        engine::art::Path s;
        // Starting at the centre makes the closed arc a wedge; without this point it would be a
        // thin slice along the rim.
        s.MoveTo(cx, cy);
        s.AddArc(cx, cy, r, a0, a1, true);
        s.Close();
        // Four colours divide twelve sectors evenly, so the last sector (11 % 4 = 3) also differs
        // from the first one beside it.
        const Color col = (respin ? bigger : normal)[i % 4];
        c.Fill(s, engine::art::Paint::Radial({cx, cy}, r, Color::Lerp(col, Color::white(), 0.3f), col));
    }
    // The rim and hub are drawn after the sectors to cover their outer edges and the point where
    // they meet.
    engine::art::Path rim;
    rim.AddCircle(cx, cy, r);
    c.Stroke(rim, px * 0.03f, Color::FromHex(0xD4A017));
    engine::art::Path hub;
    hub.AddCircle(cx, cy, px * 0.07f);
    c.Fill(hub, Color::FromHex(0xD4A017));
    return c.ToSurface();
}

// The lambda copies px and respin, since the drawing may run after this function has returned.
Sprite WheelFace(int px, bool respin) {
    return Sprite(Texture::OnDemand(
        px, px, [px, respin] { return DrawWheelFace(px, respin); }, respin ? "respin wheel" : "wheel"));
}

engine::art::SurfacePtr DrawPointer(int px) {
    engine::art::Canvas c(px, px);
    engine::art::Path p;
    // The wide side is at the top and the tip at the bottom, as y grows downwards, so the pointer
    // aims down at the wheel.
    p.AddPolygon({{px * 0.15f, px * 0.1f}, {px * 0.85f, px * 0.1f}, {px * 0.5f, px * 0.95f}});
    c.Fill(p, Color::FromHex(0xD8322A));
    c.Stroke(p, px * 0.06f, Color::white());
    return c.ToSurface();
}

Sprite PointerSprite(int px) {
    return Sprite(Texture::OnDemand(
        px, px, [px] { return DrawPointer(px); }, "wheel pointer"));
}

// A wheel of `size` at `pos` with its twelve labels; label n sits clockwise
// 15 + 30 (n - 1) degrees from the top, so it is under the pointer for the
// z angles of its range.
WheelSpinRotation& Wheel(const std::string& name, Transform* parent, Vector2 pos, float size, bool respin,
                         std::array<engine::ObjectHandle<Text>, WheelSpinController::kSectors>& labels) {
    // The labels are children of this image and turn with it, while the pointer below is attached
    // to the parent and stays still.
    auto& img = Element(name, parent, pos, {size, size})->AddComponent<Image>();
    img.SetSprite(WheelFace(static_cast<int>(size), respin));
    img.SetRaycastTarget(false);
    for (int n = 1; n <= WheelSpinController::kSectors; ++n) {
        // Sine for x and cosine for y count clockwise from the top. Label 4 has 15 + 90 = 105
        // degrees, which puts it to the right and slightly below the centre, in the middle of the
        // fourth sector.
        const float theta = (15.0f + 30.0f * static_cast<float>(n - 1)) * kPi / 180.0f;
        const float radius = size * 0.34f;
        auto& t = MakeLabel("Label" + std::to_string(n), &img.transform(),
                            {radius * std::sin(theta), radius * std::cos(theta)}, {size * 0.2f, size * 0.09f},
                            "0", size * 0.055f);
        t.SetFontStyle(engine::ui::FontStyle::Bold);
        // Turns the label clockwise by its own angle so that its top faces the rim; label 1 is
        // turned by -15 degrees.
        t.transform().SetLocalRotation(-theta * 180.0f / kPi);
        labels[static_cast<std::size_t>(n - 1)] = &t;
    }
    // Centred on the top edge of the wheel image. For a wheel of 820 the pointer is about 98 high
    // and its tip lies about 44 below its centre, near 366 from the hub, so it reaches into the
    // sectors.
    auto& pointer =
        Element(name + "Pointer", parent, {pos.x, pos.y + size * 0.5f}, {size * 0.12f, size * 0.12f})
            ->AddComponent<Image>();
    pointer.SetSprite(PointerSprite(static_cast<int>(size * 0.12f)));
    pointer.SetRaycastTarget(false);
    // At rest the pointer stands on label 1, not on a border.
    img.transform().SetLocalRotation(WheelSpinRotation::kSectorDegrees / 2);
    return img.gameObject().AddComponent<WheelSpinRotation>();
}

const Color kPanel = Color::FromHex(0x243B55);
const Color kTile = Color::FromHex(0x34507A);
const Color kGreen = Color::FromHex(0x2EAD5B);
const Color kOrange = Color::FromHex(0xF08A24);
const Color kDim = Color(0, 0, 0, 0.55f);

// The badge, countdown, chain and lock label of a home feature icon.
struct IconDecor {
    // Stays null when a hosted icon has no child named "Caption".
    GameObject* iconText = nullptr;
    GameObject* inventory = nullptr;
    Text* inventoryText = nullptr;
    GameObject* timerBackdrop = nullptr;
    Text* timerText = nullptr;
    GameObject* chained = nullptr;
    Text* locked = nullptr;
};

// Decorates `host.icon` (its child "Caption" is the label), or draws a tile
// named `tileName` at `tilePos` with `picture` and `caption` first.
IconDecor FeatureIcon(const PanelHost& host, Transform* parent, const std::string& tileName, Vector2 tilePos,
                      engine::art::IconId picture, const std::string& caption, GameObject*& iconOut) {
    IconDecor d;
    // These positions fit the drawn tile of 220: the caption lies inside its lower edge at -110,
    // and the lock text below it. A hosted icon replaces them with its own caption's position, or
    // keeps the caption default when it has none.
    Vector2 captionPos{0, -85}, lockedPos{0, -140};
    float captionWidth = 220;
    if (host.icon) {
        iconOut = host.icon;
        if (auto* label = host.icon->transform().Find("Caption")) {
            d.iconText = &label->gameObject();
            captionPos = engine::ui::RectOf(*d.iconText).anchoredPosition();
        }
        // On a hosted icon the lock text takes the caption's place instead of a line underneath.
        lockedPos = captionPos;
        captionWidth = 260;
    } else {
        auto& tile = Panel(tileName, parent, tilePos, {220, 220}, Color(1, 1, 1, 0.12f), 40);
        iconOut = &tile.gameObject();
        tile.gameObject().AddComponent<Button>().SetTargetGraphic(&tile);
        MakeIcon("Picture", &tile.transform(), {0, 20}, 150, picture);
        d.iconText =
            &MakeLabel("IconText", &tile.transform(), captionPos, {220, 50}, caption, 34).gameObject();
    }
    Transform* t = &iconOut->transform();
    const float half = engine::ui::RectOf(*iconOut).sizeDelta().x / 2;
    // Half the badge's width is taken off both ways, so it sits flush in the top right corner: on
    // a tile of 220 its centre is at 82 and its edge at 110.
    auto& badge = Panel("Inventory", t, {half - 28, half - 28}, {56, 56}, Color::FromHex(0xE8453C), 28);
    // The badge must not catch taps, or they would miss the icon under it; the timer and chain
    // panels do the same.
    badge.SetRaycastTarget(false);
    d.inventory = &badge.gameObject();
    d.inventoryText = &MakeLabel("InventoryText", &badge.transform(), {0, 1}, {56, 56}, "1", 34);
    // Lies exactly on the caption, which is why the caption object is also returned: both in view
    // at once would overlap.
    auto& timer = Panel("TimerBackdrop", t, captionPos, {captionWidth - 20, 56}, Color(0, 0, 0, 0.6f), 28);
    timer.SetRaycastTarget(false);
    d.timerBackdrop = &timer.gameObject();
    d.timerText = &MakeLabel("TimerText", &timer.transform(), {}, {captionWidth - 20, 56}, "", 34);
    // A hosted picture gets a dark disc behind the lock, a panel of 150 with a radius of 75, while
    // the drawn tile shows the lock alone.
    if (host.icon) {
        auto& chain = Panel("ChainedIcon", t, {0, 6}, {150, 150}, Color(0, 0, 0, 0.55f), 75);
        chain.SetRaycastTarget(false);
        MakeIcon("Lock", &chain.transform(), {}, 90, engine::art::IconId::Lock);
        d.chained = &chain.gameObject();
    } else {
        d.chained = &MakeIcon("ChainedIcon", t, {0, 20}, 110, engine::art::IconId::Lock).gameObject();
    }
    d.locked =
        &MakeLabel("LockedText", t, lockedPos, {320, 44}, "", host.icon ? 32 : 28, Color::FromHex(0xFFE7A8));
    d.locked->gameObject().SetActive(false);
    return d;
}

// The popup's panel: titled under the holder, or an untitled inset in the host.
Image& PopupPanel(const std::string& name, Transform* holder, Transform* host, Vector2 size,
                  Vector2 insetSize, const std::string& title) {
    // Without a host the title sits 90 below the top edge, at y 530 for a height of 1240. With a
    // host, size and title go unused, because the panel is an inset under the host's own header.
    if (!host) {
        auto& popup = Panel(name, holder, {0, 100}, size, kPanel, 40);
        MakeLabel("Title", &popup.transform(), {0, size.y / 2 - 90}, {900, 100}, title, 72);
        return popup;
    }
    return Panel(name, host, {0, -60}, insetSize, kPanel, 32);
}

}  // namespace

DailyBonusPanel BuildDailyBonusPanel(Transform* parent, const PanelHost& host) {
    DailyBonusPanel out;
    GameObject* holder = Element("DailyBonus", parent, {}, {1080, 1920});
    auto& c = holder->AddComponent<DailyBonusController>();
    out.controller = &c;

    // Fills out.icon through its reference parameter, so it has to come before the lines that use
    // the icon.
    const IconDecor icon = FeatureIcon(host, &holder->transform(), "DailyBonusIcon", {-380, -700},
                                       engine::art::IconId::Gift, "Daily Bonus", out.icon);
    // A hosted icon keeps its own button: the scene decides what a locked tap does.
    if (!host.icon) c.DailyIconBtn = out.icon->GetComponent<Button>();
    c.IconText = icon.iconText;
    c.Inventory = icon.inventory;
    c.TimerBackdrop = icon.timerBackdrop;
    c.TimerIconText = icon.timerText;
    c.ChainedIcon = icon.chained;
    c.LockedText = icon.locked;

    // Popup.
    auto& popup = PopupPanel("DailyBonusPopup", &holder->transform(), host.popup, {960, 1240}, {900, 1220},
                             "Daily Bonus");
    out.popup = &popup.gameObject();
    // The content starts under the own title, or at once under the host's header.
    const float top = host.popup ? 540.0f : 450.0f;
    MakeLabel("Subtitle", &popup.transform(), {0, top}, {900, 60}, "Come back every day for bigger rewards", 34,
              Color(1, 1, 1, 0.8f));
    for (int day = 1; day <= DailyBonusController::kDays; ++day) {
        const bool last = day == DailyBonusController::kDays;
        // Days 1 to 6 form two rows of three. Day 5 has row 1 and column 1, hence x 0 and y top -
        // 440, while day 7 gets a wide tile of its own below them.
        const int row = (day - 1) / 3, col = (day - 1) % 3;
        const Vector2 pos =
            last ? Vector2{0, top - 710} : Vector2{-300.0f + 300.0f * col, top - 190.0f - 250.0f * row};
        const Vector2 size = last ? Vector2{860, 200} : Vector2{260, 220};
        auto& tile = Panel("Day" + std::to_string(day), &popup.transform(), pos, size, kTile, 28);
        MakeLabel("DayLabel", &tile.transform(), {0, size.y / 2 - 32}, {size.x, 50},
                  "Day " + std::to_string(day), 34);
        // Day 7: the coin and its amount side by side as one centred group, on one line.
        MakeIcon("Coin", &tile.transform(), {last ? -60.0f : 0.0f, last ? -20.0f : 0.0f}, 80,
                 engine::art::IconId::Coin);
        auto& reward = MakeLabel("Reward", &tile.transform(), last ? Vector2{90, -20} : Vector2{0, -70},
                                 last ? Vector2{160, 64} : Vector2{size.x, 64}, "", 44, Color::FromHex(0xFFD54A));
        if (last) reward.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        c.Rewards[static_cast<std::size_t>(day - 1)] = &reward;
        // As large as the tile and added after its contents, so the shade and check mark lie over
        // the coin and amount. It starts hidden and is handed to the controller by day - 1.
        auto& mark = Panel("Claimed", &tile.transform(), {}, size, Color(0, 0, 0, 0.45f), 28);
        MakeIcon("Check", &mark.transform(), {0, 0}, 110, engine::art::IconId::Check, kGreen);
        mark.gameObject().SetActive(false);
        c.Claimed[static_cast<std::size_t>(day - 1)] = &mark.gameObject();
    }
    auto& claim = MakeButton("ClaimBtn", &popup.transform(), {0, -470}, {420, 110}, "Claim", kGreen);
    // Capturing the reference c refers to the controller itself and not to a local variable, so
    // the listener still works after this function has returned.
    claim.onClick.AddPersistentListener([&c] { c.claim(); });
    c.ClaimBtn = &claim.gameObject();
    // Shares its position with the claim button and starts hidden, so that the two do not cover
    // each other.
    auto& post = Panel("PostClaimBtn", &popup.transform(), {0, -470}, {620, 110}, kDim, 55);
    MakeLabel("NextIn", &post.transform(), {-110, 0}, {360, 110}, "Next bonus in", 40);
    auto& timer = Panel("TimerBackdrop", &post.transform(), {170, 0}, {230, 80}, kOrange, 40);
    c.TimerText = &MakeLabel("TimerText", &timer.transform(), {}, {230, 80}, "", 42);
    post.gameObject().SetActive(false);
    c.PostClaimBtn = &post.gameObject();
    return out;
}

WheelPanel BuildWheelPanel(Transform* parent, const PanelHost& host) {
    WheelPanel out;
    GameObject* holder = Element(WheelSpinController::kObjectName, parent, {}, {1080, 1920});
    auto& c = holder->AddComponent<WheelSpinController>();
    out.controller = &c;

    const IconDecor icon = FeatureIcon(host, &holder->transform(), "WheelIcon", {380, -700},
                                       engine::art::IconId::Wheel, "Spin", out.icon);
    // Taken from a hosted icon as well, unlike in the daily bonus panel, where that button is left
    // to the scene.
    c.WheelIconBtn = out.icon->GetComponent<Button>();
    c.IconText = icon.iconText;
    c.Inventory = icon.inventory;
    c.InventoryText = icon.inventoryText;
    c.TimerBackdrop = icon.timerBackdrop;
    // Both fields point to the same label, so text written through one replaces text written
    // through the other.
    c.timmerWheel = icon.timerText;
    c.TimerText = icon.timerText;
    c.ChainedIcon = icon.chained;
    c.LockedText = icon.locked;

    auto& popup = PopupPanel("WheelSpinPopup", &holder->transform(), host.popup, {1000, 1300}, {900, 1220},
                             "Prize Wheel");
    out.popup = &popup.gameObject();
    // Wheel also fills c.rewards with its twelve labels, label 1 at index 0; the respin wheel
    // below does the same for c.reSpinRewards.
    out.wheel = &Wheel("Wheel", &popup.transform(), {0, 60}, 820, false, c.rewards);
    c.wheelSpinRotation = out.wheel;
    auto& spin = MakeButton("SpinBtn", &popup.transform(), {0, -500}, {420, 110}, "Spin", kGreen);
    spin.onClick.AddPersistentListener([&c] { c.Spin(false); });
    c.SpinBtn = &spin;
    // A back button of the scene is used when given; otherwise one is drawn in the popup's upper
    // left corner.
    if (host.backButton) {
        c.TopHUDBackBtn = host.backButton;
    } else {
        c.TopHUDBackBtn =
            &MakeButton("TopHUDBackBtn", &popup.transform(), {-400, 560}, {110, 110}, "<", kTile);
    }

    auto& offer = PopupPanel("WheelReSpinPopup", &holder->transform(), host.reSpinOffer, {1000, 1300},
                             {920, 1240}, "Bigger Prizes!");
    out.reSpinOffer = &offer.gameObject();
    // Set just for an offer drawn here. With a hosted offer, out.reSpinOffer is a panel inside the
    // host's object, and showing or hiding the whole is up to the host.
    if (!host.reSpinOffer) c.ReSpinOffer = out.reSpinOffer;
    out.reSpinWheel = &Wheel("ReSpinWheel", &offer.transform(), {0, host.reSpinOffer ? 40.0f : 80.0f}, 760,
                             true, c.reSpinRewards);
    c.wheelReSpinRotation = out.reSpinWheel;
    c.RespinMultiplier = &MakeLabel("RespinMultiplier", &offer.transform(), {380, 470}, {160, 80}, "", 56,
                                    Color::FromHex(0xFFD54A));
    auto& ads =
        MakeButton("RespinWatchAds", &offer.transform(), {-150, -470}, {380, 110}, "Watch Ad", kOrange);
    ads.onClick.AddPersistentListener([&c] { c.Respin(); });
    c.RespinWatchAds = &ads.gameObject();
    // Occupies the same spot as the ad button and also calls Respin, so one of the two has to be
    // hidden while the offer is shown. Its own text is empty because the coin and the cost are
    // separate children.
    auto& coins = MakeButton("RespinCoins", &offer.transform(), {-150, -470}, {380, 110}, "", kOrange);
    coins.onClick.AddPersistentListener([&c] { c.Respin(); });
    MakeIcon("Coin", &coins.transform(), {-110, 0}, 70, engine::art::IconId::Coin);
    c.RespinCoinsCost = &MakeLabel("RespinCoinsCost", &coins.transform(), {30, 0}, {200, 110}, "", 46);
    c.RespinCoins = &coins.gameObject();
    c.ReSpinBtn = &ads;
    auto& cancel =
        MakeButton("cancelReSpinBtn", &offer.transform(), {250, -470}, {260, 110}, "No thanks", kTile);
    cancel.onClick.AddPersistentListener([&c] {
        // The hook is looked up at the click, so it may be set after the panel is built. When set,
        // it does the closing alone; otherwise the controller's offer object is hidden, if there
        // is one.
        if (MetaGameHooks::CloseWheelReSpin) return MetaGameHooks::CloseWheelReSpin();
        if (auto* go = c.ReSpinOffer.get()) go->SetActive(false);
    });
    c.cancelReSpinBtn = &cancel;
    // An offer drawn here starts closed; a hosted panel stays active, so it appears as soon as its
    // host is shown.
    if (!host.reSpinOffer) out.reSpinOffer->SetActive(false);
    return out;
}

}  // namespace Quenbrook::Progression
