#pragma once
// One day cell of the daily-challenge calendar: the day number, its date, the
// won mark, and the looks the calendar gives it (highlighted, past, plain,
// won). The parts are found by child name when the cell is set up, so a copy
// of the template drives its own descendants:
//   "Text" (ui::Text), "ActiveHighlight", "InactiveHighlight", "Glow",
//   "Crown" (objects shown or hidden), "Scale" (enlarged for a highlighted
//   won day). Missing parts are skipped.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rules/state/DateTime.h"

class DateObj : public engine::Component {
public:
    using DateTime = Quenbrook::Utilites::DateTime;

    DateObj() = default;
    DateObj(const DateObj& o);
    Component* CloneTo(engine::GameObject& target) const override;

    std::string date;  // the day number as text
    DateTime dateStamp;
    bool isCompleted = false;

    engine::ObjectHandle<engine::ui::Text> dateText;
    engine::Color activeTextColor{1, 1, 1, 1};
    engine::Color inActiveTextColor{0.35f, 0.3f, 0.45f, 1};
    engine::ObjectHandle<engine::GameObject> activeHighlightImage, inactiveHighlightImage, glow, crownImg,
        scale;
    engine::ObjectHandle<engine::ui::Button> button;

    // Finds the parts among this object's children (see above).
    void BindParts();
    void Init(std::string day, DateTime stamp, bool completed);
    void ShowDate();

    void ActivateToday();     // highlighted; a won day grows to 1.2
    void ActivatePastDate();  // an open day before now
    void DeActivateDate();    // plain, back to scale 1
    // Marks the day won: one more won day of the month on show, crown shown.
    void UpdateCompleteDate();
    void activateCrown();

    // Which look the cell shows now (tests and diagnostics).
    enum class Look { None, Highlighted, Past, Plain };
    Look look() const { return look_; }

private:
    static void Show(const engine::ObjectHandle<engine::GameObject>& part, bool on);
    void SetTextColor(engine::Color c);

    Look look_ = Look::None;
};
