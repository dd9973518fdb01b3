// The laser enemy's beam, on the beam object, which is active only while the beam is up. Each frame it
// casts a ray along the enemy's facing, draws a two-point line from the fire point to what the ray
// meets, and burns the player 0.4 for every frame the beam touches them (so the burn grows with the
// frame rate; the game runs a steady 60 frames a second).
//
// Directions come from the beam object's right axis (it sits in the model, so the model's yaw of
// about +/-110 degrees turns it): facing right the ray goes along minus that axis, facing left along it.
#pragma once

#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement;

class LaserBeamScript : public Behaviour {
public:
    LaserBeamScript() { setHooks(kUpdate); }

    // Scene data and per-frame values, in declaration order.
    Ref<Object> laserFirePoint;         // where the drawn beam starts; its rotation is set each frame
    Ref<LineRenderer> m_linerRenderer;  // draws the beam (2 points)
    Ref<Object> m_transform;            // kept for scene data; nothing here uses it
    Ref<EnemyAI_Movement> _enemyAi;     // the laser enemy (its facing)
    Vec2 _directionPos;                 // this frame's ray direction
    Vec2 _laserPos;                     // this frame's fire-point direction (the beam when nothing is hit)
    Ref<Object> endPart;                // impact effect, shown where the beam touches the player
    Ref<AudioSource> laserAdsour;       // the beam's hum

    // One beam step (each frame while enabled).
    void ShootLaser();
    // Sets the line's two points (z = 0).
    void Draw2DRay(Vec2 startPos, Vec2 endPos);

    void awake() override;
    // The hum is switched on exactly when the saved "Sound" is 0 (sound on).
    void onEnable() override;
    void update() override { ShootLaser(); }

private:
    float defDistanceRay = 200;  // world units of beam when the ray meets nothing
    uint32_t rayMask_ = ~0u;     // every layer but the one rays ignore
};

}  // namespace ff
