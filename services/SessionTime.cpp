/*
 * Adds up frame time while running and copies it to GameData. The previous run's time can be
 * reported only until the first running Update overwrites it.
 */
#include "services/SessionTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/state/GameData.h"

using Quenbrook::Utilites::GameData;

void SessionTime::Awake() {
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void SessionTime::OnDestroy() {
    // A newer instance may own the pointer by now.
    if (Instance == this) Instance = nullptr;
}

void SessionTime::Start() {
    time = 0;
    isRunning = false;
}

void SessionTime::Update() {
    if (!isRunning) return;
    time += engine::Time::deltaTime;
    // The cast drops the fraction: 59.9 is stored as 59.
    GameData::Instance().lastSessionTime = static_cast<int>(time);
}

void SessionTime::SendLastSessionGameStats() {
    auto& data = GameData::Instance();
    Quenbrook::logic::ManagerLogic logic;
    logic.SendLastSessionGameStats(data.lastSessionTime, data.lastSessionMoves);
}
