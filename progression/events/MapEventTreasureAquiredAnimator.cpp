/*
 * Plays a chain of tweens that OnEnable starts: the trophy's looped scaling comes first, its
 * completion starts the shrink, the move and the fade, and the end of that move calls Finish. The
 * title's drop runs alongside from the beginning. Finish puts scale, positions and alpha back so
 * that the same objects can be shown again.
 */
#include "progression/events/MapEventTreasureAquiredAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/PopUpManager.h"

void MapEventTreasureAquiredAnimator::Remember() {
    if (auto* t = trophyGraphics.get()) {
        const auto s = t->transform().localScale();
        trophyOriginalScale = {s.x, s.y};
        trophyOriginalPosition = t->anchoredPosition();
    }
    if (auto* t = title.get()) titleOriginalPosition = t->anchoredPosition();
    remembered_ = true;
}

void MapEventTreasureAquiredAnimator::OnEnable() {
    // Taken only once, because later enables find the title where Finish parked it, at
    // titleSourcePositionY, and not at its resting place.
    if (!remembered_) Remember();
    auto* trophy = trophyGraphics.get();
    if (!trophy) return;
    playing_ = true;
    engine::Tweens::Kill(trophy);
    trophy->transform().SetLocalScale({1, 1, 1});
    const engine::Vector3 pulse{scalingLoopScaleMultiplier,
                                scalingLoopScaleMultiplier * trophyOriginalScale.x, 1};
    // The callbacks look the component up again through a handle, since it may be gone by the time
    // a tween ends.
    engine::ObjectHandle<MapEventTreasureAquiredAnimator> self(this);
    // Yoyo runs every second leg backwards, so 3 * 2 = 6 legs of 1 second make three full pulses
    // and end at the starting scale.
    engine::Tweens::Scale(trophy->transform(), pulse, scalingLoopDuration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(scalingLoopRepeatCount * 2, engine::LoopType::Yoyo)
        .OnComplete([self] {
            auto* me = self.get();
            if (!me || !me->trophyGraphics) return;
            auto& t = me->trophyGraphics->transform();
            me->trophyGraphics->SetAnchoredPosition({0, 0});
            engine::Tweens::Scale(t, engine::Vector3{0, 0, 0}, moveOutDuration);
            engine::Tweens::LocalMove(t, {trophyTargetPositionX, trophyTargetPositionY, 0}, moveOutDuration)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete([self] {
                    if (auto* m = self.get()) m->Finish();
                });
            if (auto* group = me->overallAlpha.get()) engine::Tweens::Fade(*group, 0, moveOutDuration);
        });
    if (auto* t = title.get()) {
        t->SetAnchoredPosition({titleOriginalPosition.x, titleSourcePositionY});
        engine::Tweens::LocalMove(t->transform(), {titleOriginalPosition.x, titleOriginalPosition.y, 0},
                                  titleAnimationDuration)
            .SetEase(engine::Ease::OutBounce);
    }
}

void MapEventTreasureAquiredAnimator::Finish() {
    if (auto* popups = Quenbrook::Managers::PopUpManager::Instance())
        popups->ShowMapEventGameCompleteMessage();
    if (auto* t = trophyGraphics.get()) {
        t->SetAnchoredPosition(trophyOriginalPosition);
        t->transform().SetLocalScale({trophyOriginalScale.x, trophyOriginalScale.y, 1});
    }
    if (auto* t = title.get()) t->SetAnchoredPosition({titleOriginalPosition.x, titleSourcePositionY});
    // The fade left the group at 0, so without this the next showing would be invisible.
    if (auto* group = overallAlpha.get()) group->SetAlpha(1);
    playing_ = false;
    gameObject().SetActive(false);
}
