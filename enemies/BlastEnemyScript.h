// The exploding enemy's fuse. Once its detection pass has seen the player (DetectToAttack::isBlast),
// each frame slides the body's colour toward the warning colour and burns the fuse a little; when the
// fuse passes 0.9 the body vanishes, the explosion effect and the blast's damage object appear, the
// explosion sound plays, and 0.6 s later the enemy's own health takes 300 (which kills it).
//
// Fuse rate: each frame c = clamp(lerptime * frame time, 0, 1) and t += (1 - t) * c, so a steady frame
// rate burns the fuse in about ln 10 / lerptime seconds (2.3 s at lerptime 1). At lerptime 0 the fuse
// never burns; a frame with lerptime * frame time >= 1 burns it whole at once.
//
// The fuse lights at most once: after the blast, or on an enemy that died before it was lit, the player
// in the attack circle lights nothing.
//
// Keep this behaviour outside _gbParent: hiding the body would end the finishing routine.
#pragma once

#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class DetectToAttack;
class EnemyAI_Movement;
class PlayerHealth;

class BlastEnemyScript : public Behaviour {
public:
    BlastEnemyScript() { setHooks(kUpdate); }

    // Scene data, in declaration order (lerptime and myColor below, private).
    Ref<Object> _gbParent;       // the body, hidden at the explosion
    Ref<RigRenderer> _skinMesh;  // the body's renderer
    // The renderer whose own colour the fuse changes; taken from _skinMesh when this becomes enabled.
    // (Our renderers carry their material colour themselves.)
    Ref<RigRenderer> _skinMaterail;
    Ref<DetectToAttack> _playeDetectAtack;  // this enemy's detection component: its isBlast lights the fuse
    Ref<Object> _blastPart;                 // the explosion effect
    Ref<PlayerHealth> _playerHealth;        // this enemy's own health
    Ref<EnemyAI_Movement> _playerAi;        // kept for scene data; nothing here uses it
    Ref<Object> _damage;                    // the blast's damage object ("GiveDamageBlast" hits once)

    // Scene data of the private fuse: rate per second and the colours (entry 0: the warning colour).
    void setFuse(float rate, std::vector<Color> colors) {
        lerptime = rate;
        myColor = std::move(colors);
    }
    float fuseProgress() const { return t; }  // 0 .. 0.9, back to 0 after the explosion

    // One fuse step.
    void changeColor();
    // Waits 0.6 s, then deals the enemy's own health 300.
    Routine delayfor();

    void onEnable() override;
    void update() override;

private:
    void explode();

    float lerptime = 1.0f;       // per second
    std::vector<Color> myColor;  // [0] the warning colour
    float t = 0;                 // fuse progress
    bool exploded_ = false;      // an enemy blows up once; the fuse never lights again
};

}  // namespace ff
