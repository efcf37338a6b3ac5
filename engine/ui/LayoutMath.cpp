/*
 * Computes linear and grid layouts from plain numbers, without touching any object. Positions are
 * measured from the left and top edges of the group, with y growing downwards. LayoutLinear
 * settles the cross axis for each child alone, then shares the main axis among all of them;
 * LayoutGrid first fixes the number of columns and rows, then derives each cell from its index.
 * The preferred-size functions use the same child sizes and cell counts as the placing functions,
 * so changes to those helpers affect both measuring and placing.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Relies on the nine anchors being numbered row by row from the upper left. Value 5 gives 5 % 3 =
// 2, so 1.0 across, and 5 / 3 = 1 in integer division, so 0.5 down.
float AnchorFractionX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
float AnchorFractionY(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

namespace {

float ChildSize(const LinearParams& p, const LinearChild& c, int axis) {
    return p.controlSize[axis] ? std::max(c.minSize[axis], c.preferredSize[axis]) : c.currentSize[axis];
}

// The child's weight in sharing spare space. Forced expansion lifts it to at least 1 but does not
// level it: weights 3 and 0 become 3 and 1.
float Flexible(const LinearParams& p, const LinearChild& c, int axis) {
    return std::max(c.flexibleSize[axis], p.forceExpand[axis] ? 1.0f : 0.0f);
}

}  // namespace

float LinearPreferredSize(const LinearParams& p, int axis, const std::vector<LinearChild>& children) {
    float pad = axis == 0 ? p.padding.horizontal() : p.padding.vertical();
    // Sizes add up along the group's own axis, with spacing only between children: 50 and 30 with
    // spacing 10 and padding 20 give 100. Across it the largest child decides. No children leaves
    // just the padding.
    if (axis == p.axis) {
        float total = pad;
        for (std::size_t i = 0; i < children.size(); ++i) {
            total += ChildSize(p, children[i], axis);
            if (i > 0) total += p.spacing;
        }
        return total;
    }
    float largest = 0;
    for (const auto& c : children) largest = std::max(largest, ChildSize(p, c, axis));
    return pad + largest;
}

std::vector<Box> LayoutLinear(const LinearParams& p, float width, float height,
                              const std::vector<LinearChild>& children) {
    std::vector<Box> boxes(children.size());
    const int main = p.axis, cross = 1 - p.axis;
    const float size[2] = {width, height};
    const float padStart[2] = {p.padding.left, p.padding.top};
    const float pad[2] = {p.padding.horizontal(), p.padding.vertical()};
    const float alignFrac[2] = {AnchorFractionX(p.childAlignment), AnchorFractionY(p.childAlignment)};

    // Cross axis: each child on its own.
    float crossAvail = size[cross] - pad[cross];
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& c = children[i];
        float s = ChildSize(p, c, cross);
        // Stretching only raises the size, so a child larger than the available space keeps its
        // size. The difference below is then negative, and centring lets it overhang equally on
        // both sides.
        if (p.controlSize[cross] && (p.forceExpand[cross] || c.flexibleSize[cross] > 0))
            s = std::max(s, crossAvail);
        float pos = padStart[cross] + (crossAvail - s) * alignFrac[cross];
        (cross == 0 ? boxes[i].x : boxes[i].y) = pos;
        (cross == 0 ? boxes[i].width : boxes[i].height) = s;
    }

    // Main axis: preferred sizes, then what is left over shared by flexibility.
    float avail = size[main] - pad[main];
    float used = 0, flexTotal = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        used += ChildSize(p, children[i], main) + (i > 0 ? p.spacing : 0);
        flexTotal += Flexible(p, children[i], main);
    }
    float extra = std::max(0.0f, avail - used);
    float pos = padStart[main];
    // When no space is shared out, the whole row is aligned as one block. This also covers a row
    // that is too long: with 200 available, 260 used and a centred alignment it starts 30 before
    // the padding edge. Nothing is shrunk to fit.
    if (flexTotal <= 0 || extra <= 0) pos += (avail - used) * alignFrac[main];
    for (std::size_t k = 0; k < children.size(); ++k) {
        // Only the visiting order is reversed; each box is still stored under its child's own
        // index.
        std::size_t i = p.reverseArrangement ? children.size() - 1 - k : k;
        const auto& c = children[i];
        float s = ChildSize(p, c, main);
        float slot = s;
        if (flexTotal > 0 && extra > 0) {
            // Example: 300 available, children of 100 and 50, spacing 10, equal weights. 160 is
            // used, so each gets 70 of the spare 140; the slots are 170 and 120, and the second
            // starts at 180 and ends exactly at 300.
            float share = extra * Flexible(p, c, main) / flexTotal;
            slot += share;
            if (p.controlSize[main]) s = slot;
        }
        // A child without size control keeps its size and is aligned inside the wider slot;
        // otherwise slot and size are equal and this is 0.
        float inSlot = (slot - s) * alignFrac[main];
        (main == 0 ? boxes[i].x : boxes[i].y) = pos + inSlot;
        (main == 0 ? boxes[i].width : boxes[i].height) = s;
        pos += slot + p.spacing;
    }
    return boxes;
}

namespace {

// Gives the columns and rows the settings allow, each at least 1 so that callers can divide by
// them. The fixed counts round the other direction up: 7 children in 3 columns make (7 + 2) / 3 =
// 3 rows.
void CellCounts(const GridParams& p, float width, float height, int n, int& cx, int& cy) {
    int count = std::max(1, p.constraintCount);
    auto fit = [](float avail, float cell, float spacing) {
        float step = cell + spacing;
        if (step <= 0) return 1;
        // The last cell needs no spacing after it, so one spacing is added to the space: 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from
        // losing a cell that fits exactly.
        return std::max(1, static_cast<int>(std::floor((avail + spacing + 0.001f) / step)));
    };
    switch (p.constraint) {
        case GridConstraint::FixedColumnCount:
            cx = count;
            cy = std::max(1, (n + cx - 1) / cx);
            break;
        case GridConstraint::FixedRowCount:
            cy = count;
            cx = std::max(1, (n + cy - 1) / cy);
            break;
        case GridConstraint::Flexible:
            cx = fit(width - p.padding.horizontal(), p.cellWidth, p.spacingX);
            cy = fit(height - p.padding.vertical(), p.cellHeight, p.spacingY);
            break;
    }
}

}  // namespace

GridResult LayoutGrid(const GridParams& p, float width, float height, int childCount) {
    GridResult r;
    if (childCount <= 0) return r;
    int cx = 1, cy = 1;
    CellCounts(p, width, height, childCount, cx, cy);
    int perMain = p.startAxis == GridAxis::Horizontal ? cx : cy;
    int actualX, actualY;
    if (p.startAxis == GridAxis::Horizontal) {
        // Limits the counts to what the children fill, because the alignment below centres the
        // used block and not the possible one. With room for 5 columns and 3 children, 3 columns
        // count.
        actualX = std::clamp(cx, 1, childCount);
        actualY = std::clamp(cy, 1, (childCount + perMain - 1) / perMain);
    } else {
        actualY = std::clamp(cy, 1, childCount);
        actualX = std::clamp(cx, 1, (childCount + perMain - 1) / perMain);
    }
    // A flexible grid that overflows its rows still places every child.
    if (p.startAxis == GridAxis::Horizontal)
        actualY = std::max(actualY, (childCount + actualX - 1) / actualX);
    else
        actualX = std::max(actualX, (childCount + actualY - 1) / actualY);
    r.columns = actualX;
    r.rows = actualY;
    float needW = actualX * p.cellWidth + (actualX - 1) * p.spacingX;
    float needH = actualY * p.cellHeight + (actualY - 1) * p.spacingY;
    float startX =
        p.padding.left + (width - p.padding.horizontal() - needW) * AnchorFractionX(p.childAlignment);
    float startY =
        p.padding.top + (height - p.padding.vertical() - needH) * AnchorFractionY(p.childAlignment);
    bool right = p.startCorner == Corner::UpperRight || p.startCorner == Corner::LowerRight;
    bool lower = p.startCorner == Corner::LowerLeft || p.startCorner == Corner::LowerRight;
    // The length of one line after clamping; the index is split by it into place in the line and
    // line number.
    int mainCount = p.startAxis == GridAxis::Horizontal ? actualX : actualY;
    r.cells.reserve(childCount);
    for (int i = 0; i < childCount; ++i) {
        int px, py;
        if (p.startAxis == GridAxis::Horizontal) {
            px = i % mainCount;
            py = i / mainCount;
        } else {
            px = i / mainCount;
            py = i % mainCount;
        }
        // Other start corners mirror the index inside the block: with 3 columns, child 0 moves
        // from column 0 to column 2. An incomplete last line therefore begins at the start
        // corner's side.
        if (right) px = actualX - 1 - px;
        if (lower) py = actualY - 1 - py;
        r.cells.push_back({startX + px * (p.cellWidth + p.spacingX),
                           startY + py * (p.cellHeight + p.spacingY), p.cellWidth, p.cellHeight});
    }
    return r;
}

void GridPreferredSize(const GridParams& p, float width, int childCount, float& outWidth, float& outHeight) {
    int cx = 1, cy = 1;
    CellCounts(p, width, 1e9f, std::max(childCount, 0), cx, cy);
    if (p.constraint == GridConstraint::Flexible) cy = childCount > 0 ? (childCount + cx - 1) / cx : 0;
    // An empty grid comes down to its padding; the max(0, ...) below keeps zero cells from
    // subtracting a spacing.
    if (childCount <= 0) cx = cy = 0;
    outWidth = p.padding.horizontal() + cx * p.cellWidth + std::max(0, cx - 1) * p.spacingX;
    outHeight = p.padding.vertical() + cy * p.cellHeight + std::max(0, cy - 1) * p.spacingY;
}

}  // namespace engine::ui
