#pragma once
// Every picture of the game is drawn here by code, on the CPU, into RGBA32
// surfaces (SDL_PIXELFORMAT_RGBA32, straight alpha) that the renderer turns
// into textures and caches. Nothing here needs a window or a renderer; the
// functions are safe to call from any thread (text drawing is serialised).
//
// Sizes are in pixels. The reference canvas is 1080 x 1920 units and a card
// on it is kCardWidth x kCardHeight units; callers scale to their screen.
// Every Draw* returns null for arguments out of range (unknown set, rank or
// suit, a size below 1 or above kMaxArtSize) and logs a warning.
#include <string>
#include <string_view>

#include "engine/art/Surface.h"
#include "engine/core/Math.h"

namespace engine::art {

inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;
inline constexpr int kCardWidth = 150;
inline constexpr int kCardHeight = 210;
inline constexpr int kMaxArtSize = 4096;

// Suits: 0 diamonds, 1 hearts, 2 clubs, 3 spades. Diamonds and hearts are red.
constexpr bool IsRedSuit(int suit) {
    return suit == 0 || suit == 1;
}

// ---- card faces -----------------------------------------------------------

struct FaceSetInfo {
    std::string name;
    bool pictureRanks = false;  // rank drawn as a picture instead of font text
    Color red;                  // colour of diamonds and hearts
    Color black;                // colour of clubs and spades
};

int FaceSetCount();
// Info of set `faceSet` (0 .. FaceSetCount()-1); an empty name when out of range.
FaceSetInfo GetFaceSetInfo(int faceSet);

// One face: rank 1..13 (ace 1, king 13), suit 0..3. `larger` picks the layout
// with the bigger corner indices. The face has rounded corners (transparent
// outside them). Faces are laid out for a 1:1.4 card; other aspects stretch.
SurfacePtr DrawCardFace(int faceSet, int rank, int suit, bool larger, int widthPx, int heightPx);

// ---- backs and backgrounds -------------------------------------------------

int CardBackCount();
std::string CardBackName(int back);
SurfacePtr DrawCardBack(int back, int widthPx, int heightPx);

int BackgroundCount();
std::string BackgroundName(int index);
// Full-screen table background (usually kCanvasWidth x kCanvasHeight). Opaque.
SurfacePtr DrawBackground(int index, int widthPx, int heightPx);

// ---- look previews ----------------------------------------------------------

// The looks the player picks among in the settings.
enum class LookKind { Table, CardBack, CardFace };
// How many looks of `kind` the art offers.
int LookCount(LookKind kind);
// A small picture of look `index` for its picker, drawn by the code that draws
// it on the table: the table background, the card back, or a king of hearts of
// the face set. Rounded corners; null for an index out of range.
SurfacePtr DrawLookPreview(LookKind kind, int index, int widthPx, int heightPx);

// ---- table pieces ------------------------------------------------------------

enum class PileKind {
    Tableau,     // empty column outline
    Foundation,  // empty foundation, with a faint "A"
    Stock,       // empty stock outline (the recycle or lock icon is drawn on top)
    Waste,       // empty waste outline
};
// Outline of an empty pile at card size. For Foundation, `suit` 0..3 draws a
// faint suit mark instead of the "A"; -1 draws the "A".
SurfacePtr DrawPileOutline(PileKind kind, int widthPx, int heightPx, int suit = -1);

// Soft glow around a card of cardW x cardH pixels. The surface is larger by
// `spreadPx` on every side; draw it centred on the card.
SurfacePtr DrawHintGlow(int cardWidthPx, int cardHeightPx, int spreadPx, Color color);
// Soft drop shadow of a card, same geometry as the glow (centre it under the card
// and offset it as the light demands).
SurfacePtr DrawCardShadow(int cardWidthPx, int cardHeightPx, int spreadPx);

// ---- icons ---------------------------------------------------------------------

enum class IconId {
    Hint,      // light bulb
    Undo,      // curved arrow
    Restart,   // circular arrow
    NewDeal,   // cards with a plus
    Settings,  // gear
    Calendar,
    Wheel,  // prize wheel
    Gift,
    Wand,
    Shuffle,
    Coin,
    Star,
    Trophy,
    Recycle,  // the empty stock's turn-over picture
    Lock,     // the empty stock when no recycle is left
    Close,    // "X"
    Check,    // check mark
    Play,
    Home,
    Menu,  // three bars
    SoundOn,
    SoundOff,
    Video,  // rewarded video badge
    Count
};
// Names as written in the enum, lower case ("hint", "newdeal", "soundoff", ...).
std::string_view IconName(IconId id);
// The id for a name (case-insensitive); IconId::Count when unknown.
IconId IconFromName(std::string_view name);

// A square icon of sizePx. Coin, Star, Trophy, Gift, Wheel and Hint are drawn in
// their own colours and ignore `color`; the others are drawn in `color`
// (white by default, for tinting by the renderer).
SurfacePtr DrawIcon(IconId id, int sizePx, Color color = Color::white());
SurfacePtr DrawIcon(std::string_view name, int sizePx, Color color = Color::white());

// A suit picture alone (particles, foundation effects), filling a square.
SurfacePtr DrawSuitSymbol(int suit, int sizePx, Color color);

// ---- UI parts ------------------------------------------------------------------

// A picture with its 9-slice borders in pixels (left, top, right, bottom).
struct NineSlice {
    SurfacePtr surface;
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class PanelStyle {
    Button,         // raised rounded button, white with a soft bevel (tint it)
    ButtonPrimary,  // green raised button
    ButtonWarm,     // orange raised button
    Panel,          // popup panel: light, rounded, with a soft shadow
    DarkPanel,      // translucent dark panel (bars, toasts)
};
// cornerPx is the corner radius; the 9-slice borders cover the corners and the
// shadow. w and h must be at least 2 * cornerPx + 2.
NineSlice DrawPanel(PanelStyle style, int widthPx, int heightPx, int cornerPx);

// Toggle track (pill) in its on or off colour, and the round knob.
SurfacePtr DrawToggleTrack(int widthPx, int heightPx, bool on);
SurfacePtr DrawToggleKnob(int sizePx);

// Effect sprites: a soft round dot (particles, glows) and a four-point sparkle.
SurfacePtr DrawSoftDot(int sizePx, Color color);
SurfacePtr DrawSparkle(int sizePx, Color color);

}  // namespace engine::art
