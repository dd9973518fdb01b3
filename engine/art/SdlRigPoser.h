// Poses a character rig: every body part's joint position and angle for the animator's current state,
// in the rig's own frame (feet at the origin, facing right, y up, world units for the drawn height).
// Pose tracks are offsets from the rest pose (platform/animation.h): rot adds to a part's neutral angle,
// dx/dy move it in rig heights; the root track moves and turns the whole figure about its feet.
#pragma once

#include <string_view>
#include <vector>

#include "engine/art/ArtLibrary.h"
#include "platform/animation.h"

namespace ff {

struct PosedPart {
    Vec2 pos;         // the part's pivot
    float angle = 0;  // degrees counter-clockwise, facing right
};

class SdlRigPoser {
public:
    // `height`: world units from the feet to the head top (RigRenderer::height). anim may be null (rest).
    static void solve(const RigLayout& rig, const Animator* anim, float height, std::vector<PosedPart>& out);
    // A socket ("hand", "fire_point") of a solved rig; false when the rig has no such socket.
    static bool socket(const RigLayout& rig, const std::vector<PosedPart>& parts, float height, std::string_view name,
                       PosedPart& out);
};

}  // namespace ff
