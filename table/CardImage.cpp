/*
 * Works out a card's face from the chosen face set and keeps suit and rank so it can be redrawn
 * when settings change. SetCard does the drawing; Start and UpdateCardFace feed it from the view's
 * model item where there is one. UpdateCardFace also sets the open spacing shared by the whole
 * table, so calling it on one card affects every column.
 */
#include "table/CardImage.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "rules/state/GameData.h"
#include "table/CardItemView.h"
#include "table/ImageSettings.h"
#include "table/TableView.h"

namespace Quenbrook::Models {

namespace {
// Takes the 0-based rank: 0 gives "A", 10 gives "J", and anything outside 0 to 12 an empty label.
const char* RankLabel(int rank) {
    static const char* labels[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 0 && rank < 13 ? labels[rank] : "";
}
}  // namespace

void CardImage::Start() {
    // The builder has already drawn this face and sets the flag to skip a second drawing.
    if (prevCardItem) return;
    if (auto* view = GetComponent<Table::CardItemView>(); view && view->item)
        SetCard(view->item->Suit, view->item->Rank - 1);
    UpdateCardFace();
}

void CardImage::SetCard(int suit, int rank) {
    if (rank < 0) return;
    lastSuit = suit;
    lastRank = rank;
    auto& data = Utilites::GameData::Instance();
    auto& settings = Utilites::ImageSettings::Instance();
    const int set = data.visualCardFacesSet;
    // An unknown face set leaves the old face in place, but suit and rank are already stored for a
    // later redraw.
    if (set < 0 || set >= static_cast<int>(settings.cardFaceGroups.size())) return;
    const auto& group = settings.cardFaceGroups[static_cast<size_t>(set)];
    const bool black = suit == 2 || suit == 3;

    // Filled from defaults and assigned whole at the end, so nothing of the previous face lingers.
    Shown s;
    s.drawn = true;
    s.largeLayout = data.isLargeCardSet;
    s.mainSuit = true;
    s.suitIcon = suit;
    for (int courtRank : group.cardsRankHasIcon) {
        // Only jack, queen and king can have a court picture, even if the group lists lower ranks.
        // Rank 12 gives picture 2, the king, which then replaces the main suit picture.
        if (courtRank != rank || rank < 10) continue;
        s.courtPicture = rank - 10;
        s.mainSuit = false;
        if (group.useIconColor) {
            s.courtTinted = true;
            s.courtTint = black ? group.colorBlack : group.colorRed;
        }
    }
    // Suits beyond the end of the group's list keep insets of 0.
    if (suit >= 0 && suit < static_cast<int>(group.offsetSuitLarge.size())) {
        s.insetLeft = group.offsetSuitLarge[static_cast<size_t>(suit)].x;
        s.insetRight = group.offsetSuitLarge[static_cast<size_t>(suit)].y;
    }
    if (suit >= 0 && suit < static_cast<int>(group.offsetTopBottomSuitLarge.size())) {
        s.insetTop = group.offsetTopBottomSuitLarge[static_cast<size_t>(suit)].x;
        s.insetBottom = group.offsetTopBottomSuitLarge[static_cast<size_t>(suit)].y;
    }
    if (group.useImageTextNumber) {
        s.rankAsPicture = true;
        s.rankPicture = rank;
        s.rankPictureRed = !black;
    } else {
        s.rankText = RankLabel(rank);
        s.rankColor = black ? group.colorBlack : group.colorRed;
    }
    shown = s;
    // Face counts ranks from 1, hence the + 1.
    if (blankCard) blankCard->SetSprite(settings.Face(set, rank + 1, suit, s.largeLayout));
}

void CardImage::UpdateCardFace() {
    auto& data = Utilites::GameData::Instance();
    // Must be set before the table is told to update its spacing, because Respace reads this
    // value.
    Table::TableView::rangeBetweenOpenCard = data.isLargeCardSet ? -77 : -90;
    if (auto* table = Table::TableView::instance()) table->UpdateBetweenDistanceRange();
    if (auto* view = GetComponent<Table::CardItemView>(); view && view->item)
        SetCard(view->item->Suit, view->item->Rank - 1);
    else if (lastRank >= 0)
        SetCard(lastSuit, lastRank);  // a face outside the table (the win animation)
}

}  // namespace Quenbrook::Models
