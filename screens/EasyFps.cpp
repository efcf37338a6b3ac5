/*
 * Averages the frame rate over a span of game time, then fires threshold events and rewrites the
 * text. Update collects, Report judges one finished measurement, and the armed flags carry over
 * between reports so a lasting low rate is not announced again.
 */
#include "screens/EasyFps.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void EasyFps::SetMaxFrameRate(int value) {
    mx = value;
    engine::App::targetFrameRate = value;
}

void EasyFps::Start() {
    txt = GetComponentInChildren<engine::ui::Text>(true);
    if (ncm) {
        mx = maxFR;
        // The frame loop never waits on vertical sync; the target is the only cap.
        engine::App::targetFrameRate = maxFR;
    }
    EasyFpsCounter::EasyFps = this;
}

void EasyFps::Update() {
    // The frame that finds the span full only reports and is not counted itself. With refresht 0.5
    // and frames of 0.25 s, two frames are counted and the third reports 2 / 0.5 = 4.
    if (timeCounter < refresht) {
        timeCounter += engine::Time::deltaTime;
        ++frameCounter;
        return;
    }
    Report(static_cast<float>(frameCounter) / timeCounter);
    frameCounter = 0;
    timeCounter = 0;
}

void EasyFps::Report(float rate) {
    lastFramerate = rate;
    struct Threshold {
        bool* armed;
        float below;
        engine::ui::UIEvent<>* event;
    };
    const Threshold thresholds[] = {{&can10, 10, &OnFpsLessThan10},
                                    {&can30, 30, &OnFpsLessThan30},
                                    {&can60, 60, &OnFpsLessThan60},
                                    {&can120, 120, &OnFpsLessThan120}};
    // One report can fire several events, lowest threshold first: a fall from 70 to 25 fires 30
    // and then 60, while 120 was already spent at 70.
    for (const auto& t : thresholds) {
        if (*t.armed && rate < t.below) {
            *t.armed = false;
            t.event->Invoke();
        } else if (!*t.armed && rate >= t.below) {
            *t.armed = true;
        }
    }
    if (canmax && rate > static_cast<float>(mx)) {
        canmax = false;
        OnFpsMoreThanMax.Invoke();
    } else if (!canmax && rate <= static_cast<float>(mx)) {
        canmax = true;
    }
    if (acttxt)
        if (auto* t = txt.get()) t->SetText(RateText(rate, mx));
}

std::string EasyFps::RateText(float rate, int max) {
    if (rate > static_cast<float>(max)) return std::to_string(max) + "+";
    // The fraction is cut, not rounded: 59.9 shows as 59.
    return std::to_string(static_cast<int>(std::trunc(rate)));
}

void EasyFps::HideFps() {
    acttxt = false;
    if (auto* t = txt.get()) t->gameObject().SetActive(false);
}

void EasyFps::ShowFps() {
    acttxt = true;
    if (auto* t = txt.get()) t->gameObject().SetActive(true);
}
