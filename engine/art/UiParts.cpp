// Plain UI sprites: 9-slice buttons and panels, the toggle track and knob.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/art/ArtCommon.h"
#include "engine/art/CardArt.h"

namespace engine::art {

using namespace detail;

// Draws UI sprites in code: each function refuses bad sizes, lays shapes on a Canvas from back to
// front and returns its surface. DrawPanel switches on the style and adds 9-slice margins equal to
// the requested corner; a refused panel is a default NineSlice, while the toggle functions return
// null. The functions share no state, and their proportions derive from the corner, height or knob
// size, so a sprite keeps its look at other resolutions.
NineSlice DrawPanel(PanelStyle style, int widthPx, int heightPx, int cornerPx) {
    NineSlice out;
    // At least two pixels must remain between the corners to stretch: corner 16 needs 34 x 34 or
    // more.
    if (cornerPx < 1 || widthPx < 2 * cornerPx + 2 || heightPx < 2 * cornerPx + 2 ||
        !CheckSize("panel", widthPx, heightPx)) {
        spdlog::warn("art: panel {} x {} with corner {} refused", widthPx, heightPx, cornerPx);
        return out;
    }
    Canvas c(widthPx, heightPx);
    float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx), r = static_cast<float>(cornerPx);
    // Room at the edges for the shadow (and the button's lip).
    float pad = std::max(1.0f, std::round(r * 0.25f));
    // The bottom margin is 1.2 pad, double the top's 0.6, because shadows fall downwards. Corner
    // 16 gives pad 4, so 2.4 px above and 4.8 px below. With radius r - pad, the side curve ends
    // at 4 + 12 = 16, exactly on the slice line.
    float x0 = pad, y0 = pad * 0.6f, bw = w - 2 * pad, bh = h - pad * 1.8f;
    Path body;
    switch (style) {
        case PanelStyle::Button:
        case PanelStyle::ButtonPrimary:
        case PanelStyle::ButtonWarm: {
            Color top = Hex(0xFFFFFF), bottom = Hex(0xE3E6EA), lip = Hex(0xB9BEC6);
            if (style == PanelStyle::ButtonPrimary)
                top = Hex(0x5FD56F), bottom = Hex(0x2FA548), lip = Hex(0x1E7A33);
            if (style == PanelStyle::ButtonWarm)
                top = Hex(0xFFC24D), bottom = Hex(0xF4862B), lip = Hex(0xB95A16);
            // The face stops lipH above the lip's bottom, leaving a strip of lip visible. At
            // height 100 and corner 16, bh is 92.8 and the strip is 7 px.
            float lipH = std::max(2.0f, std::round(bh * 0.08f));
            Path shadowShape;
            shadowShape.AddRoundRect(x0, y0, bw, bh, r - pad);
            c.Shadow(shadowShape, pad * 0.8f, {0, pad * 0.4f}, Hex(0x000000, 0.35f));
            Path lipShape;
            lipShape.AddRoundRect(x0, y0 + lipH, bw, bh - lipH, r - pad);
            c.Fill(lipShape, lip);
            body.AddRoundRect(x0, y0, bw, bh - lipH, r - pad);
            c.Fill(body, Paint::Linear({0, y0}, {0, y0 + bh - lipH}, top, bottom));
            Path shine;
            shine.AddRoundRect(x0 + r * 0.3f, y0 + lipH * 0.5f, bw - r * 0.6f, (bh - lipH) * 0.42f,
                               (r - pad) * 0.7f);
            // Alpha reaches zero at 45% of the face height, just above the shine's lower edge, so
            // the highlight has no visible bottom line.
            c.Fill(shine, Paint::Linear({0, y0}, {0, y0 + (bh - lipH) * 0.45f}, Hex(0xFFFFFF, 0.45f),
                                        Hex(0xFFFFFF, 0.0f)));
            c.Stroke(body, std::max(1.0f, r * 0.06f), Darken(lip, 0.1f).WithAlpha(0.6f));
            break;
        }
        case PanelStyle::Panel: {
            body.AddRoundRect(x0, y0, bw, bh, r - pad);
            c.Shadow(body, pad, {0, pad * 0.5f}, Hex(0x000000, 0.4f));
            c.Fill(body, Paint::Linear({0, y0}, {0, y0 + bh}, Hex(0xFFFDF8), Hex(0xF1ECE2)));
            c.Stroke(body, std::max(1.0f, r * 0.08f), Hex(0xD8CFBF));
            break;
        }
        case PanelStyle::DarkPanel: {
            body.AddRoundRect(x0, y0, bw, bh, r - pad);
            c.Shadow(body, pad, {0, pad * 0.4f}, Hex(0x000000, 0.25f));
            c.Fill(body, Paint::Linear({0, y0}, {0, y0 + bh}, Hex(0x1E2430, 0.78f), Hex(0x10141C, 0.82f)));
            c.Stroke(body, std::max(1.0f, r * 0.05f), Hex(0xFFFFFF, 0.18f));
            break;
        }
    }
    out.surface = c.ToSurface();
    out.left = out.right = out.top = out.bottom = cornerPx;
    return out;
}

SurfacePtr DrawToggleTrack(int widthPx, int heightPx, bool on) {
    if (!CheckSize("toggle track", widthPx, heightPx)) return nullptr;
    Canvas c(widthPx, heightPx);
    float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
    Path pill;
    // The radius is half the inset height, so the ends are full half circles: height 40 gives 39 /
    // 2 = 19.5.
    pill.AddRoundRect(0.5f, 0.5f, w - 1, h - 1, (h - 1) / 2);
    Color base = on ? Hex(0x34C759) : Hex(0x9AA1AB);
    c.Fill(pill, Paint::Linear({0, 0}, {0, h}, Darken(base, 0.12f), Lighten(base, 0.08f)));
    // Inner shadow along the top edge.
    Path top;
    top.AddRoundRect(1.5f, 1.5f, w - 3, h * 0.5f, h * 0.25f);
    c.Fill(top, Paint::Linear({0, 0}, {0, h * 0.5f}, Hex(0x000000, 0.15f), Hex(0x000000, 0)));
    c.Stroke(pill, std::max(1.0f, h * 0.04f), Darken(base, 0.25f));
    return c.ToSurface();
}

SurfacePtr DrawToggleKnob(int sizePx) {
    if (!CheckSize("toggle knob", sizePx, sizePx)) return nullptr;
    Canvas c(sizePx, sizePx);
    float s = static_cast<float>(sizePx), r = s * 0.42f;
    Path knob;
    // Raised by 0.02 s, the knob spans 0.06 s to 0.90 s. The 0.10 s left below matches the
    // shadow's 0.04 s offset plus its 0.06 s size.
    knob.AddCircle(s / 2, s / 2 - s * 0.02f, r);
    c.Shadow(knob, s * 0.06f, {0, s * 0.04f}, Hex(0x000000, 0.4f));
    c.Fill(knob, Paint::Linear({0, s / 2 - r}, {0, s / 2 + r}, Hex(0xFFFFFF), Hex(0xE6E8EC)));
    c.Stroke(knob, std::max(1.0f, s * 0.02f), Hex(0xC4C9D0));
    return c.ToSurface();
}

}  // namespace engine::art
