// The loaded form of one data/animations/<name>.json: parameters, states with their events and pose
// tracks, transitions. Immutable once loaded and shared by every animator that names it; the one mutable
// part is the set of run-time warnings already written, so that each is logged once per controller.
// The file format is described in data/animations/README.md.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"

namespace ff {

struct AnimationEvent {
    float time = 0;      // seconds into the state, 0..length
    std::string method;  // called on the behaviours of the animator's object
    int arg = 0;
};

struct PoseKey {
    float time = 0;  // seconds into the state
    PartPose pose;
};

struct AnimationState {
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;                     // sorted by time (stable)
    std::array<std::vector<PoseKey>, kBodyPartCount> pose;  // per part, sorted by time; empty = rest
    std::vector<int> transitions;                           // indices into the controller's, file order

    // Linear between keys, held before the first and after the last. `time` is the playhead (a looping
    // state's playhead is wrapped here).
    PartPose sample(BodyPart part, double time) const;
};

struct AnimationTransition {
    int from = -1;  // state index, -1 for any state
    int to = 0;
    std::vector<std::pair<int, bool>> bools;  // declared bool index, required value
    int trigger = -1;                         // declared trigger index, -1 for none
    bool hasExitTime = false;
    float exitTime = 1;       // normalized time of the source state
    std::vector<int> except;  // from any state: states it does not leave
};

struct AnimationController {
    std::string name;  // "player"
    std::string path;  // the file it came from, for messages
    std::vector<std::string> boolNames;
    std::vector<bool> boolDefaults;
    std::vector<std::string> triggerNames;
    std::vector<AnimationState> states;
    std::map<std::string, int, std::less<>> stateIndex;
    int defaultState = 0;
    std::vector<AnimationTransition> transitions;
    std::vector<int> anyTransitions;  // the ones from any state, file order

    int indexOf(std::string_view state) const {
        auto it = stateIndex.find(state);
        return it == stateIndex.end() ? -1 : it->second;
    }
    int boolIndex(std::string_view n) const;
    int triggerIndex(std::string_view n) const;

    // Run-time warnings already written ("method:Damage", "state:Jmup"); see Animator::warnOnce.
    mutable std::set<std::string, std::less<>> warned;
};

// Parses the text of a controller file. `path` names the file in the one log line written on failure.
std::shared_ptr<const AnimationController> parseAnimationController(std::string_view name, const std::string& path,
                                                                    std::string_view text);

}  // namespace ff
