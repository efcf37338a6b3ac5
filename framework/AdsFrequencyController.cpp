#include "framework/AdsFrequencyController.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "rules/state/GameData.h"

void AdsFrequencyController::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AdsFrequencyController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsFrequencyController::Init() {
    auto& data = Quenbrook::Utilites::GameData::Instance();
    if (data.FirstDay.empty()) {
        data.FirstDay = Quenbrook::Utilites::DateTime::Now().ToString();
        data.NewGamesCount = 0;
        data.NewDecksCount = 0;
        data.LastDeckData.clear();
    }
    InitAdsFrequency();
    initialized = true;
}

void AdsFrequencyController::InitAdsFrequency() {
    // The remote thresholds are copied here once the rules are built; until
    // then every threshold stays 0.
}
