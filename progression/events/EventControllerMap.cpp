// The event map of EventController: binding to a scene's holder, building the
// path of stones, trails and art, and refreshing it as the player advances.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShinyEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "progression/events/EventController.h"
#include "progression/events/EventMapLayout.h"
#include <type_traits>

#include "progression/events/EventMapView.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"
#include "screens/HUDLinks.h"
#include "screens/PopUpManager.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"

namespace {

using Quenbrook::Controllers::HUDController;
using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Managers::PopUpManager;
using Quenbrook::Utilites::GameData;

// Lets Fill ask for the scene of either kind of handle. The branch is chosen at compile time, so a
// GameObject is never asked for gameObject().
template <class T>
engine::GameObject* ObjectOf(T* p) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return p;
    else
        return &p->gameObject();
}

// The holder's object replaces a reference that is missing or that still
// points into an earlier scene (about to go); the controller's own keep.
template <class T>
void Fill(engine::ObjectHandle<T>& field, const engine::ObjectHandle<T>& from, const engine::Scene* holderScene,
          const engine::Scene* ownScene, bool force) {
    // With force the holder's reference wins over whatever the field held. An empty one falls
    // through to the rules below, so force never wipes a live reference.
    if (force && from) {
        field = from;
        return;
    }
    // A live reference stays if its object is in the holder's scene or the controller's own, or if
    // the holder has nothing to offer. One from a third scene is replaced.
    if (field) {
        const engine::Scene* at = ObjectOf(field.get())->scene();
        if (at == holderScene || at == ownScene || !from) return;
    }
    field = from;
}

// Judges a list by its first entry alone: a live first entry keeps the list even if later ones are
// gone, so users of these lists still test each handle.
template <class T>
bool FirstGone(const std::vector<engine::ObjectHandle<T>>& list) {
    return list.empty() || !list.front();
}

void PlaySound(bool foundation) {
    auto* sounds = Quenbrook::Managers::SoundsManger::instance();
    if (!sounds) return;
    auto& s = Quenbrook::Utilites::SoundSettings::Instance();
    sounds->PlaySound(foundation ? s.foundationDrop : s.deckSuffled);
}

engine::ui::Text* FirstText(engine::GameObject& o) {
    return o.GetComponentInChildren<engine::ui::Text>(true);
}

}  // namespace

// --- binding ---

void EventController::BindShownMap() {
    // A map that is on screen is kept. Otherwise the scene's holder takes over, but only when it
    // has a Levels object other than the bound one; with no holder, or with the same object merely
    // hidden, nothing changes.
    auto* bound = levels.get();
    if (bound && bound->activeInHierarchy()) return;
    auto* holder = InTableScene() ? EventMapReferences::Gameplay() : EventMapReferences::Homepage();
    if (!holder || !holder->Levels || holder->Levels.get() == bound) return;
    spdlog::warn("Event map: the bound map is not the one shown; binding the scene's");
    // Force is needed because the hidden map may still be alive in the controller's own scene, and
    // the plain rules of Fill would then keep it.
    Bind(*holder, true);
    // Both flags are cleared so that the next ConstructMapEventLevels fills the newly bound map.
    // This comes before Rebind, which hooks up the listeners through the matching Refresh method.
    levelsConstructedHomepage = levelsConstructedGameplay = false;
    holder->Rebind();
}

void EventController::Bind(EventMapReferences& h, bool force) {
    const engine::Scene* holderScene = h.gameObject().scene();
    const engine::Scene* ownScene = gameObject().scene();
    // The lambda supplies the two scenes and force, so each line below names just a field and its
    // source. It has the same name as the free function, which is why that one needs the leading
    // :: here.
    auto Fill = [&](auto& field, const auto& from) { ::Fill(field, from, holderScene, ownScene, force); };
    Fill(eventTitle, h.EventTitle);
    Fill(timmer, h.Timer);
    Fill(timmerMap, h.TimerMap);
    Fill(timmerPopup, h.timmerPopup);
    Fill(parentConstraint, h.parentConstraint);
    Fill(levels, h.Levels);
    Fill(mapEventArtParent, h.MapEventArtParent);
    Fill(goalSupplementaryObject, h.GoalSupplementaryObject);
    Fill(contentObject, h.ContentObject);
    Fill(scrollRect, h.scrollRect);
    Fill(supportingGraphicsParent, h.SupportingGraphicsParent);
    Fill(trophyAquiredGraphics, h.TrophyAquiredGraphics);
    Fill(playButton, h.PlayBtn);
    Fill(completeButton, h.CompleteBtn);
    Fill(ShelfContent, h.ShelfContent);
    Fill(trophyTemplate, h.trophyTemplate);
    Fill(EventBG, h.EventBG);
    Fill(gameBackgroundImage, h.GameBackgroundImage);
    Fill(popupBackgroundImage, h.PopupBackgroundImage);
    Fill(selectedIconImage, h.SelectedIconImage);
    Fill(steppingStone_outlineImage, h.SteppingStoneOutlineImage);
    Fill(eventTrophyImage, h.EventTrophyImage);
    Fill(eventNotificationImage, h.EventNotificationImage);
    Fill(upcomingEventTimmer, h.UpcomingEventTimmer);
    Fill(stoneTemplate, h.stoneTemplate);
    // Lists are taken over whole, never merged entry by entry, and force has no bearing on them:
    // only a missing first entry lets the holder's list in.
    if (FirstGone(hideableObjects)) hideableObjects = h.hideableObjects;
    if (FirstGone(textForLevels)) textForLevels = {h.PlayEventLabel};
    if (FirstGone(uiEmphasizingAnimations)) uiEmphasizingAnimations = h.uiEmphasizingAnimations;
    if (FirstGone(shinnyScripts)) shinnyScripts = h.shinnyScripts;
}

void EventController::RefreshHomepageReferences(EventMapReferences& holder) {
    // Clearing this flag reopens the table scene's build in ConstructMapEventLevels, which is
    // guarded by it.
    levelsConstructedHomepage = false;
    Bind(holder);
    HandleBundles();
    // The listeners hold a handle instead of a bare this, so a click that comes after the
    // controller is destroyed does nothing.
    engine::ObjectHandle<EventController> self(this);
    if (auto* badge = eventNotificationImage.get()) {
        // EventScene::Install makes the badge as a plain image, so its button is normally added
        // here. A button already there is reused, as a second one would split the clicks.
        auto* button = badge->gameObject().GetComponent<engine::ui::Button>();
        if (!button) button = &badge->gameObject().AddComponent<engine::ui::Button>();
        button->onClick.AddListener([self] {
            if (self) self->OnClickNotification();
        });
    }
    // In the home scene PlayMapEvent loads the table, whose router starts the
    // event game from DeckToLoad.
    if (auto* play = playButton.get())
        play->onClick.AddListener([self] {
            if (self) self->PlayMapEvent();
        });
    if (auto* done = completeButton.get())
        done->onClick.AddListener([self] {
            if (self) self->OnEventCompleted();
        });
    if (holder.EventCompleteOkBtn)
        holder.EventCompleteOkBtn->onClick.AddListener([self] {
            if (self) self->OnEventCompleted();
        });
    // The upcoming badge waits until FirstLoaded is false. While it is still true,
    // UpdateLevelTextsAndButtons uses the same UpcomingEvent flag to announce the event by popup.
    auto& data = GameData::Instance();
    if (data.UpcomingEvent && AllowUpcomingTimer && !data.FirstLoaded) ShowUpcomingBadge();
}

void EventController::RefreshGameplayReferences(EventMapReferences& holder) {
    levelsConstructedGameplay = false;
    Bind(holder);
    // Must follow Bind, or it would copy the timer of the scene just left.
    timmerOngoing = timmer;
    HandleBundles();
    engine::ObjectHandle<EventController> self(this);
    auto play = [self] {
        if (self) self->PlayMapEvent();
    };
    if (auto* b = playButton.get()) b->onClick.AddListener(play);
    if (auto* b = holder.ContinueButton.get())
        b->onClick.AddListener([self] {
            if (self) self->MoveToNextLevel();
        });
    if (auto* b = holder.GoToMapPopupBtn.get())
        b->onClick.AddListener(
            [] { Quenbrook::Controllers::HUDLinks::Current().LoadScene(PopUpManager::kHomeScene); });
    auto done = [self] {
        if (self) self->OnEventCompleted();
    };
    if (auto* b = holder.EventCompleteOkBtn.get()) b->onClick.AddListener(done);
    if (auto* b = completeButton.get()) b->onClick.AddListener(done);
}

// --- building ---

void EventController::ConstructMapEventLevels() {
    // The flags are crossed. The home build is guarded by levelsConstructedGameplay, which
    // RefreshGameplayReferences clears, and the table build by levelsConstructedHomepage, which
    // RefreshHomepageReferences and the home branch clear. A trip through one scene thus reopens
    // the build of the other, while repeated calls within a scene return early.
    const bool home = engine::SceneManager::IsActive(PopUpManager::kHomeScene);
    if (home) {
        levelsConstructedHomepage = false;
        if (levelsConstructedGameplay) return;
        levelsConstructedGameplay = true;
    } else {
        if (levelsConstructedHomepage) return;
        levelsConstructedHomepage = true;
    }
    auto& data = GameData::Instance();
    numberOfLevels = data.mapEventTotalLevels;
    if (auto* t = eventTitle.get()) t->SetText(data.mapEventTitle);
    auto* levelParent = levels.get();
    auto* templ = stoneTemplate.get();
    // With zero or fewer levels the layout is empty: the loops below add nothing, and the content
    // keeps its present height.
    const auto layout = EventMapLayout::Build(numberOfLevels);
    if (auto* content = contentObject.get(); content && numberOfLevels > 0)
        content->SetSizeDelta({content->sizeDelta().x, layout.contentHeight});

    // UpdateTrail finds trails by position in this list, so handles from an earlier map must go
    // before new ones are added. This drops the handles only, not the objects.
    generatedTrails.clear();
    engine::ObjectHandle<EventController> self(this);
    if (levelParent && templ) {
        // Levels count from 1 but the layout and the children of Levels from 0, so level k is
        // stones[k - 1]. UpdateSteps and the marker's constraint rely on the same child order.
        for (int k = 1; k <= numberOfLevels; ++k) {
            const auto& at = layout.stones[static_cast<size_t>(k - 1)];
            auto* stone = engine::Instantiate(*templ, &levelParent->transform());
            stone->SetName("Level " + std::to_string(k));
            // The template is kept inactive, so each copy has to be switched on.
            stone->SetActive(true);
            engine::ui::RectOf(*stone).SetAnchoredPosition({at.x, at.y});
            if (auto* number = FirstText(*stone)) number->SetText(std::to_string(k));
            // All stones get the same listener, whatever their level. UpdateSteps decides which of
            // them reacts to a click.
            if (auto* b = stone->GetComponent<engine::ui::Button>())
                b->onClick.AddListener([self] {
                    if (self) self->PlayMapEvent();
                });
        }
    }
    // Trails are added in layout order, entry trail first, because UpdateTrail matches their index
    // to the number of levels completed.
    for (const auto& t : layout.trails) {
        const Sprite* img = &trailStraight;
        const Sprite* passed = &trailStraightPassed;
        if (t.kind == EventMapLayout::TrailKind::Right) img = &trailRight, passed = &trailRightPassed;
        if (t.kind == EventMapLayout::TrailKind::L) img = &trailL, passed = &trailLPassed;
        AddTrail(t.name, *img, *passed, t.x, t.y, t.length, t.rotation, t.flipped);
    }
    for (const auto& a : layout.art) AddMapEventArt(a.piece, a.x, a.y);

    if (auto* constraint = parentConstraint.get(); constraint && levelParent) {
        // The marker follows a weighted mix of the stones. Old sources are dropped first, so that
        // source i is again stone i; the weights start at 0 and UpdateSteps sets them.
        constraint->SetSources({});
        auto& lt = levelParent->transform();
        for (int i = 0; i < lt.childCount(); ++i) constraint->AddSource({lt.GetChild(i), 0.0f});
    }
    // The goal decoration hangs on the last stone, so it moves and scales with it, including the
    // 1.25 scale that stone gets when it is current. Placed first, it precedes the number among
    // the stone's children.
    if (auto* goal = goalSupplementaryObject.get();
        goal && levelParent && levelParent->transform().childCount() > 0) {
        goal->SetActive(true);
        auto& lt = levelParent->transform();
        goal->transform().SetParent(lt.GetChild(lt.childCount() - 1), false);
        goal->transform().SetAsFirstSibling();
        goal->transform().SetLocalPosition({0, 0, 0});
        goal->transform().SetLocalScale({1, 1, 1});
    }
    // The bare label texts are saved before UpdateSteps appends level numbers to them. A dead
    // label still adds an empty string, so that both lists keep the same indices.
    originalTextForLevels.clear();
    for (auto& t : textForLevels) originalTextForLevels.push_back(t ? t->text() : std::string());
    UpdateSteps();
    UpdateTrail(data.mapEventLevel);
    // Set after UpdateSteps, which reaches the shuffle sound in UpdateLevelTextsAndButtons only if
    // this is already true, so this build does not switch on its own sound.
    isPopupOpenedForTheFirstTime = true;
    spdlog::info("ConstructMapEventLevels() constructed");
}

void EventController::AddTrail(const std::string& trailName, const Sprite& trailImage,
                               const Sprite& trailImagePassed, float x, float y, float length, float rotation,
                               bool isFlipped) {
    auto* parent = supportingGraphicsParent.get();
    if (!parent) return;
    auto* obj = engine::ui::UICanvas::CreateElement(trailName, &parent->transform(), {x, y}, {48, length});
    obj->transform().SetLocalScale({isFlipped ? -1.0f : 1.0f, 1, 1});
    obj->transform().SetLocalEulerAngles({0, 0, rotation});
    auto& rect = engine::ui::RectOf(*obj);
    auto& img = obj->AddComponent<engine::ui::Image>();
    img.SetRaycastTarget(false);
    if (trailImage.IsValid()) {
        img.SetSprite(trailImage);
        // SetNativeSize takes both dimensions from the sprite. The size set further down keeps
        // that width but puts the layout's length back.
        img.SetNativeSize();
    } else {
        img.SetColor({0.85f, 0.75f, 0.55f, 0.8f});
    }
    // The pivot sits at the bottom centre, so the trail turns around its starting stone. Stone 2's
    // trail starts at x = 150 with length 256 and rotation 90, and ends near x = -106, close to
    // stone 3 at -90.
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({rect.sizeDelta().x, length});
    // The button only stores a state: interactable means not yet walked, disabled shows the passed
    // sprite. It has no listener, and the image takes no raycasts.
    auto& button = obj->AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&img);
    button.SetTransition(engine::ui::Transition::SpriteSwap);
    engine::ui::SpriteState state = button.spriteState();
    state.disabledSprite = trailImagePassed;
    button.SetSpriteState(state);
    generatedTrails.emplace_back(&button);
}

void EventController::AddMapEventArt(int index, float xPosition, float yPosition) {
    auto* parent = mapEventArtParent.get();
    if (!parent) return;
    // ArtSprite gives -1 when there is no event art. The piece is then still made, named "Art 0",
    // but fully transparent, as it is for an invalid sprite.
    const int sprite = EventMapLayout::ArtSprite(index, static_cast<int>(mapEventArt.size()));
    auto* obj = engine::ui::UICanvas::CreateElement("Art " + std::to_string(sprite + 1), &parent->transform(),
                                                    {xPosition, yPosition}, {10, 10});
    auto& img = obj->AddComponent<engine::ui::Image>();
    img.SetRaycastTarget(false);
    if (sprite >= 0 && mapEventArt[static_cast<size_t>(sprite)].IsValid()) {
        img.SetSprite(mapEventArt[static_cast<size_t>(sprite)]);
        img.SetNativeSize();
    } else {
        img.SetColor(engine::Color::clear());
    }
}

// --- refreshing ---

void EventController::UpdateSteps() {
    auto& data = GameData::Instance();
    // The number of completed levels doubles as the 0-based index of the current stone: at m = 3,
    // stones 0 to 2 are done and level 4 is next.
    const int m = data.mapEventLevel;
    auto* levelParent = levels.get();
    auto* constraint = parentConstraint.get();
    for (int i = 0; i < data.mapEventTotalLevels; ++i) {
        // Gives the marker its place. At m = 3, source 2 gets weight 1 as the starting point,
        // source 3 is raised by the coroutine, and the rest get 0. The running coroutine is
        // stopped first, or two would write the same weights. After completion the weights stay as
        // they are.
        if (!data.eventCompleted && constraint && i < constraint->sourceCount()) {
            auto source = constraint->GetSource(i);
            if (i == m) {
                StopCoroutine(markerMove_);
                markerMove_ = StartCoroutine(ChangeValueSmooth(m, source.weight, 1, 12));
            } else {
                source.weight = i == m - 1 ? 1.0f : 0.0f;
                constraint->SetSource(i, source);
            }
        }
        if (!levelParent || i >= levelParent->transform().childCount()) continue;
        auto& stone = levelParent->transform().GetChild(i)->gameObject();
        auto* img = stone.GetComponent<engine::ui::Image>();
        if (img && steppingStone_uncleared.IsValid()) img->SetSprite(steppingStone_uncleared);
        const float s = i == m ? 1.25f : 1.0f;
        stone.transform().SetLocalScale({s, s, 1});
        if (auto* b = stone.GetComponent<engine::ui::Button>()) {
            // Two switches work together. At m = 2, stones 0 and 1 are disabled and show the
            // cleared sprite, stone 2 is enabled and takes clicks, and stones 3 onwards are
            // enabled for their looks but let the pointer through, as their raycasts are off.
            b->SetInteractable(i >= m);
            engine::ui::SpriteState state;
            state.selectedSprite = steppingStone_uncleared;
            state.disabledSprite = steppingStone_cleared;
            b->SetSpriteState(state);
        }
        if (img) img->SetRaycastTarget(i <= m);
    }
    UpdateLevelTextsAndButtons();
}

void EventController::UpdateTrail(int levelsCompleted) {
    // Zero is the one case that also turns trails back to unwalked; the path below only marks more
    // of them as passed.
    if (levelsCompleted == 0) {
        for (auto& t : generatedTrails)
            if (t) t->SetInteractable(true);
        if (!generatedTrails.empty() && generatedTrails.front())
            generatedTrails.front()->SetInteractable(false);
        return;
    }
    if (GameData::Instance().eventCompleted) return;
    // Trail 0 leads to stone 1 and trail k from stone k to k + 1. With 2 levels completed, trails
    // 0 to 2 are passed, which brings the path to stone 3. The size check matters at the end,
    // since the last stone has no trail of its own.
    for (int i = 0; i <= levelsCompleted && i < static_cast<int>(generatedTrails.size()); ++i)
        if (auto& t = generatedTrails[static_cast<size_t>(i)]) t->SetInteractable(false);
}

engine::Routine EventController::ChangeValueSmooth(int i, float oldValue, float newValue, float duration) {
    float t = 0;
    // The stone before i is taken to hold the full weight at the start, as UpdateSteps has just
    // set it. The first stone has no predecessor, which the i > 0 test covers.
    float previous = 1;
    auto apply = [this, i](float current, float prev) {
        auto* c = parentConstraint.get();
        if (!c) return;
        if (i < c->sourceCount()) {
            auto s = c->GetSource(i);
            s.weight = current;
            c->SetSource(i, s);
        }
        if (i > 0 && i - 1 < c->sourceCount()) {
            auto s = c->GetSource(i - 1);
            s.weight = prev;
            c->SetSource(i - 1, s);
        }
    };
    while (t < duration) {
        // Each frame covers a growing share of the distance still left, so the marker moves far
        // sooner than the duration suggests: with 12 seconds at 60 frames a second, about 92
        // percent is done after one second. The pace depends on the frame rate.
        oldValue = oldValue + (newValue - oldValue) * t / duration;
        previous = previous + (0 - previous) * t / duration;
        apply(oldValue, previous);
        co_await engine::WaitForFrame{};
        t += engine::Time::deltaTime;
    }
    // The loop only comes close to the targets, so the exact weights are set at the end.
    apply(newValue, 0);
}

void EventController::SetHideables(bool shown) {
    for (auto& o : hideableObjects)
        if (auto* p = o.get(); p && p->activeSelf() != shown) p->SetActive(shown);
}

void EventController::UpdateEventButtonText() {
    auto* b = playButton.get();
    if (!b) return;
    if (auto* label = FirstText(b->gameObject()))
        label->SetText("Play Level " + std::to_string(GameData::Instance().mapEventLevel + 1));
}

void EventController::UpdateLevelTextsAndButtons() {
    auto& data = GameData::Instance();
    if (isPopupOpenedForTheFirstTime) PlaySound(false);
    for (size_t i = 0; i < textForLevels.size(); ++i) {
        auto* t = textForLevels[i].get();
        if (!t) continue;
        // Built from the saved text each time; appending to the label's current text would give
        // "Level 3 4" on the second refresh.
        const std::string original =
            i < originalTextForLevels.size() ? originalTextForLevels[i] : std::string();
        t->SetText(original + " " + std::to_string(data.mapEventLevel + 1));
    }
    auto* play = playButton.get();
    auto* complete = completeButton.get();
    // Runs on each refresh, so a completed event shows the treasure popup again each time the
    // steps are updated. The pulsing stops because the play button it draws attention to is
    // hidden.
    if (data.eventCompleted) {
        SetHideables(false);
        if (play) play->gameObject().SetActive(false);
        if (complete) complete->gameObject().SetActive(true);
        ShowTrophyAcquiredAnimation();
        for (auto& a : uiEmphasizingAnimations)
            if (auto* o = a.get()) engine::Tweens::Kill(&o->transform());
        if (!shinnyScripts.empty() && shinnyScripts.front()) shinnyScripts.front()->SetEnabled(false);
    } else {
        SetHideables(true);
        UpdateEventButtonText();
        if (play) play->gameObject().SetActive(true);
        if (complete) complete->gameObject().SetActive(false);
        // Refreshes repeat, so a new endless pulse starts only where none is running; otherwise
        // they would stack up on the same transform. The shine below is guarded likewise.
        for (auto& a : uiEmphasizingAnimations)
            if (auto* o = a.get(); o && !engine::Tweens::IsTweening(&o->transform()))
                engine::Tweens::Scale(o->transform(), 1.06f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
        for (auto& s : shinnyScripts)
            if (auto* p = s.get()) {
                p->SetEnabled(true);
                if (!p->isPlaying()) p->Play(1.2f);
            }
        if (data.isEventSet)
            if (auto* hud = HUDController::instance()) hud->UpdateEventNotificationAsync();
        // Both flags are dropped before the event is checked, so the message comes at most once
        // per arming, and a missing event uses up the chance silently.
        if (data.FirstLoaded && data.UpcomingEvent) {
            data.FirstLoaded = false;
            data.UpcomingEvent = false;
            if (data.isEventSet && !data.eventCompleted)
                if (auto* popups = PopUpManager::Instance()) popups->ShowMapEventActiveMessage();
        }
    }
    PlayerPrefManager::Set();
}

void EventController::SnapTo() {
    spdlog::info("SnapTo() called");
    if (isActiveAndEnabled()) StartCoroutine(InitializeScrollAsync());
}

engine::Routine EventController::InitializeScrollAsync() {
    // Waits in real time, so a paused game clock does not hold it up. The level is read after the
    // wait and therefore reflects progress made meanwhile.
    co_await engine::WaitForSecondsRealtime{0.1f};
    const auto& data = GameData::Instance();
    // Level 3 of 12 scrolls to 0.25. Without levels the result is 0, which avoids a division by
    // zero.
    const float percent = data.mapEventTotalLevels > 0 ? static_cast<float>(data.mapEventLevel) /
                                                             static_cast<float>(data.mapEventTotalLevels)
                                                       : 0.0f;
    spdlog::info("completionPercent : {}", percent);
    if (auto* s = scrollRect.get()) s->SetNormalizedPosition({0, percent});
}

void EventController::ShowTrophyAcquiredAnimation() {
    PlaySound(true);
    if (auto* popups = PopUpManager::Instance()) popups->ShowMapEventTreasureAcquired();
}
