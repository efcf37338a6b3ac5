/*
 * Builds the event map's interface in code and passes its parts to the controller through a
 * holder. Install creates the holder inactive, fills it from the popups and HUD elements it finds,
 * and activates it last, which sets off the binding. Awake registers the holder in a static slot
 * for its scene kind; a table holder binds right there, a home holder in Start. The controller
 * later adds stones, trails and art to the containers made here, and attaches the button
 * listeners.
 */
#include "progression/events/EventMapView.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShinyEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "progression/CalendarWidgets.h"
#include "progression/events/EventArt.h"
#include "progression/events/EventController.h"
#include "progression/events/MapEventTreasureAquiredAnimator.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "services/BootScenes.h"

using CalendarWidgets::MakeButton;
using CalendarWidgets::MakeImage;
using CalendarWidgets::MakeText;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::UICanvas;

namespace {

constexpr Color kInk{0.98f, 0.96f, 0.9f, 1};
constexpr Color kPlay{0.2f, 0.68f, 0.32f, 1};
constexpr Color kCollect{0.95f, 0.62f, 0.12f, 1};

// Searches depth first and does not test t itself. A match deep under an early child wins over a
// direct child further on, so names should be distinct within a popup. A null start gives null.
Transform* ChildNamed(Transform* t, std::string_view name) {
    if (!t) return nullptr;
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (c->gameObject().name() == name) return c;
        if (Transform* deep = ChildNamed(c, name)) return deep;
    }
    return nullptr;
}

// The stone copied for each level: image and button, its number as first child.
GameObject* MakeStoneTemplate(Transform* parent) {
    // The button swaps sprites by state, and UpdateSteps supplies those sprites for each copy.
    // Until then the fallback stone is shown.
    auto& img = MakeImage("Level", parent, {}, {150, 150}, Color::white(), 0, true);
    img.SetSprite(EventArt::FallbackStone());
    auto& button = img.gameObject().AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&img);
    button.SetTransition(engine::ui::Transition::SpriteSwap);
    MakeText("Number", &img.transform(), {0, -4}, {120, 90}, "1", 60, {0.22f, 0.12f, 0.05f, 1}, true);
    // Hidden, so that only the copies appear; ConstructMapEventLevels switches each one on.
    img.gameObject().SetActive(false);
    return &img.gameObject();
}

}  // namespace

// --- holder ---

EventMapReferences* EventMapReferences::Homepage() {
    return home_.get();
}
EventMapReferences* EventMapReferences::Gameplay() {
    return game_.get();
}

void EventMapReferences::Awake() {
    auto& slot = kind == SceneKind::Homepage ? home_ : game_;
    // One holder per scene kind: an earlier one still alive is destroyed along with its object.
    // The test against this keeps a holder that is already registered from destroying itself.
    if (slot && slot.get() != this) engine::Destroy(&slot->gameObject());
    slot = this;
    // The table scene's holder makes the long-lived event services when missing;
    // the home scene's does too, so the home screen can announce an event.
    auto& controller = EventController::Create();
    // The table holder binds at once, which works because Install has filled its fields before
    // activating it.
    if (kind == SceneKind::Gameplay) controller.RefreshGameplayReferences(*this);
}

void EventMapReferences::Start() {
    // The home holder binds here, one step later than the table's. Awake has already made the
    // controller by then.
    if (kind == SceneKind::Homepage) Rebind();
}

void EventMapReferences::Rebind() {
    // Also called by EventController::BindShownMap after a forced bind, to attach the listeners to
    // the new buttons. Without a controller it does nothing.
    auto* controller = EventController::Instance();
    if (!controller) return;
    if (kind == SceneKind::Homepage)
        controller->RefreshHomepageReferences(*this);
    else
        controller->RefreshGameplayReferences(*this);
}

void EventMapReferences::OnDestroy() {
    // The comparison matters when a newer holder has taken the slot: the old one's end must not
    // clear it.
    if (home_.get() == this) home_.reset();
    if (game_.get() == this) game_.reset();
}

// --- the map ---

void EventScene::BuildMap(Transform* parent, EventMapReferences& refs) {
    auto& back = MakeImage("PopupBackgroundImage", parent, {}, {880, 1140}, Color::white(), 30);
    back.SetSprite(EventArt::FallbackPopupBackground());
    refs.PopupBackgroundImage = &back;

    refs.EventTitle = &MakeText("EventTitle", parent, {0, 520}, {820, 80}, "", 54, kInk, true);
    auto& clock = MakeImage("ClockIcon", parent, {-150, 458}, {44, 44}, Color::white());
    clock.SetSprite(engine::render::Sprite(EventArt::ClockIcon(64)));
    refs.TimerMap = &MakeText("TimerMap", parent, {30, 458}, {320, 54}, "", 38, kInk, true);

    // The scrolling path.
    auto* viewport = UICanvas::CreateElement("Viewport", parent, {0, -18}, {860, 840});
    // The transparent image gives the viewport a surface for the pointer, so that drags between
    // the stones also scroll.
    auto& hit = viewport->AddComponent<engine::ui::Image>();
    hit.SetColor(Color::clear());
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto& scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    // The height is a starting value, equal to the layout's for fewer than five levels (1040 +
    // 260). ConstructMapEventLevels sets the real one.
    auto* content = UICanvas::CreateElement("ContentObject", &viewport->transform(), {}, {860, 1300});
    auto& contentRect = engine::ui::RectOf(*content);
    scroll.SetViewport(&engine::ui::RectOf(*viewport));
    scroll.SetContent(&contentRect);
    refs.scrollRect = &scroll;
    refs.ContentObject = &contentRect;
    auto* c = &content->transform();
    // The containers are created from back to front: art, trails, marker, then stones. Changing
    // the order of creation changes what covers what.
    refs.MapEventArtParent = UICanvas::CreateElement("MapEventArtParent", c, {}, {10, 10});
    refs.SupportingGraphicsParent = UICanvas::CreateElement("SupportingGraphicsParent", c, {}, {10, 10});

    // The current-level marker; the pointer floats above the stone, the glow under it.
    auto* marker = UICanvas::CreateElement("SelectedLevelIcon", c, {}, {10, 10});
    // The sources are added once the stones exist. With rotation switched off, the marker takes on
    // no turn from them.
    auto& constraint = marker->AddComponent<engine::ui::ParentConstraint>();
    constraint.constraintActive = true;
    constraint.rotationAxis = false;
    refs.parentConstraint = &constraint;
    auto& diamond = MakeImage("DiamondStartEffect", &marker->transform(), {}, {260, 260}, Color::white());
    diamond.SetSprite(EventArt::Glow());
    refs.DiamondStartEffect = &diamond.gameObject();
    auto& pointer =
        MakeImage("SelectedIconImage", &marker->transform(), {0, 120}, {110, 110}, Color::white());
    refs.SelectedIconImage = &pointer;
    refs.SelectedLevelIcon = marker;
    // SetHideables switches these off when the event is completed, as no stone is current any
    // more.
    refs.hideableObjects = {marker, &diamond.gameObject()};
    // Must start without children: child i is taken as the stone of level i + 1.
    refs.Levels = UICanvas::CreateElement("Levels", c, {}, {10, 10});

    auto* goal = UICanvas::CreateElement("GoalSupplementaryObject", c, {}, {10, 10});
    auto& goalGlow = MakeImage("Glow", &goal->transform(), {0, 110}, {300, 300}, Color::white());
    goalGlow.SetSprite(EventArt::Glow());
    auto& goalTrophy =
        MakeImage("EventTrophyImage", &goal->transform(), {0, 120}, {150, 150}, Color::white());
    refs.EventTrophyImage = &goalTrophy;
    // Stays hidden until ConstructMapEventLevels hangs it on the last stone.
    goal->SetActive(false);
    refs.GoalSupplementaryObject = goal;

    // The template is placed beside the scrolling content and not in Levels, where it would be
    // counted as the first stone.
    refs.stoneTemplate = MakeStoneTemplate(parent);
    // The ring around the current stone rides with the marker.
    auto& outline = MakeImage("SteppingStoneOutlineImage", &refs.SelectedLevelIcon->transform(), {},
                              {230, 230}, Color::clear());
    // Index 1 puts the ring between the glow at 0 and the pointer, which moves up to 2. Its clear
    // colour leaves it invisible as built.
    outline.transform().SetSiblingIndex(1);
    refs.SteppingStoneOutlineImage = &outline;

    // The controller saves this word and appends the number, giving "Level 4" when three levels
    // are done.
    refs.PlayEventLabel =
        &MakeText("PlayEventLabel", parent, {0, 404}, {400, 44}, "Level", 32, {1, 0.9f, 0.6f, 1}, true);
    // No click handler is given, because the controller attaches PlayMapEvent when it binds. The
    // number in the caption is replaced at each refresh while the event is running.
    auto& play = MakeButton("PlayBtn", parent, {0, -500}, {460, 116}, kPlay, "Play Level 1", 50, {});
    refs.PlayBtn = &play;
    refs.shinnyScripts = {&play.gameObject().AddComponent<engine::ui::ShinyEffect>()};
    refs.uiEmphasizingAnimations = {&play.gameObject()};
    // Takes the same place and size as the play button. UpdateLevelTextsAndButtons keeps one of
    // the two active, so they do not overlap on screen.
    auto& complete =
        MakeButton("CompleteBtn", parent, {0, -500}, {460, 116}, kCollect, "Collect Treasure", 46, {});
    complete.gameObject().SetActive(false);
    refs.CompleteBtn = &complete;
}

void EventScene::BuildShelf(Transform* parent, EventMapReferences& refs) {
    auto* shelf = UICanvas::CreateElement("EventTrophies", parent, {0, -40}, {900, 1000});
    auto& grid = shelf->AddComponent<engine::ui::GridLayoutGroup>();
    // Three columns fit the shelf: 3 cells of 280 and 2 gaps of 20 take 880 of its 900 units.
    grid.cellSize = {280, 330};
    grid.spacing = {20, 30};
    grid.childAlignment = engine::ui::TextAnchor::UpperCenter;
    refs.ShelfContent = shelf;
    // The template: its first child shows the picture, the text below names it.
    auto* item = UICanvas::CreateElement("EventTrophyTemplate", parent, {}, {280, 330});
    MakeImage("Image", &item->transform(), {0, 50}, {220, 220}, Color::white()).SetPreserveAspect(true);
    MakeText("Text", &item->transform(), {0, -120}, {280, 90}, "", 30, kInk, true);
    item->SetActive(false);
    refs.trophyTemplate = item;
}

EventMapReferences& EventScene::Install(const std::string& sceneName,
                                        Quenbrook::Managers::PopUpManager& popups,
                                        Quenbrook::Controllers::HUDController* hud) {
    using Quenbrook::Managers::PopUpId;
    const bool home =
        engine::SceneManager::SameName(sceneName, Quenbrook::Managers::PopUpManager::kHomeScene);
    auto* holderObject = GameObject::Create("References");
    // The holder's fields are filled before it wakes (and binds).
    holderObject->SetActive(false);
    auto& refs = holderObject->AddComponent<EventMapReferences>();
    refs.kind = home ? EventMapReferences::SceneKind::Homepage : EventMapReferences::SceneKind::Gameplay;

    // Popups are optional here. If one is missing, its fields stay empty, and Fill then leaves the
    // controller's live references as they are.
    if (auto* map = popups.Get(PopUpId::MapEvent)) {
        Transform* content = ChildNamed(&map->transform(), "Content");
        if (content) BuildMap(content, refs);
        if (Transform* x = ChildNamed(&map->transform(), "CloseX"))
            refs.MapCloseButton = x->gameObject().GetComponent<engine::ui::Button>();
    }
    if (auto* shelf = popups.eventShelf.get()) BuildShelf(&shelf->transform(), refs);
    if (auto* upcoming = popups.Get(PopUpId::MapEventStartingMessage)) {
        if (Transform* panel = ChildNamed(&upcoming->transform(), "Panel")) {
            // The countdown takes the message's badge place.
            if (Transform* badge = ChildNamed(panel, "Badge")) badge->gameObject().SetActive(false);
            auto& icon = MakeImage("EventIcon", panel, {-240, -70}, {96, 96}, Color::white());
            icon.SetSprite(engine::render::Sprite(EventArt::ClockIcon(96)));
            refs.UpcomingEventTimmer = &MakeText("UpcomingEventTimmer", panel, {50, -70}, {460, 90}, "", 60,
                                                 {0.85f, 0.42f, 0.08f, 1}, true);
        }
    }
    if (auto* treasure = popups.Get(PopUpId::MapEventTreasureAcquired)) {
        if (Transform* content = ChildNamed(&treasure->transform(), "Content")) {
            auto& glow = MakeImage("Glow", content, {0, 60}, {700, 700}, Color::white());
            glow.SetSprite(EventArt::Glow());
            auto& trophy = MakeImage("TrophyAquiredGraphics", content, {0, 60}, {420, 420}, Color::white());
            refs.TrophyAquiredGraphics = &trophy;
            auto& title = MakeText("TreasureTitle", content, {0, -330}, {800, 90},
                                   "The event treasure is yours!", 46, kInk, true);
            auto& animator = treasure->gameObject().AddComponent<MapEventTreasureAquiredAnimator>();
            animator.title = &engine::ui::RectOf(title.gameObject());
            animator.trophyGraphics = &engine::ui::RectOf(trophy.gameObject());
            // The group sits on the popup's root, so its alpha fades the whole popup and not just
            // the trophy. Remember is called after all three references are set.
            animator.overallAlpha = &treasure->gameObject().AddComponent<engine::ui::CanvasGroup>();
            animator.Remember();
        }
    }
    // The button belongs to the popup already; only a reference is taken, and the controller adds
    // OnEventCompleted to it.
    if (auto* done = popups.Get(PopUpId::MapEventGameCompleteMessage)) {
        if (Transform* ok = ChildNamed(&done->transform(), "OKBtn"))
            refs.EventCompleteOkBtn = ok->gameObject().GetComponent<engine::ui::Button>();
    }
    if (hud) {
        if (auto* button = hud->eventButton.get()) {
            auto& badge = MakeImage("EventNotificationImage", &button->transform(), {0, 14}, {150, 150},
                                    Color::white());
            // The badge starts hidden. The timer below is a child of the HUD button and not of the
            // badge, so hiding the badge does not hide the timer.
            badge.gameObject().SetActive(false);
            refs.EventNotificationImage = &badge;
            refs.Timer = &MakeText("EventTimer", &button->transform(), {0, 122}, {220, 44}, "", 30,
                                   {1, 0.92f, 0.6f, 1}, true);
        }
    }
    if (!home) {
        // The event backdrop lies over the table's felt, under the piles.
        if (GameObject* canvas = GameObject::Find(Quenbrook::Services::kTableCanvas)) {
            if (Transform* felt = ChildNamed(&canvas->transform(), "Background")) {
                auto& bg =
                    MakeImage("EventBG", felt, {}, engine::ui::RectTransform::kCanvasSize, Color::white());
                // Stretching ties the backdrop to the felt's own rectangle in place of the fixed
                // canvas size it was created with.
                engine::ui::RectOf(bg.gameObject()).StretchToParent();
                refs.GameBackgroundImage = &bg;
                refs.EventBG = &bg.gameObject();
                bg.gameObject().SetActive(false);
            }
        }
    }
    // Activation runs Awake, which for the table copies the references into the controller
    // straight away. Fields filled after this line would miss that bind.
    holderObject->SetActive(true);
    return refs;
}
