// links: engine_ui
// Headless frame time of a full table (52 cards, 13 pile outlines, a HUD of 30
// widgets with texts) on the off-screen renderer, and hit-testing 10,000
// pointer events against it.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/art/CardArt.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Every card has a touch handler, as the table's cards do.
class NullHandler : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Runs once for each press that reaches a card, so the total measures hits and not taps sent.
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override {}
    // Static, so presses on any handler in any Table add to one total.
    static inline long downs = 0;
};

// The scene lives in static App, EventSystem and UICanvas state, so one Table should exist at a
// time; the constructor builds it and the destructor takes it down.
struct Table {
    render::Renderer renderer;
    GameObject* root = nullptr;

    Table() {
        App::Reset();
        EventSystem::Reset();
        // The benchmarks feed pointer events by hand, so SDL is not asked for input.
        EventSystem::SetPollSdl(false);
        renderer.InitHeadless(720, 1280);
        root = UICanvas::CreateRoot("Table");
        // One face and one back serve the whole deck, drawn at the size the cards are shown. If
        // either comes back null, the IsValid tests below leave those cards as plain images.
        auto face = art::DrawCardFace(0, 1, 1, false, 150, 210);
        auto back = art::DrawCardBack(0, 150, 210);
        render::Sprite faceSprite(face ? render::Texture::FromSurface(face.get()) : nullptr);
        render::Sprite backSprite(back ? render::Texture::FromSurface(back.get()) : nullptr);
        std::vector<Vector2> piles;
        // The order is relied on below: the stock is placed at piles[5], and column col at piles[6
        // + col].
        for (int i = 0; i < 4; ++i) piles.push_back({-459.0f + 157.7f * i, 581});
        piles.push_back({313, 579.9f});
        piles.push_back({459, 581});
        for (int i = 0; i < 7; ++i) piles.push_back({-459.0f + 153 * i, 300});
        for (auto p : piles) {
            auto* go = UICanvas::CreateElement("Pile", &root->transform(), p, {150, 210});
            auto& img = go->AddComponent<Image>();
            img.SetColor({1, 1, 1, 0.2f});
            img.SetCornerRadius(14);
        }
        // 28 cards fanned in the columns, 24 on the stock; each card is a child of the one beneath.
        int card = 0;
        // Column col gets col + 1 cards, so 1 + 2 + ... + 7 = 28; card counts on and leaves 24 for
        // the stock loop.
        for (int col = 0; col < 7; ++col) {
            Transform* parent = &root->transform();
            Vector2 pos = piles[6 + static_cast<std::size_t>(col)];
            for (int j = 0; j <= col; ++j, ++card) {
                auto* go = UICanvas::CreateElement("Card", parent, pos, {150, 210});
                auto& img = go->AddComponent<Image>();
                if (j == col ? faceSprite.IsValid() : backSprite.IsValid())
                    img.SetSprite(j == col ? faceSprite : backSprite);
                go->AddComponent<NullHandler>();
                // The next card's position is relative to this one, -40 in y, so the last column
                // nests seven deep.
                parent = &go->transform();
                pos = {0, j == col ? -90.0f : -40.0f};
            }
        }
        // These are siblings stacked on one point, unlike the nested columns.
        for (; card < 52; ++card) {
            auto* go = UICanvas::CreateElement("Stock", &root->transform(), piles[5], {150, 210});
            auto& img = go->AddComponent<Image>();
            if (backSprite.IsValid()) img.SetSprite(backSprite);
            go->AddComponent<NullHandler>();
        }
        // HUD: 15 buttons with labels.
        for (int i = 0; i < 15; ++i) {
            // Buttons are 110 wide but 60 apart, so neighbours overlap.
            auto* go =
                UICanvas::CreateElement("Btn", &root->transform(), {-420.0f + 60 * i, -820}, {110, 110});
            auto& img = go->AddComponent<Image>();
            img.SetColor({0.2f, 0.4f, 0.8f, 1});
            img.SetCornerRadius(20);
            go->AddComponent<Button>();
            auto& t = UICanvas::CreateElement("Label", &go->transform(), {}, {110, 40})->AddComponent<Text>();
            // i % 3 is 0 for 5 of the 15 labels, which get the text with markup.
            t.SetText(i % 3 ? "Hint" : "<b>12</b>:30");
            t.SetFontSize(28);
            t.SetAlignment(TextAnchor::MiddleCenter);
        }
        UICanvas::ForceUpdateCanvases();
    }
    ~Table() {
        // Objects go before the renderer shuts down, as their images may still hold its textures.
        App::Reset();
        renderer.Shutdown();
    }
};

void BM_DrawFullTable(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        // Marks the frame stale, so that an unchanged table is drawn again in each pass.
        table.renderer.InvalidateFrame();
        UICanvas::DrawFrame(table.renderer);
    }
    state.counters["drawn"] = UICanvas::LastDrawCount();
}
BENCHMARK(BM_DrawFullTable)->Unit(benchmark::kMillisecond);

// 10,000 taps (down + up) at random canvas points through the event system,
// as one frame's worth of queued events would be processed.
void BM_HitTest10kPointerEvents(benchmark::State& state) {
    Table table;
    // A fixed seed gives the same points on each run, so timings compare.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-540, 540), y(-960, 960);
    std::vector<Vector2> points(10000);
    for (auto& p : points) p = {x(rng), y(rng)};
    for (auto _ : state) {
        UICanvas::BeginBatch();
        for (auto p : points) {
            EventSystem::PointerDown(p);
            EventSystem::PointerUp(p);
        }
        UICanvas::EndBatch();
    }
    // Presses that reached a card, summed over the iterations; releases are not counted.
    state.counters["hits"] = static_cast<double>(NullHandler::downs);
}
BENCHMARK(BM_HitTest10kPointerEvents)->Unit(benchmark::kMillisecond);

// The ray alone, 10,000 times over the cached element list.
void BM_Raycast10k(benchmark::State& state) {
    Table table;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-540, 540), y(-960, 960);
    std::vector<Vector2> points(10000);
    for (auto& p : points) p = {x(rng), y(rng)};
    for (auto _ : state) {
        UICanvas::BeginBatch();
        int hits = 0;
        for (auto p : points) hits += UICanvas::Raycast(p).isValid();
        UICanvas::EndBatch();
        // Keeps the sum in use, so the loop cannot be optimised away.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycast10k)->Unit(benchmark::kMillisecond);

}  // namespace
