#pragma once
// The face of one card view, drawn from the chosen face set. SetCard works out
// what the face shows (rank text or picture, colours, court picture or main
// suit picture, insets) into `shown` and puts the matching drawn picture on
// the face image.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
}

namespace Quenbrook::Models {

class CardImage : public engine::Component {
public:
    // What the face shows after the last SetCard.
    struct Shown {
        bool drawn = false;
        bool largeLayout = false;
        bool rankAsPicture = false;
        // Index into numbersBlack / numbersRed when rankAsPicture.
        int rankPicture = -1;
        bool rankPictureRed = false;
        std::string rankText;
        engine::Color rankColor{1, 1, 1, 1};
        // 0 jack, 1 queen, 2 king; -1 none.
        int courtPicture = -1;
        bool courtTinted = false;
        engine::Color courtTint{1, 1, 1, 1};
        bool mainSuit = false;
        int suitIcon = -1;
        // Main suit picture insets: left, right, top, bottom.
        float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
    };

    engine::ui::Image* blankCard = nullptr;
    bool prevCardItem = false;
    Shown shown;

    void Start() override;
    // rank is 0-based (the card's rank minus 1); a negative rank draws nothing.
    void SetCard(int suit, int rank);
    // Applies the card-size setting (open spacing, layout) and redraws this card's face.
    void UpdateCardFace();

private:
    int lastSuit = -1;
    int lastRank = -1;
};

}  // namespace Quenbrook::Models
