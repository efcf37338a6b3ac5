/*
 * Builds the scene objects of the power-ups and hands their handles to the controller. The shuffle
 * and wand components sit on children of the table and are bound to it; the controller stands on
 * its own object. The HUD and popup steps then fill the controller's fields, so a field stays
 * unset where its HUD group or popup is absent.
 */
#include "table/powerups/PowerUpsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "progression/CoinsController.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "table/TableView.h"
#include "table/powerups/MagicWand.h"
#include "table/powerups/PowerUpController.h"
#include "table/powerups/ShufflePowerUp.h"

namespace Quenbrook::Utilites {

using Controllers::PowerUpController;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::art::IconId;
using engine::ui::UICanvas;

namespace {

const Color kButton = Color::FromHex(0x2B4C7E);
const Color kBubble = Color::FromHex(0xFFF8EC);
const Color kInk = Color::FromHex(0x2B2B2B);

GameObject* RoundButton(const char* name, GameObject* group, float x, IconId icon,
                        void (PowerUpController::*tap)()) {
    auto* go = UICanvas::CreateElement(name, &group->transform(), {x, 0}, {130, 130});
    auto& image = go->AddComponent<engine::ui::Image>();
    image.SetColor(kButton);
    // Half of the 130 side, which turns the square into a circle; change both together.
    image.SetCornerRadius(65);
    auto& button = go->AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    // Captures only the method pointer and asks for the current controller on each tap, so the
    // button keeps no pointer that could outlive the controller.
    button.onClick.AddPersistentListener([tap] {
        if (auto* controller = PowerUpController::Instance()) (controller->*tap)();
    });
    engine::ui::MakeIcon("Icon", go, {}, 84, icon);
    return go;
}

// Above the group, shifted toward the screen centre so it stays on screen.
GameObject* Bubble(const char* name, GameObject* group, float x) {
    // The bubble is 110 high and centred 150 up, so its lower edge is at 95, 30 above the top of
    // the 130 high buttons.
    auto* go = UICanvas::CreateElement(name, &group->transform(), {x, 150}, {430, 110});
    auto& image = go->AddComponent<engine::ui::Image>();
    image.SetColor(kBubble);
    image.SetCornerRadius(30);
    // Neither the bubble nor its label takes taps, so neither can block what lies under it.
    image.SetRaycastTarget(false);
    auto& text = engine::ui::MakeLabel("Text", go, {}, {400, 100}, "Stuck? Try a power-up!", 36, kInk, true);
    text.SetRaycastTarget(false);
    // Zero width and height hide the bubble until something scales it up.
    go->transform().SetLocalScale({0, 0, 1});
    return go;
}

// The body text and the payment badges of one dialogue popup.
void BindDialogue(Managers::PopUpManager& popups, Managers::PopUpId id,
                  engine::ObjectHandle<engine::ui::Text>& body, PowerUpController::Obj& rewarded,
                  PowerUpController::Obj& coins, bool wand) {
    auto* popup = popups.Get(id);
    GameObject* root = popup ? popup->_popup.get() : nullptr;
    // Without the popup root all three handles stay unset. Body and button are looked up
    // separately below, so a missing body does not stop the badges.
    if (!root) return;
    if (auto* t = root->transform().Find("Panel/Body"))
        body = t->gameObject().GetComponent<engine::ui::Text>();
    auto* use = root->transform().Find("Panel/UseBtn");
    if (!use) return;
    GameObject* button = &use->gameObject();
    // The payment mark on the left half, the word on the right half.
    const float half = engine::ui::RectOf(*button).size().x / 2;
    // For a button 200 wide, half is 100: the label is centred at 40 and 100 wide, the video mark
    // sits at -50 and the coin badge at -60. The two marks overlap, so they suit showing one at a
    // time.
    if (auto* label = use->Find("Text")) {
        auto& rect = engine::ui::RectOf(label->gameObject());
        rect.SetAnchoredPosition({half / 2 - 10, rect.anchoredPosition().y});
        rect.SetSizeDelta({half, rect.sizeDelta().y});
    }
    rewarded = &engine::ui::MakeIcon("Rewarded", button, {-half / 2, 0}, 64, IconId::Video).gameObject();
    auto* coin = UICanvas::CreateElement("Coins", use, {-half / 2 - 10, 0}, {110, 80});
    engine::ui::MakeIcon("Icon", coin, {-28, 0}, 52, IconId::Coin);
    auto& price = engine::ui::MakeLabel("Price", coin, {30, 0}, {70, 60}, "", 30, Color::white(), true);
    if (auto* wallet = CoinsController::Instance()) {
        // Prices are set up before they are read below. The wallet also receives the label;
        // without a wallet the price stays blank.
        wallet->initPrices();
        price.SetText(std::to_string(wand ? wallet->wandPrice : wallet->shufflePrice));
        (wand ? wallet->wandPriceText : wallet->shufflePriceText) = &price;
    }
    coins = coin;
}

}  // namespace

PowerUpController& PowerUpsBuilder::BuildForScene(Table::TableView& table) {
    auto& tableObject = table.gameObject();
    auto& shuffle =
        GameObject::Create(ShufflePowerUp::kObjectName, &tableObject)->AddComponent<ShufflePowerUp>();
    // Awake() binds only when a table is already set, so the table is handed over here.
    shuffle.Bind(table);
    auto& wand = GameObject::Create(MagicWand::kObjectName, &tableObject)->AddComponent<MagicWand>();
    wand.Bind(table);
    auto& controller = GameObject::Create(PowerUpController::kObjectName)->AddComponent<PowerUpController>();

    if (auto* hud = Controllers::HUDController::instance()) {
        if (auto* right = hud->powerUpsRightPosition.get()) {
            // The sides mirror each other: the wand is the inner button on both, at -75 on the
            // right and 75 on the left. With buttons 130 wide this leaves a gap of 20.
            controller.wandR =
                RoundButton("WandR", right, -75, IconId::Wand, &PowerUpController::OnWandButton);
            controller.shuffleR =
                RoundButton("ShuffleR", right, 75, IconId::Shuffle, &PowerUpController::OnShuffleButton);
            controller.messageR = Bubble("MessageR", right, -80);
        }
        if (auto* left = hud->powerUpsLeftPosition.get()) {
            controller.shuffleL =
                RoundButton("ShuffleL", left, -75, IconId::Shuffle, &PowerUpController::OnShuffleButton);
            controller.wandL = RoundButton("WandL", left, 75, IconId::Wand, &PowerUpController::OnWandButton);
            controller.messageL = Bubble("MessageL", left, 80);
        }
    }
    if (auto* popups = Managers::PopUpManager::Instance()) {
        BindDialogue(*popups, Managers::PopUpId::useMagicWand, controller.MagicWandDialogueMessage,
                     controller.wandRewardedBtn, controller.wandCoinBtn, true);
        BindDialogue(*popups, Managers::PopUpId::useShuffle, controller.ShuffleDialogueMessage,
                     controller.shuffleRewardedBtn, controller.shuffleCoinBtn, false);
    }
    return controller;
}

}  // namespace Quenbrook::Utilites
