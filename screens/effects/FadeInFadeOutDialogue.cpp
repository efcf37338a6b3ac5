/*
 * Runs a bubble's life as one tween sequence on its canvas group that ends by destroying the
 * object; skipping swaps the sequence for a fade-out at once.
 */
#include "screens/effects/FadeInFadeOutDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void FadeInFadeOutDialogue::OnEnable() {
    group_ = GetComponent<engine::ui::CanvasGroup>();
    auto* cg = group_.get();
    if (!cg) return;
    engine::ObjectHandle<engine::GameObject> self(&gameObject());
    // The middle step fades from 1 to 1 just to pass time: the defaults give 0.2 + 5 + 0.2 = 5.4
    // s.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Fade(*cg, 1, inDuration))
        .Append(engine::Tweens::Fade(*cg, 1, holdDuration))
        .Append(engine::Tweens::Fade(*cg, 0, outDuration))
        .SetTarget(cg)
        .OnComplete([self] { engine::Destroy(self.get()); });
}

void FadeInFadeOutDialogue::SkipDialogue() {
    auto* cg = group_.get();
    if (!cg) return;
    // The sequence has the group as its target, so it is stopped here before the new fade drives
    // the same alpha.
    engine::Tweens::Kill(cg);
    engine::Tweens::Kill(&gameObject());
    engine::ObjectHandle<engine::GameObject> self(&gameObject());
    engine::Tweens::Fade(*cg, 0, outDuration).OnComplete([self] { engine::Destroy(self.get()); });
}
