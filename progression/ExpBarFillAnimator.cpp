/*
 * Animates an XP bar and its percentage text towards newExpPercentage and runs the longer sequence
 * after a level-up. UpdateExpBar drives it by awaiting UpdateExpBarAndText, which starts the
 * tweens and returns a frame later, not when they end. UpdateValues runs beside it and polls
 * isExpBarUpdating and the fill counters to learn when the bar has reached the top. Steps that
 * resume after a wait check a handle first, since the bar may be destroyed meanwhile.
 */
#include "progression/ExpBarFillAnimator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "progression/LevelController.h"
#include "rules/state/GameData.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"

using Quenbrook::Utilites::GameData;

namespace {

// The text without its last character as a number; 0 when it is none.
float TextStartValue(const std::string& text) {
    if (text.empty()) return 0;
    const char* first = text.data();
    const char* last = text.data() + text.size() - 1;
    while (first < last && *first == ' ') ++first;
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand: "
    // +45%" is read as 45.
    if (first < last && *first == '+') ++first;
    float value = 0;
    const auto res = std::from_chars(first, last, value);
    // The whole range has to be a number: "4x5%" gives 0, not 4.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace

float ExpBarFillAnimator::ConvertPercentageToRightValue(float percentage) {
    // 40 percent gives an inset of 180, and 110 percent gives -30. The factor 3 is
    // NoFillRightValue / 100, so the two must change together.
    return NoFillRightValue - 3 * percentage;
}

float ExpBarFillAnimator::CurrentRight() const {
    const auto* rt = barFillTransform.get();
    // offsetMax.x holds the inset with its sign reversed: an inset of 180 is stored as -180.
    return rt ? -rt->offsetMax().x : NoFillRightValue;
}

void ExpBarFillAnimator::SetRight(engine::ui::RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.offsetMax().y});
}

void ExpBarFillAnimator::UpdateExpFill(float value) {
    if (auto* rt = barFillTransform.get()) SetRight(*rt, value);
}

void ExpBarFillAnimator::UpdateExpText(float value) {
    if (auto* t = expText.get()) t->SetText(std::to_string(static_cast<long long>(std::floor(value))) + "%");
}

void ExpBarFillAnimator::InstantUpdateExpBarAndText() {
    UpdateExpFill(ConvertPercentageToRightValue(newExpPercentage));
    UpdateExpText(newExpPercentage);
}

void ExpBarFillAnimator::StartTweens(float target, bool clearsUpdating) {
    float startValue = 0;
    if (auto* t = expText.get()) {
        // TextStartValue drops the last character without looking at it, so the sign has to be
        // there first; a bare "45" would start the count at 4.
        if (t->text().find('%') == std::string::npos) t->SetText(t->text() + "%");
        startValue = TextStartValue(t->text());
    }
    engine::ObjectHandle<ExpBarFillAnimator> self(this);
    auto fill = engine::Tweens::Float(CurrentRight(), ConvertPercentageToRightValue(target), updateDuration,
                                      [self](float v) {
                                          if (self) self->UpdateExpFill(v);
                                      });
    fill.SetEase(engine::Ease::OutCirc).SetTarget(this);
    if (clearsUpdating) {
        const int fillNumber = ++fillsStarted_;
        fill.OnComplete([self, fillNumber] {
            if (!self) return;
            self->isExpBarUpdating = false;
            // Fills are numbered as they start. Taking the maximum keeps an older fill that ends
            // late from lowering the mark of a newer one.
            self->fillsEnded_ = std::max(self->fillsEnded_, fillNumber);
        });
    }
    engine::Tweens::Float(startValue, target, updateDuration,
                          [self](float v) {
                              if (self) self->UpdateExpText(v);
                          })
        .SetEase(engine::Ease::OutCirc)
        .SetTarget(this);
}

void ExpBarFillAnimator::UpdateBarOnStart() {
    // Only the text restarts from zero; the fill sets out from its present inset.
    if (auto* t = expText.get()) t->SetText("0%");
    if (auto* lc = LevelController::Instance()) newExpPercentage = lc->getCurrentPercentage();
    UpdateExpBarOnStart();
}

void ExpBarFillAnimator::UpdateExpBarOnStart() {
    StartTweens(newExpPercentage, false);
}

engine::Routine ExpBarFillAnimator::UpdateExpBarAndText(bool toMax, bool isStart) {
    isExpBarUpdating = true;
    float target = newExpPercentage;
    if (toMax) target = 100;  // the level itself was raised with the experience
    if (isStart) {
        if (auto* t = expText.get()) t->SetText("0%");
        // With no XP yet in the new level the target is 0, whatever newExpPercentage holds.
        if (GameData::Instance().CurrentLevelXP == 0) target = 0;
    }
    StartTweens(target, true);
    if (toMax) {
        // Started after the fill it waits for (its first step only begins the
        // wait). When the bar cannot run routines the controller runs it, so
        // the level texts still change.
        auto* runner = static_cast<engine::Component*>(this);
        if (!isActiveAndEnabled()) runner = LevelController::Instance();
        if (runner) runner->StartCoroutine(UpdateValues());
    }
    co_await engine::WaitForFrame{};
}

engine::Routine ExpBarFillAnimator::UpdateValues() {
    engine::ObjectHandle<ExpBarFillAnimator> self(this);
    // Keeps the number of the fill to wait for. A later fill sets isExpBarUpdating again, so the
    // flag alone could hold this loop too long; the loop also ends once fillsEnded_ reaches this
    // number, or when the bar is gone.
    const int awaited = fillsStarted_;
    // Polled frame by frame, as WaitWhile resumes: GCC 12 destroys a co_await
    // temporary with a non-trivial capture twice.
    do {
        co_await engine::WaitForFrame{};
    } while (self && self->isExpBarUpdating && self->fillsEnded_ < awaited);
    if (self && self->playLevelIncrementFx) self->playLevelIncrementFx();
    if (auto* sounds = Quenbrook::Managers::SoundsManger::instance())
        sounds->PlayAudioClip(Quenbrook::Utilites::SoundSettings::Instance().incrementLevel);
    if (auto* lc = LevelController::Instance()) lc->UpdateValues();
}

engine::Routine ExpBarFillAnimator::UpdateExpBar() {
    engine::ObjectHandle<ExpBarFillAnimator> self(this);
    if (enablePopupTopHUD) enablePopupTopHUD();
    if (!GameData::Instance().newLevelAchieved) {
        if (instantUpdate) {
            InstantUpdateExpBarAndText();
            co_return;
        }
        co_await UpdateExpBarAndText(false, false);
        co_return;
    }
    co_await UpdateExpBarAndText(true, false);
    if (!self) co_return;
    // Counted from about one frame after the fill starts, not from its end. It matches the default
    // updateDuration of 1.5 s; with a longer duration the jump below would come while the fill is
    // still running.
    co_await engine::WaitForSeconds{1.5f};
    if (!self) co_return;
    InstantUpdateExpBarAndText();
    co_await UpdateExpBarAndText(false, true);
}
