/*
 * Computes a grid from the child count and the group's rectangle and places the children in it row
 * by row. CalculateLayoutInputHorizontal handles both axes in one pass, and UpdateHeight turns the
 * resulting row count and cell height into the height of the group itself.
 */
#include "screens/text/FlexibleGridLayout.h"

#include <cmath>

#include "engine/core/GameObject.h"

void FlexibleGridLayout::CalculateLayoutInputHorizontal() {
    const int n = transform().childCount();
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) {
        // Seven children give ceil(2.65) = 3, so 3 by 3; five under Width start from 3 columns and
        // get 2 rows below.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        rows = columns = side;
    }
    // Dividing by a zero count would place children at infinity: nothing to lay out then.
    if (fitType == FitType::Width || fitType == FitType::FixedColumns) {
        if (columns <= 0) return;
        // Integer division rounded up, so a partly filled last row still counts: 7 children in 3
        // columns give (7 + 2) / 3 = 3.
        rows = (n + columns - 1) / columns;
    } else if (fitType == FitType::Height || fitType == FitType::FixedRows) {
        if (rows <= 0) return;
        columns = (n + rows - 1) / rows;
    }
    if (n == 0 || rows <= 0 || columns <= 0) return;

    const engine::Rect r = rectTransform().rect();
    const float cols = static_cast<float>(columns);
    const float rws = static_cast<float>(rows);
    if (fitX) cellSize.x = r.width / cols - 2 * spacing.x / cols - padding.left / cols - padding.right / cols;
    if (fitY) cellSize.y = r.height / rws - 2 * spacing.y / rws - padding.top / rws - padding.bottom / rws;

    const auto& children = rectChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Child 4 in a grid of 3 columns lands in column 1, row 1, both counted from zero.
        const int c = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        auto& child = *children[i];
        SetChildAlongAxis(child, 0, padding.left + c * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(child, 1, padding.top + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

void FlexibleGridLayout::OnEnable() {
    LayoutGroup::OnEnable();
    if (!updateHeightOn) return;
    UpdateHeight();
    // The re-enable in the callback below passes here again: it still updates the height but must
    // not schedule another round, or the object would toggle forever.
    if (refreshing_) return;
    // One frame later the object is switched off and on so the layout is rebuilt with the new height.
    Invoke("RefreshHeight", 0, [this] {
        refreshing_ = true;
        gameObject().SetActive(false);
        gameObject().SetActive(true);
        refreshing_ = false;
    });
}

void FlexibleGridLayout::OnDisable() {
    LayoutGroup::OnDisable();
    if (updateHeightOn) UpdateHeight();
}

void FlexibleGridLayout::UpdateHeight() {
    rectTransform().SetSizeWithCurrentAnchors(1, cellSize.y * static_cast<float>(rows) + additionalHeight);
}
