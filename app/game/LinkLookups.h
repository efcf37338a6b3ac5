#pragma once
// Call-time lookups shared by the game's link implementations. Each answers
// the live component of the current scene (or the long-lived service), or
// null after logging once per call site what was missing, so a link never
// follows a pointer into a scene that is gone.
#include <spdlog/spdlog.h>

#include <string>

namespace Quenbrook::Managers {
class ViewManager;
class PopUpManager;
class StatsManager;
namespace Analytics {
class FirebaseManager;
}
}  // namespace Quenbrook::Managers
namespace Quenbrook::Controllers {
class HUDController;
}
namespace Quenbrook::Table {
class TableView;
}
namespace Quenbrook::Utilites {
class ContinueGameMode;
}
class AppsFlyerManager;
class UtilityCanvas;

namespace Quenbrook::Links {

// Logs at debug level: a scene without the piece is a normal case (the home
// scene has no table), so this is never louder than that.
void Missing(const char* what, const char* call);

Managers::ViewManager* Controller(const char* call);
Managers::PopUpManager* PopUps(const char* call);
Controllers::HUDController* Hud(const char* call);
Table::TableView* TableView(const char* call);
Utilites::ContinueGameMode* SavedMatch(const char* call);
Managers::Analytics::FirebaseManager* Firebase(const char* call);
AppsFlyerManager* Attribution(const char* call);
// StatsManager::Instance() without its exception.
Managers::StatsManager* Stats(const char* call);

// A remote integer by key through FirebaseManager's getters; `fallback`
// without the service or for a key it has no integer getter for.
int RemoteInt(const std::string& key, int fallback);

}  // namespace Quenbrook::Links
