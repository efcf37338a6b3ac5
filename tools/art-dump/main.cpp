// art-dump OUT_DIR: draws all card faces, backs, backgrounds, table pieces,
// icons and UI parts and writes them as PNG contact sheets into OUT_DIR.
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/art/CardArt.h"

namespace art = engine::art;
namespace fs = std::filesystem;

namespace {

// Makes a surface filled with one colour; the null rectangle means the whole area.
art::SurfacePtr Sheet(int w, int h, SDL_Color bg) {
    art::SurfacePtr s = art::MakeSurface(w, h);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, bg.r, bg.g, bg.b, bg.a));
    return s;
}

// Draws one image onto a sheet at x, y. A null image is skipped and leaves its place empty.
// Blending lets transparent parts show what was drawn before, so the order of calls sets what lies
// on top.
void Put(SDL_Surface* sheet, const art::SurfacePtr& s, int x, int y) {
    if (!s) return;
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect r{x, y, s->w, s->h};
    SDL_BlitSurface(s.get(), nullptr, sheet, &r);
}

// Writes one sheet and reports the result on the console. A failure is returned instead of ending
// the program, so the caller can go on with the remaining sheets.
bool Save(const art::SurfacePtr& s, const fs::path& dir, const std::string& name) {
    fs::path p = dir / name;
    if (IMG_SavePNG(s.get(), p.string().c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", p.string().c_str(), IMG_GetError());
        return false;
    }
    std::printf("wrote %s\n", p.string().c_str());
    return true;
}

}  // namespace

// Handles the options first, then either writes one card and leaves or draws the sheets one after
// another. The exit code is 0 when the checked drawing and saving steps succeeded and 1 otherwise.
int main(int argc, char** argv) {
    CLI::App app{"Writes the game's drawn art as PNG contact sheets"};
    std::string out;
    int cardW = art::kCardWidth;
    int bgScale = 4;
    app.add_option("out", out, "output folder (created when missing)")->required();
    app.add_option("--card-width", cardW, "card width in pixels (height is 1.4 times)")
        ->check(CLI::Range(16, 1024));
    app.add_option("--background-scale", bgScale, "backgrounds sheet shows 1/N size")
        ->check(CLI::Range(1, 16));
    std::vector<int> one;
    app.add_option("--card", one, "only write card.png: SET RANK SUIT LARGER")->expected(4);
    // Returns from main by itself on a bad option or a help request, so the code below runs with
    // checked values.
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is
    // not an error.
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    // Multiplying before dividing keeps this in whole numbers: a width of 100 gives 140, while 16
    // gives 22 after rounding down.
    const int cardH = cardW * 14 / 10;
    if (one.size() == 4) {
        // A null face gives exit code 1 without trying to save.
        auto face = art::DrawCardFace(one[0], one[1], one[2], one[3] != 0, cardW, cardH);
        return face && Save(face, out, "card.png") ? 0 : 1;
    }
    const int gap = cardW / 10;
    bool ok = true;

    for (int set = 0; set < art::FaceSetCount(); ++set) {
        for (bool larger : {false, true}) {
            // Thirteen cards across and four down, with a gap on both sides of each: 14 gaps in
            // the width and 5 in the height.
            auto sheet = Sheet(13 * (cardW + gap) + gap, 4 * (cardH + gap) + gap, {38, 104, 64, 255});
            auto t0 = std::chrono::steady_clock::now();
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 1; rank <= 13; ++rank) {
                    auto face = art::DrawCardFace(set, rank, suit, larger, cardW, cardH);
                    // A face that fails to draw marks the run as failed but leaves a hole in the
                    // sheet, so the other cards can still be looked at.
                    ok = ok && face != nullptr;
                    Put(sheet.get(), face, gap + (rank - 1) * (cardW + gap), gap + suit * (cardH + gap));
                }
            }
            // Taken before the save, so the time covers drawing and placing the faces but not
            // writing the PNG.
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            std::printf("set %d (%s)%s: 52 faces in %.1f ms\n", set, art::GetFaceSetInfo(set).name.c_str(),
                        larger ? " larger" : "", ms);
            // Save stands before ok in the expression on purpose: the other way round, an earlier
            // failure would skip the remaining files.
            ok = Save(sheet, out, "faces_" + std::to_string(set) + (larger ? "_larger" : "") + ".png") && ok;
        }
    }

    {
        // Close-ups of a few telling cards of every set at 2.5 times the size.
        const int cw = cardW * 5 / 2, ch = cw * 14 / 10;
        // Pairs of rank and suit, one column each; the sheet width counts six of them, so it must
        // change along with this table.
        const int picks[][2] = {{1, 2}, {10, 1}, {11, 1}, {12, 3}, {13, 0}, {13, 2}};
        auto sheet =
            Sheet(6 * (cw + gap) + gap, 2 * art::FaceSetCount() * (ch + gap) + gap, {38, 104, 64, 255});
        for (int set = 0; set < art::FaceSetCount(); ++set) {
            for (int larger = 0; larger < 2; ++larger) {
                for (int i = 0; i < 6; ++i) {
                    // Each set takes two rows, normal and then larger: set 1 in its larger form
                    // lands in row 1 * 2 + 1 = 3.
                    Put(sheet.get(), art::DrawCardFace(set, picks[i][0], picks[i][1], larger != 0, cw, ch),
                        gap + i * (cw + gap), gap + (set * 2 + larger) * (ch + gap));
                }
            }
        }
        ok = Save(sheet, out, "closeups.png") && ok;
    }
    {
        int n = art::CardBackCount();
        auto sheet = Sheet(n * (cardW + gap) + gap, cardH + 2 * gap, {38, 104, 64, 255});
        for (int i = 0; i < n; ++i)
            Put(sheet.get(), art::DrawCardBack(i, cardW, cardH), gap + i * (cardW + gap), gap);
        ok = Save(sheet, out, "backs.png") && ok;
    }
    {
        int n = art::BackgroundCount();
        int w = art::kCanvasWidth / bgScale, h = art::kCanvasHeight / bgScale;
        auto sheet = Sheet(n * (w + 8) + 8, h + 16, {255, 255, 255, 255});
        for (int i = 0; i < n; ++i) {
            auto full = art::DrawBackground(i, art::kCanvasWidth, art::kCanvasHeight);
            // The first background is also saved at full canvas size, as its own file.
            if (i == 0) ok = Save(full, out, "background_0_full.png") && ok;
            // Drawn again at the small size rather than shrunk from the full picture.
            Put(sheet.get(), art::DrawBackground(i, w, h), 8 + i * (w + 8), 8);
        }
        ok = Save(sheet, out, "backgrounds.png") && ok;
    }
    {
        // Table pieces on the felt: pile outlines, stock icons, glow and shadow.
        int spread = cardW / 6;
        // Room for eight slots in two rows. Each slot is a card plus the spread on either side,
        // which leaves space for glow and shadow.
        auto sheet = Sheet(8 * (cardW + 2 * spread) + gap, 2 * (cardH + 2 * spread) + gap, {0, 0, 0, 255});
        // Covers the black fill with background 0, so it has to come before the pieces.
        Put(sheet.get(), art::DrawBackground(0, sheet->w, sheet->h), 0, 0);
        int x = gap, y = gap + spread;
        // Draws at the cursor and moves it one slot to the right. Pieces made of several layers
        // use Put directly and move the cursor themselves.
        auto next = [&](const art::SurfacePtr& s, int dx = 0, int dy = 0) {
            Put(sheet.get(), s, x + dx, y + dy);
            x += cardW + 2 * spread;
        };
        next(art::DrawPileOutline(art::PileKind::Tableau, cardW, cardH));
        next(art::DrawPileOutline(art::PileKind::Foundation, cardW, cardH));
        for (int s = 0; s < 4; ++s) next(art::DrawPileOutline(art::PileKind::Foundation, cardW, cardH, s));
        {
            Put(sheet.get(), art::DrawPileOutline(art::PileKind::Stock, cardW, cardH), x, y);
            // The icon goes on after the outline and is centred in it: with a card width of 100 it
            // is 60 wide and starts 20 from the left.
            int icon = cardW * 6 / 10;
            Put(sheet.get(), art::DrawIcon(art::IconId::Recycle, icon, {1, 1, 1, 0.8f}),
                x + (cardW - icon) / 2, y + (cardH - icon) / 2);
            x += cardW + 2 * spread;
        }
        {
            Put(sheet.get(), art::DrawPileOutline(art::PileKind::Stock, cardW, cardH), x, y);
            int icon = cardW * 5 / 10;
            Put(sheet.get(), art::DrawIcon(art::IconId::Lock, icon, {1, 1, 1, 0.8f}), x + (cardW - icon) / 2,
                y + (cardH - icon) / 2);
        }
        // Back to the left edge and one row down. The lock above fills the eighth slot, so it
        // doesn't move the cursor.
        x = gap;
        y += cardH + 2 * spread;
        // The glow goes first and the card covers its middle. It starts one spread up and to the
        // left, so it shows around the card.
        Put(sheet.get(), art::DrawHintGlow(cardW, cardH, spread, {1.0f, 0.86f, 0.2f, 1}), x - spread,
            y - spread);
        Put(sheet.get(), art::DrawCardFace(0, 1, 3, false, cardW, cardH), x, y);
        x += cardW + 2 * spread;
        // The shadow is also shifted a little right and down: a card width of 96 gives a spread of
        // 16 and a shift of 4 and 5 pixels.
        Put(sheet.get(), art::DrawCardShadow(cardW, cardH, spread), x - spread + spread / 4,
            y - spread + spread / 3);
        Put(sheet.get(), art::DrawCardFace(0, 12, 1, false, cardW, cardH), x, y);
        x += cardW + 2 * spread;
        Put(sheet.get(), art::DrawPileOutline(art::PileKind::Waste, cardW, cardH), x, y);
        x += cardW + 2 * spread;
        // Four half-card symbols in a two by two block: s = 1 is top right and s = 2 bottom left.
        for (int s = 0; s < 4; ++s) {
            Put(sheet.get(),
                art::DrawSuitSymbol(
                    s, cardW / 2,
                    art::IsRedSuit(s) ? engine::Color{0.9f, 0.2f, 0.25f, 1} : engine::Color{1, 1, 1, 1}),
                x + (s % 2) * cardW / 2, y + (s / 2) * cardW / 2);
        }
        x += cardW + 2 * spread;
        Put(sheet.get(), art::DrawSoftDot(cardW / 2, {1, 0.9f, 0.5f, 1}), x, y);
        Put(sheet.get(), art::DrawSparkle(cardW / 2, {1, 1, 1, 1}), x + cardW / 2, y);
        ok = Save(sheet, out, "table.png") && ok;
    }
    {
        const int size = 96, cell = 120;
        // Count closes the enum, so the loop covers the values from 0 up to it; a new icon placed
        // before it joins the sheet by itself.
        const int n = static_cast<int>(art::IconId::Count);
        auto sheet = Sheet(n * cell + 16, 3 * cell + 16, {40, 46, 60, 255});
        // A light band behind the second row, where the icons are drawn in a dark tint; it must be
        // filled before they are placed.
        SDL_Rect light{0, 8 + cell, sheet->w, cell};
        SDL_FillRect(sheet.get(), &light, SDL_MapRGBA(sheet->format, 240, 240, 236, 255));
        for (int i = 0; i < n; ++i) {
            auto id = static_cast<art::IconId>(i);
            Put(sheet.get(), art::DrawIcon(id, size), 8 + i * cell + (cell - size) / 2,
                8 + (cell - size) / 2);
            Put(sheet.get(), art::DrawIcon(id, size, {0.2f, 0.25f, 0.35f, 1}),
                8 + i * cell + (cell - size) / 2, 8 + cell + (cell - size) / 2);
            // The third row shows the icons at 32 pixels, centred in the same cells: (120 - 32) /
            // 2 leaves 44 on each side.
            Put(sheet.get(), art::DrawIcon(id, 32), 8 + i * cell + (cell - 32) / 2,
                8 + 2 * cell + (cell - 32) / 2);
        }
        ok = Save(sheet, out, "icons.png") && ok;
    }
    {
        // This sheet has a fixed size and fixed positions, so the card width option doesn't affect
        // it; a new part needs a free spot chosen by hand.
        auto sheet = Sheet(1100, 420, {70, 120, 90, 255});
        int x = 16;
        for (auto style :
             {art::PanelStyle::Button, art::PanelStyle::ButtonPrimary, art::PanelStyle::ButtonWarm}) {
            auto p = art::DrawPanel(style, 220, 90, 30);
            Put(sheet.get(), p.surface, x, 16);
            x += 240;
        }
        Put(sheet.get(), art::DrawPanel(art::PanelStyle::Panel, 300, 260, 36).surface, 16, 130);
        Put(sheet.get(), art::DrawPanel(art::PanelStyle::DarkPanel, 300, 120, 30).surface, 340, 130);
        Put(sheet.get(), art::DrawToggleTrack(120, 60, true), 680, 140);
        // The knob sits 2 pixels inside the track. Switched on, it ends at 742 + 56 = 798 of a
        // track that ends at 800; switched off, it starts at 682 on a track that starts at 680.
        Put(sheet.get(), art::DrawToggleKnob(56), 742, 142);
        Put(sheet.get(), art::DrawToggleTrack(120, 60, false), 680, 220);
        Put(sheet.get(), art::DrawToggleKnob(56), 682, 222);
        Put(sheet.get(), art::DrawIcon(art::IconId::Close, 64, {0.3f, 0.3f, 0.3f, 1}), 840, 140);
        Put(sheet.get(), art::DrawIcon(art::IconId::Check, 64, {0.2f, 0.7f, 0.3f, 1}), 920, 140);
        ok = Save(sheet, out, "ui.png") && ok;
    }
    return ok ? 0 : 1;
}
