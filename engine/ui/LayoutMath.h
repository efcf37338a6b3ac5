#pragma once
// Placement arithmetic of the layout groups, free of objects so it can be
// tested on its own. Rectangles here are in the group's own space with the
// origin at its top-left corner and y pointing down (the way padding reads).
#include <vector>

namespace engine::ui {

// Nine positions of a child block, text or cell inside its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and along y (top to bottom).
float AnchorFractionX(TextAnchor a);
float AnchorFractionY(TextAnchor a);

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

struct Box {
    float x = 0, y = 0, width = 0, height = 0;  // top-left corner, y down
};

struct LinearChild {
    float minSize[2] = {0, 0};
    float preferredSize[2] = {0, 0};
    float flexibleSize[2] = {0, 0};
    float currentSize[2] = {0, 0};  // used when the group does not control the size
};

struct LinearParams {
    int axis = 0;  // 0 horizontal, 1 vertical
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool reverseArrangement = false;
    bool controlSize[2] = {false, false};
    bool forceExpand[2] = {false, false};
};

// One box per child, in child order.
std::vector<Box> LayoutLinear(const LinearParams& p, float width, float height,
                              const std::vector<LinearChild>& children);
// Preferred size of a linear group along an axis (padding and spacing included).
float LinearPreferredSize(const LinearParams& p, int axis, const std::vector<LinearChild>& children);

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridParams {
    RectOffset padding;
    float cellWidth = 100, cellHeight = 100;
    float spacingX = 0, spacingY = 0;
    Corner startCorner = Corner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // values below 1 count as 1
};

struct GridResult {
    int columns = 0, rows = 0;
    std::vector<Box> cells;  // one per child, each of the cell size
};

GridResult LayoutGrid(const GridParams& p, float width, float height, int childCount);
// Width and height the grid needs for its children (padding included).
void GridPreferredSize(const GridParams& p, float width, int childCount, float& outWidth, float& outHeight);

}  // namespace engine::ui
