// Card faces. A face is composed the way the table's card image composes it:
// the set's blank face, the rank (text or picture) and small suit in the
// corner, then either the main suit picture (pips or one large suit) or, for
// the set's court ranks, a court picture. Everything is drawn in a 1000 x 1400
// design space scaled to the requested pixels.
#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/art/ArtCommon.h"
#include "engine/art/CardArt.h"
#include "engine/art/CourtArt.h"
#include "engine/art/Shapes.h"

namespace engine::art {

using namespace detail;

namespace {

constexpr float kW = 1000, kH = 1400;
constexpr float kCorner = 72;

enum class Centre { Pips, BigSuit };
enum class Court { Portrait, Emblem };

struct Layout {
    float rankCap;   // rank height (cap height for text, glyph height for pictures)
    Pt rankAt;       // centre of the rank
    float rankMaxW;  // widest the rank may be
    float suitSize;  // small corner suit
    Pt suitAt;
    bool mirrored;  // repeat the index upside down in the bottom-right corner
    Centre centre;
    Pt bigSuitAt;  // Centre::BigSuit
    float bigSuitSize;
    Pt courtAt;        // centre of the court picture
    float courtScale;  // of the full-size court picture
};

struct FaceStyle {
    const char* name;
    bool pictureRanks;
    FontFace font;
    Color red, black;
    Color paperTop, paperBottom, border;
    std::vector<int> courtRanks;  // 0-based ranks with a court picture
    bool tintCourt;               // court picture in the suit colour (else its own palette)
    Court court;
    Layout normal, larger;
};

const std::vector<FaceStyle>& Styles() {
    static const std::vector<FaceStyle> styles = [] {
        std::vector<FaceStyle> s;
        // Classic: serif ranks, traditional pips, double-headed portraits.
        s.push_back({"Classic",
                     false,
                     FontFace::SerifBold,
                     Hex(0xC3162B),
                     Hex(0x17171C),
                     Hex(0xFFFEF9),
                     Hex(0xF6F1E4),
                     Hex(0xCFC7B4),
                     {10, 11, 12},
                     false,
                     Court::Portrait,
                     {205, {112, 158}, 165, 120, {112, 338}, true, Centre::Pips, {}, 0, {500, 700}, 1.0f},
                     {300,
                      {168, 205},
                      270,
                      210,
                      {835, 190},
                      false,
                      Centre::BigSuit,
                      {500, 910},
                      560,
                      {500, 905},
                      0.86f}});
        // Modern: geometric picture ranks, cool palette, round court emblems.
        s.push_back({"Modern",
                     true,
                     FontFace::SansBold,
                     Hex(0xE0344B),
                     Hex(0x1F2B47),
                     Hex(0xFFFFFF),
                     Hex(0xF3F5F9),
                     Hex(0xC9D0DC),
                     {10, 11, 12},
                     true,
                     Court::Emblem,
                     {192, {112, 156}, 170, 115, {112, 336}, true, Centre::Pips, {}, 0, {500, 700}, 1.0f},
                     {280,
                      {170, 210},
                      260,
                      200,
                      {835, 190},
                      false,
                      Centre::BigSuit,
                      {500, 910},
                      560,
                      {500, 905},
                      0.82f}});
        // Easy read: very large sans indices and one large suit on every card.
        s.push_back({"Easy Read",
                     false,
                     FontFace::SansBold,
                     Hex(0xD3001F),
                     Hex(0x000000),
                     Hex(0xFFFFFF),
                     Hex(0xF7F7F5),
                     Hex(0xBDBDBD),
                     {10, 11, 12},
                     false,
                     Court::Emblem,
                     {310,
                      {180, 215},
                      290,
                      220,
                      {825, 200},
                      false,
                      Centre::BigSuit,
                      {500, 930},
                      600,
                      {500, 915},
                      0.84f},
                     {390,
                      {228, 258},
                      330,
                      270,
                      {815, 235},
                      false,
                      Centre::BigSuit,
                      {500, 1000},
                      500,
                      {500, 1000},
                      0.86f}});
        return s;
    }();
    return styles;
}

std::string RankLabel(int rank) {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

// Pip centres of ranks 2..10 in design units; pips below the middle are drawn upside down.
std::vector<Pt> PipLayout(int rank) {
    constexpr float L = 318, M = 500, R = 682;
    constexpr float T = 250, B = 1150, C = 700;
    switch (rank) {
        case 2:
            return {{M, T}, {M, B}};
        case 3:
            return {{M, T}, {M, C}, {M, B}};
        case 4:
            return {{L, T}, {R, T}, {L, B}, {R, B}};
        case 5:
            return {{L, T}, {R, T}, {M, C}, {L, B}, {R, B}};
        case 6:
            return {{L, T}, {R, T}, {L, C}, {R, C}, {L, B}, {R, B}};
        case 7:
            return {{L, T}, {R, T}, {M, 475}, {L, C}, {R, C}, {L, B}, {R, B}};
        case 8:
            return {{L, T}, {R, T}, {M, 475}, {L, C}, {R, C}, {M, 925}, {L, B}, {R, B}};
        case 9:
            return {{L, T}, {R, T}, {L, 550}, {R, 550}, {M, C}, {L, 850}, {R, 850}, {L, B}, {R, B}};
        case 10:
            return {{L, T},   {R, T},   {M, 400},  {L, 550}, {R, 550},
                    {L, 850}, {R, 850}, {M, 1000}, {L, B},   {R, B}};
        default:
            return {};
    }
}

void DrawBlank(Canvas& c, const FaceStyle& st) {
    Path card;
    card.AddRoundRect(0, 0, kW, kH, kCorner);
    c.Fill(card, Paint::Linear({0, 0}, {0, kH}, st.paperTop, st.paperBottom));
    Path edge;
    edge.AddRoundRect(6, 6, kW - 12, kH - 12, kCorner - 6);
    c.Stroke(edge, 9, st.border);
}

// The blank face is the same for every card of a set and size: drawn once, copied after.
// Faces are drawn a set and size at a time, so only the last blank is kept.
Canvas BlankFace(int faceSet, const FaceStyle& st, int w, int h) {
    static std::mutex lock;
    static std::map<std::tuple<int, int, int>, std::shared_ptr<const Canvas>> cache;
    auto key = std::make_tuple(faceSet, w, h);
    {
        std::lock_guard g(lock);
        if (auto it = cache.find(key); it != cache.end()) return *it->second;
    }
    auto blank = std::make_shared<Canvas>(w, h);
    blank->Scale(w / kW, h / kH);
    DrawBlank(*blank, st);
    blank->SetTransform({});
    if (static_cast<long>(w) * h > 640L * 640L) return *blank;  // big faces are rare: keep memory bounded
    std::lock_guard g(lock);
    cache.clear();
    cache.emplace(key, blank);
    return *blank;
}

void DrawRank(Canvas& c, const FaceStyle& st, const Layout& lay, int rank, Color colour) {
    if (st.pictureRanks) {
        float k = lay.rankCap;
        float width = RankStrokesWidth(rank) * k;
        float squeeze = width > lay.rankMaxW ? lay.rankMaxW / width : 1.0f;
        c.Save();
        c.Translate(lay.rankAt.x, lay.rankAt.y);
        c.Scale(k * squeeze, k);
        c.Stroke(RankStrokes(rank), 0.2f / std::sqrt(squeeze) * (rank == 10 ? 0.9f : 1.0f), colour);
        c.Restore();
        return;
    }
    std::string label = RankLabel(rank);
    float cap = lay.rankCap * (rank == 10 ? 0.94f : 1.0f);
    float ink = InkWidthRatio(label, st.font) * cap;
    float condense = ink > lay.rankMaxW ? lay.rankMaxW / ink : 1.0f;
    if (!c.DrawTextCentred(label, st.font, cap, lay.rankAt, Paint::Solid(colour), condense)) {
        // No font: fall back to the picture ranks so the card stays readable.
        c.Save();
        c.Translate(lay.rankAt.x, lay.rankAt.y);
        c.Scale(lay.rankCap * std::min(1.0f, lay.rankMaxW / (RankStrokesWidth(rank) * lay.rankCap)),
                lay.rankCap);
        c.Stroke(RankStrokes(rank), 0.16f, colour);
        c.Restore();
    }
}

void DrawIndex(Canvas& c, const FaceStyle& st, const Layout& lay, int rank, int suit, Color colour) {
    DrawRank(c, st, lay, rank, colour);
    FillSuitShaded(c, suit, lay.suitAt.x, lay.suitAt.y, lay.suitSize, colour);
}

void DrawPips(Canvas& c, int rank, int suit, Color colour) {
    if (rank == 1) {
        FillSuitShaded(c, suit, 500, 700, suit == 0 ? 470 : 430, colour);
        return;
    }
    float size = rank >= 9 ? 178 : 196;
    for (const Pt& p : PipLayout(rank)) FillSuitShaded(c, suit, p.x, p.y, size, colour, p.y > 700.5f);
}

void DrawCourt(Canvas& c, const FaceStyle& st, const Layout& lay, int rank, int suit, Color colour) {
    CourtColours k = CourtColoursFor(suit, st.red, st.black);
    if (st.tintCourt) {
        k.robe = colour;
        k.suit = colour;
    }
    if (st.court == Court::Portrait) {
        float w = 560 * lay.courtScale, h = 1040 * lay.courtScale;
        DrawCourtPortrait(c, rank, suit, lay.courtAt.x - w / 2, lay.courtAt.y - h / 2, w, h, k);
    } else {
        DrawCourtEmblem(c, rank, suit, lay.courtAt.x, lay.courtAt.y, 290 * lay.courtScale, k);
    }
}

}  // namespace

int FaceSetCount() {
    return static_cast<int>(Styles().size());
}

FaceSetInfo GetFaceSetInfo(int faceSet) {
    if (faceSet < 0 || faceSet >= FaceSetCount()) return {};
    const FaceStyle& s = Styles()[static_cast<size_t>(faceSet)];
    return {s.name, s.pictureRanks, s.red, s.black};
}

SurfacePtr DrawCardFace(int faceSet, int rank, int suit, bool larger, int widthPx, int heightPx) {
    if (faceSet < 0 || faceSet >= FaceSetCount() || rank < 1 || rank > 13 || suit < 0 || suit > 3) {
        spdlog::warn("art: no card face for set {} rank {} suit {}", faceSet, rank, suit);
        return nullptr;
    }
    if (!CheckSize("card face", widthPx, heightPx)) return nullptr;
    const FaceStyle& st = Styles()[static_cast<size_t>(faceSet)];
    const Layout& lay = larger ? st.larger : st.normal;
    Color colour = IsRedSuit(suit) ? st.red : st.black;

    Canvas c = BlankFace(faceSet, st, widthPx, heightPx);
    c.Scale(widthPx / kW, heightPx / kH);
    DrawIndex(c, st, lay, rank, suit, colour);
    if (lay.mirrored) {
        c.Save();
        c.Translate(kW, kH);
        c.Rotate(kPi);
        DrawIndex(c, st, lay, rank, suit, colour);
        c.Restore();
    }
    bool court = false;
    for (int r : st.courtRanks) court = court || r == rank - 1;
    if (court) {
        DrawCourt(c, st, lay, rank, suit, colour);
    } else if (lay.centre == Centre::Pips) {
        DrawPips(c, rank, suit, colour);
    } else {
        FillSuitShaded(c, suit, lay.bigSuitAt.x, lay.bigSuitAt.y,
                       lay.bigSuitSize * (suit == 0 ? 1.06f : 1.0f), colour);
    }
    return c.ToSurface();
}

}  // namespace engine::art
