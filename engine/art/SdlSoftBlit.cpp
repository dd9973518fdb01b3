#include "engine/art/SdlSoftBlit.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ff {

namespace {

// Two channels at a time: the red/blue and alpha/green pairs sit 16 bits apart, so one multiply
// scales both without either spilling into the other. f is 0..256.
#if defined(__SSE2__)
// The four texels as 16-bit channels, two pixels to a register, weighted and summed in one go.
inline uint32_t filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t w00, uint32_t w01, uint32_t w10,
                       uint32_t w11) {
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p00)), _mm_cvtsi32_si128(static_cast<int>(p01))), zero);
    __m128i bot = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p10)), _mm_cvtsi32_si128(static_cast<int>(p11))), zero);
    __m128i wt = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(w00)), _mm_set1_epi16(static_cast<short>(w01)));
    __m128i wb = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(w10)), _mm_set1_epi16(static_cast<short>(w11)));
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, wt), _mm_mullo_epi16(bot, wb));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}
#else
inline uint32_t filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t w00, uint32_t w01, uint32_t w10,
                       uint32_t w11) {
    uint32_t rb = (p00 & 0xFF00FF) * w00 + (p01 & 0xFF00FF) * w01 + (p10 & 0xFF00FF) * w10 + (p11 & 0xFF00FF) * w11;
    uint32_t ag = ((p00 >> 8) & 0xFF00FF) * w00 + ((p01 >> 8) & 0xFF00FF) * w01 + ((p10 >> 8) & 0xFF00FF) * w10 +
                  ((p11 >> 8) & 0xFF00FF) * w11;
    return ((rb >> 8) & 0xFF00FF) | (ag & 0xFF00FF00);
}
#endif

inline uint32_t scale(uint32_t p, uint32_t f) {  // every channel times f/256
    uint32_t rb = ((p & 0xFF00FF) * f) >> 8;
    uint32_t ag = ((p >> 8) & 0xFF00FF) * f;
    return (rb & 0xFF00FF) | (ag & 0xFF00FF00);
}

}  // namespace

SoftImage SoftImage::from(SDL_Surface* s) {
    SoftImage img;
    img.w = s->w;
    img.h = s->h;
    const int stride = s->w + 2;
    img.px.assign(static_cast<size_t>(stride) * (s->h + 2), 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        uint32_t* out = &img.px[static_cast<size_t>(y + 1) * stride + 1];
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pre((p >> 16) & 255) << 16) | (pre((p >> 8) & 255) << 8) | pre(p & 255);
        }
    }
    SDL_UnlockSurface(s);
    return img;
}

void softBlit(SDL_Surface* dst, const SDL_Rect* clip, const SoftImage& img, const SoftBlit& how) {
    if (img.w <= 0 || img.h <= 0 || !(how.rect.w > 0) || !(how.rect.h > 0)) return;
    // A lost transform (NaN, infinity) draws nothing rather than reaching the integer maths below.
    for (double v : {double(how.rect.x), double(how.rect.y), double(how.rect.w), double(how.rect.h),
                     double(how.centre.x), double(how.centre.y), how.angleCw})
        if (!std::isfinite(v)) return;
    const double th = how.angleCw * 3.14159265358979323846 / 180.0;
    const double c = std::cos(th), s = std::sin(th);
    const double Cx = how.rect.x + how.centre.x, Cy = how.rect.y + how.centre.y;
    const double sx = img.w / static_cast<double>(how.rect.w), sy = img.h / static_cast<double>(how.rect.h);
    // Texel steps are 16.16 fixed point: a picture squeezed below 1/16384 of its size is under a pixel.
    if (sx > 16384 || sy > 16384) return;
    const double fx = how.flipX ? -1 : 1, fy = how.flipY ? -1 : 1;

    // Screen bounds of the turned rect.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int k = 0; k < 4; ++k) {
        double lx = (k & 1 ? how.rect.w : 0) - how.centre.x, ly = (k & 2 ? how.rect.h : 0) - how.centre.y;
        double px = Cx + lx * c - ly * s, py = Cy + lx * s + ly * c;
        minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    SDL_Rect area{0, 0, dst->w, dst->h};
    if (clip) SDL_IntersectRect(&area, clip, &area);
    // Bounds far off the frame (a sprite scaled a billion times) are brought in range before they
    // become ints; only their overlap with the frame matters.
    auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    int x0 = std::max(area.x, pixel(std::floor(minX)) - 1);
    int x1 = std::min(area.x + area.w - 1, pixel(std::ceil(maxX)) + 1);
    int y0 = std::max(area.y, pixel(std::floor(minY)) - 1);
    int y1 = std::min(area.y + area.h - 1, pixel(std::ceil(maxY)) + 1);
    if (x0 > x1 || y0 > y1) return;

    // Texel coordinates (texel centres at whole numbers) are linear in the screen pixel.
    auto uAt = [&](double X, double Y) {
        double lx = (X + 0.5 - Cx) * c + (Y + 0.5 - Cy) * s + how.centre.x;
        return fx * lx * sx + (how.flipX ? img.w : 0) - 0.5;
    };
    auto vAt = [&](double X, double Y) {
        double ly = -(X + 0.5 - Cx) * s + (Y + 0.5 - Cy) * c + how.centre.y;
        return fy * ly * sy + (how.flipY ? img.h : 0) - 0.5;
    };
    const double dudx = fx * c * sx, dvdx = -fy * s * sy;
    const int32_t dU = static_cast<int32_t>(std::lround(dudx * 65536)),
                  dV = static_cast<int32_t>(std::lround(dvdx * 65536));

    // Modulation on premultiplied pixels: colour channels take the colour times the alpha. 0..256.
    auto m256 = [](uint32_t m) { return m + (m >> 7); };
    const uint32_t ma = m256(how.mod.a), mr = m256(how.mod.r * how.mod.a / 255), mg = m256(how.mod.g * how.mod.a / 255),
                   mb = m256(how.mod.b * how.mod.a / 255);
    const bool white = how.mod.r == 255 && how.mod.g == 255 && how.mod.b == 255 && how.mod.a == 255;
    // Locals, so the stores into the frame do not make the compiler read these again every pixel.
    const int stride = img.w + 2, lastU = img.w - 1, lastV = img.h - 1;
    const uint32_t* __restrict src = img.px.data();

    SDL_LockSurface(dst);
    for (int Y = y0; Y <= y1; ++Y) {
        double u = uAt(x0, Y), v = vAt(x0, Y);
        // The span of this row whose samples touch the picture: -1 < u < w and -1 < v < h.
        double lo = 0, hi = x1 - x0;
        auto limit = [&](double val, double d, double a, double b) {
            if (std::fabs(d) < 1e-12) {
                if (val <= a || val >= b) hi = -1;
                return;
            }
            double k0 = (a - val) / d, k1 = (b - val) / d;
            if (k0 > k1) std::swap(k0, k1);
            lo = std::max(lo, k0);
            hi = std::min(hi, k1);
        };
        limit(u, dudx, -1, img.w);
        limit(v, dvdx, -1, img.h);
        if (hi < lo) continue;
        int k0 = static_cast<int>(std::ceil(lo)), k1 = static_cast<int>(std::floor(hi));
        int32_t U = static_cast<int32_t>(std::lround((u + k0 * dudx) * 65536));
        int32_t V = static_cast<int32_t>(std::lround((v + k0 * dvdx) * 65536));
        uint32_t* __restrict row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(dst->pixels) + Y * dst->pitch) + x0;
        for (int k = k0; k <= k1; ++k, U += dU, V += dV) {
            int iu = std::clamp(U >> 16, -1, lastU), iv = std::clamp(V >> 16, -1, lastV);
            const uint32_t* t = src + static_cast<ptrdiff_t>(iv + 1) * stride + (iu + 1);
            uint32_t p00 = t[0], p01 = t[1], p10 = t[stride], p11 = t[stride + 1];
            if ((p00 | p01 | p10 | p11) == 0) continue;  // all transparent: most of a turned box
            uint32_t p = p00;
            // Flat colour (most of a cartoon's fill) needs no filtering.
            if (p01 != p00 || p10 != p00 || p11 != p00) {
                uint32_t fu = (U >> 8) & 0xFF, fv = (V >> 8) & 0xFF;
                // Four weights summing to 256; each channel's weighted sum stays under 16 bits.
                uint32_t w11 = (fu * fv) >> 8, w01 = fu - w11, w10 = fv - w11, w00 = 256 - fu - fv + w11;
                p = filter(p00, p01, p10, p11, w00, w01, w10, w11);
            }
            if (!white) {
                uint32_t a = ((p >> 24) * ma) >> 8, r = (((p >> 16) & 255) * mr) >> 8, g = (((p >> 8) & 255) * mg) >> 8,
                         b = ((p & 255) * mb) >> 8;
                p = (a << 24) | (r << 16) | (g << 8) | b;
            }
            uint32_t a = p >> 24;
            if (a == 0) continue;
            uint32_t& d = row[k];
            d = a >= 255 ? p : p + scale(d, 256 - a - (a >> 7));
        }
    }
    SDL_UnlockSurface(dst);
}

}  // namespace ff
