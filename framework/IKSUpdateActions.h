/*
 * Contract of the update step: ask whether a newer version exists, show or close the panel, open
 * the store; closing takes a continuation to run.
 */
#pragma once
#include <functional>
#include <string>

namespace Ostrakit::UpdateModule {

class IKSUpdateActions {
public:
    virtual ~IKSUpdateActions() = default;
    virtual void onOpenStore() = 0;
    virtual bool isUpdateAvailable() = 0;
    virtual void closeUpdate(std::function<void()> callback) = 0;
    virtual std::string getCurrentVersion() = 0;
    virtual std::string getLatestVersion() = 0;
    virtual bool isForcedUpdate() = 0;
    virtual void showUpdatePanel() = 0;
};

}  // namespace Ostrakit::UpdateModule
