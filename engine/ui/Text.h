#pragma once
// A UI text: DejaVu fonts through the renderer's TextRenderer, a size, colour,
// one of nine alignments, wrapping, optional best fit, and the rich-text subset
// of RichText.h. Measurement and line breaking are cached and redone when the
// text, its style or its width changes; Rebuild() does it at once (the way
// code that reads a text's size right after setting it expects).
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;
    Text(const Text& o);
    Component* CloneTo(GameObject& target) const override;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    render::FontFamily font() const { return family_; }
    void SetFont(render::FontFamily f);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    // Wrap at the rectangle's width (else lines run past it).
    bool wrap() const { return wrap_; }
    void SetWrap(bool w);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    // Best fit: the largest size in [min, max] whose lines fit the rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetBestFit(bool on, float minSize = 10, float maxSize = 60);
    float resizeTextMinSize() const { return bestMin_; }
    float resizeTextMaxSize() const { return bestMax_; }
    // The size used in the last layout (differs from fontSize under best fit).
    float appliedFontSize();

    // Size of the text unwrapped (width) and wrapped at the current width (height).
    float preferredWidth() const override;
    float preferredHeight() const override;
    // Lays the text out now.
    void Rebuild();
    const TextLayoutResult& layout();

    void Draw(DrawContext& ctx) override;

    // Measurement used for layout: the main renderer's text measurement, or a
    // fixed estimate when no renderer is up (so layout code still works in tests).
    static Vector2 Measure(std::string_view text, const TextStyle& style, render::FontFamily family);

private:
    TextStyle BaseStyle(float size) const;
    TextLayoutResult LayoutAt(float size, float maxWidth) const;
    void Invalidate();

    std::string text_;
    float fontSize_ = 32;
    FontStyle fontStyle_ = FontStyle::Normal;
    render::FontFamily family_ = render::FontFamily::Sans;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    float bestMin_ = 10, bestMax_ = 60;

    TextLayoutResult cache_;
    bool cacheValid_ = false;
    Vector2 cacheSize_;
    float appliedSize_ = 32;
};

}  // namespace engine::ui
