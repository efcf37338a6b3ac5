#pragma once
// The running numbers of the deal in play (score, moves, time), its switches,
// and the end-of-game statistics and reports.
#include <string>

#include "rules/context/IHUDReports.h"
#include "rules/state/Timer.h"

namespace Quenbrook::logic {

class ManagerLogic {
public:
    static constexpr int SCORE_TIME_DECREASE = -2;
    static constexpr float SCORE_TIME = 10.0f;
    static constexpr float HINT_TIME = 10.0f;
    static constexpr int DECK_TURN_LIMIT = 100000;

    ManagerLogic();

    int DecreaseTimeScore() const { return SCORE_TIME_DECREASE; }
    bool HasDeckTurn() const;
    bool isGameWon() const { return isGameWin; }

    void InitScoring();
    void StartCountGame();
    void AddScore(int value);
    void AddMoves();
    void SetBeginTimer(int seconds);
    void SetBeginMove(int value);
    void SetStopStatsAndSetting();
    void SetStatsScoreAndTime(int score, int time, int moves);
    void SendPowerUpStats();
    void SendPowerUpStatsIncompleteGame();
    void SendIncompleteGameStats(int time, int move);
    void SendIncompleteGameStats(int time, int move, Interfaces::GameType gameType);
    void SendLastSessionGameStats(int time, int move);
    void ResetLastSessionData();
    void ClearContinueAfterWin();

    // "mm:ss" of whole minutes and seconds: minutes go on past 59
    // (3725 s is "62:05"); a negative time shows "00:00".
    static std::string FormatTime(int seconds);

    int moves = 0;
    float timer = 0.0f;
    int score = 0;
    Utilites::Timer scoreIncreaseTimer;
    Utilites::Timer analyticsTimer;
    Utilites::Timer hintTimer;
    bool isGameWin = false;
    bool isAllowBlinkHint = false;
    bool isAllowAutoComplete = false;
    bool isAllowFinish = false;
};

}  // namespace Quenbrook::logic
