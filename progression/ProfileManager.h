#pragma once
// The player profile popup of the home scene: the name field (typed or
// generated), the avatar list with its frames, and the locks of avatars by
// level, by coins or by a rewarded video.
//
// The coin unlock charges the avatar's coinPrice (refused, nothing marked,
// when coins are short) and the video unlock marks only once the video pays.
// Paid unlocks are kept in the preference key "AvatarUnlocks", so they
// outlive the process. A stored avatar index outside the list shows avatar 0.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class ProfileManager : public engine::Component {
public:
    static constexpr const char* kUnlocksKey = "AvatarUnlocks";
    static constexpr int kLevelLock = 0, kCoinLock = 1, kVideoLock = 3;

    struct Avatar {
        engine::ObjectHandle<engine::GameObject> avatar;  // with a Button and an Image
        engine::ObjectHandle<engine::ui::Image> avatarBorder;
        engine::ObjectHandle<engine::GameObject> lockedDarkOverlay;
        engine::ObjectHandle<engine::GameObject> levelRequirementOverlay;
        engine::ObjectHandle<engine::GameObject> coinRequirementOverlay;
        engine::ObjectHandle<engine::GameObject> videoRequirementOverlay;
        engine::ObjectHandle<engine::ui::Text> levelLabelText;
        engine::ObjectHandle<engine::ui::Text> coinLabelText;
    };

    static inline ProfileManager* Instance = nullptr;

    engine::ObjectHandle<engine::ui::InputField> playerNameInput;
    std::vector<engine::ObjectHandle<engine::ui::Image>> playerProfileImages;
    std::vector<Avatar> avatarList;
    engine::ObjectHandle<engine::ui::Image> avatarPurchaseImage;
    engine::ObjectHandle<engine::ui::Button> coinPurchaseButton, videoAdsPurchaseButton;
    // The unlock popup's object, used when no popup registry is hooked.
    engine::ObjectHandle<engine::GameObject> purchaseAvatarPopup;

    void Awake() override;
    // The first frame: buttons, name, frame, profile pictures, locks.
    void Start() override;
    void OnDestroy() override;

    void UpdateSelectedPlayerProfileIndex(int i);
    void UpdatePlayerProfile();
    void UpdatePlayerName();
    void ResetName();
    void GenerateRandomName();
    void LevelRequirementTooltip(int i);
    void UpdatePurchaseAvatarPopup(int avatarIndex);
    void ShowPurchaseAvatar();
    void ClosePurchaseAvatar();
    void MarkCoinPurchaseDone(int avatarIndex);
    void MarkVideoAdsPurchaseDone(int avatarIndex);
    void UpdateAvatarLockStates();
    void AssignAvatarButtonsFunction();
    void UpdatedSelectedPlayerProfileBoarder(int i);
    void UnselectPlayerProfileBoarder(int i);
    void PlayPurchaseSound();
    void ResetAvatarPurchases();

    // Whether avatar i is locked now (an index without lock data is open).
    bool IsLocked(int i) const;

private:
    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(avatarList.size()); }
    int SelectedIndex() const;
    // What the badge of avatar i does: the level tooltip or the unlock popup.
    void OpenUnlock(int i);
    void SaveUnlocks() const;
    void LoadUnlocks() const;
    static void PlayPop();
};
