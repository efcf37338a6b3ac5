#pragma once
// The experience thresholds of the remote value "LevelProgressionFormula":
// a JSON object of four integer members, matched without regard to case.
#include <string>

class XPSystem {
public:
    int XPForLevel21Onwards = 40;
    int XPForLevel11Onwards = 30;
    int XPForLevel2Onwards = 20;
    int XPForLevel1 = 10;

    // Every threshold must be a positive integer, or the percentages of the
    // bars divide by zero: a text that is not a JSON object gives the four
    // defaults, and a member that is absent, not an integer or not above 0
    // keeps its own default. Each fault is logged.
    static XPSystem Parse(const std::string& text);

    // The threshold to leave `level`: from 20 on, from 10, from 1, else (0 or below).
    int ThresholdFor(int level) const;

    bool operator==(const XPSystem&) const = default;
};
