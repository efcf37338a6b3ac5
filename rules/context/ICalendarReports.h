#pragma once

namespace Quenbrook::Interfaces {

// The daily-challenge calendar (CalenderController) as the daily deal source sets it.
class ICalendarReports {
public:
    virtual ~ICalendarReports() = default;
    // CalenderController.DeckOpened: the deck line of the challenge being opened, -1 for none.
    virtual void SetDeckOpened(int /*index*/) {}
};

}  // namespace Quenbrook::Interfaces
