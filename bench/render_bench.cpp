// A heavy frame drawn through the platform: 4048 small sprites, 400 rotated
// particles, the side panel with its read-outs and a six-line page of
// Japanese text; once through the SDL backend off-screen and once through the
// recording test double.
#include <benchmark/benchmark.h>

#include "bench/panel_frame.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace {

// Handles returned by LoadImageFile and CreateFontHandle; the three fonts go to the shared panel
// drawing, while the page lines are drawn without them.
struct Pictures {
    int bullet, particle, panel, ship;
    int font20, font60, font15;
};

// Both backends get the same options, so the two benchmarks differ only in what draws; headless
// keeps SDL off-screen, and everything is loaded once here after PlatformInit so the timed loop
// only draws.
Pictures setUp(bool sdl) {
    platform::RunOptions options;
    options.virtualClock = true;
    options.config.headless = true;
    options.config.dataDir = QS_PACK_DIR;
    if (sdl)
        platform::install(platform::makeSdlBackend(), options);
    else
        platform::install(platform::makeRecordingBackend(), options);
    PlatformInit();
    SetDefaultFontSize(19);
    Pictures p;
    p.bullet = LoadImageFile("png\\敵通常弾　赤.png", 0);
    p.particle = LoadImageFile("png\\死亡.png", 0);
    p.panel = LoadImageFile("png\\横のあれ.png", 0);
    p.ship = LoadImageFile("png\\Duzu001.png", 0);
    p.font60 = CreateFontHandle("font60", 60, -1, 0, -1, -1, 0, -1, -1);
    p.font15 = CreateFontHandle("font15", 15, -1, 0, -1, -1, 0, -1, -1);
    p.font20 = CreateFontHandle("font20", 20, -1, 0, -1, -1, 0, -1, -1);
    return p;
}

const char* const kPage[] = {
    "ファイアウォールの外縁部に到達しました。",
    "ここから先は未確認のプログラムが多数存在します。",
    "Duzu001、慎重に進んでください。",
    "了解。スキャンを継続しながら前進します。",
    "敵性反応を検知しました。数、およそ三十。",
    "削除を開始します。",
};

void drawHeavyFrame(const Pictures& p, int frame) {
    const Colour white = MakeColor(255, 255, 255);
    SetDrawTarget(SCREEN_BACK);
    ClearScreen();
    DrawImageRotated(370, 600, 1.0, 0.0, p.ship, 1, 0);
    // Positions shift with the frame so each frame differs: x moves 1 and y 2 pixels per frame,
    // wrapping at 790, the panel's left edge, and at 768; at frame 0 bullet 1 is at (37, 53).
    for (int i = 0; i < 4048; ++i) {
        int x = (i * 37 + frame) % 790;
        int y = (i * 53 + frame * 2) % 768;
        DrawImageRotated(x, y, 1.0, 0.0, p.bullet, 1, 0);
    }
    for (int i = 0; i < 400; ++i) {
        int x = 200 + (i * 13) % 400;
        int y = 200 + (i * 29) % 300;
        // 0.0174533 is one degree in radians, so each particle turns a degree per frame and
        // neighbours differ by a degree.
        DrawImageRotated(x, y, 1.0, (i + frame) * 0.0174533, p.particle, 1, 0);
    }
    // The box behind the text is drawn with blend mode 1 at 160, then mode 0 is restored so the
    // text and panel after it do not use that blend.
    SetBlendMode(1, 160);
    DrawRect(0, 618, 791, 769, 0, 1);
    SetBlendMode(0, 0);
    DrawTextLine(0, 618, "Duzu001", white, 0);
    for (int k = 0; k < 6; ++k) DrawTextLine(0, 648 + 20 * k, kPage[k], white, 0);
    drawPanelReadoutsAndFlip(p.panel, p.font60, p.font20, p.font15);
}

// The frame counter moves the sprites every iteration; PlatformShutdown runs only after the timed
// loop ends.
void runFrames(benchmark::State& state, bool sdl) {
    Pictures p = setUp(sdl);
    int frame = 0;
    for (auto _ : state) drawHeavyFrame(p, frame++);
    state.SetLabel(sdl ? "SDL software canvas, per frame" : "test double, per frame");
    PlatformShutdown();
}

void BM_HeavyFrameSdlOffscreen(benchmark::State& state) { runFrames(state, true); }
void BM_HeavyFrameTestDouble(benchmark::State& state) { runFrames(state, false); }

}  // namespace

// The SDL frame is reported in milliseconds, the test double's in microseconds.
BENCHMARK(BM_HeavyFrameSdlOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrameTestDouble)->Unit(benchmark::kMicrosecond);
