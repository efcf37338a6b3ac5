/*
 * Draws the card faces, backs, table pieces, icons and panels procedurally and checks properties
 * of the pixels instead of comparing with stored pictures. Each drawing function returns an owned
 * surface, or null when an argument is out of range. The tests first assert the size and the
 * RGBA32 format, because the pixel helpers read four bytes per pixel without checking. After that
 * they sample chosen points, count pixels by alpha or colour, or compare two surfaces byte by
 * byte.
 */
#include "engine/art/CardArt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace engine::art {
namespace {

// Channels are held as int, so sums and differences such as r - g can leave the byte range.
struct Px {
    int r, g, b, a;
};

// Needs a non-null RGBA32 surface and a point inside it; nothing is checked here. Rows are found
// through pitch, since SDL may pad them beyond w * 4 bytes. RGBA32 means the bytes lie in r, g, b,
// a order on any machine.
Px At(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Tests the pointer first, so a drawing that failed yields false instead of a crash.
bool IsRgba32(const SurfacePtr& s, int w, int h) {
    return s && s->w == w && s->h == h && s->format->format == static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
}

// Share of pixels with alpha above `minAlpha`.
double Opaque(const SDL_Surface* s, int minAlpha = 8) {
    long n = 0;
    for (int y = 0; y < s->h; ++y) {
        // The comparison is strict and adds 0 or 1 per pixel: with minAlpha 250, only alphas 251
        // to 255 count.
        for (int x = 0; x < s->w; ++x) n += At(s, x, y).a > minAlpha;
    }
    return static_cast<double>(n) / (s->w * s->h);
}

// Compares row by row and only the w * 4 bytes that hold pixels, because padding at the end of a
// row has no defined content and the two pitches may differ. Both surfaces must be non-null with
// four bytes per pixel.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch,
                        a->w * 4) != 0)
            return false;
    }
    return true;
}

// Covers 2 layouts x 4 suits x 13 ranks = 104 faces per set.
TEST(CardFaces, EveryFaceOfEverySetDrawsAtTheRequestedSize) {
    ASSERT_GE(FaceSetCount(), 3);
    for (int set = 0; set < FaceSetCount(); ++set) {
        EXPECT_FALSE(GetFaceSetInfo(set).name.empty());
        for (bool larger : {false, true}) {
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 1; rank <= 13; ++rank) {
                    SurfacePtr f = DrawCardFace(set, rank, suit, larger, 75, 105);
                    ASSERT_TRUE(IsRgba32(f, 75, 105)) << set << "/" << rank << "/" << suit;
                    EXPECT_EQ(At(f.get(), 0, 0).a, 0) << "rounded corner";
                    EXPECT_EQ(At(f.get(), 74, 104).a, 0) << "rounded corner";
                    EXPECT_EQ(At(f.get(), 37, 1).a, 255) << "edge inside the face";
                    // A face has 75 x 105 = 7875 pixels, so at most 393 of them, corners and soft
                    // edges included, may be less than opaque.
                    EXPECT_GT(Opaque(f.get(), 250), 0.95);
                }
            }
        }
    }
    // Sizes other than the reference one, including tiny ones.
    for (auto [w, h] : {std::pair{1, 1}, {8, 11}, {150, 210}, {301, 420}})
        EXPECT_TRUE(IsRgba32(DrawCardFace(0, 12, 1, false, w, h), w, h)) << w << "x" << h;
}

// The ink of the top-left index (rank and small suit) is red for diamonds and
// hearts and dark for clubs and spades, in every set and layout.
TEST(CardFaces, IndexInkIsRedOrBlackBySuit) {
    for (int set = 0; set < FaceSetCount(); ++set) {
        for (bool larger : {false, true}) {
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank : {1, 7, 10, 12}) {
                    SurfacePtr f = DrawCardFace(set, rank, suit, larger, 150, 210);
                    int red = 0, dark = 0;
                    // The window is 39 x 57 pixels in the top-left corner, at twice the size used
                    // in the test above, so that the small index has enough solid ink to count.
                    for (int y = 6; y < 63; ++y) {
                        for (int x = 6; x < 45; ++x) {
                            Px p = At(f.get(), x, y);
                            // White paper has equal channels and counts as neither colour. Strong
                            // red fails the dark test through its high r, and black fails the red
                            // test because its channels hardly differ.
                            if (p.r - p.g > 90 && p.r - p.b > 70) ++red;
                            if (p.r < 90 && p.g < 90) ++dark;
                        }
                    }
                    SCOPED_TRACE(::testing::Message() << "set " << set << " rank " << rank << " suit " << suit
                                                      << (larger ? " larger" : ""));
                    if (IsRedSuit(suit)) {
                        EXPECT_GT(red, 60);
                        // The other ink must be absent altogether, so even one stray dark pixel
                        // inside the window fails a red suit.
                        EXPECT_EQ(dark, 0);
                    } else {
                        EXPECT_GT(dark, 60);
                        EXPECT_EQ(red, 0);
                    }
                }
            }
        }
    }
}

// Each pair differs in one argument only: layout, set, rank or suit. Equal pixels therefore mean
// that this argument was ignored.
TEST(CardFaces, LayoutsSetsAndCardsAllDiffer) {
    auto face = [](int set, int rank, int suit, bool larger) {
        return DrawCardFace(set, rank, suit, larger, 60, 84);
    };
    EXPECT_FALSE(SamePixels(face(0, 5, 2, false).get(), face(0, 5, 2, true).get()));
    EXPECT_FALSE(SamePixels(face(0, 5, 2, false).get(), face(1, 5, 2, false).get()));
    EXPECT_FALSE(SamePixels(face(1, 5, 2, false).get(), face(2, 5, 2, false).get()));
    EXPECT_FALSE(SamePixels(face(0, 11, 3, false).get(), face(0, 12, 3, false).get()));
    EXPECT_FALSE(SamePixels(face(0, 13, 3, false).get(), face(0, 13, 2, false).get()));
    // Drawing is deterministic (the blank-face cache returns the same pixels).
    EXPECT_TRUE(SamePixels(face(2, 9, 0, true).get(), face(2, 9, 0, true).get()));
}

TEST(CardFaces, OutOfRangeArgumentsDrawNothing) {
    // Each row breaks one argument and keeps the others valid, mostly by one step past the end of
    // its range: ranks 0 and 14 around 1..13, suits -1 and 4 around 0..3.
    struct Case {
        int set, rank, suit, w, h;
    } cases[] = {{-1, 1, 0, 50, 70}, {FaceSetCount(), 1, 0, 50, 70},
                 {0, 0, 0, 50, 70},  {0, 14, 0, 50, 70},
                 {0, -1, 0, 50, 70}, {0, 1, -1, 50, 70},
                 {0, 1, 4, 50, 70},  {0, 1, 0, 0, 70},
                 {0, 1, 0, 50, -3},  {0, 1, 0, kMaxArtSize + 1, 70}};
    for (const Case& k : cases)
        EXPECT_FALSE(DrawCardFace(k.set, k.rank, k.suit, false, k.w, k.h))
            << k.set << "/" << k.rank << "/" << k.suit;
    // A bad set index still returns a usable info object, recognisable by its empty name.
    EXPECT_TRUE(GetFaceSetInfo(-1).name.empty());
}

TEST(CardFaces, DrawingFromSeveralThreadsMatchesOneThread) {
    std::vector<SurfacePtr> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back(DrawCardFace(i % FaceSetCount(), 1 + i, i % 4, i % 2, 90, 126));
    // Sized before the threads start, so each thread writes only its own element and the vector
    // never reallocates. That is why no lock is needed.
    std::vector<SurfacePtr> got(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back(
            [&, i] { got[i] = DrawCardFace(i % FaceSetCount(), 1 + i, i % 4, i % 2, 90, 126); });
    // Joining makes the workers' writes visible here, so the results may be read only after it.
    for (auto& t : threads) t.join();
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(got[i]);
        EXPECT_TRUE(SamePixels(expected[i].get(), got[i].get())) << i;
    }
}

TEST(CardBacksAndTables, BacksAreFullCardsAndDistinct) {
    ASSERT_GE(CardBackCount(), 4);
    std::vector<SurfacePtr> backs;
    for (int i = 0; i < CardBackCount(); ++i) {
        EXPECT_FALSE(CardBackName(i).empty());
        backs.push_back(DrawCardBack(i, 75, 105));
        ASSERT_TRUE(IsRgba32(backs.back(), 75, 105)) << i;
        EXPECT_EQ(At(backs.back().get(), 0, 0).a, 0);
        EXPECT_GT(Opaque(backs.back().get(), 250), 0.95);
    }
    // Each back is compared with the one before it, starting at index 1.
    for (size_t i = 1; i < backs.size(); ++i) EXPECT_FALSE(SamePixels(backs[i - 1].get(), backs[i].get()));
    EXPECT_FALSE(DrawCardBack(-1, 75, 105));
    EXPECT_FALSE(DrawCardBack(CardBackCount(), 75, 105));
}

TEST(CardBacksAndTables, BackgroundsAreOpaqueAndTextured) {
    ASSERT_GE(BackgroundCount(), 4);
    for (int i = 0; i < BackgroundCount(); ++i) {
        EXPECT_FALSE(BackgroundName(i).empty());
        SurfacePtr bg = DrawBackground(i, 108, 192);
        ASSERT_TRUE(IsRgba32(bg, 108, 192)) << i;
        // With 254 as the threshold only alpha 255 counts. The share is then n / n, exactly 1.0,
        // so comparing doubles for equality works.
        EXPECT_EQ(Opaque(bg.get(), 254), 1.0) << i;
        // Lighter in the middle than in the corners (vignette), and not flat.
        Px mid = At(bg.get(), 54, 80), corner = At(bg.get(), 1, 1);
        EXPECT_GT(mid.r + mid.g + mid.b, corner.r + corner.g + corner.b) << i;
        int distinct = 0;
        // Counts changes of green between neighbours over 30 pairs in one row. A flat fill gives
        // 0; at least 4 are required.
        for (int x = 40; x < 70; ++x) distinct += At(bg.get(), x, 96).g != At(bg.get(), x + 1, 96).g;
        EXPECT_GT(distinct, 3) << i;
    }
    EXPECT_FALSE(DrawBackground(BackgroundCount(), 108, 192));
}

TEST(TablePieces, PileOutlinesGlowAndShadow) {
    for (PileKind k : {PileKind::Tableau, PileKind::Foundation, PileKind::Stock, PileKind::Waste}) {
        SurfacePtr p = DrawPileOutline(k, 75, 105);
        ASSERT_TRUE(IsRgba32(p, 75, 105));
        EXPECT_GT(Opaque(p.get()), 0.5);
        EXPECT_LT(At(p.get(), 37, 30).a, 128) << "outlines stay see-through";
    }
    // The suit argument is optional: 0 to 3 are accepted, 4 is refused.
    for (int suit = 0; suit < 4; ++suit) EXPECT_TRUE(DrawPileOutline(PileKind::Foundation, 75, 105, suit));
    EXPECT_FALSE(DrawPileOutline(PileKind::Foundation, 75, 105, 4));

    // The margin is added on each side: 75 + 2 * 12 = 99 and 105 + 2 * 12 = 129. So x = 6 is in
    // the middle of the left margin, and (49, 64) is the centre of the card.
    SurfacePtr glow = DrawHintGlow(75, 105, 12, Color(1, 0.8f, 0.2f, 1));
    ASSERT_TRUE(IsRgba32(glow, 99, 129));
    EXPECT_GT(At(glow.get(), 6, 64).a, 40) << "glow outside the card edge";
    EXPECT_LT(At(glow.get(), 49, 64).a, 60) << "open in the middle";
    SurfacePtr shadow = DrawCardShadow(75, 105, 12);
    ASSERT_TRUE(IsRgba32(shadow, 99, 129));
    // Unlike the glow, the shadow is filled in the middle, and it has faded out completely by the
    // corner.
    EXPECT_GT(At(shadow.get(), 49, 64).a, 100);
    EXPECT_EQ(At(shadow.get(), 0, 0).a, 0);
    EXPECT_FALSE(DrawHintGlow(75, 105, -1, Color::white()));
}

TEST(Icons, EveryIconDrawsSomethingInItsColour) {
    const Color tint(0.2f, 0.4f, 0.8f, 1);
    // These icons bring their own colours, so they are checked for size and cover but not for the
    // tint.
    const IconId ownColours[] = {IconId::Coin, IconId::Star,  IconId::Trophy,
                                 IconId::Gift, IconId::Wheel, IconId::Hint};
    for (int i = 0; i < static_cast<int>(IconId::Count); ++i) {
        auto id = static_cast<IconId>(i);
        SurfacePtr s = DrawIcon(id, 64, tint);
        ASSERT_TRUE(IsRgba32(s, 64, 64)) << IconName(id);
        double cover = Opaque(s.get(), 128);
        // Rules out both an empty picture and a filled square: of 4096 pixels, between about 205
        // and 3686 must be inked.
        EXPECT_GT(cover, 0.05) << IconName(id);
        EXPECT_LT(cover, 0.9) << IconName(id);
        if (std::find(std::begin(ownColours), std::end(ownColours), id) != std::end(ownColours)) continue;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                Px p = At(s.get(), x, y);
                // Faint edge pixels are skipped; only nearly opaque ones must match the tint, 0.2
                // * 255 = 51 for red and 0.8 * 255 = 204 for blue.
                if (p.a < 200) continue;
                ASSERT_NEAR(p.r, 51, 2) << IconName(id);
                ASSERT_NEAR(p.b, 204, 2) << IconName(id);
            }
        }
    }
    // Count is one past the last icon and doubles as the "no such icon" value, so drawing it must
    // give null.
    EXPECT_FALSE(DrawIcon(IconId::Count, 64));
    EXPECT_FALSE(DrawIcon(IconId::Star, 0));
}

TEST(Icons, NamesRoundTripIgnoringCase) {
    for (int i = 0; i < static_cast<int>(IconId::Count); ++i) {
        auto id = static_cast<IconId>(i);
        ASSERT_FALSE(IconName(id).empty());
        EXPECT_EQ(IconFromName(IconName(id)), id);
    }
    EXPECT_EQ(IconFromName("NewDeal"), IconId::NewDeal);
    EXPECT_EQ(IconFromName("SETTINGS"), IconId::Settings);
    // An unknown name maps to Count, which is why drawing by such a name ends in null below.
    EXPECT_EQ(IconFromName("nope"), IconId::Count);
    EXPECT_EQ(IconFromName(""), IconId::Count);
    EXPECT_TRUE(DrawIcon("gear-that-is-not", 32) == nullptr);
    EXPECT_TRUE(DrawIcon("wand", 32) != nullptr);
}

TEST(UiParts, PanelsCarryNineSliceBordersAndRefuseTooSmallSizes) {
    for (PanelStyle st : {PanelStyle::Button, PanelStyle::ButtonPrimary, PanelStyle::ButtonWarm,
                          PanelStyle::Panel, PanelStyle::DarkPanel}) {
        NineSlice n = DrawPanel(st, 200, 90, 24);
        ASSERT_TRUE(IsRgba32(n.surface, 200, 90));
        EXPECT_EQ(n.left, 24);
        EXPECT_EQ(n.bottom, 24);
        // The middle row is uniform across the stretchable centre, so 9-slice scaling is seamless.
        Px a = At(n.surface.get(), 60, 40), b = At(n.surface.get(), 140, 40);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.a, b.a);
        EXPECT_GT(a.a, 150);
    }
    // Two borders of 20 use up all 40 pixels and leave no centre to stretch. A border of 0 is
    // refused as well.
    EXPECT_FALSE(DrawPanel(PanelStyle::Panel, 40, 40, 20).surface);
    EXPECT_FALSE(DrawPanel(PanelStyle::Panel, 40, 40, 0).surface);
    EXPECT_TRUE(DrawToggleTrack(100, 50, true));
    EXPECT_FALSE(SamePixels(DrawToggleTrack(100, 50, true).get(), DrawToggleTrack(100, 50, false).get()));
    EXPECT_TRUE(DrawToggleKnob(48));
    EXPECT_TRUE(DrawSoftDot(32, Color::white()));
    EXPECT_TRUE(DrawSparkle(32, Color::white()));
    for (int suit = 0; suit < 4; ++suit)
        EXPECT_GT(Opaque(DrawSuitSymbol(suit, 40, Color::white()).get()), 0.3);
    EXPECT_FALSE(DrawSuitSymbol(4, 40, Color::white()));
}

}  // namespace
}  // namespace engine::art
