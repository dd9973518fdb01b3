// Loading controllers from data/animations/<name>.json. Every field is type-checked before it is read: a
// broken file is reported in one line that names the file, the state (or transition) and the field, and
// yields no controller. Nothing here throws to the caller.
#include "engine/animation/AnimationController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/files/DataFiles.h"
#include "engine/files/TextLimits.h"
#include "platform/log.h"

namespace ff {

using nlohmann::json;

namespace {

// The order must match BodyPart's enumerators: keyframe() uses a name's position as the index into
// a state's pose tracks, and bodyPartName() casts a BodyPart to the same index. "head" is 1, for
// example, so swapping two names would move one part's keys onto another.
constexpr const char* kPartNames[kBodyPartCount] = {"root",  "head",   "torso",  "armL",  "armR",  "foreL",
                                                    "foreR", "thighL", "thighR", "shinL", "shinR", "weapon"};
constexpr double kMaxLength = 3600;    // seconds; anything longer is a typo
constexpr double kMaxExitTime = 1000;  // normalized
// 4 << 20 is 4194304 bytes. The cap is passed to the file read and checked again in
// parseAnimationController(), which can also be handed text that came from elsewhere.
constexpr size_t kMaxFileBytes = 4 << 20;

// A function-local static is built on first use, so it is ready whichever code asks first. The
// value is relative to the data folder: loadAnimationController() passes it through
// files::inData().
std::string& animationDir() {
    static std::string dir = "animations";
    return dir;
}
// Keyed by the bare controller name, without the folder. A null value is a remembered failure, not
// an absent entry. std::less<> lets find() take a string_view without building a string.
std::map<std::string, std::shared_ptr<const AnimationController>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationController>, std::less<>> c;
    return c;
}

// The type test comes first because get<double>() throws on a string or an object. Whole numbers
// pass too, so a length of 2 is as good as 2.0.
bool finiteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Controller names come from scene data and become file names: letters, digits, '_' and '-' only.
bool safeName(std::string_view n) {
    // An empty name would otherwise become the file ".json".
    if (n.empty() || n.size() > 64) return false;
    // With no '.' or '/' allowed, a name such as "../x" cannot step out of the animation folder.
    // Explicit ranges keep the answer independent of the locale.
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// One parse; the first problem found is the one reported.
class Parser {
public:
    // The parser writes straight into the controller as it reads, so a run that fails leaves it
    // half filled; the caller must then drop it.
    Parser(AnimationController& c) : c_(c) {}

    // The order of the steps matters. Transitions are stored as indices, so the parameters and
    // states they name must be in place first, and "default" can be resolved only once the states
    // exist.
    bool run(const json& root) {
        if (!root.is_object()) return fail("", "", "the file must hold one JSON object");
        // Unknown fields are errors, so a misspelt "transitons" is reported rather than silently
        // leaving the controller without transitions.
        for (auto& [k, v] : root.items())
            if (k != "parameters" && k != "default" && k != "states" && k != "transitions")
                return fail("", k, "is not a field of a controller");
        if (!parameters(root) || !states(root)) return false;
        const json* d = find(root, "default");
        if (!d) return fail("", "default", "is missing");
        if (!d->is_string()) return fail("", "default", "must be a state name");
        c_.defaultState = c_.indexOf(d->get<std::string>());
        // Animator enters defaultState without a check of its own, so -1 must not get past this
        // point.
        if (c_.defaultState < 0) return fail("", "default", "names no state ('" + d->get<std::string>() + "')");
        return transitions(root);
    }

    const std::string& error() const { return error_; }

private:
    // The pointer leads into the parsed document and is valid only while that lives. A key present
    // with the value null gives a non-null pointer, so it is reported as the wrong type, not as
    // missing.
    static const json* find(const json& o, const char* key) {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }

    // Returns false so that a caller can write "return fail(...)". With where "state 'run'" and
    // field "length" the text becomes "state 'run': field 'length' is missing"; an empty where
    // drops the prefix.
    bool fail(const std::string& where, const std::string& field, const std::string& what) {
        error_ = where.empty() ? "" : where + ": ";
        error_ += "field '" + field + "' " + what;
        return false;
    }

    bool parameters(const json& root) {
        const json* p = find(root, "parameters");
        if (!p) return true;
        if (!p->is_object()) return fail("", "parameters", "must be an object");
        for (auto& [k, v] : p->items())
            if (k != "bools" && k != "triggers") return fail("parameters", k, "is not a kind of parameter");
        if (const json* b = find(*p, "bools")) {
            if (!b->is_object()) return fail("parameters", "bools", "must map names to true or false");
            // The JSON library keeps object keys sorted, so bool indices follow name order, not
            // file order: "b" written before "a" still gets index 1.
            for (auto& [name, value] : b->items()) {
                if (!value.is_boolean()) return fail("parameters.bools", name, "must be true or false");
                // The two lists run in parallel; a name and its default must be pushed together to
                // share an index.
                c_.boolNames.push_back(name);
                c_.boolDefaults.push_back(value.get<bool>());
            }
        }
        if (const json* t = find(*p, "triggers")) {
            if (!t->is_array()) return fail("parameters", "triggers", "must be an array of names");
            for (auto& name : *t) {
                if (!name.is_string() || name.get<std::string>().empty())
                    return fail("parameters", "triggers", "must hold only non-empty names");
                std::string n = name.get<std::string>();
                // Bools are read first, so this one check catches both a repeated trigger and a
                // trigger that reuses a bool's name.
                if (c_.boolIndex(n) >= 0 || c_.triggerIndex(n) >= 0)
                    return fail("parameters", "triggers", "declares '" + n + "' twice");
                c_.triggerNames.push_back(std::move(n));
            }
        }
        return true;
    }

    bool states(const json& root) {
        const json* s = find(root, "states");
        if (!s) return fail("", "states", "is missing");
        if (!s->is_object() || s->empty()) return fail("", "states", "must be an object with at least one state");
        for (auto& [name, body] : s->items()) {
            // "Any" as a transition's "from" stands for every state, so a state of that name could
            // not be told apart from it.
            if (name.empty() || name == "Any") return fail("state '" + name + "'", "name", "is reserved or empty");
            // The size is taken before the push, so it is the index the new state is about to get.
            c_.stateIndex[name] = static_cast<int>(c_.states.size());
            c_.states.push_back({});
            AnimationState& st = c_.states.back();
            st.name = name;
            if (!state(st, body)) return false;
        }
        return true;
    }

    bool state(AnimationState& st, const json& body) {
        const std::string where = "state '" + st.name + "'";
        if (!body.is_object()) return fail(where, "(state)", "must be an object");
        for (auto& [k, v] : body.items())
            if (k != "length" && k != "loop" && k != "events" && k != "pose")
                return fail(where, k, "is not a field of a state");
        // The length is read before events and poses because timeIn() checks their times against
        // st.length.
        const json* len = find(body, "length");
        if (!len) return fail(where, "length", "is missing");
        // Zero is refused because the length is a divisor: of the playhead for normalized time,
        // and in the fmod that wraps a looping state.
        if (!finiteNumber(*len) || len->get<double>() <= 0 || len->get<double>() > kMaxLength)
            return fail(where, "length", "must be a number of seconds above 0");
        st.length = len->get<float>();
        if (const json* l = find(body, "loop")) {
            if (!l->is_boolean()) return fail(where, "loop", "must be true or false");
            st.loop = l->get<bool>();
        }
        if (const json* ev = find(body, "events")) {
            if (!ev->is_array()) return fail(where, "events", "must be an array");
            for (size_t i = 0; i < ev->size(); ++i)
                if (!event(st, where + " event " + std::to_string(i), (*ev)[i])) return false;
            // Animator stops at the first event beyond its time window, so an unsorted list would
            // lose events. The stable sort keeps events with equal times firing in file order.
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        if (const json* pose = find(body, "pose")) {
            if (!pose->is_array()) return fail(where, "pose", "must be an array of keyframes");
            for (size_t i = 0; i < pose->size(); ++i)
                if (!keyframe(st, where + " pose key " + std::to_string(i), (*pose)[i])) return false;
            // sample() walks each track forward and needs it sorted. Two keys at the same time
            // make a jump: the pose reaches the one written first, then continues from the one
            // written second.
            for (auto& track : st.pose)
                std::stable_sort(track.begin(), track.end(),
                                 [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
        }
        return true;
    }

    bool timeIn(const AnimationState& st, const std::string& where, const json& o, float& out) {
        const json* t = find(o, "time");
        if (!t) return fail(where, "time", "is missing");
        // The length was rounded to float while the time is still a double. A length of 0.7 is
        // stored as about 0.69999999, so without the tolerance an event at 0.7 would be refused.
        if (!finiteNumber(*t) || t->get<double>() < 0 || t->get<double>() > st.length + 1e-6)
            return fail(where, "time", "must be a number of seconds from 0 to the state's length");
        // Clamped because a state that ends holds its playhead at the length; an event even
        // slightly past it would not fire.
        out = std::min(t->get<float>(), st.length);
        return true;
    }

    bool event(AnimationState& st, const std::string& where, const json& e) {
        if (!e.is_object()) return fail(where, "(event)", "must be an object");
        for (auto& [k, v] : e.items())
            if (k != "time" && k != "method" && k != "arg") return fail(where, k, "is not a field of an event");
        AnimationEvent out;
        if (!timeIn(st, where, e, out.time)) return false;
        // Only the form of the name is checked here. Whether a behaviour has such a method is
        // found out when the event fires, and Animator then warns once.
        const json* m = find(e, "method");
        if (!m) return fail(where, "method", "is missing");
        if (!m->is_string() || m->get<std::string>().empty()) return fail(where, "method", "must be a method name");
        out.method = m->get<std::string>();
        if (const json* a = find(e, "arg")) {
            // Range-checked before reading: get<int>() of an out-of-range number is undefined.
            bool ok = a->is_number_unsigned()  ? a->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                      : a->is_number_integer() ? a->get<int64_t>() >= INT_MIN && a->get<int64_t>() <= INT_MAX
                                               : false;
            // Unsigned is tested first because the library counts unsigned values as integers too.
            // 3000000000 fails the first limit, -5 takes the second branch, and 2.0 is a
            // floating-point number and is refused.
            if (!ok) return fail(where, "arg", "must be a whole number in the int range");
            out.arg = static_cast<int>(a->get<int64_t>());
        }
        st.events.push_back(std::move(out));
        return true;
    }

    // One keyframe object adds a key to the track of each part it names and to no other. With time
    // 0.5, head [10, 1, 0] and torso [5], the head and torso tracks get one key each, so tracks
    // may have different key times.
    bool keyframe(AnimationState& st, const std::string& where, const json& k) {
        if (!k.is_object()) return fail(where, "(keyframe)", "must be an object");
        float time = 0;
        if (!timeIn(st, where, k, time)) return false;
        for (auto& [part, value] : k.items()) {
            if (part == "time") continue;
            int p = -1;
            for (int i = 0; i < kBodyPartCount; ++i)
                if (part == kPartNames[i]) p = i;
            // Any field other than "time" must be a part, so this also catches misspelt fields.
            if (p < 0) return fail(where, part, "is not a body part");
            if (!value.is_array() || value.empty() || value.size() > 3)
                return fail(where, part, "must be [rot] or [rot, dx, dy]");
            // Offsets left out stay 0: [30] becomes rot 30, dx 0, dy 0.
            float v[3] = {0, 0, 0};
            for (size_t i = 0; i < value.size(); ++i) {
                if (!finiteNumber(value[i]) || std::abs(value[i].get<double>()) > 1e4)
                    return fail(where, part, "must hold plain numbers");
                v[i] = value[i].get<float>();
            }
            st.pose[static_cast<size_t>(p)].push_back({time, {v[0], v[1], v[2]}});
        }
        return true;
    }

    // Turns a state name into its index, which works only after states() has run.
    bool stateRef(const std::string& where, const char* field, const json& v, int& out) {
        if (!v.is_string()) return fail(where, field, "must be a state name");
        out = c_.indexOf(v.get<std::string>());
        if (out < 0) return fail(where, field, "names no state ('" + v.get<std::string>() + "')");
        return true;
    }

    bool transitions(const json& root) {
        const json* ts = find(root, "transitions");
        if (!ts) return true;
        if (!ts->is_array()) return fail("", "transitions", "must be an array");
        for (size_t i = 0; i < ts->size(); ++i) {
            const json& t = (*ts)[i];
            const std::string where = "transition " + std::to_string(i);
            if (!t.is_object()) return fail(where, "(transition)", "must be an object");
            for (auto& [k, v] : t.items())
                if (k != "from" && k != "to" && k != "bools" && k != "trigger" && k != "exitTime" &&
                    k != "hasExitTime" && k != "except")
                    return fail(where, k, "is not a field of a transition");
            AnimationTransition out;
            const json* from = find(t, "from");
            if (!from) return fail(where, "from", "is missing");
            // For "Any" the && short-circuits before stateRef(), leaving out.from at its default
            // of -1, the mark for any state.
            if (!(from->is_string() && from->get<std::string>() == "Any") && !stateRef(where, "from", *from, out.from))
                return false;
            const json* to = find(t, "to");
            if (!to) return fail(where, "to", "is missing");
            if (!stateRef(where, "to", *to, out.to)) return false;
            if (const json* b = find(t, "bools")) {
                if (!b->is_object()) return fail(where, "bools", "must map bool names to values");
                for (auto& [name, value] : b->items()) {
                    // The index is stored instead of the name because Animator keeps its parameter
                    // slots in the same order and reads them directly.
                    int idx = c_.boolIndex(name);
                    if (idx < 0) return fail(where, "bools", "names an undeclared bool '" + name + "'");
                    if (!value.is_boolean())
                        return fail(where, "bools", "value of '" + name + "' must be true or false");
                    // All listed bools must match for the transition to be taken.
                    out.bools.push_back({idx, value.get<bool>()});
                }
            }
            if (const json* tr = find(t, "trigger")) {
                if (!tr->is_string()) return fail(where, "trigger", "must be a trigger name");
                out.trigger = c_.triggerIndex(tr->get<std::string>());
                if (out.trigger < 0)
                    return fail(where, "trigger", "names an undeclared trigger '" + tr->get<std::string>() + "'");
            }
            const json* et = find(t, "exitTime");
            // Values above 1 count loops: 2.5 leaves a looping state after two and a half passes.
            // A state that ends stops at 1, so a larger value is not reached there.
            if (et && (!finiteNumber(*et) || et->get<double>() < 0 || et->get<double>() > kMaxExitTime))
                return fail(where, "exitTime", "must be a normalized time of 0 or more");
            // Giving "exitTime" switches the wait on by itself. An explicit "hasExitTime"
            // overrides that: false ignores the time, and true without a time waits for the
            // default of 1, one full pass.
            out.hasExitTime = et != nullptr;
            if (et) out.exitTime = et->get<float>();
            if (const json* h = find(t, "hasExitTime")) {
                if (!h->is_boolean()) return fail(where, "hasExitTime", "must be true or false");
                out.hasExitTime = h->get<bool>();
            }
            if (const json* ex = find(t, "except")) {
                // Depends on "from" having been resolved above; -1 means Any.
                if (out.from >= 0) return fail(where, "except", "applies only to transitions from Any");
                if (!ex->is_array()) return fail(where, "except", "must be an array of state names");
                for (auto& n : *ex) {
                    int idx = -1;
                    if (!stateRef(where, "except", n, idx)) return false;
                    out.except.push_back(idx);
                }
            }
            // From any state with nothing to wait for, it would be taken on every advance.
            if (out.from < 0 && out.bools.empty() && out.trigger < 0 && !out.hasExitTime)
                return fail(where, "from", "is Any but the transition has no condition");
            // File order is priority. Animator tries the Any transitions first, then those of the
            // playing state, and takes the first that holds, so both lists must be filled in the
            // order read.
            int index = static_cast<int>(c_.transitions.size());
            if (out.from < 0)
                c_.anyTransitions.push_back(index);
            else
                c_.states[static_cast<size_t>(out.from)].transitions.push_back(index);
            c_.transitions.push_back(std::move(out));
        }
        return true;
    }

    AnimationController& c_;
    std::string error_;
};

}  // namespace

const char* bodyPartName(BodyPart part) {
    // A negative value becomes a huge size_t in the cast, so the single comparison covers both
    // ends of the range.
    auto i = static_cast<size_t>(part);
    return i < static_cast<size_t>(kBodyPartCount) ? kPartNames[i] : nullptr;
}

// Also used during parsing, while the list is still growing, to find names declared twice.
int AnimationController::boolIndex(std::string_view n) const {
    for (size_t i = 0; i < boolNames.size(); ++i)
        if (boolNames[i] == n) return static_cast<int>(i);
    return -1;
}
int AnimationController::triggerIndex(std::string_view n) const {
    for (size_t i = 0; i < triggerNames.size(); ++i)
        if (triggerNames[i] == n) return static_cast<int>(i);
    return -1;
}

PartPose AnimationState::sample(BodyPart part, double time) const {
    auto i = static_cast<size_t>(part);
    // A part without keys gets the default pose, its rest.
    if (i >= pose.size() || pose[i].empty()) return {};
    const std::vector<PoseKey>& keys = pose[i];
    // Wrapped as a double, before the narrowing to float, so a long-running loop keeps its
    // precision. With length 2, a playhead of 5 samples at 1.
    if (loop) time = std::fmod(time, static_cast<double>(length));
    auto t = static_cast<float>(time);
    if (t <= keys.front().time) return keys.front().pose;
    // There is no blend from the last key back to the first: a looping state holds the last pose
    // until it wraps. A track with a single key is answered by these two checks.
    if (t >= keys.back().time) return keys.back().pose;
    // Here t lies strictly between the first and last keys, so the search stops at the last key at
    // the latest.
    size_t k = 1;
    while (keys[k].time < t) ++k;
    const PoseKey& a = keys[k - 1];
    const PoseKey& b = keys[k];
    float span = b.time - a.time;
    // With keys at 0.2 (rot 10) and 0.6 (rot 30), t = 0.3 gives f = 0.25 and rot 15.
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return {a.pose.rot + (b.pose.rot - a.pose.rot) * f, a.pose.dx + (b.pose.dx - a.pose.dx) * f,
            a.pose.dy + (b.pose.dy - a.pose.dy) * f};
}

std::shared_ptr<const AnimationController> parseAnimationController(std::string_view name, const std::string& path,
                                                                    std::string_view text) {
    // Size and nesting are checked before json::parse builds anything from the text.
    if (text.size() > kMaxFileBytes) {
        log::message("Animation " + files::overCap(path, text.size(), kMaxFileBytes, "animation data"));
        return nullptr;
    }
    if (!files::jsonNestingWithin(text)) {
        log::message("Animation " + files::tooDeep(path));
        return nullptr;
    }
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        log::message("Animation " + path + ": not valid JSON (" + e.what() + ")");
        return nullptr;
    }
    // Filled through this non-const pointer and returned as pointer to const, so those who share
    // it cannot change the loaded data.
    auto c = std::make_shared<AnimationController>();
    c->name = std::string(name);
    c->path = path;
    Parser parser(*c);
    bool ok = false;
    try {
        ok = parser.run(root);
    } catch (const std::exception& e) {
        // Every read is type-checked first; this is the last line of defence, not a path taken.
        log::message("Animation " + path + ": unreadable (" + e.what() + ")");
        return nullptr;
    }
    // Returning null drops the partly filled controller, so no caller sees one that failed
    // halfway.
    if (!ok) {
        log::message("Animation " + path + ": " + parser.error());
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimationController> loadAnimationController(std::string_view name) {
    auto& c = cache();
    // A hit may be null: that name failed before, and it returns without reading or logging again.
    if (auto it = c.find(name); it != c.end()) return it->second;
    std::shared_ptr<const AnimationController> result;
    const std::string folder = files::inData(animationDir());
    const std::string file = std::string(name) + ".json";
    std::string path = folder + "/" + file;
    // A refused name does not reach the file system, but its null result is still cached below, so
    // it too is logged once.
    if (!safeName(name)) {
        log::message("Animation controller name '" + std::string(name) +
                     "' is not a plain file name (letters, digits, '_', '-')");
    } else {
        std::string text, why;
        if (!files::readUnder(folder, file, text, &why, kMaxFileBytes))
            log::message("Animation " + path + ": cannot read the file (" + why + ")");
        else
            result = parseAnimationController(name, path, text);
    }
    // Failures are remembered too, so a hundred enemies on a broken file log one line, not a hundred.
    c.emplace(std::string(name), result);
    return result;
}

void setAnimationDir(std::string dir) {
    animationDir() = std::move(dir);
    // Entries are keyed by name alone, so without this a name loaded from the old folder would
    // still be returned. Clearing also forgets failures, giving them another try. Animators that
    // hold a controller keep it through their shared_ptr.
    cache().clear();
}

}  // namespace ff
