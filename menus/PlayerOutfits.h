// One skin: the picture of every body part, in the part order of every character rig.
#pragma once

#include <vector>

#include "platform/render.h"

namespace ff {

struct PlayerOutfits {
    std::vector<Sprite> _playerBodyparts;
};

}  // namespace ff
