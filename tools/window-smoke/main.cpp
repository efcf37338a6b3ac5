// window-smoke: opens the game window, draws a few frames and exits.
//   window-smoke [--headless] [screenshot.png] [frames]
// Exit code 0 when the window opened and every frame was drawn, 1 otherwise.
// --headless draws the same frames off-screen (to compare the two back ends).
#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Renderer.h"

using engine::Color;
using engine::render::FillMethod;
using engine::render::Renderer;
using engine::render::Sprite;
using engine::render::TextFormat;
using engine::render::Texture;

int main(int argc, char** argv) {
    bool headless = argc > 1 && std::string(argv[1]) == "--headless";
    int a = headless ? 2 : 1;
    std::string shot = argc > a ? argv[a] : "";
    int frames = argc > a + 1 ? std::max(1, std::atoi(argv[a + 1])) : 10;

    Renderer r;
    if (headless ? !r.InitHeadless(360, 640) : !r.InitWindow(360, 640, "Quenbrook window smoke")) return 1;
    const std::uint8_t px[16] = {255, 255, 255, 255, 200, 40, 40, 255, 200, 40, 40, 255, 255, 255, 255, 255};
    Sprite sprite(Texture::FromPixels(2, 2, px, "checker"));
    TextFormat text;
    text.size = 64;
    text.bold = true;

    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) frames = f;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) r.RefreshSize();
        }
        r.BeginFrame(Color::FromHex(0x0b6623));
        r.FillRoundedRect({0, 581}, {150, 210}, 14, Color{1, 1, 1, 0.25f});
        r.DrawSprite(sprite, {0, 0}, {300, 420}, f * 9.0f, 1.0f, 1.0f);
        r.DrawFilled(Sprite{}, {0, -600}, {800, 40},
                     {FillMethod::Horizontal, (f + 1) / float(frames), 0, true}, Color::yellow());
        r.Text().DrawLine("Quenbrook", text, {0, 800}, Color::white(), {{0.5f, 0.5f}});
        r.EndFrame();
        SDL_Delay(16);
    }
    if (!shot.empty() && !r.Screenshot(shot)) return 1;
    spdlog::info("window-smoke: {} frames drawn at {}x{}", frames, r.ScreenWidth(), r.ScreenHeight());
    r.Shutdown();
    SDL_Quit();
    return 0;
}
