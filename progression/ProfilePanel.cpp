// The profile popup built by code: name field, generated-name button, the
// avatar grid with its lock badges, and the unlock popup.
#include <string>

#include "engine/art/CardArt.h"
#include "engine/render/Texture.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "progression/MetaPanels.h"
#include "progression/ProfileManager.h"
#include "rules/state/GameData.h"

namespace Quenbrook::Progression {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::render::Sprite;
using engine::render::Texture;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UICanvas;

namespace {

Image& Rect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
            float radius) {
    return engine::ui::MakePanel(name, parent, pos, size, color, radius);
}

Text& Words(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
            float fontSize) {
    auto& t = UICanvas::CreateElement(name, parent, pos, size)->AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(TextAnchor::MiddleCenter);
    // Labels ignore raycasts, so a press on a button's text is left to the button.
    t.SetRaycastTarget(false);
    return t;
}

Button& Pressable(Image& img) {
    auto& b = img.gameObject().AddComponent<Button>();
    b.SetTargetGraphic(&img);
    return b;
}

// Colour and symbol cycle separately, by 6 and by 4, so a pair returns after 12 avatars: avatar 7
// gets colour 1 and symbol 3, and avatar 12 looks like avatar 0. A negative i would index outside
// the colours.
Sprite Picture(int i) {
    static const unsigned colours[] = {0xE8453C, 0x3A7BD5, 0x3CB371, 0xF6B73C, 0x8E44AD, 0x16A085};
    const Color colour = Color::FromHex(colours[i % 6]);
    // The lambda holds copies, so it can still draw after this call has returned.
    return Sprite(Texture::OnDemand(
        120, 120, [i, colour] { return engine::art::DrawSuitSymbol(i % 4, 120, colour); },
        "avatar " + std::to_string(i)));
}

Sprite IconSprite(engine::art::IconId id, int px) {
    return Sprite(Texture::OnDemand(
        px, px, [id, px] { return engine::art::DrawIcon(id, px); }, std::string(engine::art::IconName(id))));
}

const Color kPanel = Color::FromHex(0x243B55);
const Color kTile = Color::FromHex(0xF4F1E8);

}  // namespace

// Builds the widgets and hands them to a ProfileManager, whose Start later fills the empty labels
// and picks the badges to show. With host.popup set, a smaller panel goes inside the host's popup;
// with host.purchase set, the unlock widgets go inside the host's. The two choices are
// independent. GameData's avatarData must be filled before the call, since the grid is built from
// it.
ProfilePanel BuildProfilePanel(Transform* parent, const PanelHost& host) {
    ProfilePanel out;
    auto& popup = host.popup ? Rect("PlayerProfilePopup", host.popup, {0, -60}, {900, 1220}, kPanel, 32)
                             : Rect("PlayerProfilePopup", parent, {0, 100}, {960, 1300}, kPanel, 40);
    out.popup = &popup.gameObject();
    // A hosted popup starts hidden: the manager must live on an active object.
    auto& m =
        host.popup
            ? UICanvas::CreateElement("ProfileManager", parent, {}, {10, 10})->AddComponent<ProfileManager>()
            : popup.gameObject().AddComponent<ProfileManager>();
    out.manager = &m;
    if (!host.popup) Words("Title", &popup.transform(), {0, 570}, {900, 100}, "Profile", 72);

    auto& shown = Rect("ProfileImage", &popup.transform(), {-320, 400}, {180, 180}, Color::white(), 0);
    shown.SetRaycastTarget(false);
    // UpdatePlayerProfile copies the selected avatar's sprite into each image of this list.
    m.playerProfileImages.push_back(&shown);

    auto& field = Rect("NameField", &popup.transform(), {60, 430}, {460, 100}, Color::white(), 20);
    auto& input = field.gameObject().AddComponent<engine::ui::InputField>();
    auto& selection =
        Rect("NameSelection", &field.transform(), {}, {440, 64}, Color::FromHex(0xB9D4F5), 8);
    selection.SetRaycastTarget(false);
    selection.SetEnabled(false);
    auto& label = Words("NameText", &field.transform(), {}, {430, 100}, "", 44);
    label.SetColor(Color::FromHex(0x243B55));
    input.SetSelectionGraphic(&selection);
    input.SetTextComponent(&label);
    input.SetCharacterLimit(28);
    auto& counter = Words("NameCounter", &popup.transform(), {60, 362}, {460, 36}, "", 28);
    counter.SetAlignment(TextAnchor::MiddleRight);
    counter.SetColor(Color(1, 1, 1, 0.7f));
    input.SetCounter(&counter);
    m.playerNameInput = &input;
    auto& dice = Pressable(
        Rect("RandomName", &popup.transform(), {360, 430}, {120, 100}, Color::FromHex(0xF08A24), 20));
    Words("Dice", &dice.transform(), {}, {120, 100}, "?", 56);
    // The listener keeps a reference, so the manager must live as long as this button can be
    // pressed.
    dice.onClick.AddPersistentListener([&m] { m.GenerateRandomName(); });

    const auto& data = Utilites::GameData::Instance().avatarData;
    for (int i = 0; i < static_cast<int>(data.size()); ++i) {
        // Four columns 220 apart, rows 230 apart: avatar 5 has column 1 and row 1, so x is -330 +
        // 220 = -110 and y is 180 - 230 = -50.
        const Vector2 pos{-330.0f + 220.0f * (i % 4), 180.0f - 230.0f * (i / 4)};
        ProfileManager::Avatar a;
        // At 200 against the face's 180, the border shows 10 on each side. Black is the unselected
        // colour that UnselectPlayerProfileBoarder also sets.
        auto& border = Rect("Avatar" + std::to_string(i) + "Border", &popup.transform(), pos, {200, 200},
                            Color::black(), 30);
        border.SetRaycastTarget(false);
        a.avatarBorder = &border;
        auto& face = Rect("Avatar" + std::to_string(i), &popup.transform(), pos, {180, 180}, kTile, 24);
        // The profile picture and the unlock popup take their sprite from this Image, so it must
        // be set on the face itself.
        face.SetSprite(Picture(i));
        face.SetPreserveAspect(true);
        Pressable(face);
        a.avatar = &face.gameObject();
        a.lockedDarkOverlay =
            &Rect("Locked", &face.transform(), {}, {180, 180}, Color(0, 0, 0, 0.6f), 24).gameObject();
        // The three badges share one place, as UpdateAvatarLockStates leaves at most one showing.
        // Each needs a Button of its own, because AssignAvatarButtonsFunction looks for it on the
        // badge object.
        auto& level =
            Rect("LevelBadge", &face.transform(), {0, -70}, {130, 50}, Color::FromHex(0x3A7BD5), 25);
        Pressable(level);
        a.levelRequirementOverlay = &level.gameObject();
        a.levelLabelText = &Words("LevelText", &level.transform(), {}, {130, 50}, "", 30);
        auto& coin = Rect("CoinBadge", &face.transform(), {0, -70}, {150, 50}, Color::FromHex(0xF08A24), 25);
        Pressable(coin);
        auto& coinIcon = Rect("Coin", &coin.transform(), {-48, 0}, {40, 40}, Color::white(), 0);
        coinIcon.SetSprite(IconSprite(engine::art::IconId::Coin, 40));
        coinIcon.SetRaycastTarget(false);
        a.coinRequirementOverlay = &coin.gameObject();
        a.coinLabelText = &Words("CoinText", &coin.transform(), {18, 0}, {100, 50}, "", 30);
        auto& video = Rect("VideoBadge", &face.transform(), {0, -70}, {90, 50}, Color::FromHex(0x2EAD5B), 25);
        Pressable(video);
        auto& play = Rect("Video", &video.transform(), {}, {40, 40}, Color::white(), 0);
        play.SetSprite(IconSprite(engine::art::IconId::Video, 40));
        play.SetRaycastTarget(false);
        a.videoRequirementOverlay = &video.gameObject();
        // Added once per entry of avatarData, so the position here equals the index that DataOf
        // uses.
        m.avatarList.push_back(a);
    }

    // The offset follows the popup's height, 1220 or 1300. Half of that is 610 or 650, and the
    // button ends at -575 or -615, which leaves 35 below it in both layouts.
    auto& confirm = Pressable(Rect("ConfirmBtn", &popup.transform(), {0, host.popup ? -520.0f : -560.0f},
                                   {420, 110}, Color::FromHex(0x2EAD5B), 55));
    Words("ConfirmText", &confirm.transform(), {}, {420, 110}, "Save", 46);
    // Choosing an avatar moves only the frame and the index; this press refreshes the pictures and
    // takes over the name.
    confirm.onClick.AddPersistentListener([&m] { m.UpdatePlayerProfile(); });

    // The unlock popup: its own panel, or the picture and buttons inside the host's.
    GameObject& buy =
        host.purchase ? *UICanvas::CreateElement("PurchaseAvatar", host.purchase, {0, -60}, {700, 480})
                      : Rect("PurchaseAvatarPopup", parent, {0, 100}, {700, 700}, kPanel, 40).gameObject();
    out.purchasePopup = &buy;
    // A hosted panel is not given to the manager, whose own popup handle then stays empty; opening
    // it rests on the MetaGameHooks calls.
    if (!host.purchase) m.purchaseAvatarPopup = out.purchasePopup;
    const float imageY = host.purchase ? 60 : 120, buttonY = host.purchase ? -160 : -220;
    const float imageSize = host.purchase ? 200 : 260;
    auto& frame = Rect("PurchaseFrame", &buy.transform(), {0, imageY}, {imageSize + 20, imageSize + 20},
                       host.purchase ? kPanel : Color(0, 0, 0, 0), 30);
    frame.SetRaycastTarget(false);
    auto& buyImage =
        Rect("PurchaseImage", &buy.transform(), {0, imageY}, {imageSize, imageSize}, Color::white(), 0);
    buyImage.SetRaycastTarget(false);
    buyImage.SetPreserveAspect(true);
    m.avatarPurchaseImage = &buyImage;
    // Both purchase buttons sit in one place without a listener: UpdatePurchaseAvatarPopup shows
    // the one that fits the avatar's lock and attaches its action.
    auto& coinBuy = Pressable(
        Rect("CoinPurchase", &buy.transform(), {0, buttonY}, {380, 110}, Color::FromHex(0xF08A24), 55));
    Words("CoinPurchaseText", &coinBuy.transform(), {}, {380, 110}, "Unlock", 44);
    m.coinPurchaseButton = &coinBuy;
    auto& videoBuy = Pressable(
        Rect("VideoPurchase", &buy.transform(), {0, buttonY}, {380, 110}, Color::FromHex(0x2EAD5B), 55));
    Words("VideoPurchaseText", &videoBuy.transform(), {}, {380, 110}, "Watch Ad", 44);
    m.videoAdsPurchaseButton = &videoBuy;
    if (!host.purchase) out.purchasePopup->SetActive(false);
    return out;
}

}  // namespace Quenbrook::Progression
