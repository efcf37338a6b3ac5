/*
 * Builds a speech bubble and shows it for a limited time, beside a target or where it last stood.
 * Create wires the parts together with constraints, so the bubble and its tail follow a moving
 * target without code of their own here. A show sets the text, then places the bubble, then starts
 * the alpha sequence; the placing measures the text, so that order matters. The canvas group's
 * alpha is the shared state that says whether the bubble is visible.
 */
#include "screens/FloatingGameMessageManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"

using engine::ui::ConstraintSource;

FloatingGameMessageManager* FloatingGameMessageManager::Instance() {
    auto* live = _instance.get();
    return live && !live->IsDestroying() ? live : nullptr;
}

namespace {
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                            engine::Vector2 size) {
    return engine::ui::UICanvas::CreateElement(name, &parent->transform(), pos, size);
}
engine::ui::Text& Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                        engine::Color color) {
    auto& t = Element(name, parent, {}, size)->AddComponent<engine::ui::Text>();
    t.SetFontSize(40);
    t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    t.SetColor(color);
    t.SetRaycastTarget(false);
    t.SetWrap(false);
    return t;
}
}  // namespace

FloatingGameMessageManager& FloatingGameMessageManager::Create(int sortingOrder) {
    const engine::Color paper{1, 0.97f, 0.85f, 1};
    engine::GameObject* canvas = engine::ui::UICanvas::CreateRoot("Bubble Canvas", sortingOrder);
    auto* follow = Element("Bubble", canvas, {}, {10, 10});
    // The group sits on the object that holds both backdrop and tail, so one alpha hides them
    // together.
    auto& group = follow->AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    auto& followC = follow->AddComponent<engine::ui::PositionConstraint>();
    // The constraint moves the outer object onto the target; the gap lives in this child, so the
    // two do not overwrite each other.
    auto* offset = Element("Offset", follow, {}, {10, 10});
    // The backdrop grows with an invisible copy of the text.
    auto* backdrop = Element("Backdrop", offset, {}, {100, 80});
    auto& bg = backdrop->AddComponent<engine::ui::Image>();
    bg.SetColor(paper);
    bg.SetCornerRadius(30);
    bg.SetRaycastTarget(false);
    auto& row = backdrop->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.padding = {36, 36, 14, 14};
    row.childControlWidth = row.childControlHeight = true;
    auto& fit = backdrop->AddComponent<engine::ui::ContentSizeFitter>();
    fit.horizontalFit = fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    // The sizer is the backdrop's only child, so the layout group and fitter derive the backdrop
    // size from it. It must carry the same text and font size as the visible label.
    auto& sizer = Label(backdrop, "Sizer", {100, 50}, {0, 0, 0, 0});
    auto& text = Label(offset, "Text", {900, 60}, {0.15f, 0.1f, 0.05f, 1});

    // Two markers near the lower and upper edge of the bubble. They move with the offset object,
    // and the tail is pulled to one or the other by source weight.
    auto* tailBelow = Element("TailBelow", offset, {0, 36}, {1, 1});
    auto* tailAbove = Element("TailAbove", offset, {0, -36}, {1, 1});
    auto* tail = Element("Tail", follow, {}, {44, 44});
    auto& tailImage = tail->AddComponent<engine::ui::Image>();
    tailImage.SetColor(paper);
    tailImage.SetRaycastTarget(false);
    tail->transform().SetLocalRotation(45);
    auto& tailPos = tail->AddComponent<engine::ui::PositionConstraint>();
    tailPos.AddSource({&tailBelow->transform(), 0});
    tailPos.AddSource({&tailAbove->transform(), 1});
    tailPos.constraintActive = true;
    auto& aim = tail->AddComponent<engine::ui::AimConstraint>();
    aim.aimVector = {0.7071f, 0.7071f};  // a corner of the square points at the target
    // Drawn first: the backdrop covers its inner half.
    tail->transform().SetSiblingIndex(0);

    auto& bubble = canvas->AddComponent<FloatingGameMessageManager>();
    bubble.messageText = &text;
    bubble.messageTextBackdrop = &sizer;
    bubble.messageOffsetObject = offset;
    bubble.messageCanvasGroup = &group;
    bubble.messagePositionConstraint = &followC;
    bubble.messageTailAimConstraint = &aim;
    bubble.messageTailPositionConstraint = &tailPos;
    return bubble;
}

void FloatingGameMessageManager::Awake() {
    // The last manager to wake takes the slot. OnDestroy need not clear it, because Instance()
    // rejects one that is being destroyed.
    _instance = this;
}

void FloatingGameMessageManager::Start() {
    StopFloatingGameMessage();
}

void FloatingGameMessageManager::OnDestroy() {
    StopFloatingGameMessage();
}

void FloatingGameMessageManager::ShowFloatingGameMessage(const std::string& message,
                                                         engine::GameObject* target, float yOffset,
                                                         float totalDuration) {
    SetText(message);
    // Without a target the constraints keep the sources of the previous show.
    if (target) Place(*target, yOffset);
    AnimateVisibility(totalDuration);
}

void FloatingGameMessageManager::ShowFloatingGameMessage(const std::string& message, float totalDuration) {
    SetText(message);
    AnimateVisibility(totalDuration);
}

void FloatingGameMessageManager::StopFloatingGameMessage() {
    auto* group = messageCanvasGroup.get();
    if (!group) return;
    // The sequence is targeted at the group, but tweens set on its game object are ended as well.
    // If nothing runs, the alpha is left as it is.
    if (engine::Tweens::IsTweening(group) || engine::Tweens::IsTweening(&group->gameObject())) {
        engine::Tweens::Kill(group);
        engine::Tweens::Kill(&group->gameObject());
        group->SetAlpha(0);
    }
}

void FloatingGameMessageManager::SetText(const std::string& message) {
    if (auto* t = messageText.get()) t->SetText(message);
    // Both copies change together, or the backdrop would keep the size of the earlier message.
    if (auto* t = messageTextBackdrop.get()) t->SetText(message);
}

engine::Vector2 FloatingGameMessageManager::ScreenSize() {
    auto* r = engine::render::Renderer::Main();
    if (r && r->IsReady())
        return {static_cast<float>(r->ScreenWidth()), static_cast<float>(r->ScreenHeight())};
    return engine::ui::RectTransform::kCanvasSize;
}

float FloatingGameMessageManager::TailShift(float targetScreenX, float screenWidth, float width) {
    const double centre = screenWidth / 2.0;
    const double band = 0.15 * screenWidth;
    // For a screen 1080 wide the centre band runs from 378 to 702. With a width of 400, a target
    // at 200 gives -160, one at 900 gives 160 and one at 540 gives 0.
    const bool nearCentre = targetScreenX > centre - band && targetScreenX < centre + band;
    if (nearCentre || width < 100) return 0;
    const float shift = 0.4f * width;
    return targetScreenX < centre ? -shift : shift;
}

void FloatingGameMessageManager::Place(engine::GameObject& target, float yOffset) {
    auto* t = &target.transform();
    if (auto* c = messagePositionConstraint.get()) {
        c->constraintActive = false;
        // The new target becomes the sole source with full weight, which drops the target of the
        // previous show.
        c->SetSources({ConstraintSource(t, 1)});
        c->constraintActive = true;
    }
    if (auto* c = messageTailAimConstraint.get()) {
        c->constraintActive = false;
        c->SetSources({ConstraintSource(t, 1)});
        c->constraintActive = true;
    }
    const engine::Vector2 screen = ScreenSize();
    const engine::Vector3 world = t->position();
    const engine::Vector2 onScreen = engine::ui::UICanvas::ToScreenPoint({world.x, world.y});
    // Lower half: the bubble goes above the target.
    const bool below = onScreen.y < screen.y / 2;
    if (auto* offset = messageOffsetObject.get()) {
        auto p = offset->transform().localPosition();
        // With yOffset 30 the bubble sits at 150 above a target in the lower half, and at -90 for
        // one in the upper half. The caller's offset points up in both cases.
        offset->transform().SetLocalPosition({p.x, below ? yOffset + kTargetGap : yOffset - kTargetGap, 0});
    }
    // The backdrop must have the size of the new text before it is measured.
    if (auto* backdrop = messageTextBackdrop.get()) backdrop->Rebuild();
    // Layout has to run now; otherwise the width read next would still belong to the previous
    // message.
    engine::ui::UICanvas::ForceUpdateCanvases();
    const float width = messageTextBackdrop ? messageTextBackdrop->rectTransform().rect().width : 0;
    if (auto* c = messageTailPositionConstraint.get()) {
        c->constraintActive = false;
        // Only x is set from the width; the y offset stays as configured. The weights below pick
        // the marker: a bubble above its target uses source 1, the lower edge, so the tail faces
        // the target.
        c->translationOffset = {TailShift(onScreen.x, screen.x, width), c->translationOffset.y, 0};
        if (c->sourceCount() > 0)
            c->SetSource(0, ConstraintSource(c->GetSource(0).sourceTransform(), below ? 0.f : 1.f));
        if (c->sourceCount() > 1)
            c->SetSource(1, ConstraintSource(c->GetSource(1).sourceTransform(), below ? 1.f : 0.f));
        c->constraintActive = true;
    }
}

void FloatingGameMessageManager::AnimateVisibility(float totalDuration) {
    StopFloatingGameMessage();
    auto* group = messageCanvasGroup.get();
    if (!group) return;
    // A restart always begins hidden, even when nothing was running.
    group->SetAlpha(0);
    auto show = engine::Tweens::NewSequence();
    show.Append(engine::Tweens::Fade(*group, 1, kFadeInSeconds).SetEase(engine::Ease::Linear));
    // This fade from 1 to 1 changes nothing visible and serves as the hold. With a totalDuration
    // of 3 the bubble is hidden at 3.1 s, in one step and without a fade-out.
    show.Append(engine::Tweens::Fade(*group, 1, totalDuration).SetEase(engine::Ease::Linear));
    engine::ObjectHandle<engine::ui::CanvasGroup> handle(group);
    // The callback goes through a handle, so it does nothing if the group is gone by then.
    show.AppendCallback([handle] {
        if (auto* g = handle.get()) g->SetAlpha(0);
    });
    // StopFloatingGameMessage looks tweens up by this target; without it a running show could not
    // be found and cancelled.
    show.SetTarget(group);
}
