/*
 * Keeps the player's name, avatar choice and avatar unlocks in GameData and the widgets in step
 * with them. Start loads the saved unlocks, wires the buttons and draws the state. A press on an
 * avatar asks IsLocked: an open one becomes the selected index, a locked one goes through
 * OpenUnlock to the tooltip or the unlock popup, whose button leads to one of the Mark methods.
 * Those set a flag, save and lift the dark overlay. One index ties avatarList to GameData's
 * avatarData, so both must keep the same order.
 */
#include "progression/ProfileManager.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/Json.h"
#include "engine/io/PlayerPrefs.h"
#include "progression/MetaGameHooks.h"
#include "progression/RewardWallet.h"
#include "progression/UsernameData.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/FloatingGameMessageManager.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Managers::SoundsManger;
using Quenbrook::Progression::RewardWallet;
using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::SoundSettings;
using Quenbrook::Utilites::UsernameData;

namespace {

void Show(const engine::ObjectHandle<engine::GameObject>& h, bool on) {
    if (auto* o = h.get()) o->SetActive(on);
}

// Null means the index has no lock data, which callers must expect, as avatarList and avatarData
// can differ in length.
GameData::AvatarData* DataOf(int i) {
    auto& list = GameData::Instance().avatarData;
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

engine::ui::Image* PictureOf(const ProfileManager::Avatar& a) {
    auto* go = a.avatar.get();
    return go ? go->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void ProfileManager::Awake() {
    Instance = this;
}

void ProfileManager::OnDestroy() {
    // Only the manager that is still registered clears the pointer, so one that woke up later
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void ProfileManager::Start() {
    // The saved flags come first, as the overlays drawn last depend on them. The name must be in
    // the field before UpdatePlayerProfile, which ends in UpdatePlayerName and would otherwise
    // copy the field's earlier text over the stored name.
    LoadUnlocks();
    AssignAvatarButtonsFunction();
    if (auto* in = playerNameInput.get()) in->SetTextWithoutNotify(GameData::Instance().playerName);
    UpdatedSelectedPlayerProfileBoarder(SelectedIndex());
    UpdatePlayerProfile();
    UpdateAvatarLockStates();
}

// An empty list still gives 0, which is then no valid index, so the users of the result test Valid
// again.
int ProfileManager::SelectedIndex() const {
    const int i = GameData::Instance().selectedPlayerProfileIndex;
    return Valid(i) ? i : 0;
}

void ProfileManager::PlayPop() {
    if (auto* s = SoundsManger::instance()) s->PlaySound(SoundSettings::Instance().pop, 0);
}

void ProfileManager::PlayPurchaseSound() {
    PlayPop();
}

void ProfileManager::UpdatedSelectedPlayerProfileBoarder(int i) {
    if (!Valid(i)) return;
    if (auto* b = avatarList[static_cast<std::size_t>(i)].avatarBorder.get())
        b->SetColor(engine::Color::white());
}

void ProfileManager::UnselectPlayerProfileBoarder(int i) {
    if (!Valid(i)) return;
    if (auto* b = avatarList[static_cast<std::size_t>(i)].avatarBorder.get())
        b->SetColor(engine::Color::black());
}

void ProfileManager::UpdateSelectedPlayerProfileIndex(int i) {
    if (!Valid(i)) {
        spdlog::warn("No avatar {} in the profile list", i);
        return;
    }
    if (IsLocked(i)) {
        spdlog::info("Avatar {} is locked; it is chosen through its unlock", i);
        return;
    }
    // The old frame is darkened while the index still names it. Pressing the selected avatar again
    // thus paints black, then white; the other order would leave it black.
    UnselectPlayerProfileBoarder(SelectedIndex());
    UpdatedSelectedPlayerProfileBoarder(i);
    GameData::Instance().selectedPlayerProfileIndex = i;
}

void ProfileManager::UpdatePlayerProfile() {
    if (Valid(SelectedIndex()))
        if (auto* picture = PictureOf(avatarList[static_cast<std::size_t>(SelectedIndex())]))
            for (auto& img : playerProfileImages)
                if (auto* target = img.get()) target->SetSprite(picture->sprite());
    UpdatePlayerName();
}

// The field's text wins over the stored name, so a typed or generated name is copied to GameData
// here. PlayerPrefManager::Set runs even when the name is unchanged.
void ProfileManager::UpdatePlayerName() {
    auto& g = GameData::Instance();
    if (auto* in = playerNameInput.get(); in && in->text() != g.playerName) g.playerName = in->text();
    PlayerPrefManager::Set();
}

void ProfileManager::ResetName() {
    if (auto* in = playerNameInput.get()) in->SetTextWithoutNotify(GameData::Instance().playerName);
}

void ProfileManager::GenerateRandomName() {
    PlayPop();
    if (auto* in = playerNameInput.get()) in->SetText(UsernameData::Instance().GetUsername());
}

void ProfileManager::LevelRequirementTooltip(int i) {
    PlayPop();
    const auto* d = DataOf(i);
    if (!d || !Valid(i)) return;
    if (auto* f = FloatingGameMessageManager::Instance())
        f->ShowFloatingGameMessage("Avatar Unlocks at Level " + std::to_string(d->levelRequirement),
                                   avatarList[static_cast<std::size_t>(i)].avatar.get(), 20, 3);
}

void ProfileManager::AssignAvatarButtonsFunction() {
    for (int i = 0; i < static_cast<int>(avatarList.size()); ++i) {
        const Avatar& a = avatarList[static_cast<std::size_t>(i)];
        if (auto* go = a.avatar.get())
            if (auto* b = go->GetComponent<engine::ui::Button>()) {
                // Cleared before adding, so that a second call does not make one press act twice.
                // The lock is tested at the press and not now, so a later unlock needs no
                // rewiring.
                b->onClick.RemoveAllListeners();
                // A locked avatar leads to its unlock, as its badge does.
                b->onClick.AddListener([this, i] {
                    if (IsLocked(i))
                        OpenUnlock(i);
                    else
                        UpdateSelectedPlayerProfileIndex(i);
                });
            }
        const auto* d = DataOf(i);
        // Without data the badge counts as a level lock although IsLocked calls the avatar open:
        // the badge then only plays the pop, while the avatar itself can be selected.
        const int lock = d ? d->lockType : kLevelLock;
        auto badgeButton = [](const engine::ObjectHandle<engine::GameObject>& h) -> engine::ui::Button* {
            auto* go = h.get();
            return go ? go->GetComponent<engine::ui::Button>() : nullptr;
        };
        if (lock == kLevelLock) {
            if (auto* b = badgeButton(a.levelRequirementOverlay)) {
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([this, i] { OpenUnlock(i); });
            }
        } else if (lock == kCoinLock || lock == kVideoLock) {
            if (auto* b =
                    badgeButton(lock == kCoinLock ? a.coinRequirementOverlay : a.videoRequirementOverlay)) {
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([this, i] { OpenUnlock(i); });
            }
        }
    }
}

void ProfileManager::OpenUnlock(int i) {
    const auto* d = DataOf(i);
    if (!d || d->lockType == kLevelLock) {
        LevelRequirementTooltip(i);
        return;
    }
    // Any other lock type, such as 2, has no unlock to offer, and IsLocked treats it as open.
    if (d->lockType != kCoinLock && d->lockType != kVideoLock) return;
    UpdatePurchaseAvatarPopup(i);
    ShowPurchaseAvatar();
}

void ProfileManager::UpdatePurchaseAvatarPopup(int avatarIndex) {
    auto* coinBtn = coinPurchaseButton.get();
    auto* videoBtn = videoAdsPurchaseButton.get();
    // Both buttons are hidden before the index is checked, so an avatar without data leaves
    // neither showing.
    if (coinBtn) coinBtn->gameObject().SetActive(false);
    if (videoBtn) videoBtn->gameObject().SetActive(false);
    const auto* d = DataOf(avatarIndex);
    if (!d || !Valid(avatarIndex)) return;
    if (d->lockType == kCoinLock && coinBtn) {
        coinBtn->gameObject().SetActive(true);
        // The button serves every coin avatar in turn. Without this, a press would also run the
        // listener of an avatar shown earlier and could charge for that one too.
        coinBtn->onClick.RemoveAllListeners();
        coinBtn->onClick.AddListener([this, avatarIndex] {
            const auto* data = DataOf(avatarIndex);
            // The deduction stands last because it takes the coins: an avatar already bought is
            // not charged again, though its badge still opens this popup.
            if (data && !data->coinsUnlockDone && RewardWallet::deductFromInventory(data->coinPrice))
                MarkCoinPurchaseDone(avatarIndex);
            ClosePurchaseAvatar();
        });
    } else if (d->lockType == kVideoLock && videoBtn) {
        videoBtn->gameObject().SetActive(true);
        videoBtn->onClick.RemoveAllListeners();
        // The video can end after this manager is gone, so the reward goes through a handle that
        // is checked first. The popup does not wait for the video, and with no hook set the press
        // just closes it.
        engine::ObjectHandle<ProfileManager> self(this);
        videoBtn->onClick.AddListener([this, self, avatarIndex] {
            if (MetaGameHooks::ShowRewardedVideo)
                MetaGameHooks::ShowRewardedVideo([self, avatarIndex] {
                    if (auto* p = self.get()) p->MarkVideoAdsPurchaseDone(avatarIndex);
                });
            ClosePurchaseAvatar();
        });
    }
    if (auto* img = avatarPurchaseImage.get())
        if (auto* picture = PictureOf(avatarList[static_cast<std::size_t>(avatarIndex)]))
            img->SetSprite(picture->sprite());
}

void ProfileManager::ShowPurchaseAvatar() {
    if (MetaGameHooks::ShowPurchaseAvatar) return MetaGameHooks::ShowPurchaseAvatar();
    Show(purchaseAvatarPopup, true);
}

void ProfileManager::ClosePurchaseAvatar() {
    if (MetaGameHooks::ClosePurchaseAvatar) return MetaGameHooks::ClosePurchaseAvatar();
    Show(purchaseAvatarPopup, false);
}

// Takes no coins itself; the button's listener has already paid. The flag is saved even when
// avatarList has no entry whose overlay could be lifted.
void ProfileManager::MarkCoinPurchaseDone(int avatarIndex) {
    PlayPurchaseSound();
    auto* d = DataOf(avatarIndex);
    if (!d) return;
    d->coinsUnlockDone = true;
    SaveUnlocks();
    if (Valid(avatarIndex)) Show(avatarList[static_cast<std::size_t>(avatarIndex)].lockedDarkOverlay, false);
}

void ProfileManager::MarkVideoAdsPurchaseDone(int avatarIndex) {
    PlayPurchaseSound();
    auto* d = DataOf(avatarIndex);
    if (!d) return;
    d->videoUnlockDone = true;
    SaveUnlocks();
    if (Valid(avatarIndex)) Show(avatarList[static_cast<std::size_t>(avatarIndex)].lockedDarkOverlay, false);
}

bool ProfileManager::IsLocked(int i) const {
    const auto* d = DataOf(i);
    if (!d) return false;
    switch (d->lockType) {
        case kLevelLock:
            // Reaching the requirement is enough: with levelRequirement 5, level 4 is locked and
            // level 5 is open.
            return GameData::Instance().CurrentLevel < d->levelRequirement;
        case kCoinLock:
            return !d->coinsUnlockDone;
        case kVideoLock:
            return !d->videoUnlockDone;
        default:
            return false;
    }
}

// Badges follow the lock type and the dark overlay follows IsLocked, so an unlocked avatar keeps
// its badge. The overlay is a snapshot: after a rise in level or ResetAvatarPurchases, this must
// run again to show it.
void ProfileManager::UpdateAvatarLockStates() {
    for (int i = 0; i < static_cast<int>(avatarList.size()); ++i) {
        const Avatar& a = avatarList[static_cast<std::size_t>(i)];
        const auto* d = DataOf(i);
        const int lock = d ? d->lockType : kLevelLock;
        Show(a.levelRequirementOverlay, lock == kLevelLock);
        Show(a.coinRequirementOverlay, lock == kCoinLock);
        Show(a.videoRequirementOverlay, lock == kVideoLock);
        if (d) {
            if (auto* t = a.levelLabelText.get()) t->SetText("Lvl " + std::to_string(d->levelRequirement));
            if (auto* t = a.coinLabelText.get()) t->SetText(std::to_string(d->coinPrice));
        }
        Show(a.lockedDarkOverlay, IsLocked(i));
    }
}

void ProfileManager::ResetAvatarPurchases() {
    for (auto& d : GameData::Instance().avatarData) {
        d.coinsUnlockDone = false;
        d.videoUnlockDone = false;
    }
    engine::PlayerPrefs::DeleteKey(kUnlocksKey);
}

// Entries carry no name; the position in the array is the avatar's index. Reordering avatarData
// would hand stored unlocks to other avatars.
void ProfileManager::SaveUnlocks() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& d : GameData::Instance().avatarData)
        list.push_back({{"coinsUnlockDone", d.coinsUnlockDone}, {"videoUnlockDone", d.videoUnlockDone}});
    engine::PlayerPrefs::SetString(kUnlocksKey, engine::json::Dump(list));
    engine::PlayerPrefs::Save();
}

void ProfileManager::LoadUnlocks() const {
    if (!engine::PlayerPrefs::HasKey(kUnlocksKey)) return;
    const auto parsed = engine::json::Parse(engine::PlayerPrefs::GetString(kUnlocksKey), kUnlocksKey);
    if (!parsed || !parsed->is_array()) return;
    auto& list = GameData::Instance().avatarData;
    // The shorter list sets the bound: with 4 stored entries and 6 avatars, avatars 4 and 5 keep
    // their flags. Stored values only switch a flag on; false, missing or wrongly typed members
    // change nothing.
    for (std::size_t i = 0; i < list.size() && i < parsed->size(); ++i) {
        const auto& e = (*parsed)[i];
        if (!e.is_object()) continue;
        if (auto it = e.find("coinsUnlockDone"); it != e.end() && it->is_boolean() && it->get<bool>())
            list[i].coinsUnlockDone = true;
        if (auto it = e.find("videoUnlockDone"); it != e.end() && it->is_boolean() && it->get<bool>())
            list[i].videoUnlockDone = true;
    }
}
