#pragma once
// The store's in-app review flow as this desktop shows it: a small rating
// panel on top of everything (five stars, "Submit", "Not now"), kept across
// scene loads while it is up. Either button (or its destruction) ends the
// flow once; the rating itself is not reported, as with the store.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Ostrakit::ReviewModule {

class StoreReviewPanel : public engine::Component {
public:
    static inline const char* kCanvasName = "Store Review Canvas";

    // Builds and shows the panel; `finished` runs once when it closes.
    static StoreReviewPanel& Show(std::function<void()> finished);

    int rating = 0;  // stars chosen, 0 = none yet
    void SetRating(int stars);
    void Close();
    void OnDestroy() override;

private:
    void Finish();
    std::function<void()> finished_;
    engine::ObjectHandle<engine::GameObject> card_;
};

}  // namespace Ostrakit::ReviewModule
