/*
 * Draws the placeholder ads that the ad network reports, plus the consent panel and a debugger
 * screen. Update polls AdNetwork and compares its state with what was last built, using
 * fullscreenKey_ for the full-screen ad and the views_ map for banners and rectangles, so objects
 * are built or destroyed only on a change. Clicks and closes go back to AdNetwork, and the next
 * Update draws whatever state follows. The consent panel stands apart from this polling: it holds
 * one pending answer in consentAnswer_ and must give it back before it goes.
 */
#include "framework/ads/KSAdPresenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "platform/ads/AdNetworkSettings.h"

namespace Ostrakit::MediationService {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::MakeLabel;
using engine::ui::Text;
using engine::ui::TextAnchor;
using platform::ads::AdFormat;
using platform::ads::AdNetwork;

namespace {

const Color kInk = Color::FromHex(0x1d2433);
const Color kGreen = Color::FromHex(0x2e9b4f);
const Color kGold = Color::FromHex(0xf5c542);
const Color kMuted = Color::FromHex(0x9aa3b5);

// Square corners and no touch blocking unless asked for; backdrops and buttons pass blocks as
// true.
Image& Panel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color,
             float radius = 0, bool blocks = false) {
    return engine::ui::MakePanel(name, parent, pos, size, color, radius, blocks);
}

// The corner radius is half the shorter side, so a 120 by 120 button is a circle and a 560 by 150
// one a pill with radius 75. An empty caption adds no label, which leaves room for an icon.
engine::ui::Button& MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                               Color color, const std::string& caption, float fontSize,
                               std::function<void()> onClick) {
    auto& img = Panel(name, parent, pos, size, color, std::min(size.x, size.y) / 2, true);
    auto& button = img.gameObject().AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&img);
    button.onClick.AddListener(std::move(onClick));
    if (!caption.empty())
        MakeLabel("Label", &img.gameObject(), {}, size, caption, fontSize, Color::white(), true);
    return button;
}

// Returns its argument so that it can wrap a creation call. Backdrops pass an empty size because
// the stretch sets it from the parent.
GameObject* Stretch(GameObject* go) {
    engine::ui::RectOf(*go).StretchToParent();
    return go;
}

// The made-up game every placeholder advertises.
void AdArtwork(GameObject* card, float top) {
    const Color tiles[] = {Color::FromHex(0xe8505b), Color::FromHex(0x4cb944), Color::FromHex(0x3f88e8)};
    const engine::art::IconId icons[] = {engine::art::IconId::Star, engine::art::IconId::Gift,
                                         engine::art::IconId::Trophy};
    for (int i = 0; i < 3; ++i) {
        // Columns at -230, 0 and 230, with the outer tiles 40 lower than the middle one: a top of
        // 360 gives heights 320, 360 and 320.
        const float x = (static_cast<float>(i) - 1) * 230;
        const float y = top - (i == 1 ? 0 : 40);
        auto& tile = Panel(fmt::format("Tile{}", i), card, {x, y}, {210, 210}, tiles[i], 36);
        engine::ui::MakeIcon("Icon", &tile.gameObject(), {}, 120, icons[i]);
    }
}

// Centre of a view on a canvas 1920 units high with its origin in the middle. A banner 110 high at
// the bottom gets y = -960 + 55 = -905, so its lower edge lies on the canvas edge.
Vector2 ViewCentre(platform::ads::ViewPosition position, float height) {
    switch (position) {
        case platform::ads::ViewPosition::TopCenter:
            return {0, 960 - height / 2};
        case platform::ads::ViewPosition::Centered:
            return {0, 0};
        case platform::ads::ViewPosition::BottomCenter:
            return {0, -960 + height / 2};
    }
    return {};
}

// Red sits in the highest byte and alpha in the lowest: 0xff800040 gives 1, about 0.5, 0 and about
// 0.25.
Color FromRgba(std::uint32_t rgba) {
    return {static_cast<float>(rgba >> 24 & 0xff) / 255, static_cast<float>(rgba >> 16 & 0xff) / 255,
            static_cast<float>(rgba >> 8 & 0xff) / 255, static_cast<float>(rgba & 0xff) / 255};
}

}  // namespace

// Builds the root canvas, which survives scene loads, and under it a layer for banners and
// rectangles. That layer has a sorting order of its own, so the views can be stacked apart from
// the full-screen ads, the consent panel and the debugger, which hang directly under the root.
KSAdPresenter& KSAdPresenter::Create() {
    GameObject* root = engine::ui::UICanvas::CreateRoot(kObjectName, kSortingOrder);
    engine::DontDestroyOnLoad(root);
    GameObject* layer = Stretch(engine::ui::UICanvas::CreateElement("Ad Views", &root->transform()));
    auto& canvas = layer->AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kViewSortingOrder);
    auto& presenter = root->AddComponent<KSAdPresenter>();
    // SyncViews draws nothing while this is empty.
    presenter.viewLayer_ = layer;
    return presenter;
}

// A question still open gets its answer here, so the consent step waiting on it can go on.
void KSAdPresenter::OnDestroy() {
    AnswerConsent("unknown");
}

void KSAdPresenter::Update() {
    SyncFullscreen();
    SyncViews();
    // Unscaled time, so the debugger keeps refreshing while the game's time is stopped.
    if (debugger_ && engine::Time::unscaledTimeAsDouble >= debuggerRefreshAt_) RefreshDebugger();
    // Asks for a wake-up at the next refresh, so the text is renewed even when nothing else calls
    // for a frame.
    if (debugger_) engine::App::WakeIn(debuggerRefreshAt_ - engine::Time::unscaledTimeAsDouble);
}

// --- full-screen ads ---------------------------------------------------------------

void KSAdPresenter::SyncFullscreen() {
    const platform::ads::FullscreenAd* ad = AdNetwork::Showing();
    // The creative is part of the key, so a new ad from the same unit is built afresh. The key is
    // empty when nothing is showing, and the block below then only removes the old screen.
    const std::string key = ad ? ad->adUnitId + "/" + ad->info.creativeId : std::string();
    if (key != fullscreenKey_) {
        if (auto* old = fullscreen_.get()) engine::Destroy(old);
        fullscreen_ = nullptr;
        fullscreenKey_ = key;
        if (ad) BuildFullscreen(*ad);
        engine::App::MarkDirty();
    }
    if (ad && fullscreen_) UpdateFullscreen(*ad);
}

// Builds the screen once per ad and keeps handles to the parts that UpdateFullscreen changes
// later. A rewarded ad also gets a timer, a hint and a progress bar; for other ads those three
// handles are cleared, so the update skips them.
void KSAdPresenter::BuildFullscreen(const platform::ads::FullscreenAd& ad) {
    GameObject* root = Stretch(engine::ui::UICanvas::CreateElement(
        ad.rewarded() ? "Rewarded Ad" : "Interstitial Ad", &gameObject().transform()));
    fullscreen_ = root;
    // The backdrop takes every touch, so nothing of the game under it reacts.
    Stretch(&Panel("Backdrop", root, {}, {}, Color::FromHex(0x0b0f1a), 0, true).gameObject());

    auto& card = Panel("Card", root, {0, -30}, {940, 1540}, Color::FromHex(0x35285f), 48);
    GameObject* c = &card.gameObject();
    Panel("Glow", c, {0, 480}, {940, 580}, Color{0.55f, 0.42f, 0.95f, 0.35f}, 48);
    auto& tag = Panel("AdTag", c, {-390, 705}, {110, 60}, kGold, 14);
    MakeLabel("Label", &tag.gameObject(), {}, {110, 60}, "Ad", 34, kInk, true);
    AdArtwork(c, 360);
    MakeLabel("Title", c, {0, 120}, {860, 110}, "Garden Tiles Adventure", 64, Color::white(), true);
    auto& sub = MakeLabel("Subtitle", c, {0, 10}, {800, 120},
                          "Match tiles, grow a garden and relax. Free to play, anywhere.", 38,
                          Color{0.88f, 0.86f, 0.98f, 1});
    sub.SetWrap(true);
    // Five stars 62 apart, from x = -150 to 98, which leaves the space on their right to the
    // rating.
    for (int i = 0; i < 5; ++i)
        engine::ui::MakeIcon(fmt::format("Star{}", i), c, {-150.0f + static_cast<float>(i) * 62, -110}, 54,
                             engine::art::IconId::Star, kGold);
    MakeLabel("Rating", c, {190, -110}, {160, 60}, "4.8", 40, Color::white(), true);
    // The tap is only passed on to the ad network; nothing here closes the ad.
    MakeButton("Install", c, {0, -300}, {560, 150}, kGreen, "Play for free", 52, [] { AdNetwork::Click(); });
    MakeLabel("Features", c, {0, -450}, {860, 60}, "1,000+ levels  -  daily puzzles  -  plays offline", 34,
              Color{0.88f, 0.86f, 0.98f, 0.8f});
    MakeLabel("Footer", c, {0, -690}, {860, 60}, "Sample advertisement from the test ad network", 30, kMuted);

    // Close: a round button at the top right; an interstitial's waits for the delay.
    auto& close = MakeButton("Close", root, {440, 880}, {120, 120}, Color{1, 1, 1, 0.18f}, "", 44,
                             [] { AdNetwork::Close(); });
    // The icon and the count share the button's centre, and UpdateFullscreen shows one or the
    // other.
    closeButton_ = &close;
    closeIcon_ =
        &engine::ui::MakeIcon("Icon", &close.gameObject(), {}, 60, engine::art::IconId::Close).gameObject();
    closeLabel_ = &MakeLabel("Count", &close.gameObject(), {}, {120, 120}, "", 50, Color::white(), true);

    if (ad.rewarded()) {
        auto& pill = Panel("Timer", root, {-240, 880}, {540, 110}, Color{0, 0, 0, 0.55f}, 55);
        engine::ui::MakeIcon("Icon", &pill.gameObject(), {-205, 0}, 64, engine::art::IconId::Video, kGold);
        timerLabel_ = &MakeLabel("Text", &pill.gameObject(), {50, 0}, {400, 110}, "", 44, Color::white(),
                                 true, TextAnchor::MiddleLeft);
        timerLabel_->SetWrap(false);
        hintLabel_ = &MakeLabel("Hint", root, {0, 770}, {900, 60}, "", 32, kMuted);
        auto& track = Panel("Progress", c, {0, -570}, {760, 26}, Color{1, 1, 1, 0.15f}, 13);
        auto& fill = Panel("Fill", &track.gameObject(), {}, {760, 26}, kGold, 13);
        // A filled image draws only its fraction, so the bar grows without being resized.
        fill.SetType(engine::ui::ImageType::Filled);
        fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
        fill.SetFillAmount(0);
        progress_ = &fill;
    } else {
        timerLabel_ = nullptr;
        hintLabel_ = nullptr;
        progress_ = nullptr;
    }
    // The last drawn state still belongs to an earlier ad and has to be reset before the first
    // update.
    shownSecond_ = -1;
    shownWatched_ = false;
    shownCanClose_ = !ad.CanClose();  // forces the first update
}

// Runs on each Update while an ad is showing. The bar moves every time, but the texts and the
// button are touched only when the whole second, the right to close or the watched state has
// changed.
void KSAdPresenter::UpdateFullscreen(const platform::ads::FullscreenAd& ad) {
    const bool canClose = ad.CanClose();
    const bool watched = ad.Watched();
    const double left = ad.rewarded() ? ad.Remaining() : std::max(0.0, ad.closeDelay - ad.Elapsed());
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time has run out.
    const int second = static_cast<int>(std::ceil(left));
    if (auto* fill = progress_.get()) {
        // Keeps the division defined for a reward time of 0, where the bar fills almost at once.
        const double total = std::max(ad.rewardSeconds, 1e-6);
        fill->SetFillAmount(static_cast<float>(std::clamp(ad.Elapsed() / total, 0.0, 1.0)));
    }
    if (canClose == shownCanClose_ && second == shownSecond_ && watched == shownWatched_) return;
    shownCanClose_ = canClose;
    shownSecond_ = second;
    shownWatched_ = watched;
    if (auto* b = closeButton_.get()) b->SetInteractable(canClose);
    // Only an interstitial counts down on the close button. A rewarded ad counts down in its timer
    // and keeps the close icon, though the button takes no press until closing is allowed.
    const bool counting = !ad.rewarded() && !canClose;
    if (auto* icon = closeIcon_.get()) icon->SetActive(!counting);
    if (auto* label = closeLabel_.get()) label->SetText(counting ? fmt::format("{}", second) : "");
    if (auto* t = timerLabel_.get())
        t->SetText(watched ? "Reward earned!" : fmt::format("Reward in {} s", second));
    if (auto* h = hintLabel_.get())
        h->SetText(watched ? "Close the video to collect your reward"
                           : "Watch to the end to earn the reward");
    engine::App::MarkDirty();
}

// --- banner and medium rectangle ---------------------------------------------------

void KSAdPresenter::SyncViews() {
    GameObject* layer = viewLayer_.get();
    if (!layer) return;
    // Keys of the views that belong on the screen now; entries of views_ missing from this set are
    // removed below.
    std::set<std::string> live;
    for (const platform::ads::AdView& view : AdNetwork::Views()) {
        if (!view.loaded || !view.visible) continue;
        // The position is part of the key, so a view that moves is rebuilt in its new place and
        // the old one is removed.
        const std::string key = fmt::format("{}/{}/{}", platform::ads::ToString(view.format), view.adUnitId,
                                            static_cast<int>(view.position));
        live.insert(key);
        // Looking up a new key adds an empty entry, which the code below fills. An entry whose
        // object was destroyed elsewhere is empty too, so that view is built again.
        if (views_[key]) continue;
        const bool banner = view.format == AdFormat::Banner;
        const Vector2 size = banner ? Vector2{1080, 110} : Vector2{900, 750};
        auto& strip = Panel(banner ? "Banner" : "MRec", layer, ViewCentre(view.position, size.y), size,
                            FromRgba(view.background), banner ? 0 : 24, true);
        GameObject* s = &strip.gameObject();
        // Copied for the click handler, which runs long after this loop's reference to the view
        // has ended.
        auto format = view.format;
        auto id = view.adUnitId;
        auto& click = s->AddComponent<engine::ui::Button>();
        click.SetTransition(engine::ui::Transition::None);
        click.onClick.AddListener([format, id] { AdNetwork::ClickView(format, id); });
        if (banner) {
            Panel("Tile", s, {-470, 0}, {84, 84}, Color::FromHex(0x4cb944), 18);
            engine::ui::MakeIcon("Icon", s, {-470, 0}, 52, engine::art::IconId::Star, Color::white());
            MakeLabel("Title", s, {-170, 16}, {480, 50}, "Garden Tiles Adventure", 34, Color::white(), true,
                      TextAnchor::MiddleLeft);
            MakeLabel("Sub", s, {-170, -24}, {480, 40}, "Free puzzle game - play now", 26, kMuted, false,
                      TextAnchor::MiddleLeft);
            auto& cta = Panel("Cta", s, {380, 0}, {220, 76}, kGreen, 38);
            MakeLabel("Label", &cta.gameObject(), {}, {220, 76}, "Play", 34, Color::white(), true);
            auto& tag = Panel("AdTag", s, {512, 36}, {48, 30}, kGold, 6);
            MakeLabel("Label", &tag.gameObject(), {}, {48, 30}, "Ad", 20, kInk, true);
        } else {
            Panel("Art", s, {0, 90}, {900, 570}, Color::FromHex(0x35285f), 24);
            AdArtwork(s, 140);
            MakeLabel("Title", s, {0, -140}, {860, 70}, "Garden Tiles Adventure", 46, Color::white(), true);
            auto& cta = Panel("Cta", s, {0, -290}, {420, 100}, kGreen, 50);
            MakeLabel("Label", &cta.gameObject(), {}, {420, 100}, "Play for free", 40, Color::white(), true);
        }
        views_[key] = s;
        engine::App::MarkDirty();
    }
    for (auto it = views_.begin(); it != views_.end();) {
        // An entry stays only while its view is live and its object still exists.
        if (live.count(it->first) && it->second) {
            ++it;
            continue;
        }
        if (auto* go = it->second.get()) engine::Destroy(go);
        // Erasing gives the next entry, so the loop must not step forward here as well.
        it = views_.erase(it);
        engine::App::MarkDirty();
    }
}

// --- consent -----------------------------------------------------------------------

void KSAdPresenter::AskConsent(std::function<void(const std::string&)> choose) {
    AnswerConsent("unknown");  // an older panel's question ends unanswered
    // Stored only after the older question is answered, because AnswerConsent empties this slot.
    consentAnswer_ = std::move(choose);
    GameObject* root =
        Stretch(engine::ui::UICanvas::CreateElement("Consent Panel", &gameObject().transform()));
    consentPanel_ = root;
    Stretch(&Panel("Dim", root, {}, {}, Color{0, 0, 0, 0.6f}, 0, true).gameObject());
    auto& card = Panel("Card", root, {0, 0}, {900, 980}, Color::FromHex(0xfbf7ee), 44);
    GameObject* c = &card.gameObject();
    auto& badge = Panel("Badge", c, {0, 370}, {150, 150}, kGreen, 75);
    engine::ui::MakeIcon("Icon", &badge.gameObject(), {}, 84, engine::art::IconId::Check);
    MakeLabel("Title", c, {0, 230}, {800, 80}, "Your privacy", 58, kInk, true);
    auto& body = MakeLabel("Body", c, {0, 50}, {780, 260},
                           "Quenbrook is free because of ads. We and our ad partners can use data from "
                           "this device to show ads that suit you. Your choice is kept on this device.",
                           36, Color::FromHex(0x4a5266));
    body.SetWrap(true);
    // Both buttons end the question through AnswerConsent. The card has no close button, so the
    // player leaves it by choosing; otherwise only a newer question or the presenter's end closes
    // it.
    MakeButton("Allow", c, {0, -190}, {680, 130}, kGreen, "Allow personalised ads", 42,
               [this] { AnswerConsent("obtained"); });
    MakeButton("Deny", c, {0, -350}, {680, 120}, Color::FromHex(0x7b8497), "Basic ads only", 40,
               [this] { AnswerConsent("denied"); });
    engine::App::MarkDirty();
}

bool KSAdPresenter::ConsentPanelOpen() const {
    return static_cast<bool>(consentPanel_);
}

// Closes the panel and gives the status to whoever asked, at most once per question. With no
// question open nothing is called, so OnDestroy and AskConsent can call it without checking.
void KSAdPresenter::AnswerConsent(const std::string& status) {
    if (auto* panel = consentPanel_.get()) engine::Destroy(panel);
    consentPanel_ = nullptr;
    // Taken out before the call, so a callback that asks again at once keeps its new question. The
    // explicit nullptr is needed because a moved-from std::function is not guaranteed to be empty.
    auto answer = std::move(consentAnswer_);
    consentAnswer_ = nullptr;
    if (answer) answer(status);
    engine::App::MarkDirty();
}

// --- debugger ----------------------------------------------------------------------

void KSAdPresenter::ShowDebugger() {
    // A second request leaves the open screen as it is.
    if (debugger_) return;
    GameObject* root =
        Stretch(engine::ui::UICanvas::CreateElement("Mediation Debugger", &gameObject().transform()));
    debugger_ = root;
    Stretch(&Panel("Backdrop", root, {}, {}, Color::FromHex(0x10141f), 0, true).gameObject());
    MakeLabel("Title", root, {-110, 880}, {800, 90}, "Mediation Debugger", 54, Color::white(), true,
              TextAnchor::MiddleLeft);
    auto& close = MakeButton("Close", root, {440, 880}, {120, 120}, Color{1, 1, 1, 0.18f}, "", 44,
                             [this] { CloseDebugger(); });
    engine::ui::MakeIcon("Icon", &close.gameObject(), {}, 60, engine::art::IconId::Close);
    auto& text = MakeLabel("Body", root, {0, -60}, {1000, 1700}, "", 26, Color::FromHex(0xd8deea), false,
                           TextAnchor::UpperLeft);
    // A fixed-width font keeps the padded columns of RefreshDebugger in line.
    text.SetFont(engine::render::FontFamily::Mono);
    text.SetWrap(true);
    debuggerText_ = &text;
    // Fills the text at once and sets the time of the next refresh.
    RefreshDebugger();
}

void KSAdPresenter::CloseDebugger() {
    if (auto* go = debugger_.get()) engine::Destroy(go);
    // Update tests this handle, so clearing it also ends the refreshes and the wake-ups.
    debugger_ = nullptr;
    engine::App::MarkDirty();
}

bool KSAdPresenter::DebuggerOpen() const {
    return static_cast<bool>(debugger_);
}

// Puts the whole text together anew: SDK state, units, settings and the latest log lines. The next
// refresh time is set first, so it moves on even when the text object is gone.
void KSAdPresenter::RefreshDebugger() {
    debuggerRefreshAt_ = engine::Time::unscaledTimeAsDouble + 0.5;
    auto* text = debuggerText_.get();
    if (!text) return;
    const auto& settings = platform::ads::AdNetworkSettings::Global();
    // Tells only whether a key is set; the key itself is not shown.
    std::string body =
        fmt::format("SDK  initialised: {}   key set: {}\n\nUNITS\n",
                    AdNetwork::IsInitialized() ? "yes" : "no", AdNetwork::HasSdkKey() ? "yes" : "no");
    // Full-screen units are looked up by id and asked whether they are ready. Banners and
    // rectangles are taken from Views() instead, which also tells whether they are loading or
    // visible.
    const std::pair<AdFormat, const std::string*> units[] = {
        {AdFormat::Interstitial, &settings.interstitialId},
        {AdFormat::Rewarded, &settings.rewardedId},
        {AdFormat::RewardedInterstitial, &settings.rewardedInterstitialId}};
    // The widths 22 and 34 are minimums: a longer id is not cut but pushes the state to the right.
    for (const auto& [format, id] : units)
        body += fmt::format("  {:<22} {:<34} {}\n", platform::ads::ToString(format), *id,
                            AdNetwork::IsReady(format, *id) ? "ready" : "-");
    for (const auto& view : AdNetwork::Views())
        body += fmt::format("  {:<22} {:<34} {}{}\n", platform::ads::ToString(view.format), view.adUnitId,
                            view.loaded ? "loaded" : (view.loading ? "loading" : "-"),
                            view.visible ? ", visible" : "");
    body += "\nSETTINGS\n";
    for (const std::string& line : settings.Describe()) body += "  " + line + "\n";
    body += "\nLOG (newest first)\n";
    const auto& log = AdNetwork::Log();
    int shown = 0;
    // Walks the log from its end and stops after 24 lines, or earlier when the log is shorter.
    for (auto it = log.rbegin(); it != log.rend() && shown < 24; ++it, ++shown)
        body += fmt::format("  {:8.2f}  {}\n", it->time, it->text);
    // An unchanged text is left alone, so an idle debugger marks nothing as dirty.
    if (body != text->text()) {
        text->SetText(std::move(body));
        engine::App::MarkDirty();
    }
}

}  // namespace Ostrakit::MediationService
