/*
 * Solving walks the parts in order, adding angles and joint positions in rig units, and converts
 * to world units only at the end. Socket lookup starts from those finished parts, so it needs the
 * same rig and height. Neither keeps state between calls.
 */
#include "engine/art/SdlRigPoser.h"

#include <cmath>

namespace ff {

namespace {
Vec2 rotateBy(Vec2 v, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void SdlRigPoser::solve(const RigLayout& rig, const Animator* anim, float height, std::vector<PosedPart>& out) {
    out.assign(rig.parts.size(), {});
    float natural = rig.naturalHeight;
    float k = height / natural;  // world units per rig unit
    PartPose root = anim ? anim->partPose(BodyPart::Root) : PartPose{};
    // Parents must come before their children here, since a child reads its parent's finished
    // entry in out.
    for (int i : rig.solveOrder) {
        const RigPart& part = rig.parts[static_cast<size_t>(i)];
        PartPose pose = anim && part.bone >= 0 ? anim->partPose(static_cast<BodyPart>(part.bone)) : PartPose{};
        // Moves are in rig heights along the figure's forward and up, whatever the parent's turn.
        Vec2 shift{pose.dx * natural, pose.dy * natural};
        float local = part.angle + pose.rot;
        PosedPart& p = out[static_cast<size_t>(i)];
        if (part.parent < 0) {
            // The root turn swings the part about the feet: offset (0, 10) turned 90 degrees lands
            // at (-10, 0). The root's own move is added unturned.
            p.pos = rotateBy(part.offset + shift, root.rot) + Vec2{root.dx * natural, root.dy * natural};
            p.angle = root.rot + local;
        } else {
            const PosedPart& parent = out[static_cast<size_t>(part.parent)];
            p.pos = parent.pos + rotateBy(part.offset, parent.angle) + shift;
            p.angle = parent.angle + local;
        }
    }
    for (PosedPart& p : out) p.pos = p.pos * k;
}

bool SdlRigPoser::socket(const RigLayout& rig, const std::vector<PosedPart>& parts, float height, std::string_view name,
                         PosedPart& out) {
    auto it = rig.sockets.find(name);
    if (it == rig.sockets.end() || it->second.part < 0 || static_cast<size_t>(it->second.part) >= parts.size())
        return false;
    const PosedPart& p = parts[static_cast<size_t>(it->second.part)];
    float k = height / rig.naturalHeight;
    // The part's position is already scaled, so only the offset, still in rig units, takes k.
    out.pos = p.pos + rotateBy(it->second.offset * k, p.angle);
    out.angle = p.angle;
    return true;
}

}  // namespace ff
