/*
 * Restarts a looping alpha fade from transparent whenever the object is enabled, and deactivates
 * the object when the loops are done.
 */
#include "screens/effects/ApplyPingpongFadeToImage.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void ApplyPingpongFadeToImage::Awake() {
    image_ = GetComponent<engine::ui::Image>();
    if (auto* img = image_.get()) img->SetColor({1, 1, 1, 0});
}

void ApplyPingpongFadeToImage::OnEnable() {
    auto* img = image_.get();
    if (!img) return;
    // A tween left from an earlier enable would fight the new fade and could switch the object off
    // early.
    engine::Tweens::Kill(&engine::ui::RectOf(gameObject()));
    engine::Tweens::Kill(img);
    img->SetColor({1, 1, 1, 0});
    engine::ObjectHandle<engine::GameObject> self(&gameObject());
    // `duration` is the time of one leg: four legs of 1 s run 0, 1, 0, 1, 0 and end transparent
    // after 4 s.
    engine::Tweens::Fade(*img, 1, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(repeat, engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (auto* go = self.get()) go->SetActive(false);
        });
}
