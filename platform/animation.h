// Animation state machines, loaded from data/animations/<name>.json.
//
// A controller has named bool and trigger parameters and states. Each state has a length in seconds,
// loops or holds its last frame, carries events (a time in the state and the name of a method that is
// called on the behaviours of the animator's object, see Behaviour::callMethod) and a pose track that
// the renderer reads. Transitions go from a state (or from any state) to another when their conditions
// hold (bools equal to a value, a trigger set) and, optionally, once the state has played to an exit
// time. A trigger stays set until a transition consumes it.
// Calling context: main thread; the animation phase of the frame advances every enabled animator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace ff {

struct AnimationController;  // loaded data, shared by every animator that uses it

// The parts of a character rig that a state's pose track moves (data/animations/README.md gives the
// conventions). Root moves the whole figure; the limbs chain shoulder -> forearm and hip -> shin.
enum class BodyPart : uint8_t { Root, Head, Torso, ArmL, ArmR, ForeL, ForeR, ThighL, ThighR, ShinL, ShinR, Weapon };
constexpr int kBodyPartCount = 12;
// The name used in the data files ("foreR"), or nullptr for an out-of-range part.
const char* bodyPartName(BodyPart part);

// A part's offset from the rig's rest pose: rot in degrees, counter-clockwise for a figure facing right
// (positive swings a hanging limb forward and up); dx forward and dy up, in rig heights.
struct PartPose {
    float rot = 0, dx = 0, dy = 0;
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // Scene data: the controller's file name without extension ("player" for data/animations/player.json).
    std::string controllerName;
    float speed = 1.0f;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    // Plays a state by name from its start; a state already playing is not restarted.
    void play(std::string_view state);
    const std::string& currentState() const;
    float stateTime() const;       // seconds since the current state was entered
    float normalizedTime() const;  // stateTime / length (may pass 1 for looping states)
    bool hasState(std::string_view state) const;

    // Advances by dt (called by the animation phase; tests may call it directly).
    void advance(float dt);

    void awake() override;
    // Enabling again after a disable starts over from the default state (parameters keep their values).
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // What the renderer needs: the current state and the time in it.
    const AnimationController* controller() const;
    // The pose of one part at the current time of the current state (rest pose when the state has none).
    PartPose partPose(BodyPart part) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Loads (and caches) a controller; returns nullptr and logs one line naming the file and the field when
// the file is missing or broken.
std::shared_ptr<const AnimationController> loadAnimationController(std::string_view name);
// The folder controllers are read from: relative to the data root (default "animations"), or absolute.
void setAnimationDir(std::string dir);

}  // namespace ff
