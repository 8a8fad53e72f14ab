// The heaviest frame of the game, as the last stage draws it: four full-field
// background pairs (a blue and a red picture cross-fading additively, weights
// m and 256 - m, under two translucent overlays at 92 and 64), 4048 bullets,
// 1024 effects of which a quarter are turned, the ship, the side panel with
// its read-outs and the rate readout.
//
// Drawn twice: through the platform (the SDL backend off-screen) and with raw
// SDL calls that draw the same list the fastest way SDL's software renderer
// offers: every picture prepared in the format its fastest blitter wants (the
// additive pictures scaled by their weight once per frame, the first pair
// copied onto the black screen, the overlays' alpha scaled once, opaque
// pictures copied unblended) and the text made once. The goal: the platform frame within 8 ms and within 1.2 times the
// raw one.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <string>
#include <vector>

#include "bench/panel_frame.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_font_lookup.h"
#include "platform/sdl/sdl_images.h"

namespace {

constexpr int kBullets = 4048;
constexpr int kEffects = 1024;
constexpr const char* kBlue = "png\\青色麗皇大学　下.png";
constexpr const char* kRed = "png\\赤色麗皇大学　下.png";
constexpr const char* kOverlay1 = "png\\麗皇大学　上①.png";
constexpr const char* kOverlay2 = "png\\麗皇大学　上②.png";
constexpr const char* kShots[] = {"png\\敵通常弾　赤.png", "png\\敵通常弾　青.png",
                                  "png\\敵中弾　緑.png", "png\\敵大弾　黄.png"};
constexpr const char* kSpark = "png\\グレイズ.png";
constexpr const char* kParticle = "png\\死亡.png";
constexpr const char* kShip = "png\\Duzu001.png";
constexpr const char* kPanel = "png\\横のあれ.png";

// Where everything is in frame f: the same for both ways of drawing.
struct Layout {
    int f;
    int layerY(double dy) const { return static_cast<int>(f * dy) % 1536 - 768; }  // the odd copy
    int m() const { return f % 256; }
    int blueWeight() const { return f % 512 < 256 ? m() : 256 - m(); }
    int redWeight() const { return f % 512 < 256 ? 256 - m() : m(); }
    int bulletX(int i) const { return (i * 37 + f) % 790; }
    int bulletY(int i) const { return (i * 53 + f * 2) % 768; }
    int effectX(int i) const { return 100 + (i * 13 + f) % 600; }
    int effectY(int i) const { return 80 + (i * 29) % 560; }
    bool turned(int i) const { return i % 4 == 0; }
    double angle(int i) const { return (i + f) * 0.0174533; }
};

// Layers of a pair: the even one at y + 768, the odd one at y (both clipped).
template <typename Draw>
void drawPair(int oddY, Draw&& draw) {
    draw(oddY + 768);
    draw(oddY);
}

// ---- through the platform ----

struct PlatformPictures {
    int blue, red, overlay1, overlay2, spark, particle, ship, panel;
    std::array<int, 4> shots;
    int font15, font20, font60;
};

PlatformPictures setUpPlatform() {
    platform::RunOptions options;
    options.virtualClock = true;
    options.config.headless = true;
    options.config.dataDir = QS_PACK_DIR;
    platform::install(platform::makeSdlBackend(), options);
    PlatformInit();
    SetDefaultFontSize(19);
    PlatformPictures p;
    p.blue = LoadImageFile(kBlue, 0);
    p.red = LoadImageFile(kRed, 0);
    p.overlay1 = LoadImageFile(kOverlay1, 0);
    p.overlay2 = LoadImageFile(kOverlay2, 0);
    for (std::size_t i = 0; i < p.shots.size(); ++i) p.shots[i] = LoadImageFile(kShots[i], 0);
    p.spark = LoadImageFile(kSpark, 0);
    p.particle = LoadImageFile(kParticle, 0);
    p.ship = LoadImageFile(kShip, 0);
    p.panel = LoadImageFile(kPanel, 0);
    p.font60 = CreateFontHandle("font60", 60, -1, 0, -1, -1, 0, -1, -1);
    p.font15 = CreateFontHandle("font15", 15, -1, 0, -1, -1, 0, -1, -1);
    p.font20 = CreateFontHandle("font20", 20, -1, 0, -1, -1, 0, -1, -1);
    return p;
}

void drawPlatformFrame(const PlatformPictures& p, const Layout& at) {
    SetDrawTarget(SCREEN_BACK);
    ClearScreen();
    SetBlendMode(2, at.blueWeight());
    drawPair(at.layerY(7), [&](int y) { DrawImage(0, y, p.blue, 1); });
    SetBlendMode(2, at.redWeight());
    drawPair(at.layerY(7), [&](int y) { DrawImage(0, y, p.red, 1); });
    SetBlendMode(1, 92);
    drawPair(at.layerY(11), [&](int y) { DrawImage(0, y, p.overlay1, 1); });
    SetBlendMode(1, 64);
    drawPair(at.layerY(14), [&](int y) { DrawImage(0, y, p.overlay2, 1); });
    SetBlendMode(0, 0);
    DrawImageRotated(370, 600, 1.0, 0.0, p.ship, 1, 0);
    for (int i = 0; i < kEffects; ++i) {
        if (at.turned(i))
            DrawImageRotated(at.effectX(i), at.effectY(i), 1.0, at.angle(i), p.particle, 1, 0);
        else
            DrawImageRotated(at.effectX(i), at.effectY(i), 1.0, 0.0, p.spark, 1, 0);
    }
    for (int i = 0; i < kBullets; ++i)
        DrawImageRotated(at.bulletX(i), at.bulletY(i), 1.0, 0.0, p.shots[i % 4], 1, 0);
    drawPanelReadoutsAndFlip(p.panel, p.font60, p.font20, p.font15);
}

void BM_LayeredFrameThroughPlatform(benchmark::State& state) {
    const PlatformPictures p = setUpPlatform();
    int f = 0;
    for (auto _ : state) drawPlatformFrame(p, Layout{f++});
    state.SetLabel("SDL software canvas, per frame");
    PlatformShutdown();
}
BENCHMARK(BM_LayeredFrameThroughPlatform)->Unit(benchmark::kMillisecond);

// ---- raw SDL ----

class RawSdl {
public:
    RawSdl() {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(surface_);
        for (SDL_Texture** t : {&back, &front}) {
            *t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);
            SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_NONE);
        }
    }
    ~RawSdl() {
        for (SDL_Surface* s : surfaces_) SDL_FreeSurface(s);
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        SDL_DestroyTexture(back);
        SDL_DestroyTexture(front);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface_);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    // A picture as ARGB8888, black made transparent when it has no alpha.
    SDL_Surface* picture(const char* gamePath) {
        std::string path = std::string(QS_PACK_DIR) + "/" + gamePath;
        path[path.find('\\')] = '/';
        SDL_Surface* loaded = IMG_Load(path.c_str());
        const bool alpha = loaded && loaded->format->Amask != 0;
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        if (s && !alpha) eachPixel(s, [](Uint32& p) { if ((p & 0xFFFFFF) == 0) p = 0; });
        surfaces_.push_back(s);
        return s;
    }
    SDL_Texture* texture(SDL_Surface* s, SDL_BlendMode mode) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, mode);
        textures_.push_back(t);
        return t;
    }
    SDL_Texture* streaming(int w, int h, Uint32 format, SDL_BlendMode mode) {
        SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_SetTextureBlendMode(t, mode);
        textures_.push_back(t);
        return t;
    }
    template <typename F>
    static void eachPixel(SDL_Surface* s, F&& f) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) f(row[x]);
        }
    }

    SDL_Renderer* r = nullptr;
    SDL_Texture* back = nullptr;
    SDL_Texture* front = nullptr;

private:
    SDL_Surface* surface_ = nullptr;
    std::vector<SDL_Surface*> surfaces_;
    std::vector<SDL_Texture*> textures_;
};

// Writes `from` scaled by its alpha and the weight into a locked XRGB texture
// (what the additive blitter then adds as it is), with the platform's own
// fastest routine for it.
void scaleInto(SDL_Texture* t, SDL_Surface* from, int weight) {
    void* out = nullptr;
    int pitch = 0;
    SDL_LockTexture(t, nullptr, &out, &pitch);
    for (int y = 0; y < from->h; ++y)
        platform::sdl::scaleColours(
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(from->pixels) + y * from->pitch),
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * pitch), from->w,
            static_cast<Uint32>(weight > 255 ? 255 : weight), true);
    SDL_UnlockTexture(t);
}

void BM_LayeredFrameRawSdl(benchmark::State& state) {
    RawSdl sdl;
    SDL_Renderer* r = sdl.r;
    SDL_Surface* blue = sdl.picture(kBlue);
    SDL_Surface* red = sdl.picture(kRed);
    // The first additive pair lands on the cleared black screen: a copy.
    SDL_Texture* blueScaled = sdl.streaming(blue->w, blue->h, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE);
    SDL_Texture* redScaled = sdl.streaming(red->w, red->h, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_ADD);
    // The overlays' alpha scaled by their opacity once.
    SDL_Texture* overlays[2];
    const int opacity[2] = {92, 64};
    const char* overlayPaths[2] = {kOverlay1, kOverlay2};
    for (int k = 0; k < 2; ++k) {
        SDL_Surface* s = sdl.picture(overlayPaths[k]);
        RawSdl::eachPixel(s, [&](Uint32& p) {
            p = ((((p >> 24) * Uint32(opacity[k])) / 255) << 24) | (p & 0xFFFFFF);
        });
        overlays[k] = sdl.texture(s, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* shots[4];
    for (int k = 0; k < 4; ++k) shots[k] = sdl.texture(sdl.picture(kShots[k]), SDL_BLENDMODE_BLEND);
    SDL_Texture* spark = sdl.texture(sdl.picture(kSpark), SDL_BLENDMODE_BLEND);
    SDL_Texture* particle = sdl.texture(sdl.picture(kParticle), SDL_BLENDMODE_BLEND);
    SDL_Texture* ship = sdl.texture(sdl.picture(kShip), SDL_BLENDMODE_BLEND);
    SDL_Texture* panel = sdl.texture(sdl.picture(kPanel), SDL_BLENDMODE_NONE);
    // The read-outs, made once.
    struct Text {
        SDL_Texture* t;
        SDL_Rect at;
    };
    std::vector<Text> texts;
    const auto& face = platform::sdl::japaneseFont();
    const std::pair<int, std::pair<int, int>> sizes[] = {
        {19, {800, 85}}, {60, {800, 195}}, {60, {800, 315}}, {20, {800, 410}}, {15, {800, 480}}, {20, {0, 748}}};
    const char* words[] = {"001234567", "03", "05", "0004242", "デストラクション・インプルス", "60.00FPS"};
    for (int k = 0; k < 6; ++k) {
        TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), sizes[k].first, face.index);
        if (!font) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, words[k], SDL_Color{255, 255, 255, 255});
        texts.push_back({sdl.texture(s, SDL_BLENDMODE_BLEND), {sizes[k].second.first, sizes[k].second.second, s->w, s->h}});
        SDL_FreeSurface(s);
        TTF_CloseFont(font);
    }
    auto centred = [&](SDL_Texture* t, int cx, int cy, double angle) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        if (angle == 0.0) {
            const SDL_Rect to{cx - w / 2, cy - h / 2, w, h};
            SDL_RenderCopy(r, t, nullptr, &to);
        } else {
            const SDL_FRect to{cx - w / 2.0f, cy - h / 2.0f, float(w), float(h)};
            SDL_RenderCopyExF(r, t, nullptr, &to, angle * 57.29577951308232, nullptr, SDL_FLIP_NONE);
        }
    };
    auto field = [&](SDL_Texture* t, int y) {
        const SDL_Rect to{0, y, 790, 768};
        SDL_RenderCopy(r, t, nullptr, &to);
    };

    int f = 0;
    for (auto _ : state) {
        const Layout at{f++};
        SDL_SetRenderTarget(r, sdl.back);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        scaleInto(blueScaled, blue, at.blueWeight());
        scaleInto(redScaled, red, at.redWeight());
        drawPair(at.layerY(7), [&](int y) { field(blueScaled, y); });
        drawPair(at.layerY(7), [&](int y) { field(redScaled, y); });
        drawPair(at.layerY(11), [&](int y) { field(overlays[0], y); });
        drawPair(at.layerY(14), [&](int y) { field(overlays[1], y); });
        centred(ship, 370, 600, 0.0);
        for (int i = 0; i < kEffects; ++i)
            centred(at.turned(i) ? particle : spark, at.effectX(i), at.effectY(i),
                    at.turned(i) ? at.angle(i) : 0.0);
        for (int i = 0; i < kBullets; ++i) centred(shots[i % 4], at.bulletX(i), at.bulletY(i), 0.0);
        const SDL_Rect panelAt{790, 0, 234, 768};
        SDL_RenderCopy(r, panel, nullptr, &panelAt);
        for (std::size_t k = 0; k + 1 < texts.size(); ++k)
            SDL_RenderCopy(r, texts[k].t, nullptr, &texts[k].at);
        const SDL_Rect readout{0, 743, 90, 26};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r, &readout);
        if (!texts.empty()) SDL_RenderCopy(r, texts.back().t, nullptr, &texts.back().at);
        SDL_SetRenderTarget(r, sdl.front);
        SDL_RenderCopy(r, sdl.back, nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    state.SetLabel("raw SDL, the same list, per frame");
}
BENCHMARK(BM_LayeredFrameRawSdl)->Unit(benchmark::kMillisecond);

}  // namespace
