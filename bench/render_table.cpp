// links: engine_render engine_art
// Headless frame time of a full table: background, 52 card-sized sprites (drawn faces),
// 13 pile outlines and 30 small widgets (9-slice panel + a text line each),
// on the off-screen software renderer at the default window size and at the
// reference size. Art is drawn once up front; text lines come from the cache
// after the first frame except in the "changing text" case.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/art/CardArt.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::Vector2;
namespace art = engine::art;
namespace render = engine::render;

namespace {

struct TableArt {
    render::Sprite background;
    std::vector<render::Sprite> faces;
    render::Sprite back;
    std::vector<render::Sprite> outlines;
    render::Sprite panel;
};

render::Sprite FromArt(art::SurfacePtr s) {
    return render::Sprite(render::Texture::FromSurface(s.get()));
}

// A plain picture with a `border`-pixel frame, standing in for art the test does not need drawn.
render::Sprite Framed(int w, int h, int border, Color fill, Color edge) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool e = x < border || y < border || x >= w - border || y >= h - border;
            Color c = e ? edge : fill;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(Color::ToByte(c.r));
            p[1] = static_cast<std::uint8_t>(Color::ToByte(c.g));
            p[2] = static_cast<std::uint8_t>(Color::ToByte(c.b));
            p[3] = static_cast<std::uint8_t>(Color::ToByte(c.a));
        }
    return render::Sprite(render::Texture::FromPixels(w, h, px.data()));
}

const TableArt& Art() {
    static const TableArt a = [] {
        TableArt t;
        t.background = Framed(540, 960, 0, Color::FromHex(0x0b6623), Color::black());
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                t.faces.push_back(
                    FromArt(art::DrawCardFace(0, rank, suit, false, art::kCardWidth, art::kCardHeight)));
        t.back = Framed(art::kCardWidth, art::kCardHeight, 8, Color::FromHex(0x1f4e9c), Color::white());
        for (int i = 0; i < 13; ++i)
            t.outlines.push_back(
                Framed(art::kCardWidth, art::kCardHeight, 4, Color{1, 1, 1, 0.1f}, Color{1, 1, 1, 0.5f}));
        t.panel = Framed(48, 48, 16, Color{0, 0, 0, 0.6f}, Color{0, 0, 0, 0.8f});
        t.panel.border = {16, 16, 16, 16};
        return t;
    }();
    return a;
}

void DrawTable(render::Renderer& r, const TableArt& a, int frame, bool changingText, bool tilted) {
    r.BeginFrame(Color::black());
    r.DrawSprite(a.background, {0, 0}, {1080, 1920});
    const float cw = art::kCardWidth, ch = art::kCardHeight;
    // Outlines: 7 columns, 4 foundations, stock and waste.
    for (int i = 0; i < 7; ++i) r.DrawSprite(a.outlines[i], {-471 + i * 157.0f, 330}, {cw, ch});
    for (int i = 0; i < 4; ++i) r.DrawSprite(a.outlines[7 + i], {-459 + i * 157.5f, 581}, {cw, ch});
    r.DrawSprite(a.outlines[11], {471, 581}, {cw, ch});
    r.DrawSprite(a.outlines[12], {313, 579.9f}, {cw, ch});
    // 52 cards: 28 in the columns (face-down under face-up), the rest in stock and waste.
    int card = 0;
    for (int col = 0; col < 7; ++col)
        for (int k = 0; k <= col; ++k, ++card) {
            Vector2 at{-471 + col * 157.0f, 330 - k * 45.0f};
            bool up = k == col;
            float rot = tilted ? static_cast<float>((frame + card) % 7) - 3.0f : 0.0f;
            float turn = tilted && up ? std::cos((frame % 60) / 60.0f * 3.14159f) : 1.0f;
            r.DrawSprite(up ? a.faces[card % 52] : a.back, at, {cw, ch}, rot, turn, 1.0f);
        }
    for (; card < 52; ++card) r.DrawSprite(a.faces[card], {313 + (card % 3) * 30.0f, 579.9f}, {cw, ch});
    // 30 widgets: a panel with a label each.
    render::TextFormat f;
    f.size = 30;
    for (int w = 0; w < 30; ++w) {
        Vector2 at{-450 + (w % 6) * 180.0f, -500 - (w / 6) * 90.0f};
        r.DrawSliced(a.panel, at, {160, 70});
        std::string label =
            changingText ? fmt::format("{:02}:{:02}", w, frame % 60) : fmt::format("Item {}", w);
        r.Text().DrawLine(label, f, at, Color::white(), {{0.5f, 0.5f}});
    }
    r.EndFrame();
}

void BM_TableFrame(benchmark::State& state) {
    render::Renderer r;
    r.InitHeadless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const TableArt& a = Art();
    bool changing = state.range(2) & 1, tilted = state.range(2) & 2;
    int frame = 0;
    DrawTable(r, a, frame++, changing, tilted);  // uploads textures, warms the text cache
    for (auto _ : state) DrawTable(r, a, frame++, changing, tilted);
    state.counters["drawCalls"] = r.Stats().drawCalls;
}

}  // namespace

BENCHMARK(BM_TableFrame)
    ->ArgNames({"w", "h", "mode"})
    ->Args({720, 1280, 0})
    ->Args({1080, 1920, 0})
    ->Args({720, 1280, 1})  // changing text
    ->Args({720, 1280, 2})  // tilted and turning cards
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
