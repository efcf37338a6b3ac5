#pragma once
// The feature tutorials of a scene: one tap at a time through the first use
// of a newly unlocked feature. Each step dims the screen, lifts its target
// above the dim layer (a sorting canvas at order 1003), points the hand at
// it and lays an invisible tap point of the target's size over it; the tap
// runs the step's action and lays the next step, and the last tap lifts the
// dim layer.
//
//   wheel          home icon -> wheel popup; spin button -> the spin
//   daily bonus    home icon -> bonus popup; claim button -> the claim
//   daily challenge  home button -> calendar; play -> the deal, the table
//   avatar         profile icon -> profile; new avatar -> pick; confirm -> save
//   homepage       (table) new-game tile -> new-game popup; home button -> home
//   play           home play button -> a regular deal
//
// Scene set-up: FeatureTutorialManager::BuildForScene(sceneName) once the
// HUD and popups exist. Step targets left unset are found by name when the
// step is laid (see FeatureTutorialManager.cpp). A step whose target is
// missing, hidden or destroyed ends its tutorial cleanly: tap point, hand,
// lift and dim layer are taken away.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/Image.h"
#include "screens/PopUpLinks.h"

class FeatureTutorialManager : public engine::Component {
public:
    enum class TutorialType { DailyBonus = 0, WheelSpin = 1, DailyChallenge = 2, Event = 3 };
    using Obj = engine::ObjectHandle<engine::GameObject>;

    static constexpr const char* kObjectName = "FeatureTutorialManager";
    static constexpr const char* kTapPointName = "temporaryTapPoint";
    static constexpr int kOnTopSortingOrder = 1003;
    static constexpr int kDimSortingOrder = 1001;
    static constexpr int kHandSortingOrder = 1005;
    // A step target hidden this long cannot be tapped any more: its tutorial ends.
    static constexpr float kHiddenTargetSeconds = 0.5f;

    // The newest created (null when none lives).
    static FeatureTutorialManager* Instance();
    // The dim layer, the hand, the controller of the remote modes and the
    // manager for `sceneName` ("Homepage" or the table scene).
    static FeatureTutorialManager& BuildForScene(const std::string& sceneName);

    // What the popup registry asks (bind IPopUpLinks' TutorialMode, SetTutorialUI, StartPlayTutorial).
    static TutorialType FromPopUpType(Quenbrook::Controllers::FeatureTutorialType type);
    static int PopUpTutorialMode(Quenbrook::Controllers::FeatureTutorialType type);
    static void PopUpSetTutorialUI(Quenbrook::Controllers::FeatureTutorialType type);
    static void PopUpStartPlayTutorial();

    // --- scene references ---
    Obj dimBlocker;
    Obj wheelSpinIcon, tapToSpinButton, wheelSpinUnlockedCloseButton, wheelSpinUnlockedOkButton;
    Obj dailyBonusIcon, dailyBonusClaimButton, dailyBonusUnlockedCloseButton, dailyBonusUnlockedOkButton;
    Obj dailyChallengeIcon, dailyChallengePlayButton, dailyChallengeUnlockedCloseButton,
        dailyChallengeUnlockedOkButton;
    Obj avatarIcon, newUnlockedAvatar, confirmAvatarButton;
    engine::ObjectHandle<engine::ui::Image> newUnlockedAvatarImage;
    Obj avatarUnlockedCloseButton, avatarUnlockedOkButton;
    engine::ObjectHandle<engine::ui::Image> unlockedPopupAvatar;
    Obj playIcon, pauseIcon, homepageButton;
    Obj tutorialHand, tutorialHandPointingDown, tutorialHandPointingUp;
    engine::ObjectHandle<engine::ui::ParentConstraint> tutorialHandPConst;

    // The scene this manager serves; empty: the active scene decides.
    std::string sceneName;

    void Awake() override;
    void Start() override;  // the first frame
    void Update() override;
    void OnDestroy() override;

    void ShowAvatarIsUnlocked();

    // --- tutorials ---
    void StartWheelSpinTutorial();
    void StartDailyBonusTutorial();
    void StartDailyChallengeTutorial();
    void StartAvatarTutorial();
    void StartHomepageTutorial();
    void StartPlayTutorial();

    // --- force switches (the feature-unlocked popups) ---
    void TurnOnForceWheelSpinTutorial();
    void TurnOnForceDailyBonusTutorial();
    void TurnOnForceDailyChallengeTutorial();
    void TurnOnForceHomepageTutorial();

    void SetTutorialUI(TutorialType type);

    // --- step helpers ---
    void ShowDimBlocker();
    void HideDimBlocker();
    void MakeRenderOnTop(engine::GameObject* target, int sortingOrder);
    // Takes away what MakeRenderOnTop added and gives back the target's own sorting.
    void RemoveRenderOnTop(engine::GameObject* target);
    void ShowTutorialHands(engine::GameObject* target, bool directionIsUp, bool invertHorizontal);
    void HideTutorialHands();
    void SwitchTutorialHandDirectionUp(bool up);
    void SwitchTutorialHandDirectionRight(bool right);
    engine::ui::Button* AddTemporaryTapPoint(engine::GameObject* target);
    void RemoveTemporaryTapPoint(engine::ui::Button* button);

    // --- state (diagnostics and tests) ---
    bool IsRunning() const { return running_; }
    const std::string& currentTutorial() const { return tutorialName_; }
    int currentStep() const { return stepIndex_; }
    engine::GameObject* currentTarget() const { return stepTarget_.get(); }
    engine::ui::Button* currentTapPoint() const { return tapPoint_.get(); }
    // Tutorials started, in order (names as in currentTutorial).
    const std::vector<std::string>& startedTutorials() const { return started_; }

private:
    struct Step {
        Obj FeatureTutorialManager::*slot;
        std::vector<std::string> names;  // looked up when the slot is empty
        std::function<void(engine::GameObject*)> action;
        bool handUp = false;
        bool mirror = false;
    };
    struct Lift {
        Obj target;
        bool addedCanvas = false, addedRaycaster = false;
        bool overrideSorting = false;
        int sortingOrder = 0;
    };

    bool IsTableScene() const;
    bool IsHomeScene() const;
    struct Queued {
        std::string name;
        std::vector<Step> steps;
    };

    void Run(const std::string& name, std::vector<Step> steps);
    void Begin(const std::string& name, std::vector<Step> steps);
    void Finish();
    void LayStep(int index);
    void OnTap(int index);
    void EndTutorial(const char* why);
    engine::GameObject* Resolve(const Step& step);
    void ShowUnlockedButtons(Obj FeatureTutorialManager::*close, Obj FeatureTutorialManager::*ok, int popUp,
                             bool shown);
    // Table scene: a "go on" button in each feature-unlocked popup and a home
    // button in the new-game popup (FeatureTutorialBuilder.cpp).
    void AddLeadOnButtons();
    // The "go on" of a feature-unlocked popup: force its tutorial and head home.
    void LeaveTableFor(void (FeatureTutorialManager::*forceSwitch)(), int popUp);

    std::vector<Step> steps_;
    std::vector<Queued> queued_;
    std::vector<Lift> lifts_;
    std::vector<std::string> started_;
    std::string tutorialName_;
    int stepIndex_ = -1;
    bool running_ = false;
    Obj stepTarget_;
    engine::ObjectHandle<engine::ui::Button> tapPoint_;
    float hiddenFor_ = 0;

    static inline engine::ObjectHandle<FeatureTutorialManager> _instance;
};
