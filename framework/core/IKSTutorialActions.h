/*
 * Lets a step tutorial be advanced or completed through an abstract interface.
 */
#pragma once

namespace Ostrakit::TutorialModule {

class IKSTutorialActions {
public:
    virtual ~IKSTutorialActions() = default;
    virtual void onTutorialComplete() = 0;
    virtual void onNextInTutorial() = 0;
};

}  // namespace Ostrakit::TutorialModule
