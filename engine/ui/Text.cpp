/*
 * Lays out a string in its rectangle and draws it run by run. Setters that affect line breaking
 * drop the cached layout through Invalidate, and layout() rebuilds it on the next request or when
 * the rectangle's size has changed. Rebuild picks the font size, and LayoutAt parses and breaks
 * the text at one given size, with Measure supplying the widths and heights. The preferred sizes
 * call LayoutAt directly, so they neither read nor change the cache. Draw then places the cached
 * lines by alignment.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// The layout cache is not copied: it starts invalid and is built at the copy's first layout().
Text::Text(const Text& o)
    : Graphic(o),
      ILayoutElement(),
      text_(o.text_),
      fontSize_(o.fontSize_),
      fontStyle_(o.fontStyle_),
      family_(o.family_),
      alignment_(o.alignment_),
      wrap_(o.wrap_),
      richText_(o.richText_),
      lineSpacing_(o.lineSpacing_),
      bestFit_(o.bestFit_),
      bestMin_(o.bestMin_),
      bestMax_(o.bestMax_) {}

Component* Text::CloneTo(GameObject& target) const {
    return &target.AddComponent<Text>(*this);
}

void Text::Invalidate() {
    cacheValid_ = false;
    SetDirty();
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Invalidate();
}
void Text::SetFontSize(float s) {
    fontSize_ = s;
    Invalidate();
}
void Text::SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    Invalidate();
}
void Text::SetFont(render::FontFamily f) {
    family_ = f;
    Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    // Alignment only shifts finished lines in Draw, so the cached layout stays valid.
    SetDirty();
}
void Text::SetWrap(bool w) {
    wrap_ = w;
    Invalidate();
}
void Text::SetSupportRichText(bool v) {
    richText_ = v;
    Invalidate();
}
void Text::SetLineSpacing(float v) {
    lineSpacing_ = v;
    Invalidate();
}
void Text::SetBestFit(bool on, float minSize, float maxSize) {
    bestFit_ = on;
    bestMin_ = minSize;
    // Keeps the range from being inverted: a minimum of 20 with a maximum of 10 becomes 20 to 20.
    bestMax_ = std::max(minSize, maxSize);
    Invalidate();
}

namespace {
render::TextFormat Format(render::FontFamily family, const TextStyle& s) {
    render::TextFormat f;
    f.family = family;
    f.size = s.size;
    f.bold = s.bold;
    f.italic = s.italic;
    return f;
}
}  // namespace

Vector2 Text::Measure(std::string_view text, const TextStyle& style, render::FontFamily family) {
    render::Renderer* r = render::Renderer::Main();
    if (r && r->IsReady() && r->Text().Available()) {
        return r->Text().MeasureLine(text, Format(family, style));
    }
    // Three code points at size 20 are estimated as 0.55 * 20 * 3 = 33 wide and 1.2 * 20 = 24
    // high.
    return {0.55f * style.size * static_cast<float>(Utf8Count(text)), 1.2f * style.size};
}

TextStyle Text::BaseStyle(float size) const {
    TextStyle s;
    // Alpha stays 1 here because Draw multiplies color_.a into each run; taking it here as well
    // would apply it twice.
    s.color = {color_.r, color_.g, color_.b, 1};
    s.size = size;
    s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
    s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
    return s;
}

TextLayoutResult Text::LayoutAt(float size, float maxWidth) const {
    TextStyle base = BaseStyle(size);
    // With a font size of 40 and a fit at 20, a run parsed at size 60 is scaled below to 60 * 20 /
    // 40 = 30. Runs already at 20 have the new size and are left alone.
    auto runs = ParseRichText(text_, base, richText_);
    // Size tags scale with best fit like the rest of the text.
    if (size != fontSize_ && fontSize_ > 0)
        for (auto& run : runs)
            if (run.style.size != size) run.style.size *= size / fontSize_;
    render::FontFamily family = family_;
    return LayoutRuns(runs, base, maxWidth, lineSpacing_,
                      [family](std::string_view t, const TextStyle& s) { return Measure(t, s, family); });
}

void Text::Rebuild() {
    Vector2 size = rectTransform().size();
    // LayoutRuns takes a width of 0 as no wrapping, so a wrapped text in an empty rectangle gets 1
    // instead.
    float maxWidth = wrap_ ? std::max(1.0f, size.x) : 0;
    appliedSize_ = fontSize_;
    if (bestFit_) {
        auto fits = [&](const TextLayoutResult& r) {
            // The 0.01 absorbs rounding. With wrapping on, the width is not tested, since the line
            // breaking already keeps to it.
            return r.height <= size.y + 0.01f && (wrap_ || r.width <= size.x + 0.01f);
        };
        // Largest whole size that fits, by bisection over [min, max].
        int lo = static_cast<int>(std::floor(bestMin_)), hi = static_cast<int>(std::floor(bestMax_));
        // Starts at the minimum, which is therefore used, and overflows, when no size fits. For 10
        // to 60 the first try is 35; if it fits the search goes on in 36 to 60, otherwise in 10 to
        // 34.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(LayoutAt(static_cast<float>(mid), maxWidth))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        appliedSize_ = static_cast<float>(best);
    }
    // Laid out once more because the last size tried need not be the best one.
    cache_ = LayoutAt(appliedSize_, maxWidth);
    cacheSize_ = size;
    cacheValid_ = true;
}

const TextLayoutResult& Text::layout() {
    // The whole size is compared, not just the width, because best fit depends on the height too.
    if (!cacheValid_ || !(rectTransform().size() == cacheSize_)) Rebuild();
    return cache_;
}

float Text::appliedFontSize() {
    // Called for its effect: appliedSize_ is up to date only after the layout is.
    layout();
    return appliedSize_;
}

float Text::preferredWidth() const {
    // A width of 0 turns wrapping off, so only newlines break the text, and best fit is not
    // considered.
    return LayoutAt(fontSize_, 0).width;
}

float Text::preferredHeight() const {
    // Uses the rectangle's width as it is now, so the width must be settled before the height is
    // asked for.
    float w = rectTransform().size().x;
    return LayoutAt(fontSize_, wrap_ ? std::max(1.0f, w) : 0).height;
}

void Text::Draw(DrawContext& ctx) {
    if (text_.empty()) return;
    const TextLayoutResult& lay = layout();
    Color tintAlpha = tint_;
    float alpha = color_.a * tintAlpha.a * ctx.alpha;
    if (alpha <= 0) return;
    auto p = DrawContext::Place(transform(), rectTransform().rect());
    if (std::fabs(p.scaleX) < 1e-4f || std::fabs(p.scaleY) < 1e-4f) return;
    Rect r = rectTransform().rect();
    float fx = AnchorFractionX(alignment_), fy = AnchorFractionY(alignment_);
    // The y axis points up, and y is the top of the text block. With a rectangle 100 high, text 40
    // high and a fraction of 0.5, it starts 30 below the rectangle's top.
    float y = r.yMax() - (r.height - lay.height) * fy;
    const Affine2D& m = transform().localToWorldMatrix();
    auto& tr = ctx.renderer.Text();
    render::TextDrawOptions opt;
    // Positions passed to DrawLine are the top left corner of a run.
    opt.pivot = {0, 1};
    opt.scale = {p.scaleX, p.scaleY};
    opt.rotationDegrees = p.rotation;
    // Undo the matrix scale on positions inside the line: the scale is passed to the line drawing.
    for (const auto& line : lay.lines) {
        float x = r.xMin() + (r.width - line.width) * fx;
        // Runs of one line share a baseline: the largest ascent below the line top.
        float ascent = 0;
        for (const auto& run : line.runs) {
            render::TextFormat f = Format(family_, run.style);
            ascent = std::max(ascent, tr.Metrics(f).ascent);
        }
        for (const auto& run : line.runs) {
            render::TextFormat f = Format(family_, run.style);
            // Lowers a smaller run by the difference in ascent: next to an ascent of 30, a run
            // with 18 starts 12 below the line top, and the baselines meet.
            float runTop = y - (ascent - tr.Metrics(f).ascent);
            Vector2 world = m.MultiplyPoint({x + run.x, runTop});
            Color c{run.style.color.r * tintAlpha.r, run.style.color.g * tintAlpha.g,
                    run.style.color.b * tintAlpha.b, run.style.color.a * alpha};
            tr.DrawLine(run.text, f, world, c, opt);
        }
        y -= line.height;
    }
}

}  // namespace engine::ui
