#pragma once
// The update check and its panel. The check compares the running version
// with remote latest_android_version; the panel operations work on whatever
// UpdatePanel and CancelBtn the scene assigns. The methods are virtual so a
// scene (or a test) can stand in its own check.
//
// The check always answers, quickly and without the network: a version text
// that can't be compared, or a latest version that was never published by
// the remote service (only the in-code default is at hand), means no update,
// so the start is never held for a version that does not exist.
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
    // The store page of this app, built when the component is created.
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
    static std::string URLSanitization(const std::string& text);

private:
    static inline KSUpdateController* _instance = nullptr;
};

}  // namespace Ostrakit::UpdateModule
