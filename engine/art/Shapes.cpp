/*
 * Holds the suit and rank drawings as fixed coordinates that callers scale to size. The two kinds
 * are used differently: suit outlines are closed and meant to be filled, while rank paths are
 * centre lines that must be stroked. An unknown suit or rank gives an empty path rather than an
 * error. The width table describes the rank paths and has to be kept in step with them by hand.
 */
#include "engine/art/Shapes.h"

namespace engine::art {

// Every closed piece below winds like Path::AddEllipse, so a suit made of
// several overlapping pieces fills as their union.
Path SuitPath(int suit) {
    Path p;
    switch (suit) {
        // The control points lie inside the straight sides: halfway along the first one the curve
        // is at x = -0.175, where a straight edge would be at -0.2.
        case 0:  // diamond, gently concave sides
            p.MoveTo(0, -0.5f)
                .QuadTo(-0.15f, -0.25f, -0.4f, 0)
                .QuadTo(-0.15f, 0.25f, 0, 0.5f)
                .QuadTo(0.15f, 0.25f, 0.4f, 0)
                .QuadTo(0.15f, -0.25f, 0, -0.5f)
                .Close();
            break;
        case 1:  // heart
            // Goes from the bottom tip up the right side to the notch at (0,-0.32), then down the
            // left. The left half mirrors the right with its points in reverse order, so change
            // both together.
            p.MoveTo(0, 0.5f)
                .CubicTo(0.16f, 0.33f, 0.5f, 0.1f, 0.5f, -0.18f)
                .CubicTo(0.5f, -0.38f, 0.37f, -0.5f, 0.23f, -0.5f)
                .CubicTo(0.11f, -0.5f, 0.03f, -0.43f, 0, -0.32f)
                .CubicTo(-0.03f, -0.43f, -0.11f, -0.5f, -0.23f, -0.5f)
                .CubicTo(-0.37f, -0.5f, -0.5f, -0.38f, -0.5f, -0.18f)
                .CubicTo(-0.5f, 0.1f, -0.16f, 0.33f, 0, 0.5f)
                .Close();
            break;
        case 2:  // club: three leaves, a filler and a flared stem
            p.AddCircle(0, -0.265f, 0.225f);
            p.AddCircle(-0.262f, 0.085f, 0.225f);
            p.AddCircle(0.262f, 0.085f, 0.225f);
            // The side leaves have centres 0.524 apart but radii adding up to 0.45, so a gap of
            // 0.074 stays between them; this triangle covers it. Its points run apex, left, right
            // to match the winding of the circles.
            p.AddPolygon({{0, -0.2f}, {-0.27f, 0.17f}, {0.27f, 0.17f}});
            // The top of the stem starts inside the filler, so its implied closing edge does not
            // show.
            p.MoveTo(-0.055f, 0.05f)
                .CubicTo(-0.06f, 0.3f, -0.12f, 0.43f, -0.23f, 0.5f)
                .LineTo(0.23f, 0.5f)
                .CubicTo(0.12f, 0.43f, 0.06f, 0.3f, 0.055f, 0.05f)
                .Close();
            break;
        case 3:  // spade: a heart upside down on a flared stem
            // A single outline, stem included. The blade meets the stem at x = -0.045 and 0.045, y
            // = 0.25, and the two halves mirror each other.
            p.MoveTo(0, -0.5f)
                .CubicTo(-0.12f, -0.32f, -0.5f, -0.13f, -0.5f, 0.1f)
                .CubicTo(-0.5f, 0.27f, -0.38f, 0.35f, -0.25f, 0.35f)
                .CubicTo(-0.16f, 0.35f, -0.09f, 0.31f, -0.045f, 0.25f)
                .CubicTo(-0.06f, 0.37f, -0.12f, 0.44f, -0.23f, 0.5f)
                .LineTo(0.23f, 0.5f)
                .CubicTo(0.12f, 0.44f, 0.06f, 0.37f, 0.045f, 0.25f)
                .CubicTo(0.09f, 0.31f, 0.16f, 0.35f, 0.25f, 0.35f)
                .CubicTo(0.38f, 0.35f, 0.5f, 0.27f, 0.5f, 0.1f)
                .CubicTo(0.5f, -0.13f, 0.12f, -0.32f, 0, -0.5f)
                .Close();
            break;
        default:
            break;
    }
    return p;
}

Path RankStrokes(int rank) {
    Path p;
    switch (rank) {
        case 1:
            // A second MoveTo lifts the pen, so the crossbar is an open contour of its own.
            p.MoveTo(-0.3f, 0.5f).LineTo(0, -0.5f).LineTo(0.3f, 0.5f);
            p.MoveTo(-0.18f, 0.17f).LineTo(0.18f, 0.17f);
            break;
        case 2:
            p.MoveTo(-0.27f, -0.24f)
                .CubicTo(-0.26f, -0.42f, -0.14f, -0.5f, 0, -0.5f)
                .CubicTo(0.17f, -0.5f, 0.28f, -0.38f, 0.28f, -0.23f)
                .CubicTo(0.28f, -0.04f, 0.1f, 0.1f, -0.28f, 0.5f)
                .LineTo(0.3f, 0.5f);
            break;
        case 3:
            p.MoveTo(-0.25f, -0.5f)
                .LineTo(0.26f, -0.5f)
                .LineTo(-0.02f, -0.1f)
                .CubicTo(0.18f, -0.11f, 0.3f, 0.03f, 0.3f, 0.2f)
                .CubicTo(0.3f, 0.38f, 0.16f, 0.5f, -0.02f, 0.5f)
                .CubicTo(-0.14f, 0.5f, -0.24f, 0.44f, -0.29f, 0.34f);
            break;
        case 4:
            // One continuous line: up the stem, down the diagonal, then across, which gives the
            // corners joints instead of loose ends.
            p.MoveTo(0.12f, 0.5f).LineTo(0.12f, -0.5f).LineTo(-0.3f, 0.2f).LineTo(0.32f, 0.2f);
            break;
        case 5:
            p.MoveTo(0.26f, -0.5f)
                .LineTo(-0.2f, -0.5f)
                .LineTo(-0.25f, -0.04f)
                .CubicTo(-0.17f, -0.1f, -0.07f, -0.13f, 0.02f, -0.13f)
                .CubicTo(0.18f, -0.13f, 0.3f, 0.0f, 0.3f, 0.18f)
                .CubicTo(0.3f, 0.38f, 0.16f, 0.5f, -0.02f, 0.5f)
                .CubicTo(-0.14f, 0.5f, -0.24f, 0.44f, -0.29f, 0.34f);
            break;
        case 6:
            // The tail ends at (-0.29, 0.2), the leftmost point of the bowl, so the two strokes
            // join smoothly.
            p.AddEllipse(0, 0.2f, 0.29f, 0.3f);
            p.MoveTo(0.2f, -0.5f).CubicTo(-0.06f, -0.42f, -0.29f, -0.18f, -0.29f, 0.2f);
            break;
        case 7:
            p.MoveTo(-0.3f, -0.5f).LineTo(0.3f, -0.5f).LineTo(-0.06f, 0.5f);
            break;
        case 8:
            // The loops meet at y = -0.04: -0.27 + 0.23 above and 0.23 - 0.27 below.
            p.AddEllipse(0, -0.27f, 0.22f, 0.23f);
            p.AddEllipse(0, 0.23f, 0.27f, 0.27f);
            break;
        case 9:
            // The 6 turned by half a turn, with every x and y negated; a change to one belongs in
            // the other.
            p.AddEllipse(0, -0.2f, 0.29f, 0.3f);
            p.MoveTo(-0.2f, 0.5f).CubicTo(0.06f, 0.42f, 0.29f, 0.18f, 0.29f, -0.2f);
            break;
        case 10:
            p.MoveTo(-0.5f, -0.3f).LineTo(-0.32f, -0.5f).LineTo(-0.32f, 0.5f);
            p.AddEllipse(0.22f, 0, 0.26f, 0.5f);
            break;
        case 11:
            p.MoveTo(-0.08f, -0.5f).LineTo(0.2f, -0.5f).LineTo(0.2f, 0.2f);
            // The contour is still open, so the hook continues the stem and needs no MoveTo.
            p.CubicTo(0.2f, 0.4f, 0.08f, 0.5f, -0.06f, 0.5f)
                .CubicTo(-0.18f, 0.5f, -0.26f, 0.42f, -0.29f, 0.3f);
            break;
        case 12:
            p.AddEllipse(0, 0, 0.32f, 0.5f);
            // The tail ends at (0.36, 0.56), slightly below the unit box, so allow room for it
            // when placing the rank.
            p.MoveTo(0.08f, 0.2f).LineTo(0.36f, 0.56f);
            break;
        case 13:
            p.MoveTo(-0.26f, -0.5f).LineTo(-0.26f, 0.5f);
            p.MoveTo(0.28f, -0.5f).LineTo(-0.26f, 0.12f);
            // The leg starts on the diagonal arm, not at the stem.
            p.MoveTo(-0.07f, -0.1f).LineTo(0.3f, 0.5f);
            break;
        default:
            break;
    }
    return p;
}

// Rounded extents of the centre lines, without the stroke's thickness: the 10 runs from -0.5 to
// 0.48 and counts as 1.0, the 12 from -0.32 to 0.36 and counts as 0.72. An unknown rank reports
// 0.6 although nothing is drawn for it.
float RankStrokesWidth(int rank) {
    switch (rank) {
        case 10:
            return 1.0f;
        case 11:
            return 0.5f;
        case 12:
            return 0.72f;
        default:
            return 0.6f;
    }
}

}  // namespace engine::art
