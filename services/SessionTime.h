#pragma once
// The session clock: seconds of play of this app run, written into
// GameData.lastSessionTime in whole seconds. Kept across scene loads; stopped
// until the boot starts it, then running until the process ends.
#include "engine/core/Component.h"

class SessionTime : public engine::Component {
public:
    // The most recently created instance.
    static inline SessionTime* Instance = nullptr;

    float time = 0;
    bool isRunning = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartTimer() { isRunning = true; }
    void StopTimer() { isRunning = false; }
    // Has the score keeper report the previous session (and zero its figures).
    void SendLastSessionGameStats();
};
