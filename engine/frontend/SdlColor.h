// Our float colours (0..1) as SDL's bytes.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/types.h"

namespace ff {

inline Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
inline SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

}  // namespace ff
