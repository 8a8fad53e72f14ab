// The SDL2 backend: a window (or, headless, an off-screen software canvas), the
// back buffer and the visible screen as render-target textures, and the parts
// that draw pictures, shapes and text, play sound and read input.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_images.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_shapes.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window_size.h"

namespace platform {

namespace {

using namespace platform::sdl;

// Width and height are clamped to 1..8192 in init, so the screen textures and screenshot surfaces
// never exceed this on a side; for example a width of 10000 becomes 8192 and a width of 0 becomes
// 1.
constexpr int kMaxScreenSide = 8192;

// Draws go into one of two render-target textures, back_ or front_; present copies back_ over
// front_, and with a window showFront letterboxes front_ into it. Most calls first check ready()
// and answer -1, 0 or false, or do nothing, before init.
class SdlBackend final : public Backend {
public:
    // shutdown is one-shot through shutDown_, so an earlier explicit shutdown makes this a no-op.
    ~SdlBackend() override { shutdown(); }

    int init(const Config& config, int width, int height, bool fullScreen,
             const std::string& title) override;
    void shutdown() override;
    bool pumpEvents() override;
    void setWindowTitle(const std::string& title) override;
    void setDrawTarget(int screen) override;
    void clearScreen() override;
    void present() override;
    bool saveScreenshot(const std::string& pngPath) override;

    int loadImage(const std::string& resolvedPath) override;
    std::string imageProblem() const override { return images_.lastProblem(); }
    void deleteImage(int image) override;
    int createRenderImage(int width, int height, bool alpha) override;
    void captureScreen(int x1, int y1, int x2, int y2, int image) override;
    void drawImage(int x, int y, int image, bool transparent) override;
    void drawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent) override;
    void drawImageRotated(int cx, int cy, double scale, double angle, int image, bool transparent,
                          bool flip) override;
    void drawRect(int x1, int y1, int x2, int y2, Colour colour, bool filled) override;
    void drawCircle(int x, int y, int r, Colour colour, bool filled) override;
    void setBlendMode(int mode, int param) override;

    void drawText(int x, int y, const std::string& utf8, Colour colour, int font) override;
    int createFont(int size) override;
    void setDefaultFontSize(int size) override;

    int loadSound(const std::string& resolvedPath, int buffers) override;
    void playSound(int sound, bool fromStart) override;
    int startWave(const std::string& resolvedPath, int maxMs) override;
    bool wavePlaying() override;
    void stopWave() override;
    int playMusic(const std::string& resolvedPath, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() override;

    bool keyHeld(int keyCode) override;
    int padBits() override;
    int newlyPressedKey() override;

    // Forwarded without a ready() check; Audio keeps the percent and applies it once sound is
    // open, so it may be set before init.
    void setMusicVolume(int percent) override { audio_.setMusicVolume(percent); }
    void setSoundVolume(int percent) override { audio_.setSoundVolume(percent); }
    void bindKey(int gameKey, int physicalKey) override { input_.bindKey(gameKey, physicalKey); }
    void setPadDeadZone(int percent) override { input_.setPadDeadZone(percent); }
    void setFullScreen(bool fullScreen) override;
    void pauseSound(bool paused) override {
        if (ready()) audio_.pause(paused);
    }
    // Reports whether focus was lost since the last call and clears the flag; pumpEvents sets it
    // on SDL_WINDOWEVENT_FOCUS_LOST.
    bool takeFocusLoss() override { return std::exchange(focusLost_, false); }
    void setWindowZoom(int percent) override;
    void setVSync(bool on) override;
    // While set, drawing() is false, so draws, clears, present's copy and screenshots do nothing;
    // loading images, fonts and sounds needs only ready() and still works.
    void skipDrawing(bool skip) override { skipping_ = skip; }

private:
    // The renderer exists only between a successful init and releaseAll; a failed makeRenderer
    // also leaves it null.
    bool ready() const { return canvas_.renderer != nullptr; }
    // Whether draws reach the pixels (see Config::drawPixels).
    bool drawing() const { return ready() && drawPixels_ && !skipping_; }
    // Anything but SCREEN_FRONT means the back buffer; setDrawTarget lets only SCREEN_BACK or
    // SCREEN_FRONT into target_.
    SDL_Texture* targetTexture() const { return target_ == SCREEN_FRONT ? front_ : back_; }
    bool openWindow(const std::string& title, bool fullScreen);
    bool makeRenderer(Uint32 kind);
    bool makeWindowRenderer(const std::string& title, bool fullScreen, RendererChoice choice);
    bool makeScreens();
    void destroyScreens();
    // Drawing on the visible screen shows at once.
    void afterDraw() {
        // Headless there is no window, so front-buffer draws are seen only through screenshots of
        // the back buffer, never here. showFront leaves the window as the target, so the front
        // texture is made the target again.
        if (target_ == SCREEN_FRONT && window_) {
            showFront();
            SDL_SetRenderTarget(canvas_.renderer, front_);
        }
    }
    // Puts the front buffer in the window, scaled to fit with black bars, and
    // leaves the window as the render target.
    void showFront();
    // False without a window, which keeps setFullScreen and applyWindowSize from touching a window
    // that is not there.
    bool isFullScreen() const;
    // The window's size for windowZoom_ on the desktop the window is on
    // (before the window exists: the first display).
    SDL_Point windowedSize() const;
    // Gives a window that is not full screen the size windowZoom_ asks for.
    void applyWindowSize();
    void toggleFullScreen();
    // Textures go before the renderer they belong to, and SDL_Quit comes last; each pointer and
    // flag is reset, so a later init can start again from nothing.
    void releaseAll();
    // shutDown_ stays false here, so an init that failed may be tried again.
    int fail() {
        releaseAll();
        return -1;
    }

    // Once set, init refuses with -1 for good.
    bool shutDown_ = false;
    // Sticky: nothing resets it once the window has been closed.
    bool closed_ = false;
    bool focusLost_ = false;
    int windowZoom_ = kWindowAuto;
    // Remembered so that a renderer made later (the software fallback) gets vsync too.
    bool vsync_ = false;
    bool sdlStarted_ = false;
    bool imageStarted_ = false;
    // False only headless without Config::drawPixels; every draw is then skipped.
    bool drawPixels_ = true;
    bool skipping_ = false;  // a frame that will not be shown
    int width_ = 0;
    int height_ = 0;
    int target_ = SCREEN_BACK;
    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // the headless canvas
    SDL_Texture* back_ = nullptr;
    SDL_Texture* front_ = nullptr;

    // canvas_ must stay declared above images_ and text_: members are built in declaration order,
    // and those two take a reference to it.
    Canvas canvas_;
    ImageStore images_{canvas_};
    TextRenderer text_{canvas_};
    Audio audio_;
    Input input_;
};

// ---- life cycle and window ----

int SdlBackend::init(const Config& config, int width, int height, bool fullScreen,
                     const std::string& title) {
    // A second init while ready changes nothing and succeeds.
    if (shutDown_) return -1;
    if (ready()) return 0;
    drawPixels_ = config.drawPixels || !config.headless;  // a window always shows them
    width_ = std::clamp(width, 1, kMaxScreenSide);
    height_ = std::clamp(height, 1, kMaxScreenSide);
    // Nearest-neighbour scaling for textures made from now on; showFront sets the front buffer's
    // own scale mode each time.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // SIGINT and SIGTERM are the front's: they end the game like a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    // SDL_Init(0) starts no subsystem; the software renderer needs none to draw into a surface.
    if (config.headless) {
        // No display and no sound device: a software renderer drawing into
        // a plain surface, so that screenshots still work.
        if (SDL_Init(0) != 0) return fail();
        sdlStarted_ = true;
        // Same pixel format as the screen textures made in makeScreens.
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offscreen_) return fail();
        // A null renderer makes ready() false, and init fails.
        canvas_.renderer = SDL_CreateSoftwareRenderer(offscreen_);
        if (!ready() || !makeScreens()) return fail();
    } else {
        // Only video and events; sound is left to audio_.open below.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            SDL_Log("quillspire: no display: %s", SDL_GetError());
            return fail();
        }
        sdlStarted_ = true;
        if (!makeWindowRenderer(title, fullScreen, config.renderer)) return fail();
        // Input is started only with a window; headless, pumpEvents polls nothing either.
        input_.start();
    }

    SDL_RendererInfo info;
    // True both for the headless software renderer and for the window's software fallback; a
    // failed info query counts as not software.
    canvas_.software = SDL_GetRendererInfo(canvas_.renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // IMG_Quit is called later only if PNG support came up; a missing PNG loader does not fail
    // init.
    imageStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    text_.start();
    // Headless sound is opened silent; its result is ignored, so having no sound device never
    // fails init.
    audio_.open(config.headless, chooseSoundFont(config.soundFont));

    // Drawing starts on the back buffer. With a window the black front is shown at once, and since
    // showFront leaves the window as target, the back buffer is made the target again.
    target_ = SCREEN_BACK;
    SDL_SetRenderTarget(canvas_.renderer, back_);
    if (window_) {
        showFront();
        SDL_SetRenderTarget(canvas_.renderer, back_);
    }
    return 0;
}

bool SdlBackend::openWindow(const std::string& title, bool fullScreen) {
    // The player may drag the window to any size: the picture keeps its shape.
    const Uint32 flags = (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) | SDL_WINDOW_RESIZABLE;
    // A full-screen window is made as large as the desktop from the start, so
    // it covers the screen even where no window manager resizes it.
    const SDL_Point size = windowedSize();
    // Until the window exists, windowedSize counts no frame, so this first size is corrected
    // below.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = size.x, h = size.y;
    SDL_DisplayMode desktop;
    // Full screen is placed at 0,0 with the size of display 0's desktop mode; a failed query keeps
    // the windowed size and centring.
    if (fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        x = y = 0;
        w = desktop.w;
        h = desktop.h;
    }
    window_ = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    // If a full-screen window cannot be made, a plain resizable window of the windowed size is
    // tried instead.
    if (!window_ && fullScreen)
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.x, size.y, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        SDL_Log("quillspire: cannot open a window: %s", SDL_GetError());
        return false;
    }
    // The cursor is hidden only if the window really ended up full screen, which the fallback
    // above may not have.
    SDL_ShowCursor((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) ? SDL_DISABLE : SDL_ENABLE);
    // Now that the window's frame is known, the size that fits is known too.
    if (!isFullScreen()) applyWindowSize();
    return true;
}

SDL_Point SdlBackend::windowedSize() const {
    // A failed display query (negative) falls back to the first display.
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    SDL_Rect usable{0, 0, width_, height_};
    // Without usable bounds, the screen's own size stands in as the usable area.
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, width_, height_};
    // The window's frame (title bar, borders) takes its share of the usable area.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window_) SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    // The frame is taken off the usable area; for example 1920x1040 usable with a 30-pixel title
    // bar and 1-pixel borders leaves 1918x1009 for windowSizeFor.
    const Size size = windowSizeFor(windowZoom_, {width_, height_},
                                    {usable.w - left - right, usable.h - top - bottom});
    return {size.w, size.h};
}

void SdlBackend::applyWindowSize() {
    if (!window_ || isFullScreen()) return;
    const SDL_Point size = windowedSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window already of the right size is neither resized nor moved back to the centre.
    if (w == size.x && h == size.y) return;
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlBackend::setWindowZoom(int percent) {
    // Kept even with no window or in full screen; it takes effect when a window opens or leaves
    // full screen, since both go through windowedSize.
    windowZoom_ = percent;
    if (!window_ || isFullScreen()) return;
    applyWindowSize();
    // Redraws the letterboxed picture at the new size, then restores the draw target that
    // showFront changed.
    showFront();
    SDL_SetRenderTarget(canvas_.renderer, targetTexture());
}

void SdlBackend::setVSync(bool on) {
    vsync_ = on;
    // Headless there is no window and vsync is only remembered; makeRenderer applies it to
    // renderers made later.
    if (window_ && canvas_.renderer) SDL_RenderSetVSync(canvas_.renderer, on ? 1 : 0);
}

bool SdlBackend::makeRenderer(Uint32 kind) {
    // Target-texture support is required, since the back and front buffers are render targets.
    canvas_.renderer = SDL_CreateRenderer(window_, -1, kind | SDL_RENDERER_TARGETTEXTURE);
    // A renderer that cannot hold both screens counts as a failure.
    if (ready() && makeScreens()) {
        if (vsync_) SDL_RenderSetVSync(canvas_.renderer, 1);
        return true;
    }
    // Undoes the partial work, so the next attempt with another renderer kind starts with no
    // textures and no renderer.
    destroyScreens();
    if (canvas_.renderer) SDL_DestroyRenderer(canvas_.renderer);
    canvas_.renderer = nullptr;
    return false;
}

// The name of the rasteriser behind an OpenGL renderer when it draws in
// software (Mesa's llvmpipe, softpipe or swrast), else "".
std::string softwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The strncmp takes any renderer whose name begins with "opengl", so OpenGL ES renderers are
    // looked at too; others give "".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString is looked up through SDL at run time; if it cannot be found the answer is "".
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // The GL_RENDERER query, which names the device or rasteriser doing the drawing.
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return "";
    const std::string text(reinterpret_cast<const char*>(name));
    // A substring match; the whole renderer string is returned so the log can name it.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(soft) != std::string::npos) return text;
    return "";
}

bool SdlBackend::makeWindowRenderer(const std::string& title, bool fullScreen,
                                    RendererChoice choice) {
    // The accelerated renderer, unless only SDL's software one is wanted, or
    // it turns out to be OpenGL drawn in software: that costs far more than
    // SDL's own software renderer writing straight into the window.
    std::string why;
    // With RendererChoice::Software the accelerated attempt is skipped and no window exists yet
    // when the software path is reached.
    if (choice != RendererChoice::Software) {
        if (!openWindow(title, fullScreen)) return false;
        if (makeRenderer(SDL_RENDERER_ACCELERATED)) {
            const std::string soft = softwareOpenGl(canvas_.renderer);
            // RendererChoice::Accelerated keeps the accelerated renderer even when it is OpenGL
            // drawn in software, and logs that it is.
            if (soft.empty() || choice == RendererChoice::Accelerated) {
                SDL_RendererInfo info;
                SDL_GetRendererInfo(canvas_.renderer, &info);
                std::fprintf(stderr, "quillspire: renderer %s%s%s\n", info.name,
                             soft.empty() ? "" : ", OpenGL drawn in software by ", soft.c_str());
                return true;
            }
            // why ends up in the log line of the software renderer.
            why = " (the accelerated one is OpenGL drawn in software by " + soft + ")";
            destroyScreens();
            SDL_DestroyRenderer(canvas_.renderer);
            canvas_.renderer = nullptr;
            // A window that has had an OpenGL context is made anew.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        } else {
            // The window stays, and the software renderer is made on it.
            why = " (no accelerated one)";
        }
    }
    // SDL's software renderer writing into the window's own pixels, not into
    // a texture of another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Reopens the window only when the path above destroyed it or never made one.
    if (!window_ && !openWindow(title, fullScreen)) return false;
    if (makeRenderer(SDL_RENDERER_SOFTWARE)) {
        std::fprintf(stderr, "quillspire: renderer software%s\n", why.c_str());
        return true;
    }
    SDL_Log("quillspire: cannot make a renderer: %s", SDL_GetError());
    return false;
}

bool SdlBackend::makeScreens() {
    // Each screen is ARGB8888 at the game's size; the loop leaves the front buffer as target,
    // which init then switches to the back buffer.
    for (SDL_Texture** t : {&back_, &front_}) {
        *t = SDL_CreateTexture(canvas_.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               width_, height_);
        if (!*t) return false;
        // No blending, so copying back to front and front to the window replaces pixels instead of
        // mixing with what was there.
        SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_NONE);
        if (SDL_SetRenderTarget(canvas_.renderer, *t) != 0) return false;
        // Each buffer starts as opaque black.
        SDL_SetRenderDrawColor(canvas_.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas_.renderer);
    }
    // The clears changed the renderer's draw colour behind the canvas's cache.
    canvas_.forgetColour();
    return true;
}

void SdlBackend::destroyScreens() {
    // Pointers are nulled, so a second call or a later makeScreens starts from none.
    for (SDL_Texture** t : {&back_, &front_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
}

void SdlBackend::releaseAll() {
    audio_.close();
    text_.stop();
    images_.releaseAll();
    input_.stop();
    destroyScreens();
    if (canvas_.renderer) SDL_DestroyRenderer(canvas_.renderer);
    canvas_.renderer = nullptr;
    canvas_.software = false;
    canvas_.forgetColour();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (offscreen_) SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    if (imageStarted_) IMG_Quit();
    imageStarted_ = false;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

void SdlBackend::shutdown() {
    // One-shot: after this, init refuses and the destructor does nothing more.
    if (shutDown_) return;
    shutDown_ = true;
    releaseAll();
}

bool SdlBackend::pumpEvents() {
    // Headless, or before init, no events are polled and the closed flag is returned as it stands.
    if (!ready() || !window_) return closed_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Both quitting and closing the window set closed_, and nothing clears it again.
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost_ = true;
                break;
            case SDL_KEYDOWN:
                // Alt with either Enter key flips full screen; a key repeat is ignored, so holding
                // the keys flips only once.
                if (!event.key.repeat && (event.key.keysym.mod & KMOD_ALT) &&
                    (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER))
                    toggleFullScreen();
                break;
            default:
                input_.handleEvent(event);
                break;
        }
    }
    return closed_;
}

bool SdlBackend::isFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::toggleFullScreen() { setFullScreen(!isFullScreen()); }

void SdlBackend::setFullScreen(bool full) {
    // Without a window, or when already in the asked state, nothing changes.
    if (!window_ || full == isFullScreen()) return;
    // If SDL refuses the switch, size, cursor and picture are left as they were.
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    if (!full) {
        // Leaving full screen restores the zoom's size, centred.
        const SDL_Point size = windowedSize();
        SDL_SetWindowSize(window_, size.x, size.y);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
    // Redraws the letterbox for the new size and restores the draw target.
    showFront();
    SDL_SetRenderTarget(canvas_.renderer, targetTexture());
}

void SdlBackend::setWindowTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

// ---- screens ----

void SdlBackend::setDrawTarget(int screen) {
    // An unknown screen, or the one already in use, is ignored, so what the canvas knows about the
    // target stays valid.
    if (!ready() || (screen != SCREEN_BACK && screen != SCREEN_FRONT) || screen == target_) return;
    target_ = screen;
    SDL_SetRenderTarget(canvas_.renderer, targetTexture());
    // The other texture's contents are unknown, so the canvas stops treating any of it as black.
    canvas_.targetChanged();
}

void SdlBackend::clearScreen() {
    if (!drawing()) return;
    // Opaque black; cleared() then lets the canvas treat additive draws that miss everything drawn
    // since as plain copies.
    SDL_SetRenderDrawColor(canvas_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(canvas_.renderer);
    canvas_.forgetColour();
    canvas_.cleared();
    afterDraw();
}

void SdlBackend::showFront() {
    SDL_Renderer* r = canvas_.renderer;
    SDL_SetRenderTarget(r, nullptr);
    int outW = 0, outH = 0;
    // A failed or empty output size falls back to the game's size.
    if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
        outW = width_;
        outH = height_;
    }
    // The largest picture of the screen's shape that fits; the rest is black.
    const Placement at = placePicture({width_, height_}, {outW, outH});
    // Pixel-for-pixel placement keeps sharp pixels; any other scale is smoothed.
    SDL_SetTextureScaleMode(front_, at.pixelForPixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect to{at.x, at.y, at.w, at.h};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // The clear paints the black bars around the picture.
    SDL_RenderClear(r);
    canvas_.forgetColour();
    SDL_RenderCopy(r, front_, nullptr, &to);
    SDL_RenderPresent(r);
}

void SdlBackend::present() {
    // Input hears of every frame, even those that are skipped or not drawn.
    input_.framePresented();
    if (!drawing()) return;
    SDL_SetRenderTarget(canvas_.renderer, front_);
    // The whole back buffer replaces the front, since both have blending off.
    SDL_RenderCopy(canvas_.renderer, back_, nullptr, nullptr);
    if (window_) showFront();
    // If drawing was on the front buffer it stays there.
    SDL_SetRenderTarget(canvas_.renderer, targetTexture());
}

bool SdlBackend::saveScreenshot(const std::string& pngPath) {
    // The back buffer is read whatever the current target is.
    if (!drawing()) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // The render target is switched only when it is not already the back buffer, and switched back
    // after the read.
    if (target_ != SCREEN_BACK) SDL_SetRenderTarget(canvas_.renderer, back_);
    bool ok = SDL_RenderReadPixels(canvas_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (target_ != SCREEN_BACK) SDL_SetRenderTarget(canvas_.renderer, targetTexture());
    if (ok) {
        // The back buffer is opaque; make sure the file says so.
        for (int y = 0; y < shot->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            // Every alpha byte is forced to 255; for example 0x00336699 becomes 0xFF336699.
            for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
        }
        // libpng's own writer: its complaints come back to us instead of
        // being printed, the file's close is checked (a full disk), and a
        // file it could not finish is removed rather than left cut.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(shot->w);
        image.height = static_cast<png_uint_32>(shot->h);
        image.format = PNG_FORMAT_BGRA;  // ARGB8888 as it lies in memory
        // Any libpng failure makes the call return false.
        ok = png_image_write_to_file(&image, pngPath.c_str(), 0, shot->pixels, shot->pitch,
                                     nullptr) != 0;
        // Releases what libpng kept for the write, whether or not it succeeded.
        png_image_free(&image);
    }
    SDL_FreeSurface(shot);
    return ok;
}

// ---- pictures and shapes ----

int SdlBackend::loadImage(const std::string& resolvedPath) {
    // -1 before init or after shutdown.
    return ready() ? images_.load(resolvedPath) : -1;
}

void SdlBackend::deleteImage(int image) {
    if (ready()) images_.remove(image);
}

int SdlBackend::createRenderImage(int width, int height, bool alpha) {
    return ready() ? images_.createRenderImage(width, height, alpha) : -1;
}

void SdlBackend::captureScreen(int x1, int y1, int x2, int y2, int image) {
    // Captures from the current target, front or back.
    if (drawing()) images_.capture(targetTexture(), x1, y1, x2, y2, image);
}

void SdlBackend::drawImage(int x, int y, int image, bool transparent) {
    // afterDraw runs only when the store reports something drawn, so a missing image does not
    // refresh the window.
    if (drawing() && images_.draw(x, y, image, transparent)) afterDraw();
}

void SdlBackend::drawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
    if (drawing() && images_.drawStretched(x1, y1, x2, y2, image, transparent)) afterDraw();
}

void SdlBackend::drawImageRotated(int cx, int cy, double scale, double angle, int image,
                                  bool transparent, bool flip) {
    if (drawing() && images_.drawRotated(cx, cy, scale, angle, image, transparent, flip)) afterDraw();
}

void SdlBackend::drawRect(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    if (!drawing()) return;
    sdl::drawRect(canvas_, x1, y1, x2, y2, colour, filled);
    afterDraw();
}

void SdlBackend::drawCircle(int x, int y, int r, Colour colour, bool filled) {
    if (!drawing()) return;
    sdl::drawCircle(canvas_, x, y, r, colour, filled);
    afterDraw();
}

void SdlBackend::setBlendMode(int mode, int param) {
    // Kept in the canvas for the draws that follow; for example mode 1 with 300 gives alpha
    // blending at 255, mode 2 with -5 additive at 0, and any other mode plain drawing.
    if (ready()) canvas_.blend = blendFor(mode, param);
}

// ---- text ----

void SdlBackend::drawText(int x, int y, const std::string& utf8, Colour colour, int font) {
    if (drawing() && text_.draw(x, y, utf8, colour, font)) afterDraw();
}

// -1 before init.
int SdlBackend::createFont(int size) { return ready() ? text_.createFont(size) : -1; }

void SdlBackend::setDefaultFontSize(int size) {
    if (ready()) text_.setDefaultSize(size);
}

// ---- sound and music ----

int SdlBackend::loadSound(const std::string& resolvedPath, int buffers) {
    // Before init no sound is loaded and the answer is -1.
    return ready() ? audio_.loadSound(resolvedPath, buffers) : -1;
}

void SdlBackend::playSound(int sound, bool fromStart) {
    if (ready()) audio_.playSound(sound, fromStart);
}

int SdlBackend::startWave(const std::string& resolvedPath, int maxMs) {
    return ready() ? audio_.startWave(resolvedPath, maxMs) : -1;
}

// False before init, so a front waiting on the wave stops at once.
bool SdlBackend::wavePlaying() { return ready() && audio_.wavePlaying(); }

void SdlBackend::stopWave() {
    if (ready()) audio_.stopWave();
}

int SdlBackend::playMusic(const std::string& resolvedPath, bool loop) {
    return ready() ? audio_.playMusic(resolvedPath, loop) : -1;
}

void SdlBackend::stopMusic() {
    if (ready()) audio_.stopMusic();
}

bool SdlBackend::isMusicPlaying() { return ready() && audio_.isMusicPlaying(); }

// ---- input ----

bool SdlBackend::keyHeld(int keyCode) { return ready() && input_.keyHeld(keyCode); }

// No pad bits and no key before init.
int SdlBackend::padBits() { return ready() ? input_.padBits() : 0; }

int SdlBackend::newlyPressedKey() { return ready() ? input_.newlyPressedKey() : 0; }

}  // namespace

// The backend does nothing until init, and its destructor shuts it down.
std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform
