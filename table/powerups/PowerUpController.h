#pragma once
// The power-up offer of the table scene (component on "PowerUpController"):
// which power-up buttons show, which payment each dialogue offers (rewarded
// video or coins, from remote modes, the balance and the fallback flag),
// paying for a use and starting it, the per-deal use counters, and the
// suggestion bubble when the player keeps recycling the stock without gain.
//
// Entry points for the scene's buttons (one per button):
//   wand / shuffle power-up buttons   -> OnWandButton() / OnShuffleButton() (open the dialogue)
//   wand dialogue: video / coins      -> OnRewardedWand() / OnCoinWand()
//   shuffle dialogue: video / coins   -> OnRewardedShuffle() / OnCoinShuffle()
//   a dialogue's single "Use" button  -> OnUseMagicWand() / OnUseShuffle() (the shown payment)
//   "considerUsingAPowerUp" buttons   -> OnConsiderUsingAPowerUp(button)
//   or all popup buttons at once      -> OnPopUpButton(popup, button)
// The game controller's recycle check: CheckStuckStatus(). The HUD's lock:
// EnablePowerUps(bool). The HUD's counter resets: ResetWandAndShuffleUsed().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rules/context/IPowerUpCounters.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Quenbrook::Controllers {

// The remote values the controller reads. The default asks the remote
// configuration facade when it is up, else answers the in-code defaults.
class PowerUpRemote {
public:
    virtual ~PowerUpRemote() = default;
    virtual bool FallbackRewardedAds();  // powerup_activation_fallback_rewarded_ads, false
    virtual bool ShuffleEnabled();       // shuffle_powerup_enabled, true
    virtual bool WandEnabled();          // wand_powerup_enabled, true
    virtual int ShuffleMode();           // shuffle_powerup_mode, 2
    virtual int WandMode();              // wand_powerup_mode, 2
    virtual int DisplayLimit();          // display_use_powerup, 3
};

// The per-deal counters as the score keeper reads them.
class PowerUpCounters : public Interfaces::IPowerUpCounters {
public:
    int wandUsed() const override;
    int shuffleUsed() const override;
    int undoUsed() const override;
    int hintUsed() const override;
};

class PowerUpController : public engine::Component {
public:
    enum class PowerupType { wand = 0, shuffle = 1 };
    using Obj = engine::ObjectHandle<engine::GameObject>;

    static constexpr const char* kObjectName = "PowerUpController";
    static constexpr const char* kNoTargetMessage = "You can still collect card";
    static constexpr int kModeRewarded = 2;
    static constexpr int kModeCoins = 3;

    static constexpr const char* kWandText =
        "The Magic Wand Power Up moves a face down card to the foundation";
    static constexpr const char* kShuffleText = "The Shuffle power up shuffles all of the face down cards";
    static constexpr const char* kWandVideo = "Watch a Video Ad to use a Magic Wand";
    static constexpr const char* kShuffleVideo = "Watch a Video Ad to use a Shuffle";
    static constexpr const char* kWandCoins = "Spend coins to buy a magic wand to use it";
    static constexpr const char* kShuffleCoins = "Spend coins to buy a Shuffle to use it";

    // The newest table scene's component; else the one on or under "PowerUpController".
    static PowerUpController* Instance();
    // Registers the counters with the rules (the score keeper reads them).
    static void RegisterCounters();

    // --- fields ---
    bool isPowerupActivationFallback = false;
    bool hasEnoughCoinsWand = false;
    bool hasEnoughCoinsShuffle = false;
    bool forcePowerUpByCoin = false;
    engine::ObjectHandle<engine::ui::Text> MagicWandDialogueMessage, ShuffleDialogueMessage;
    Obj wandR, shuffleR, shuffleL, wandL;
    Obj wandRewardedBtn, wandCoinBtn, shuffleRewardedBtn, shuffleCoinBtn;
    int prevScore = 0;
    int currentScore = 0;
    int deckTurn = 0;
    int turnLimit = 3;
    Obj message, messageR, messageL;
    // The HUD's left power-up group (HUDController.powerUpsLeftPosition when unset).
    Obj leftGroup;
    int powerUpDialogue_animID = -1;
    // Per-deal uses, stored under "WandUsed" / "ShuffleUsed"; undo and hint presses (the HUD adds them).
    static inline int wandUsed = 0;
    static inline int shuffleUsed = 0;
    static inline int undoUsed = 0;
    static inline int hintUsed = 0;

    // Null: the remote configuration facade (or the in-code defaults).
    PowerUpRemote* remote = nullptr;
    // What each dialogue shows (kept also without scene objects).
    struct Dialogue {
        bool rewarded = false;
        bool coins = false;
        std::string text;
    };
    Dialogue wandDialogue, shuffleDialogue;

    void Awake() override;
    void Start() override;  // the first frame
    void OnDestroy() override;

    bool CheckSufficientBalance(PowerupType type);
    void SetPowerupDialogueUI();
    void ForcePowerUpByCoin();
    void ForceRewardedAdsDialogue(PowerupType type);
    void ResetPowerupUIByPreference();
    void RefreshPowerupDialogueUI() { ResetPowerupUIByPreference(); }

    // --- dialogue buttons ---
    void OnRewardedWand();
    void OnCoinWand();
    void OnRewardedShuffle();
    void OnCoinShuffle();
    // The dialogue's one "Use" button: the payment the dialogue shows (video first).
    void OnUseMagicWand();
    void OnUseShuffle();
    // The power-up buttons: open their dialogue.
    void OnWandButton();
    void OnShuffleButton();
    // "Keep Playing" closes the popup; "New Game" starts the next deal as the new-game popup does.
    void OnConsiderUsingAPowerUp(const std::string& button);
    // Routes a popup button ("useMagicWand"/"useShuffle": "Use", "Cancel";
    // "considerUsingAPowerUp": "Keep Playing", "New Game"). False when not ours.
    bool OnPopUpButton(const std::string& popup, const std::string& button);

    void EnablePowerUps(bool status);
    void CheckStuckStatus();
    static void ResetWandAndShuffleUsed();

    // The two uses (payment done): lock the HUD, start the power-up, count.
    void UseWand();
    void UseShuffle();

private:
    PowerUpRemote& Remote();
    void ApplyDialogue(PowerupType type, bool rewarded, bool coins, bool videoText);
    void AfterButton();
    int CurrentScore() const;
    void PopBubble();

    static inline engine::ObjectHandle<PowerUpController> instance_;
};

}  // namespace Quenbrook::Controllers
