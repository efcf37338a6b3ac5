/*
 * Rebuilds the process-wide state around every rules test: SetUp makes a new app folder, opens the
 * preferences in it, resets GameData and RulesContext, and then hands the context plain pointers
 * to members of the fixture. Tests put cards on the table with DealView, which runs a normal deal,
 * or with Arrange, which places named cards by hand; both go through the controller into the view.
 * Rules code then reaches its services through the context, and the calls end up as text in `rec`,
 * where tests compare them. Lookups by card code need a dealt table first. A derived fixture with
 * its own SetUp must call this one before using any of it.
 */
#pragma once
// A clean world for the rules tests: a private app root and preference store,
// fresh GameData, a table model wired into the rules context, and services
// that record what the rules send them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "rules/context/RulesContext.h"
#include "rules/models/Card.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "rules/view/ViewController.h"
#include "rules/view/ViewHelper.h"
#include "tests/support/DeckCodes.h"

namespace rules_test {

using deck_codes::DeckLine;
using deck_codes::ParseCode;

using Quenbrook::Models::CardItem;

// Every call of every service, as one text line each ("SetScore 10").
struct Recorder : Quenbrook::Interfaces::IAnalyticsReports,
                  Quenbrook::Interfaces::IHUDReports,
                  Quenbrook::Interfaces::IPopUpReports,
                  Quenbrook::Interfaces::ILevelRecords,
                  Quenbrook::Interfaces::IContinueGameMode,
                  Quenbrook::Interfaces::ISoundPlayer,
                  Quenbrook::Interfaces::IFoundationDropFx,
                  Quenbrook::Interfaces::IDeveloperMessages,
                  Quenbrook::Interfaces::IGameControllerReports,
                  Quenbrook::Interfaces::ICalendarReports,
                  Quenbrook::Interfaces::IDeckListDownload {
    // One list serves all the services, so the order of calls across different services can be
    // checked too. Tests clear it when only the next step counts.
    std::vector<std::string> calls;
    // The answer given by IsOnline. A test sets it before creating the object that asks: a
    // SolutionAsset made while it is true requests the deck list.
    bool online = false;

    void Add(std::string line) { calls.push_back(std::move(line)); }
    // Whole lines are compared, so "SetScore 1" does not match "SetScore 10".
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& c : calls) n += c == line ? 1 : 0;
        return n;
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }

    void SetCrashLevelProp(const std::string& v) override { Add("SetCrashLevelProp " + v); }
    void SetCrashMovesProp(const std::string& v) override { Add("SetCrashMovesProp " + v); }
    void SetCrashScoreProp(const std::string& v) override { Add("SetCrashScoreProp " + v); }
    void FtuxMovesEvent(int m) override { Add("FtuxMovesEvent " + std::to_string(m)); }
    void AnalyticsRegularGameCompleted() override { Add("AnalyticsRegularGameCompleted"); }
    void AnalyticsNoOfMoves(int m) override { Add("AnalyticsNoOfMoves " + std::to_string(m)); }
    void AnalyticsAVGTime(int t) override { Add("AnalyticsAVGTime " + std::to_string(t)); }
    void AnalyticsNoPowerUpUsed() override { Add("AnalyticsNoPowerUpUsed"); }
    void AnalyticsNoPowerUpUsedIncomplete() override { Add("AnalyticsNoPowerUpUsedIncomplete"); }
    void AnalyticsNoOfMovesIncomplete(int m) override {
        Add("AnalyticsNoOfMovesIncomplete " + std::to_string(m));
    }
    void AnalyticsAVGDCNoOfMovesIncomplete(int m) override {
        Add("AnalyticsAVGDCNoOfMovesIncomplete " + std::to_string(m));
    }
    void AnalyticsMovesPerSession(int s, int m) override {
        Add("AnalyticsMovesPerSession " + std::to_string(s) + " " + std::to_string(m));
    }
    void AnalyticsTimePerSession(int s, int t) override {
        Add("AnalyticsTimePerSession " + std::to_string(s) + " " + std::to_string(t));
    }
    // The third argument is not recorded. The rest is joined with bars, as in "ReportErrorLogs
    // Invalid Cards|4|Invalid Card:1h".
    void ReportErrorLogs(const std::string& log, int index, const std::string&,
                         const std::string& card) override {
        Add("ReportErrorLogs " + log + "|" + std::to_string(index) + "|" + card);
    }

    void SetScore(int s) override { Add("SetScore " + std::to_string(s)); }
    void SetMove(int m) override { Add("SetMove " + std::to_string(m)); }
    // The float is left out of the line, so tests cannot check it.
    void ShowGameMessage(const std::string& m, float) override { Add("ShowGameMessage " + m); }

    void SetMyStats(const std::string& s, const std::string& t, const std::string& m) override {
        Add("SetMyStats " + s + " " + t + " " + m);
    }
    void SetMyTopStats(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                       const std::string& e) override {
        Add("SetMyTopStats " + a + " " + b + " " + c + " " + d + " " + e);
    }
    void SetNewBestScore(bool b) override { Add(std::string("SetNewBestScore ") + (b ? "1" : "0")); }
    void SetNewBestTime(bool b) override { Add(std::string("SetNewBestTime ") + (b ? "1" : "0")); }
    void SetNewBestMove(bool b) override { Add(std::string("SetNewBestMove ") + (b ? "1" : "0")); }

    void UndoCardInMatch() override { Add("UndoCardInMatch"); }

    void PlayCardPlaced() override { Add("PlayCardPlaced"); }
    void PlayHint() override { Add("PlayHint"); }
    void UpdateSlot(int n, int i) override {
        Add("UpdateSlot " + std::to_string(n) + " " + std::to_string(i));
    }
    void SetAsLastSibling() override { Add("SetAsLastSibling"); }
    void ActivateParticleSlot(int n) override { Add("ActivateParticleSlot " + std::to_string(n)); }
    void PlayFoundationDropSound() override { Add("PlayFoundationDropSound"); }
    void ShowDeveloperModeMessage(const std::string& m) override { Add("Dev " + m); }
    void AddDeckMoves() override { Add("AddDeckMoves"); }
    void SetDeckOpened(int i) override { Add("SetDeckOpened " + std::to_string(i)); }
    // Queries are answered without a record, so they do not disturb exact comparisons of `calls`.
    bool IsOnline() const override { return online; }
    void GetData() override { Add("GetData"); }
};

// Lifetime statistics kept in memory.
struct FakeStats : Quenbrook::Interfaces::IStatsReports {
    std::map<Quenbrook::Interfaces::StatType, int> values;
    void UpdateStats(Quenbrook::Interfaces::StatType type, int value) override {
        using T = Quenbrook::Interfaces::StatType;
        // The two game counters add up, while every other statistic is overwritten without a
        // comparison. Two updates of gamesWon by 1 give 2, but topScore 50 followed by 40 leaves
        // 40, so choosing the better value is up to the caller.
        if (type == T::gamesPlayed || type == T::gamesWon)
            values[type] += value;
        else
            values[type] = value;
    }
    // A statistic that was not set reads as 0, and the lookup does not create an entry.
    int Get(Quenbrook::Interfaces::StatType t) const {
        auto it = values.find(t);
        return it == values.end() ? 0 : it->second;
    }
    int moves() const override { return Get(Quenbrook::Interfaces::StatType::moves); }
    int topScore() const override { return Get(Quenbrook::Interfaces::StatType::topScore); }
    int gamesPlayed() const override { return Get(Quenbrook::Interfaces::StatType::gamesPlayed); }
    int gamesWon() const override { return Get(Quenbrook::Interfaces::StatType::gamesWon); }
    int shortestTime() const override { return Get(Quenbrook::Interfaces::StatType::shortestTime); }
};

// Seeded, so random choices repeat from run to run.
struct SeededRandom : Quenbrook::Interfaces::IRandomSource {
    // The generator belongs to the fixture object, so each test starts from the same state
    // whatever ran before it.
    std::mt19937 generator{12345};
    // The upper bound is excluded, so Range(0, 3) gives 0, 1 or 2. An empty range must return
    // early, because the distribution requires its lower bound not to exceed its upper one.
    int Range(int lo, int hi) override {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(generator);
    }
};

// The 52 cards in a fixed order: diamonds, hearts, clubs, spades, each ace to king.
inline std::vector<std::string> AllCodes() {
    // A code stands at index suit * 13 + rank - 1, and ids are one higher. "3c" is at 2 * 13 + 2 =
    // 28 and gets id 29. Tests rely on these numbers, so the order must not change.
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::vector<std::string> codes;
    for (char suit : std::string("dhcs"))
        for (const char* rank : ranks) codes.push_back(std::string(rank) + suit);
    return codes;
}

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test programs apart and the counter separates the tests
        // within one process.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-rules-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run may have this name.
        std::filesystem::remove_all(root_);
        // If this fails, SetUp returns and the test body is skipped, but TearDown still runs and
        // has to cope with a half-built fixture. The preferences path on the next line depends on
        // these folders.
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        Quenbrook::Utilites::GameData::ResetForTests();
        // The reset has to come before the wiring below, or it would drop the pointers again.
        Quenbrook::RulesContext::Reset();
        auto& c = Ctx();
        // The context gets plain pointers and owns nothing. One recorder stands in for eleven
        // services, each pointer converting to its own interface.
        c.analyticsService = &rec;
        c.hudService = &rec;
        c.popUpService = &rec;
        c.levelService = &rec;
        c.continueService = &rec;
        c.soundService = &rec;
        c.dropFxService = &rec;
        c.developerService = &rec;
        c.gameControllerService = &rec;
        c.calendarService = &rec;
        c.deckDownloadService = &rec;
        c.statsService = &stats;
        c.randomService = &random;
        view = std::make_unique<Quenbrook::Utilites::ViewHelper>();
        // The controller works on this view, so the view must be created first and outlive it.
        controller = std::make_unique<Quenbrook::Controllers::ViewController>(*view);
        c.viewHelper = view.get();
    }

    void TearDown() override {
        // Teardown runs against the order of construction: the controller goes before the view it
        // uses, and then the context drops its pointers to objects that are about to disappear.
        controller.reset();
        view.reset();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Utilites::GameData::ResetForTests();
        // The store is closed before the folder that holds its file is deleted.
        engine::PlayerPrefs::Close();
        // With an error code, a failed deletion does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static Quenbrook::RulesContext& Ctx() { return Quenbrook::RulesContext::Current(); }
    static Quenbrook::Utilites::GameData& G() { return Quenbrook::Utilites::GameData::Instance(); }

    // Deals the given cards onto the table model by the standard contract.
    void DealView(const std::vector<Quenbrook::Models::Card>& cards) {
        // Pile bases have negative ids, clear of the card ids 1 to 52. F1 to F4 are -101 to -104
        // and T1 to T7 are -105 to -111, numbers that expected hints spell out, such as "-106" for
        // T2.
        controller->Init(-1, -100, {-101, -102, -103, -104}, {-105, -106, -107, -108, -109, -110, -111},
                         cards, Quenbrook::Interfaces::MakeDealContract());
    }

    // Lays the table out by hand: all 52 cards are created, the listed piles
    // get their cards bottom first ("~" marks face down), every other card is
    // taken off the table unless `restToStock`. Pile names: T1..T7, F1..F4, Stock, Waste.
    void Arrange(const std::map<std::string, std::string>& piles, bool restToStock = false) {
        std::vector<Quenbrook::Models::Card> cards;
        auto codes = AllCodes();
        for (size_t i = 0; i < codes.size(); ++i) {
            auto [rank, suit] = ParseCode(codes[i]);
            cards.emplace_back(static_cast<int>(i) + 1, rank, suit);
        }
        // This deal only serves to create the card items. With `restToStock`, unlisted cards stay
        // where it puts them.
        controller->Init(-1, -100, {-101, -102, -103, -104}, {-105, -106, -107, -108, -109, -110, -111},
                         cards, Quenbrook::Interfaces::DealContract(7, std::vector<std::string>(7, " ")));
        // Every card is lifted, which cuts all links between cards before the piles are built.
        if (!restToStock)
            for (auto& c : cards) Lift(*view->FindCardItem(c.id));
        for (const auto& [name, text] : piles) {
            CardItem* pile = Pile(name);
            std::istringstream in(text);
            std::string code;
            while (in >> code) {
                bool open = code[0] != '~';
                if (!open) code = code.substr(1);
                CardItem& card = *ByCode(code);
                // With `restToStock` the card still lies where the deal put it and must leave that
                // place first. Otherwise it is already off the table and this changes nothing.
                Lift(card);
                // The end of the pile is looked up again for each card, so each lands on the one
                // before it: "~3d Kh" puts Kh on 3d.
                view->MoveCard(card, *pile->getLastChildCard(), false);
                // The side is set after the move, so the marking in the text has the last word.
                card.isOppened = open;
            }
        }
    }

    void Lift(CardItem& card) {
        // The parent has to forget this card before the card forgets its parent, since the parent
        // is reached through that pointer. Cards lying on this one are not detached here.
        if (card.parentCard) card.parentCard->childCardNull();
        card.SetDisplayParent(nullptr);
        card.parentCard = nullptr;
    }

    CardItem* Pile(const std::string& name) const {
        // The two named piles are handled first because they have no number, and std::stoi would
        // throw on them.
        if (name == "Stock") return &view->GetStockStack();
        if (name == "Waste") return &view->GetWasteStack();
        // Names count from 1 and the arrays from 0, so "T3" is tableuStacks[2]. The number is not
        // checked against the array size.
        int n = std::stoi(name.substr(1)) - 1;
        return name[0] == 'T' ? view->tableuStacks[n] : view->foundationStacks[n];
    }

    // The search compares rank and suit instead of computing the id, so it also works after
    // DealView with cards in another order. It returns null when the card was not created.
    CardItem* ByCode(const std::string& code) const {
        auto [rank, suit] = ParseCode(code);
        for (int id = 1; id <= 52; ++id) {
            CardItem* c = view->FindCardItem(id);
            if (c && c->Rank == rank && c->Suit == suit) return c;
        }
        return nullptr;
    }
    // The result is used unchecked, so the card must exist: deal or arrange the table first.
    int Id(const std::string& code) const { return ByCode(code)->Id; }

    // Members are destroyed in reverse order, so the services declared here outlive the view and
    // the controller.
    Recorder rec;
    FakeStats stats;
    SeededRandom random;
    std::unique_ptr<Quenbrook::Utilites::ViewHelper> view;
    std::unique_ptr<Quenbrook::Controllers::ViewController> controller;
    std::filesystem::path root_;
};

}  // namespace rules_test
