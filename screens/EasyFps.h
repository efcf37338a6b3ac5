#pragma once
// The developer frame-rate counter: measures frames over `refresht` seconds of
// game time, writes the whole rate (or "<max>+") into the first text of its
// object, and fires an event each time the rate crosses below 10, 30, 60, 120
// or above the shown maximum; an event re-arms once the rate climbs back.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {
class Text;
}

class EasyFps : public engine::Component {
public:
    float refresht = 0.5f;
    int mx = 60;
    bool acttxt = true;
    bool ncm = false;
    int maxFR = 60;
    bool can10 = true, can30 = true, can60 = true, can120 = true, canmax = true;
    engine::ui::UIEvent<> OnFpsLessThan10, OnFpsLessThan30, OnFpsLessThan60, OnFpsLessThan120,
        OnFpsMoreThanMax;
    int frameCounter = 0;
    float timeCounter = 0;
    float lastFramerate = 0;
    engine::ObjectHandle<engine::ui::Text> txt;

    float RefreshTime() const { return refresht; }
    void SetRefreshTime(float seconds) { refresht = seconds; }
    int MaxFrameRate() const { return mx; }
    // Also the application's target frame rate.
    void SetMaxFrameRate(int value);
    float FPS() const { return lastFramerate; }

    void Start() override;
    void Update() override;

    void HideFps();
    void ShowFps();

    // Steps 2 to 5 of a measurement for a measured rate (events, text).
    void Report(float rate);
    // The text for a rate: whole frames, or mx followed by "+" above mx.
    static std::string RateText(float rate, int max);
};

// The counter that started last.
class EasyFps;
struct EasyFpsCounter {
    static inline engine::ObjectHandle<::EasyFps> EasyFps;
};
