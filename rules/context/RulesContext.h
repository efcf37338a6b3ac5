#pragma once
// Everything the rules reach outside themselves, in one place: the table model
// they read, the switches of the table scene and the services of the later
// subsystems. Unset services answer with do-nothing objects, so the rules
// never crash when a service is not wired. Tests fill it with recorders.
#include <vector>

#include "rules/context/IAnalyticsReports.h"
#include "rules/context/ICalendarReports.h"
#include "rules/context/IContinueGameMode.h"
#include "rules/context/IDeckListDownload.h"
#include "rules/context/IDeveloperMessages.h"
#include "rules/context/IFoundationDropFx.h"
#include "rules/context/IGameControllerReports.h"
#include "rules/context/IHUDReports.h"
#include "rules/context/ILevelRecords.h"
#include "rules/context/IPopUpReports.h"
#include "rules/context/IPowerUpCounters.h"
#include "rules/context/IRandomSource.h"
#include "rules/context/ISoundPlayer.h"
#include "rules/context/IStatsReports.h"

namespace Quenbrook::Utilites {
class ViewHelper;
}
namespace Quenbrook::logic {
class ManagerLogic;
class QuenbrookEngine;
}  // namespace Quenbrook::logic

namespace Quenbrook {

class RulesContext {
public:
    // The table model the rules read (ViewHelper.instance); may be null.
    Utilites::ViewHelper* viewHelper = nullptr;
    // The game controller's score keeper (ViewManager.instance.managerLogic); may be null.
    logic::ManagerLogic* managerLogic = nullptr;
    // The game controller's engine of the deal in play (ViewManager.quenbrook); may be null.
    logic::QuenbrookEngine* engine = nullptr;

    // ViewManager.allowFlip: off during auto-complete (no placed sounds, no flip tweens).
    bool allowFlip = true;
    // ViewController.sim_lock: up while a stock card is being flipped over.
    bool sim_lock = false;

    Interfaces::IAnalyticsReports& analytics() const;
    Interfaces::IHUDReports& hud() const;
    Interfaces::IPopUpReports& popUps() const;
    Interfaces::IStatsReports& stats() const;
    Interfaces::ILevelRecords& levelRecords() const;
    Interfaces::IPowerUpCounters& powerUps() const;
    Interfaces::IContinueGameMode& continueGame() const;
    Interfaces::ISoundPlayer& sounds() const;
    Interfaces::IFoundationDropFx& dropFx() const;
    Interfaces::IDeveloperMessages& developer() const;
    Interfaces::IGameControllerReports& gameController() const;
    Interfaces::ICalendarReports& calendar() const;
    Interfaces::IDeckListDownload& deckDownload() const;
    Interfaces::IRandomSource& random() const;

    // Services (not owned; null restores the do-nothing default).
    Interfaces::IAnalyticsReports* analyticsService = nullptr;
    Interfaces::IHUDReports* hudService = nullptr;
    Interfaces::IPopUpReports* popUpService = nullptr;
    Interfaces::IStatsReports* statsService = nullptr;
    Interfaces::ILevelRecords* levelService = nullptr;
    Interfaces::IPowerUpCounters* powerUpService = nullptr;
    Interfaces::IContinueGameMode* continueService = nullptr;
    Interfaces::ISoundPlayer* soundService = nullptr;
    Interfaces::IFoundationDropFx* dropFxService = nullptr;
    Interfaces::IDeveloperMessages* developerService = nullptr;
    Interfaces::IGameControllerReports* gameControllerService = nullptr;
    Interfaces::ICalendarReports* calendarService = nullptr;
    Interfaces::IDeckListDownload* deckDownloadService = nullptr;
    Interfaces::IRandomSource* randomService = nullptr;

    // The context of the running program (main thread only).
    static RulesContext& Current();
    // Back to a fresh context: no table, no services, switches at their start values.
    static void Reset();
};

// A random source over the program's seedable generator (engine::Random).
class EngineRandomSource : public Interfaces::IRandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override;
};

}  // namespace Quenbrook
