#pragma once
// The update check and its panel. For now the check always answers "no
// update" (the version comparison comes with the remote values); the panel
// operations work on whatever UpdatePanel and CancelBtn the scene assigns.
// The methods are virtual so a scene (or a test) can stand in its own check.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/IKSUpdateActions.h"
#include "framework/KSAbstract.h"

namespace Ostrakit::UpdateModule {

class KSUpdateController : public KSAbstract, public IKSUpdateActions {
public:
    // The first component created; a later one leaves it.
    static KSUpdateController* Instance() { return _instance; }

    engine::ObjectHandle<engine::GameObject> UpdatePanel;
    engine::ObjectHandle<engine::GameObject> CancelBtn;
    std::string url;
    // Addresses given to onOpenStore, newest last.
    std::vector<std::string> openedUrls;

    void Awake() override;
    void OnDestroy() override;

    void onOpenStore() override;
    bool isUpdateAvailable() override;
    void closeUpdate(std::function<void()> callback) override;
    std::string getCurrentVersion() override;
    std::string getLatestVersion() override;
    bool isForcedUpdate() override;
    void showUpdatePanel() override;
    void CloseAll() {}

private:
    static inline KSUpdateController* _instance = nullptr;
};

}  // namespace Ostrakit::UpdateModule
