// The coin wallet: spending at and past the balance, earning with the
// count-up, prices and counters, and the saves that follow each change.
#include <limits>
#include <optional>

#include "ProgressionFixture.h"
#include "progression/CoinsController.h"

namespace progressiontest {
namespace {

using Quenbrook::Managers::PlayerPrefManager;

// Tests set the balance in Data() first, then build the wallet and run one frame, because the
// first frame reads the prices and fills the counters.
class CoinsTest : public ProgressionTest {
protected:
    CoinsController& MakeWallet() {
        auto& w = engine::GameObject::Create(CoinsController::kObjectName)->AddComponent<CoinsController>();
        w.TopHUDText = &AddText("TopHUD");
        w.TopHUDCoinAndBackText = &AddText("TopHUDBack");
        w.GPTopHUDText = &AddText("GPTopHUD");
        w.newGamePopupText = &AddText("NewGame");
        w.useShufflePopupText = &AddText("Shuffle");
        w.magicWandPopupText = &AddText("Wand");
        w.shufflePriceText = &AddText("ShufflePrice");
        w.wandPriceText = &AddText("WandPrice");
        w.GainedBonusCoinsText = &AddText("Gained");
        return w;
    }
    // The balance in the stored "Setting" record; nothing when it is absent.
    static std::optional<int> StoredCoins() {
        // An absent record and one that cannot be parsed both give nothing, so neither can be
        // mistaken for a stored balance of 0.
        if (!engine::PlayerPrefs::HasKey(PlayerPrefManager::kSetting)) return std::nullopt;
        auto r = PlayerPrefManager::ParseSetting(engine::PlayerPrefs::GetString(PlayerPrefManager::kSetting));
        if (!r) return std::nullopt;
        return r->settings.Coins;
    }
    // Lists the six texts that show the balance, leaving out the prices and the gained bonus. Each
    // pointer is followed unchecked, so it needs a wallet from MakeWallet.
    static std::vector<std::string> Counters(const CoinsController& w) {
        std::vector<std::string> out;
        for (const auto* t : {&w.TopHUDText, &w.TopHUDCoinAndBackText, &w.GPTopHUDText, &w.newGamePopupText,
                              &w.useShufflePopupText, &w.magicWandPopupText})
            out.push_back((*t)->text());
        return out;
    }
};

TEST_F(CoinsTest, FirstFrameReadsPricesAndFillsCounters) {
    Data().Coins = 240;
    auto& w = MakeWallet();
    Frame();
    EXPECT_EQ(w.wandPrice, 100);
    EXPECT_EQ(w.shufflePrice, 150);
    EXPECT_EQ(w.wandPriceText->text(), "100");
    EXPECT_EQ(w.shufflePriceText->text(), "150");
    EXPECT_EQ(Counters(w), std::vector<std::string>(6, "240"));
    EXPECT_EQ(CoinsController::Instance(), &w);
}

TEST_F(CoinsTest, SpendingAtAndPastTheBalance) {
    struct Case {
        int balance, amount;
        bool charged;
        int after;
    } cases[] = {
        {150, 150, true, 0},     // exactly the balance
        {150, 151, false, 150},  // one coin short
        {150, 100, true, 50},   {0, 0, true, 0},
        {0, 1, false, 0},       {150, -50, false, 150},  // a negative price earns nothing
        {-20, 0, false, -20},                            // a balance already below zero cannot pay even 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.amount);
        // Each case starts from an empty world and empty preferences; a record saved by the case
        // before would break the StoredCoins check below. The canvas is made again before the
        // texts that MakeWallet adds.
        Reset();
        engine::PlayerPrefs::DeleteAll();
        canvas_ = engine::ui::UICanvas::CreateRoot("Canvas");
        Data().Coins = c.balance;
        auto& w = MakeWallet();
        Frame();
        // The first frame saves nothing, so a record found later was written by the charge.
        ASSERT_FALSE(StoredCoins());
        // This is a plain comparison: 150 covers -50, yet deductFromInventory still refuses the
        // negative amount.
        EXPECT_EQ(w.hasEnoughCoins(c.amount), c.balance >= c.amount);
        EXPECT_EQ(w.deductFromInventory(c.amount), c.charged);
        EXPECT_EQ(Data().Coins, c.after);
        EXPECT_EQ(StoredCoins(), c.charged ? std::optional<int>(c.after) : std::nullopt)
            << "a charge saves at once; a refusal writes nothing";
        EXPECT_EQ(Counters(w), std::vector<std::string>(6, std::to_string(c.charged ? c.after : c.balance)));
        // A second call charges again only when the balance still covers it.
        const bool again = w.deductFromInventory(c.amount);
        // After 150 - 100 the remaining 50 cannot pay 100 again, while a price of 0 at balance 0
        // is charged both times.
        EXPECT_EQ(again, c.charged && c.after >= c.amount && c.amount >= 0);
        // Spending may not push a balance below zero; only the case that starts at -20 may stay
        // there.
        EXPECT_GE(Data().Coins, std::min(0, c.balance));
    }
}

TEST_F(CoinsTest, EarningCountsUpTheBackBarAndSaves) {
    Data().Coins = 100;
    auto& w = MakeWallet();
    Frame();
    w.addToInventory(60);
    EXPECT_EQ(Data().Coins, 160);
    EXPECT_EQ(StoredCoins(), 160);
    EXPECT_EQ(Counters(w), std::vector<std::string>(6, "160")) << "every counter at once";
    // The back bar now counts up from the old 100, so halfway it lies between 100 and 160 while
    // the other counters keep the final value.
    Run(0.5);
    const int mid = std::stoi(w.TopHUDCoinAndBackText->text());
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 160);
    EXPECT_EQ(w.TopHUDText->text(), "160");
    // At 1.1 s in total the count has ended on the exact balance.
    Run(0.6);
    EXPECT_EQ(w.TopHUDCoinAndBackText->text(), "160");

    // Earning 0 still saves and counts from the balance to itself.
    engine::PlayerPrefs::DeleteAll();
    // The record was just deleted, so finding one again proves that a gain of 0 also writes it.
    w.addToInventory(0);
    EXPECT_EQ(StoredCoins(), 160);
    Run(0.5);
    EXPECT_EQ(w.TopHUDCoinAndBackText->text(), "160");

    w.GainedCoinsText(25);
    EXPECT_EQ(w.GainedBonusCoinsText->text(), "+25");
}

TEST_F(CoinsTest, EarningSaturatesInsteadOfWrapping) {
    Data().Coins = std::numeric_limits<int>::max() - 5;
    auto& w = MakeWallet();
    Frame();
    // The plain sum would pass the largest int by 45, and signed overflow is undefined in C++, so
    // the balance must stop at the limit.
    w.addToInventory(50);
    EXPECT_EQ(Data().Coins, std::numeric_limits<int>::max());
    Run(1.1);
    // A float cannot hold 2147483647 and rounds it up to 2147483648, so the count must finish on
    // the integer itself.
    EXPECT_EQ(w.TopHUDCoinAndBackText->text(), std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(CoinsTest, MissingTextsAreSkipped) {
    Data().Coins = 10;
    // No text is assigned here, so each call has to do its work without one: 10 - 10 + 5 leaves 5,
    // in memory and in the store.
    auto& w = engine::GameObject::Create("CoinsController")->AddComponent<CoinsController>();
    Frame();
    EXPECT_TRUE(w.deductFromInventory(10));
    w.addToInventory(5);
    w.GainedCoinsText(5);
    Run(1.1);
    EXPECT_EQ(Data().Coins, 5);
    EXPECT_EQ(StoredCoins(), 5);
}

}  // namespace
}  // namespace progressiontest
