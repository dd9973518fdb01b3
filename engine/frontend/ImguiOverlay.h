// The Dear ImGui debug overlay, hidden until F1 (toggleVisible): a window with the frame time, into
// which behaviours draw from Behaviour::onGui (World::drawGui), once per drawn frame, on top of
// everything (the quality switcher's buttons). Input goes through ImGui's SDL2 backend; drawing through the
// SDL_Renderer backend that ships as source with Debian's libimgui-dev (built with the engine when the
// package has it), else through our own draw-list renderer on SDL_RenderGeometry.
// Calling context: main thread; one overlay at a time (ImGui has one current context).
#pragma once

#include <string>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;

namespace ff {

class World;

class ImguiOverlay {
public:
    ImguiOverlay() = default;
    ~ImguiOverlay() { close(); }
    ImguiOverlay(const ImguiOverlay&) = delete;
    ImguiOverlay& operator=(const ImguiOverlay&) = delete;

    bool open(SDL_Window* window, SDL_Renderer* renderer);
    void close();
    bool isOpen() const { return open_; }
    // Shown or hidden; kept across close() and open() (a resized window makes the overlay again).
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    void toggleVisible() { visible_ = !visible_; }

    // A button under the previous one in the overlay's window; true on the frame it is pressed. Only
    // from an onGui hook, while the overlay draws.
    static bool button(const std::string& label);

    void processEvent(const SDL_Event& e);
    // ImGui has the mouse (a pointer over one of its windows, shown); the game's buttons do not get it then.
    bool wantsMouse() const;
    // Runs the world's onGui hooks inside an ImGui frame and draws the result. `pixelScale` is target
    // pixels per window pixel.
    void draw(World& world, float pixelScaleX, float pixelScaleY);

private:
    bool open_ = false;
    bool visible_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* fontTexture_ = nullptr;  // own renderer only
};

}  // namespace ff
