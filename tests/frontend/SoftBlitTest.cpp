// Our turned-picture blitter against SDL's own RenderCopyEx: the same picture, place, turn, mirroring
// and tint land on the same pixels (up to filtering at the edges).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/art/SdlSoftBlit.h"

namespace ff::test {
namespace {

// A picture with a distinct colour per quadrant and a transparent notch, so turns and mirrors show.
SDL_Surface* quadrants(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 c = x < w / 2 ? (y < h / 2 ? 0xFFFF0000 : 0xFF00FF00) : (y < h / 2 ? 0xFF0000FF : 0xFFFFFF00);
            if (x > w * 3 / 4 && y > h * 3 / 4) c = 0;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
        }
    return s;
}

SDL_Surface* frame() {
    SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(f, nullptr, 0xFF202020);
    return f;
}

TEST(SoftBlitTest, MatchesSdlsTurnedCopies) {
    SDL_Surface* pic = quadrants(60, 40);
    SoftImage img = SoftImage::from(pic);
    struct Case {
        double angle;
        bool flipX, flipY;
        SDL_Color mod;
    } cases[] = {{0, false, false, {255, 255, 255, 255}},  {30, false, false, {255, 255, 255, 255}},
                 {-75, true, false, {255, 255, 255, 255}}, {140, false, true, {255, 255, 255, 255}},
                 {20, true, false, {200, 120, 255, 255}},  {-10, false, false, {255, 255, 255, 128}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        SDL_FRect rect{70.3f, 50.6f, 66, 44};  // a little larger than the picture: scaled too
        SDL_FPoint centre{20, 30};
        SDL_Surface* a = frame();
        SDL_Surface* b = frame();
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(a);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(t, c.mod.a);
        int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(r, t, nullptr, &rect, c.angle, &centre, static_cast<SDL_RendererFlip>(flip));
        SDL_RenderFlush(r);
        softBlit(b, nullptr, img, {rect, centre, c.angle, c.flipX, c.flipY, c.mod});

        // Each quadrant's colour (as tinted) must cover about the same area around the same centre.
        auto tinted = [&](Uint32 colour) {
            auto ch = [&](int shift, Uint8 m) { return int(((colour >> shift) & 255) * m / 255); };
            return std::array<int, 3>{ch(16, c.mod.r), ch(8, c.mod.g), ch(0, c.mod.b)};
        };
        const Uint32 colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
        struct Blob {
            double n = 0, x = 0, y = 0;
        };
        auto measure = [&](SDL_Surface* f, int k) {
            Blob blob;
            auto want = tinted(colours[k]);
            for (int y = 0; y < f->h; ++y)
                for (int x = 0; x < f->w; ++x) {
                    Uint32 p = static_cast<Uint32*>(f->pixels)[y * (f->pitch / 4) + x];
                    int d = 0;
                    for (int ch = 0; ch < 3; ++ch) {
                        int bg = 0x20, target = bg + (want[ch] - bg) * c.mod.a / 255;
                        d = std::max(d, std::abs(int((p >> (16 - 8 * ch)) & 255) - target));
                    }
                    if (d < 40) blob.n += 1, blob.x += x, blob.y += y;
                }
            if (blob.n > 0) blob.x /= blob.n, blob.y /= blob.n;
            return blob;
        };
        for (int k = 0; k < 4; ++k) {
            Blob sdl = measure(a, k), ours = measure(b, k);
            SCOPED_TRACE("quadrant " + std::to_string(k));
            EXPECT_GT(sdl.n, 150);
            EXPECT_NEAR(ours.n, sdl.n, sdl.n * 0.15);
            // SDL places its turned copy on whole pixels, we do not: up to two pixels apart. A wrong turn or
            // mirror moves a quadrant by tens of pixels.
            EXPECT_NEAR(ours.x, sdl.x, 2.0);
            EXPECT_NEAR(ours.y, sdl.y, 2.0);
        }
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    SDL_FreeSurface(pic);
}

TEST(SoftBlitTest, StaysInsideTheFrameAndTheClip) {
    SDL_Surface* pic = quadrants(40, 40);
    SoftImage img = SoftImage::from(pic);
    SDL_Surface* f = frame();
    // Hanging over every edge, turned: nothing may be written outside (ASan catches a stray write).
    for (SDL_FRect rect : {SDL_FRect{-30, -30, 80, 80}, SDL_FRect{170, 130, 80, 80}, SDL_FRect{-500, 40, 2000, 30}})
        softBlit(f, nullptr, img, {rect, {40, 40}, 33, false, false, {255, 255, 255, 255}});
    // Absurd sizes and places (a sprite scaled a billion times, a lost transform): drawn where they
    // cover the frame or skipped, with no integer overflow on the way (UBSan catches one).
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (SDL_FRect rect : {SDL_FRect{-5e8f, -5e8f, 1e9f, 1e9f}, SDL_FRect{3e9f, -3e9f, 1e9f, 1e9f},
                           SDL_FRect{10, 10, 1e-9f, 1e-9f}, SDL_FRect{nan, 0, 10, 10}, SDL_FRect{0, 0, inf, 10}})
        for (double angle : {0.0, 33.0})
            softBlit(f, nullptr, img, {rect, {rect.w / 2, rect.h / 2}, angle, false, false, {255, 255, 255, 255}});
    SDL_Rect clip{50, 50, 20, 20};
    SDL_FillRect(f, nullptr, 0xFF202020);
    softBlit(f, &clip, img, {{0, 0, 200, 160}, {100, 80}, 10, false, false, {255, 255, 255, 255}});
    for (int y = 0; y < f->h; ++y)
        for (int x = 0; x < f->w; ++x) {
            bool inside = x >= 50 && x < 70 && y >= 50 && y < 70;
            Uint32 p = static_cast<Uint32*>(f->pixels)[y * (f->pitch / 4) + x];
            if (!inside) {
                ASSERT_EQ(p, 0xFF202020u) << x << "," << y;
            }
        }
    SDL_FreeSurface(f);
    SDL_FreeSurface(pic);
}

}  // namespace
}  // namespace ff::test
