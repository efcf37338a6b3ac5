#pragma once
// The shared input lock of a scene: a full-screen blocker over everything.
// One flag, not a count: any caller switches it on, any caller switches it
// off. A timed block, while it runs, makes both flag calls do nothing; when it
// ends the blocker is hidden whatever the flag says. The same canvas holds the
// tap-to-skip overlay of the win animation.
//
// Set-up: one per scene on the object "Utility Canvas"; the scene assigns
// fullScreenInputBlocker (a raycast image covering the screen, on a canvas
// sorted above the rest) and winAnimSkipInputScreen.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

// The first-time tutorial as the input lock sees it. The tutorial component
// implements it and publishes its live instance through
// UtilityCanvas::tutorialLocator.
class IInputLockTutorial {
public:
    virtual ~IInputLockTutorial() = default;
    // The tutorial's pointer stops (input was blocked).
    virtual void ResetAnimation() = 0;
    // The tutorial resumes its guidance (input was freed in the table scene).
    virtual void MoveToTargetSubject() = 0;
};

class UtilityCanvas : public engine::Component {
public:
    // Name of the scene object that holds the lock.
    static constexpr const char* kObjectName = "Utility Canvas";

    // _instance while alive; otherwise the component on "Utility Canvas", then cached.
    // Null when the scene has none.
    static UtilityCanvas* instance();

    // Builds the scene object: a root canvas "Utility Canvas" sorted above the rest, with
    // the skip overlay (a transparent full-screen button, hidden) and the blocker (a
    // transparent full-screen raycast image, hidden) on top of it.
    static UtilityCanvas& CreateSceneObject(int sortingOrder = kSortingOrder);
    static constexpr int kSortingOrder = 1000;

    // FirstTimeUserExperience.Instance: the live tutorial, or null. Set by the table.
    static inline std::function<IInputLockTutorial*()> tutorialLocator;

    engine::ObjectHandle<engine::GameObject> fullScreenInputBlocker;
    engine::ObjectHandle<engine::GameObject> winAnimSkipInputScreen;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // Flag block on / off; ignored while a timed block runs or when already so.
    void BlockAllInputs();
    void UnBlockAllInputs();
    // Blocker shown for waitDuration seconds (scaled time); the flag is not touched.
    // Overlapping timed blocks hold the blocker until the last of them ends.
    void BlockAllInputs(float waitDuration);

    void ShowWinAnimSkipScreen();
    void CloseWinAnimSkipScreen();

    bool isBlockAllInputsStillActive = false;
    bool isBlocking = false;
    // Whether the blocker is up now.
    bool IsInputBlocked() const;

    const std::string& sceneName() const { return _sceneName; }

private:
    void SetBlocker(bool shown);
    IInputLockTutorial* Tutorial() const;

    static inline engine::ObjectHandle<UtilityCanvas> _instance;

    int timedBlocks_ = 0;
    bool _isFtuxInstanceNotNull = false;
    std::string _sceneName;
};
