// The coin that emitters throw: tag "Coins", a light body with a circle on the "Coin" layer (which
// passes through enemies and other coins), the spinning coin picture, and the stop-on-landing rule.
#pragma once

#include "platform/scene.h"

namespace ff {

Object& buildCoin(World& w);

}  // namespace ff
