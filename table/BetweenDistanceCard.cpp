/*
 * Shrinks the vertical step between the cards of one column as the column grows. CheckDistanceCard
 * waits briefly and hands over to Respace, which compares the card count with `length`, writes new
 * offsets into the model and then moves the views that are at rest. Start only records a first
 * count after a second and moves nothing.
 */
#include "table/BetweenDistanceCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "rules/context/RulesContext.h"
#include "rules/view/CardItem.h"
#include "table/CardItemView.h"
#include "table/CardMove.h"
#include "table/TableView.h"

namespace Quenbrook::Table {

// Short columns get the full step; longer ones divide a fixed room among their cards, capped at
// the full step. With ratio 1.4, rangeBetweenOpenCard -90 and length 30, an open card gets 25 *
// -90 * 1.1 / 30 = -82.5; length 27 would give -91.7 and so stays at -90.
float OffSetChildCard(int length, bool close, float ratio, float rangeBetweenOpenCard) {
    const bool tall = ratio > 1.5f;
    const int threshold = tall ? 22 : 11;
    const float base = tall ? 50.0f : 25.0f;
    if (length < threshold) return close ? -40.0f : rangeBetweenOpenCard;
    if (close) {
        const float v = base * -40.0f / (2.0f * static_cast<float>(length));
        return std::fabs(v) > 40.0f ? -40.0f : v;
    }
    const float v = base * rangeBetweenOpenCard * 1.1f / static_cast<float>(length);
    return std::fabs(v) > std::fabs(rangeBetweenOpenCard) ? rangeBetweenOpenCard : v;
}

void BetweenDistanceCard::Start() {
    StartCoroutine(engine::LambdaRoutine([this]() -> engine::Routine {
        co_await engine::WaitForSeconds{1.0f};
        if (container) length = static_cast<int>(container->getChildCardsList().size()) + 1;
    }));
}

void BetweenDistanceCard::CheckDistanceCard(bool resetLength) {
    // Stopping the pending wait turns a burst of calls into one re-spacing; it also drops Start's
    // count if that is still waiting.
    StopAllCoroutines();
    // Respace counts at least 1, so a stored 0 never matches and cannot stop it early.
    if (resetLength) length = 0;
    StartCoroutine(engine::LambdaRoutine([this]() -> engine::Routine {
        co_await engine::WaitForSeconds{0.1f};
        Respace();
    }));
}

void BetweenDistanceCard::Respace() {
    if (!container || !table) return;
    auto cards = container->getChildCardsList();
    const int n = static_cast<int>(cards.size()) + 1;
    if (n == length) return;
    length = n;
    const bool animate = RulesContext::Current().continueGame().loadSuccess();
    const float ratio = table->RatioResolution();
    // Starts at 1 because each step depends on the card beneath as well; the first card keeps its
    // offset.
    for (size_t i = 1; i < cards.size(); ++i) {
        Models::CardItem* card = cards[i];
        Models::CardItem* beneath = cards[i - 1];
        const bool close = !card->isOppened || !beneath->isOppened;
        const float c = OffSetChildCard(n, close, ratio, static_cast<float>(TableView::rangeBetweenOpenCard));
        if (close)
            card->offsetForAllChilds = {0, c};
        else
            card->offsetForAllChildsOpened = {0, c};
        CardItemView* view = table->ViewOf(*card);
        // A card under way (gliding or dragged) lands on its new offset itself.
        if (!view || view->move->moveType != CardMove::MoveType::None) continue;
        engine::Vector3 to{0, c, 0};
        if (animate)
            engine::Tweens::LocalMove(view->transform(), to, 0.1f);
        else
            view->transform().SetLocalPosition(to);
    }
}

}  // namespace Quenbrook::Table
