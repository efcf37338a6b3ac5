// links: engine_core
// One headless frame of a busy table: 2,000 objects (a quarter with Update,
// nested up to 20 deep like card stacks) and 500 endless tweens.
#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override {
        angle += 1;
        if (static_cast<int>(angle) % 30 == 0) transform().SetLocalRotation(angle);
    }
};
struct Quiet : engine::Component {};

void BuildTable() {
    using namespace engine;
    App::Reset();
    for (int pile = 0; pile < 100; ++pile) {
        GameObject* parent = GameObject::Create("Pile");
        parent->transform().SetLocalPosition({pile * 10.0f, 0, 0});
        for (int i = 0; i < 19; ++i) {
            GameObject* card = GameObject::Create("Card", parent);
            card->transform().SetLocalPosition({0, -40, 0});
            if ((pile * 19 + i) % 4 == 0)
                card->AddComponent<Spinner>();
            else
                card->AddComponent<Quiet>();
            parent = card;
        }
    }
    int made = 0;
    GameObject::ForEachObject(false, [&](GameObject& g) {
        if (made >= 500 || g.transform().parent() == nullptr) return true;
        Tweens::LocalMoveX(g.transform(), 25, 1.0f + made % 7 * 0.1f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        ++made;
        return true;
    });
    App::RunHeadless(2);  // past Start and the first-call trimming of the frame lists
}

void BM_EngineFrame(benchmark::State& state) {
    BuildTable();
    for (auto _ : state) engine::App::Step(1.0 / 60.0);
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    engine::App::Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
