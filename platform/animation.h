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

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace ff {

struct AnimationController;  // loaded data, shared by every animator that uses it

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
    float stateTime() const;        // seconds since the current state was entered
    float normalizedTime() const;   // stateTime / length (may pass 1 for looping states)
    bool hasState(std::string_view state) const;

    // Advances by dt (called by the animation phase; tests may call it directly).
    void advance(float dt);

    void awake() override;

    // What the renderer needs: the current state and the time in it.
    const AnimationController* controller() const { return controller_.get(); }

private:
    std::shared_ptr<const AnimationController> controller_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> floats_;
    std::string state_;
    float time_ = 0;
};

// Loads (and caches) a controller; returns nullptr and logs one line naming the file and the field when
// the file is missing or broken.
std::shared_ptr<const AnimationController> loadAnimationController(std::string_view name);
// The folder controllers are read from (default: the game's data/animations).
void setAnimationDir(std::string dir);

}  // namespace ff
