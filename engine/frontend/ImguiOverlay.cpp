/*
 * Runs one ImGui context on the game's SDL renderer between open() and close(). Events go in
 * through processEvent(); draw() starts a frame, lets the world add its widgets, then sends the
 * resulting triangles to the renderer. The build picks who does that last step: ImGui's renderer
 * backend, or makeFontTexture() and renderDrawData() here. The font texture belongs to the
 * renderer given to open(), so close() must run before that renderer is destroyed.
 */
#include "engine/frontend/ImguiOverlay.h"

#include <SDL.h>
#include <imgui.h>

#include "platform/scene.h"

// ImGui's own SDL2 input backend is part of Debian's libimgui.
#include <backends/imgui_impl_sdl.h>
#if FF_IMGUI_SDLRENDERER
#include <backends/imgui_impl_sdlrenderer.h>
#endif

namespace ff {

#if !FF_IMGUI_SDLRENDERER
namespace {

SDL_Texture* makeFontTexture(SDL_Renderer* r) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // ABGR8888 is red, green, blue, alpha in memory on a little-endian machine, the order ImGui
    // fills its pixels in.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, 4 * w);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // ImGui puts this id into the draw commands that use the font, which is how renderDrawData()
    // gets its texture back.
    io.Fonts->SetTexID(static_cast<ImTextureID>(t));
    return t;
}

// ImGui's draw lists as SDL geometry: one call per command, clipped to its rectangle.
void renderDrawData(SDL_Renderer* r, ImDrawData* data) {
    // Clip rectangles are in the same (render-scaled) coordinates as the vertices.
    ImVec2 off = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vtx = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ImGui gives two corners, SDL wants a size: corners (10, 20) and (110, 70) become a
            // 100 by 50 rectangle.
            SDL_Rect clip{static_cast<int>(cmd.ClipRect.x - off.x), static_cast<int>(cmd.ClipRect.y - off.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                          static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(r, &clip);
            // The command's indices count from VtxOffset, so the base pointer moves on by it and
            // the vertex count passed below shrinks by the same amount.
            const ImDrawVert* v = vtx + cmd.VtxOffset;
            const float* xy =
                reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) + IM_OFFSETOF(ImDrawVert, pos));
            const float* uv =
                reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) + IM_OFFSETOF(ImDrawVert, uv));
            const SDL_Color* col =
                reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(v) + IM_OFFSETOF(ImDrawVert, col));
            // Position, colour and texture coordinates are interleaved in ImDrawVert, so all three
            // share its size as their stride.
            SDL_RenderGeometryRaw(r, static_cast<SDL_Texture*>(cmd.GetTexID()), xy, sizeof(ImDrawVert), col,
                                  sizeof(ImDrawVert), uv, sizeof(ImDrawVert),
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), idx + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // The clip rectangle stays set on the renderer; left in place it would cut off whatever is
    // drawn next.
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace
#endif

bool ImguiOverlay::open(SDL_Window* window, SDL_Renderer* renderer) {
    close();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) {
        // open_ is still false here, so close() would do nothing and the context has to be
        // destroyed on the spot.
        ImGui::DestroyContext();
        return false;
    }
#if FF_IMGUI_SDLRENDERER
    ImGui_ImplSDLRenderer_Init(renderer);
#else
    fontTexture_ = makeFontTexture(renderer);
#endif
    renderer_ = renderer;
    open_ = true;
    return true;
}

void ImguiOverlay::close() {
    // Lets the destructor and open() call this at any time: without a context the ImGui calls
    // below would fail.
    if (!open_) return;
#if FF_IMGUI_SDLRENDERER
    ImGui_ImplSDLRenderer_Shutdown();
#else
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
    fontTexture_ = nullptr;
#endif
    // The backend keeps its data through the context, so it shuts down while the context still
    // exists.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    open_ = false;
    renderer_ = nullptr;
}

void ImguiOverlay::processEvent(const SDL_Event& e) {
    if (open_) ImGui_ImplSDL2_ProcessEvent(&e);
}

// open_ is tested first because GetIO() needs a live context.
bool ImguiOverlay::wantsMouse() const { return open_ && visible_ && ImGui::GetIO().WantCaptureMouse; }

bool ImguiOverlay::button(const std::string& label) { return ImGui::Button(label.c_str()); }

void ImguiOverlay::draw(World& world, float pixelScaleX, float pixelScaleY) {
    if (!open_ || !visible_) return;
#if FF_IMGUI_SDLRENDERER
    ImGui_ImplSDLRenderer_NewFrame();
#endif
    // The backend goes before ImGui::NewFrame(), which uses the display size and frame time it
    // sets.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Debug (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // Wall time between drawn frames, and ImGui's running average of the rate.
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::Text("Frame %.2f ms (%.0f fps)", io.DeltaTime * 1000.0f, io.Framerate);
    ImGui::Separator();
    world.drawGui();
    ImGui::End();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) return;
    // ImGui lays out in window units. Where a 1280-wide window has 2560 pixels the scale is 2; it
    // goes back to 1 afterwards because other drawing is in target pixels.
    SDL_RenderSetScale(renderer_, pixelScaleX, pixelScaleY);
#if FF_IMGUI_SDLRENDERER
    ImGui_ImplSDLRenderer_RenderDrawData(data);
#else
    renderDrawData(renderer_, data);
#endif
    SDL_RenderSetScale(renderer_, 1, 1);
}

}  // namespace ff
