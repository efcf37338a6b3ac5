/*
 * Resolves the services the rules ask for: an accessor returns the wired object or a shared
 * fallback, so callers need no null check. Randomness falls back to the engine's generator,
 * because IRandomSource has a pure virtual method and can't be instantiated. The state sits in one
 * context, created on first use.
 */
#include "rules/context/RulesContext.h"

#include "engine/core/Random.h"

namespace Quenbrook {

namespace {

template <class T>
T& Or(T* service) {
    // One object per interface type, shared by all callers; this compiles only while T has no pure
    // virtual methods.
    static T none;
    return service ? *service : none;
}

}  // namespace

Interfaces::IAnalyticsReports& RulesContext::analytics() const {
    return Or(analyticsService);
}
Interfaces::IHUDReports& RulesContext::hud() const {
    return Or(hudService);
}
Interfaces::IPopUpReports& RulesContext::popUps() const {
    return Or(popUpService);
}
Interfaces::IStatsReports& RulesContext::stats() const {
    return Or(statsService);
}
Interfaces::ILevelRecords& RulesContext::levelRecords() const {
    return Or(levelService);
}
Interfaces::IPowerUpCounters& RulesContext::powerUps() const {
    return Or(powerUpService);
}
Interfaces::IContinueGameMode& RulesContext::continueGame() const {
    return Or(continueService);
}
Interfaces::ISoundPlayer& RulesContext::sounds() const {
    return Or(soundService);
}
Interfaces::IFoundationDropFx& RulesContext::dropFx() const {
    return Or(dropFxService);
}
Interfaces::IDeveloperMessages& RulesContext::developer() const {
    return Or(developerService);
}
Interfaces::IGameControllerReports& RulesContext::gameController() const {
    return Or(gameControllerService);
}
Interfaces::ICalendarReports& RulesContext::calendar() const {
    return Or(calendarService);
}
Interfaces::IDeckListDownload& RulesContext::deckDownload() const {
    return Or(deckDownloadService);
}

Interfaces::IRandomSource& RulesContext::random() const {
    static EngineRandomSource engineRandom;
    // Chosen anew on each call, so a changed randomService counts from the next call, not for
    // references already held.
    return randomService ? *randomService : engineRandom;
}

RulesContext& RulesContext::Current() {
    static RulesContext context;
    return context;
}

void RulesContext::Reset() {
    // Assigns over the same object, so references from Current stay valid; the services themselves
    // are not deleted.
    Current() = RulesContext{};
}

int EngineRandomSource::Range(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

}  // namespace Quenbrook
