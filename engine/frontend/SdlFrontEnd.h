// The SDL2 front end: the window (or an offscreen target when headless), drawing a world through its
// main camera, the interface canvases and the debug overlay, every input device, screenshots, and app
// pause/resume from window focus.
//
// Frames are drawn on the CPU into our own surface, in a window as headless, and shown through the
// window's plain surface: no GL driver is loaded (SDL_RENDER_DRIVER=opengl, or another name, asks for
// SDL's accelerated renderer instead). A scene's first frame makes all the pictures it needs at once.
//
// A frame of the game (engine/app/GameLoop), in order:
//     if (!fe.pumpEvents(world)) break;   // input lands on buttons and platform/input.h
//     world.step(1/60.f);  input::endFrame();
//     fe.draw(world);                     // draws and presents
//     paceFrame(60);                      // in a window: hold the steady 60 frames per second
// Calling context: main thread; one front end open at a time.
#pragma once

#include <memory>
#include <string>

#include "engine/frontend/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace ff {

class World;
class ArtLibrary;
class SimulatedAds;
struct SdlView;

class SdlFrontEnd {
public:
    struct Options {
        bool headless = false;  // offscreen video driver, nothing shown
        int width = 1280, height = 720;
        std::string title = "Fistfall";
        std::string artDir = "art";                    // under the data root (platform/files.h), or absolute
        std::string fontFile = "fonts/interface.ttc";  // under the data root, as SdlTextCache reads it
        // Rasterised art kept between runs (the game: <data-dir>/cache/art); "" keeps none.
        std::string cacheDir;
    };

    SdlFrontEnd();
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    bool open(const Options& options, std::string* error);
    // Handles every pending event. False once the window was closed (or SDL_QUIT arrived).
    bool pumpEvents(World& world);
    // Draws the world, its canvases and the overlay; presents in a window.
    void draw(World& world);
    // Writes the last drawn frame as a PNG of the drawing size.
    bool screenshot(const std::string& pngPath, std::string* error);
    void close();

    bool isOpen() const { return renderer_ != nullptr; }
    bool headless() const { return options_.headless; }
    // The drawing size in pixels (the window's drawable size; the options' size when headless).
    int width() const { return targetW_; }
    int height() const { return targetH_; }
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // The debug overlay (frame time, quality levels), hidden until F1 is pressed; F1 again hides it.
    void toggleOverlay();
    bool overlayVisible() const;
    bool paused() const { return paused_; }

    // The simulated ad networks' screen, drawn over the frame; their full-screen ad takes the input.
    void setAds(SimulatedAds* ads) { ads_ = ads; }
    void setActions(ButtonActions a) { input_.setActions(std::move(a)); }
    SdlInput& input() { return input_; }
    ArtLibrary& art();
    SDL_Renderer* renderer() const { return renderer_; }
    // Frames drawn on the CPU (the default, in a window too) rather than through an accelerated renderer.
    bool software() const { return soft_; }
    SDL_Window* window() const { return window_; }
    // Seconds the last draw() took, for --bench.
    double lastDrawSeconds() const { return lastDrawSeconds_; }

private:
    struct Parts;
    bool ensureTarget();
    void setPaused(World& world, bool paused);
    void releaseTextures();
    void deviceReset();
    void drawScene(World& world, const SdlView& view, bool camera);  // the world (through a camera) and the canvases

    Options options_;
    std::unique_ptr<Parts> parts_;
    SimulatedAds* ads_ = nullptr;
    SdlInput input_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // GPU: the frame, copied to the window
    SDL_Surface* frame_ = nullptr;   // software: the frame the renderer draws into
    bool soft_ = false;
    int targetW_ = 0, targetH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    bool fullscreen_ = false;
    bool paused_ = false;
    bool initedTtf_ = false;
    double lastDrawSeconds_ = 0;
    bool prepared_ = false;  // the current scene's pictures have been gathered (see draw())
    std::string preparedScene_;
};

// Sleeps until the next tick of a steady clock at targetHz, so frames come at that rate whatever the
// display's refresh. A frame that overran by more than one period restarts the clock instead of
// rushing to catch up. Headless runs do not call it: they step as fast as the machine allows.
void paceFrame(double targetHz);

}  // namespace ff
