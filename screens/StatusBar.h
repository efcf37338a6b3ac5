#pragma once
// One bar showing the current game's moves, time and score. Holds only the
// last values written to it; the HUD writes every value to all its bars.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace Quenbrook::Utilites {

class StatusBar : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> moveTextContainer;
    engine::ObjectHandle<engine::GameObject> timeTextContainer;
    engine::ObjectHandle<engine::GameObject> scoreTextContainer;
    engine::ObjectHandle<engine::ui::Text> moveText;
    engine::ObjectHandle<engine::ui::Text> timeText;
    engine::ObjectHandle<engine::ui::Text> scoreText;

    int move() const { return _move; }
    void move(int value);
    // Seconds; shown as minutes:seconds, two digits each at least ("100:00" at 6,000 s).
    int time() const { return _time; }
    void time(int value);
    int score() const { return _score; }
    void score(int value);

    void reset();
    void SetVisibility(bool isMove, bool isTime, bool isScore);

    // The floating bubble on `target`: "Score", "Time" or "Moves" for 3 s.
    void DisplayScoreToolTip(engine::GameObject* target);
    void DisplayTimeToolTip(engine::GameObject* target);
    void DisplayMoveToolTip(engine::GameObject* target);

    // "{0:D2}:{1:D2}" of minutes and seconds.
    static std::string TimeText(int seconds);

private:
    int _move = 0;
    int _time = 0;
    int _score = 0;
};

}  // namespace Quenbrook::Utilites
