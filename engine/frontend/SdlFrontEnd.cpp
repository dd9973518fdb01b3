/*
 * Owns the window, the renderer and the frame image, turns SDL events into input and pauses, and
 * draws the frames. After open() succeeds the caller repeats pumpEvents() and draw(); close()
 * undoes it all. soft_ picks one of two paths: a CPU surface copied to the window's surface, or an
 * accelerated renderer drawing into a texture that is then copied to the window. ensureTarget()
 * keeps that image at the window's pixel size. Textures belong to their renderer, so they are
 * released before it is destroyed.
 */
#include "engine/frontend/SdlFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <thread>

#include "engine/ads/SimulatedAds.h"
#include "engine/art/ArtLibrary.h"
#include "engine/frontend/ImguiOverlay.h"
#include "engine/frontend/SdlAdOverlay.h"
#include "engine/frontend/SdlColor.h"
#include "engine/frontend/SdlTextCache.h"
#include "engine/frontend/SdlUiDrawer.h"
#include "engine/frontend/SdlUiLayout.h"
#include "engine/frontend/SdlView.h"
#include "engine/frontend/SdlWorldDrawer.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace ff {

namespace {
// Used for both starting and quitting, because SDL counts starts per subsystem and the two must
// match.
constexpr Uint32 kVideoSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr SDL_Color kNoCameraColour{24, 22, 36, 255};  // a menu without a camera: the outline colour, dark
}  // namespace

struct SdlFrontEnd::Parts {
    ArtLibrary art;
    SdlTextCache text;
    SdlWorldDrawer world;
    SdlUiLayout layout;
    SdlUiDrawer ui;
    ImguiOverlay overlay;
    SdlAdOverlay ads;
    // Set only when the gamepad subsystem started, so close() quits it exactly when there is
    // something to quit.
    bool padsInited = false;
};

SdlFrontEnd::SdlFrontEnd() : parts_(std::make_unique<Parts>()) {}
// Defined where Parts is a complete type, which unique_ptr needs in order to delete it.
SdlFrontEnd::~SdlFrontEnd() { close(); }

ArtLibrary& SdlFrontEnd::art() { return parts_->art; }

bool SdlFrontEnd::open(const Options& options, std::string* error) {
    // Opening again starts from nothing, so no window or renderer of an earlier open() is leaked.
    close();
    options_ = options;
    auto fail = [&](const std::string& what) {
        // The error text is copied before close(), whose own SDL calls could replace it.
        if (error) *error = what + ": " + SDL_GetError();
        close();
        return false;
    };
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the app paces frames itself
    // A window's surface is shown through plain X11/Wayland shared memory, not through a GL texture:
    // loading a GL driver (Mesa's software one where there is no GPU) costs ~60 MB and ~100 ms at start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The driver is chosen while the video system starts, so this hint has to be set first.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(kVideoSystems) != 0) {
        if (!options.headless) return fail("cannot start the video system");
        // An SDL built without the offscreen driver can still run headless on the dummy one.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(kVideoSystems) != 0) return fail("cannot start an offscreen video driver");
    }
    if (!options.headless) {
        // Gamepads are optional: a failure is logged and the game goes on without them.
        parts_->padsInited = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!parts_->padsInited) log::message(std::string("No gamepad support: ") + SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) return fail("cannot start SDL_ttf");
    initedTtf_ = true;

    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) return fail("cannot create the window");
    // Frames are drawn on the CPU into our own surface, the same pixels in a window as headless, and a
    // level costs a few milliseconds that way. SDL's accelerated renderer is used only when asked for by
    // name (SDL_RENDER_DRIVER=opengl, ...), or when the CPU frame cannot be made.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = options.headless || !driver || !*driver || std::string(driver) == "software";
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // No renderer here means that CPU drawing was chosen or that the accelerated one could not be
    // made. Either way ensureTarget() now makes the software renderer.
    soft_ = renderer_ == nullptr;
    if (!ensureTarget()) return fail("cannot create a renderer");

    parts_->art.setCacheFolder(options.cacheDir);
    std::string artError;
    // Missing art does not stop the start; only the log tells of it.
    if (!parts_->art.load(options.artDir, &artError))
        log::message("Art manifest not loaded (" + artError + "); sprites are drawn as placeholders");
    parts_->text.setFontFile(options.fontFile);
    paused_ = false;
    return true;
}

// Makes the frame image match the window and returns true at once when it already does. False
// means that the image or its renderer could not be made. open() treats that as fatal.
bool SdlFrontEnd::ensureTarget() {
    int w = options_.width, h = options_.height;
    if (!options_.headless) {
        SDL_GetWindowSize(window_, &windowW_, &windowH_);
        if (soft_) {
            // Pixels can outnumber window units on a dense display: a 1280-wide window may have
            // 2560 of them. Drawing uses pixels, while mouse events use window units, so both
            // sizes are kept.
            SDL_GetWindowSizeInPixels(window_, &w, &h);
        } else {
            // While a texture is the render target, SDL reports that texture's size as the output
            // size, so the window is made the target first.
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        }
    } else {
        windowW_ = w;
        windowH_ = h;
    }
    // A window can report a size of zero, and SDL cannot make a texture without width or height.
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    if (renderer_ && w == targetW_ && h == targetH_) return true;
    targetW_ = w;
    targetH_ = h;
    input_.setScreen(targetW_, targetH_, windowW_, windowH_);
    if (soft_) {
        // The software renderer is bound to its surface: a new size is a new renderer, and every texture
        // (pictures, texts, the overlay's font) is made again for it.
        parts_->overlay.close();
        // Order matters: textures go before the renderer that owns them, and the renderer before
        // the surface it draws into.
        releaseTextures();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (frame_) renderer_ = SDL_CreateSoftwareRenderer(frame_);
        // renderer_ is null now, so draw() does nothing and the next pumpEvents() returns false.
        if (!renderer_) return false;
        parts_->art.keepSoftPixels(true);
        // The previous surface was freed above, so the world drawer must be given the new one
        // before it draws again.
        parts_->world.setSoftFrame(frame_);
    } else {
        if (target_) SDL_DestroyTexture(target_);
        // Every frame is drawn into this texture, so a screenshot reads back exactly what was shown.
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target_) return false;
        parts_->art.keepSoftPixels(false);
        parts_->world.setSoftFrame(nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // On the CPU path the overlay was closed above and gets the new renderer here; on the
    // accelerated path it stays open through a resize. Failing to open it is not fatal.
    if (!parts_->overlay.isOpen() && !parts_->overlay.open(window_, renderer_))
        log::message("The debug overlay could not start");
    return true;
}

void SdlFrontEnd::releaseTextures() {
    prepared_ = false;  // the next frame gathers its pictures again
    parts_->art.clearTextures();
    parts_->text.clear();
    parts_->world.releaseTextures();
}

void SdlFrontEnd::setPaused(World& world, bool paused) {
    // Minimising can send both a minimised and a focus-lost event; the world hears only of real
    // changes.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) input_.releaseAll();  // keys let go while unfocused never arrive
    world.appPause(paused);
}

void SdlFrontEnd::toggleFullscreen() {
    if (!window_ || options_.headless) return;
    fullscreen_ = !fullscreen_;
    // Desktop fullscreen keeps the desktop's resolution. The frame image follows when
    // ensureTarget() next sees the new size.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlFrontEnd::toggleOverlay() { parts_->overlay.toggleVisible(); }

bool SdlFrontEnd::overlayVisible() const { return parts_->overlay.visible(); }

// Returns false when the player asks to quit or there is no renderer. Each event is offered to a
// full-screen ad first, then to the overlay, then to the window handling and the game's input.
bool SdlFrontEnd::pumpEvents(World& world) {
    if (!renderer_) return false;
    bool open = true;
    ensureTarget();
    SDL_Event e;
    // Target pixels per window unit, 2 for a 1280-wide window with 2560 pixels; 1 stands in when
    // the window has no size.
    float toTargetX = windowW_ > 0 ? static_cast<float>(targetW_) / windowW_ : 1.0f;
    float toTargetY = windowH_ > 0 ? static_cast<float>(targetH_) / windowH_ : 1.0f;
    while (SDL_PollEvent(&e)) {
        // An event the ad takes reaches neither the overlay nor the game.
        if (ads_ && parts_->ads.handle(e, *ads_, targetW_, targetH_, toTargetX, toTargetY)) {
            ads_->syncPause(world);  // a closed ad gives the game back at once
            continue;
        }
        parts_->overlay.processEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                // The loop still empties the queue; the answer is returned after it.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setPaused(world, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        setPaused(world, false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ensureTarget();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setPaused(world, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setPaused(world, false);
                break;
            case SDL_RENDER_DEVICE_RESET:
                // The CPU path draws into ordinary memory, which a device reset does not touch.
                if (!soft_) deviceReset();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) toggleOverlay();
                // Keys are passed with false, so a pointer resting on the overlay does not hold
                // back the keyboard.
                input_.handle(e, world, false);
                break;
            default:
                input_.handle(e, world, parts_->overlay.wantsMouse());
                break;
        }
    }
    return open;
}

void SdlFrontEnd::deviceReset() {
    // The GPU lost its textures: everything is made again on demand.
    releaseTextures();
    parts_->overlay.close();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    // With a size of zero ensureTarget() cannot take its early return, so it makes the target
    // again and reopens the overlay.
    targetW_ = targetH_ = 0;
    ensureTarget();
}

// Draws the world, then the UI over it. Without a camera only the UI is drawn, as for a menu.
// draw() calls this twice on a scene's first frame, so it has to give the same pictures both
// times.
void SdlFrontEnd::drawScene(World& world, const SdlView& view, bool camera) {
    if (camera) parts_->world.draw(renderer_, world, view, parts_->art, parts_->text);
    parts_->layout.build(world, targetW_, targetH_);
    parts_->ui.draw(renderer_, parts_->layout, parts_->art, parts_->text, world.time());
}

void SdlFrontEnd::draw(World& world) {
    if (!renderer_ || (!soft_ && !target_)) return;
    auto start = std::chrono::steady_clock::now();
    parts_->art.beginFrame();
    // Each frame ends with the window as the target, so the texture is bound again here.
    if (!soft_) SDL_SetRenderTarget(renderer_, target_);
    // Stays null when the view finds no camera; the background colour and the world drawing both
    // depend on that.
    const Camera* cam = nullptr;
    SdlView view = SdlView::of(world, targetW_, targetH_, &cam);
    // Also true after releaseTextures(), so a resized CPU frame or a reset device gathers its
    // pictures anew within the same scene.
    if (!prepared_ || world.sceneName() != preparedScene_) {
        // A scene's first frame: drawn once into a single pixel to learn which pictures it lacks, which
        // are then made together on several threads, and then drawn for real.
        SDL_Rect onePixel{0, 0, 1, 1};
        SDL_RenderSetClipRect(renderer_, &onePixel);
        parts_->art.beginCollect();
        drawScene(world, view, cam != nullptr);
        parts_->art.makeCollected(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        prepared_ = true;
        preparedScene_ = world.sceneName();
    }
    SDL_Color bg = cam ? toSdl(cam->background) : kNoCameraColour;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The camera's own alpha is ignored: the frame starts fully opaque.
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawScene(world, view, cam != nullptr);
    float sx = windowW_ > 0 ? static_cast<float>(targetW_) / windowW_ : 1.0f;
    float sy = windowH_ > 0 ? static_cast<float>(targetH_) / windowH_ : 1.0f;
    parts_->overlay.draw(world, sx, sy);
    // Ads go on last, above even the debug overlay, matching their first claim on events in
    // pumpEvents().
    if (ads_) parts_->ads.draw(renderer_, parts_->text, *ads_, targetW_, targetH_);
    // Called after the ad labels, the last texts of the frame.
    parts_->text.endFrame();
    if (soft_) {
        // SDL batches drawing until a present or a flush; the frame is complete after this.
        SDL_RenderFlush(renderer_);
        if (!options_.headless)
            if (SDL_Surface* ws = SDL_GetWindowSurface(window_)) {
                SDL_BlitSurface(frame_, nullptr, ws, nullptr);
                SDL_UpdateWindowSurface(window_);
            }
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    // Includes the copy to the window or the present, not just the drawing.
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Saves the last drawn frame as a PNG. On the CPU path that is the frame surface itself; otherwise
// the target texture is read back into a temporary surface.
bool SdlFrontEnd::screenshot(const std::string& pngPath, std::string* error) {
    if (!renderer_ || (!soft_ && !target_)) {
        if (error) *error = "the front end is not open";
        return false;
    }
    SDL_Surface* s = frame_;
    if (soft_) {
        SDL_RenderFlush(renderer_);
    } else {
        s = SDL_CreateRGBSurfaceWithFormat(0, targetW_, targetH_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) {
            if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
            return false;
        }
        // draw() leaves the window as the target, so the texture is bound for the read and
        // released again before the result is checked.
        SDL_SetRenderTarget(renderer_, target_);
        int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        SDL_SetRenderTarget(renderer_, nullptr);
        if (read != 0) {
            if (error) *error = std::string("cannot read the frame back: ") + SDL_GetError();
            SDL_FreeSurface(s);
            return false;
        }
    }
    bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
    if (!ok && error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
    // frame_ stays with the front end; only the temporary copy is freed.
    if (s != frame_) SDL_FreeSurface(s);
    return ok;
}

// Undoes open() from any stage, including a half-finished one reached through fail(), and can be
// repeated: each handle is tested, then cleared. The order runs from what depends on others to
// what is depended on: textures, renderer, surface, window, libraries, subsystems.
void SdlFrontEnd::close() {
    prepared_ = false;
    if (parts_) {
        parts_->overlay.close();
        parts_->text.clear();
        parts_->art.clearTextures();
        parts_->world.releaseTextures();
    }
    input_.closeControllers();
    // Destroying the renderer destroys its textures too, so doing this later would free the target
    // twice.
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    soft_ = false;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // Makes the next open() build its frame image even at the same size.
    targetW_ = targetH_ = 0;
    if (initedTtf_) TTF_Quit();
    initedTtf_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        IMG_Quit();
        if (parts_ && parts_->padsInited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(kVideoSystems);
        // Drops the forced headless driver, so a later open() with a window does not inherit it.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (parts_) parts_->padsInited = false;
    fullscreen_ = false;
}

void paceFrame(double targetHz) {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point next = Clock::now();
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetHz));
    // Counts from the last deadline, not from now, so a frame 3 ms late is followed by a wait 3 ms
    // shorter and the average rate holds.
    next += period;
    auto now = Clock::now();
    // More than one whole period late, the missed beats are dropped; otherwise the following
    // frames would run without any wait to catch up.
    if (now > next + period) {
        next = now;  // far behind (a hitch, a breakpoint): start the beat again from here
        return;
    }
    // Sleep most of the way, then yield to the deadline: sleeps overshoot by up to a millisecond.
    if (next - now > std::chrono::milliseconds(2)) std::this_thread::sleep_until(next - std::chrono::milliseconds(1));
    while (Clock::now() < next) std::this_thread::yield();
}

}  // namespace ff
