// A broken controller file is reported in one line that names the file, the state and the field, gives
// no controller and never crashes, neither at load nor in the animators that name it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationController.h"

using namespace ff;
using namespace ff::test;

namespace {

// Drives loadAnimationController with broken controller texts and checks the returned pointer
// together with what was logged. Each test writes its texts into a ScratchAnimationDir and loads
// them by bare name, so the directory has to exist and be filled before the load. A LogCapture
// made before the load collects the messages to be counted. The last two tests go past the loader:
// one puts animators on a broken controller, the other loads a minimal valid one to pin its
// defaults and sharing.
struct BrokenCase {
    // Serves as controller name, file stem and trace label at once. All cases share one directory,
    // so each needs a name of its own.
    const char* name;
    const char* text;                 // nullptr: no file at all
    std::vector<const char*> expect;  // all of these appear in the one log line
};

// A valid controller around one broken piece: S(...) is the state "S", T(...) one transition.
#define OK_PARAMS R"("parameters": {"bools": {"On": true}, "triggers": ["Go"]})"
// The compiler joins adjacent literals, so body must itself be a string literal, plain or raw;
// commas inside it do not split the macro argument. S("3") gives a file whose "states" is {"S":
// 3}, with the rest valid, so only the state can be blamed.
#define S(body) "{" OK_PARAMS R"(, "default": "S", "states": {"S": )" body "}}"
// The argument may hold several transitions separated by commas. They are numbered from 0 in the
// messages, so a fault in the second must be reported as "transition 1".
#define T(tr) "{" OK_PARAMS R"(, "default": "S", "states": {"S": {"length": 1}}, "transitions": [)" tr "]}"

// Expected fragments keep the quotes around a field or name, so 'to' cannot match a stray "to" in
// the prose; "missing" separates an absent field from one of the wrong type. The two large event
// args cover different overflows: 99999999999 is beyond a 32-bit int, and 18446744073709551615 is
// the largest unsigned 64-bit value, which would turn into -1 if it were merely cast to a signed
// type.
const std::vector<BrokenCase> kBroken = {
    {"not_json", "{ \"states\": ", {"not valid JSON"}},
    {"empty_file", "", {"not valid JSON"}},
    {"not_an_object", "[1, 2]", {"one JSON object"}},
    {"missing_states", R"({"default": "S"})", {"'states'", "missing"}},
    {"empty_states", R"({"default": "S", "states": {}})", {"'states'"}},
    {"unknown_top_field", R"({"defualt": "S", "states": {"S": {"length": 1}}})", {"'defualt'"}},
    {"missing_default", R"({"states": {"S": {"length": 1}}})", {"'default'", "missing"}},
    {"default_names_no_state", R"({"default": "Idle", "states": {"S": {"length": 1}}})", {"'default'", "'Idle'"}},
    {"state_not_object", S("3"), {"state 'S'"}},
    {"length_missing", S("{\"loop\": true}"), {"state 'S'", "'length'", "missing"}},
    {"length_is_text", S(R"({"length": "1.0"})"), {"state 'S'", "'length'"}},
    {"length_zero", S(R"({"length": 0})"), {"state 'S'", "'length'"}},
    {"loop_is_text", S(R"({"length": 1, "loop": "yes"})"), {"state 'S'", "'loop'"}},
    {"events_not_array", S(R"({"length": 1, "events": {"time": 0}})"), {"state 'S'", "'events'"}},
    {"event_time_past_length",
     S(R"({"length": 1, "events": [{"time": 1.5, "method": "A"}]})"),
     {"state 'S'", "'time'"}},
    {"event_time_is_text", S(R"({"length": 1, "events": [{"time": "0.2", "method": "A"}]})"), {"state 'S'", "'time'"}},
    {"event_method_is_number",
     S(R"({"length": 1, "events": [{"time": 0.2, "method": 42}]})"),
     {"state 'S'", "'method'"}},
    {"event_arg_fraction",
     S(R"({"length": 1, "events": [{"time": 0.2, "method": "A", "arg": 1.5}]})"),
     {"state 'S'", "'arg'"}},
    {"event_arg_too_big",
     S(R"({"length": 1, "events": [{"time": 0.2, "method": "A", "arg": 99999999999}]})"),
     {"state 'S'", "'arg'"}},
    {"event_arg_huge_unsigned",
     S(R"({"length": 1, "events": [{"time": 0.2, "method": "A", "arg": 18446744073709551615}]})"),
     {"state 'S'", "'arg'"}},
    {"pose_unknown_part", S(R"({"length": 1, "pose": [{"time": 0, "tail": [10]}]})"), {"state 'S'", "'tail'"}},
    {"pose_part_is_text", S(R"({"length": 1, "pose": [{"time": 0, "armR": "up"}]})"), {"state 'S'", "'armR'"}},
    {"pose_part_too_long", S(R"({"length": 1, "pose": [{"time": 0, "armR": [1, 2, 3, 4]}]})"), {"state 'S'", "'armR'"}},
    {"pose_key_without_time", S(R"({"length": 1, "pose": [{"armR": [10]}]})"), {"state 'S'", "'time'"}},
    {"state_named_any", R"({"default": "Any", "states": {"Any": {"length": 1}}})", {"state 'Any'"}},
    {"bool_default_is_number",
     R"({"parameters": {"bools": {"On": 1}}, "default": "S", "states": {"S": {"length": 1}}})",
     {"'On'"}},
    {"trigger_declared_twice",
     R"({"parameters": {"bools": {"Go": true}, "triggers": ["Go"]}, "default": "S", "states": {"S": {"length": 1}}})",
     {"'triggers'", "'Go'"}},
    {"transition_to_unknown_state", T(R"({"from": "S", "to": "Jmup"})"), {"transition 0", "'to'", "'Jmup'"}},
    {"transition_from_unknown_state",
     T(R"({"from": "Nowhere", "to": "S", "trigger": "Go"})"),
     {"transition 0", "'from'", "'Nowhere'"}},
    {"transition_without_to", T(R"({"from": "S"})"), {"transition 0", "'to'", "missing"}},
    {"transition_undeclared_bool",
     T(R"({"from": "S", "to": "S", "bools": {"Off": true}})"),
     {"transition 0", "'bools'", "'Off'"}},
    {"transition_bool_value_is_text",
     T(R"({"from": "S", "to": "S", "bools": {"On": "true"}})"),
     {"transition 0", "'bools'"}},
    {"transition_undeclared_trigger",
     T(R"({"from": "Any", "to": "S", "trigger": "Jump"})"),
     {"transition 0", "'trigger'", "'Jump'"}},
    {"transition_exit_time_is_text",
     T(R"({"from": "S", "to": "S", "exitTime": "0.9"})"),
     {"transition 0", "'exitTime'"}},
    {"transition_any_without_condition", T(R"({"from": "Any", "to": "S"})"), {"transition 0", "'from'", "Any"}},
    {"transition_except_off_any",
     T(R"({"from": "S", "to": "S", "trigger": "Go", "except": ["S"]})"),
     {"transition 0", "'except'"}},
    {"second_transition_broken",
     T(R"({"from": "S", "to": "S", "trigger": "Go"}, {"from": "S", "to": 7})"),
     {"transition 1", "'to'"}},
    {"missing_file", nullptr, {"cannot read"}},
};

TEST(AnimationLoaderTest, BrokenFilesLogOneLineNamingFileStateAndFieldAndGiveNoController) {
    ScratchAnimationDir dir;
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.name);
        // Without text nothing is written, so only the bare file name can be looked for in the
        // message; otherwise it is the path that write returned.
        std::string path = c.text ? dir.write(c.name, c.text) : std::string(c.name) + ".json";
        // Made anew for each case, so the count below starts from zero and covers just the two
        // loads.
        LogCapture log;
        EXPECT_EQ(loadAnimationController(c.name), nullptr);
        EXPECT_EQ(loadAnimationController(c.name), nullptr);
        // An ASSERT, because the next line indexes the first entry. A failure here leaves the
        // whole test, and the cases after it do not run.
        ASSERT_EQ(log.lines.size(), 1u) << "one line, and none again for the remembered failure";
        const std::string& line = log.lines[0];
        EXPECT_NE(line.find(path), std::string::npos) << line;
        for (const char* part : c.expect)
            EXPECT_NE(line.find(part), std::string::npos) << "'" << part << "' in: " << line;
    }
}

// Parent references, absolute and nested paths, an empty name and a name that already carries its
// extension each give null and exactly one message.
TEST(AnimationLoaderTest, ControllerNamesThatLeaveTheFolderAreRefused) {
    ScratchAnimationDir dir;
    for (const char* name : {"../player", "/etc/passwd", "a/b", "", "player.json"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(loadAnimationController(name), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(AnimationLoaderTest, AnAnimatorOnABrokenControllerLogsOnceAndDoesNothing) {
    ScratchAnimationDir dir;
    // The length is text instead of a number, so the file is found and parsed but yields no
    // controller.
    dir.write("broken", S(R"({"length": "long"})"));
    LogCapture log;
    World world;
    std::vector<Rig> rigs;
    for (int i = 0; i < 3; ++i) rigs.push_back(makeRig(world, "broken", "enemy" + std::to_string(i)));
    for (Rig& r : rigs) {
        // From here every call meets an animator with no controller. Setters, play, the frame's
        // step and the getters must all cope with that, and the getters answer with neutral
        // values: null, false and a zero rotation.
        r.animator->setBool("On", false);
        r.animator->setTrigger("Go");
        r.animator->play("S");
        world.step(0.1f);
        EXPECT_EQ(r.animator->controller(), nullptr);
        EXPECT_FALSE(r.animator->hasState("S"));
        EXPECT_FALSE(r.animator->getBool("On"));
        EXPECT_FLOAT_EQ(r.animator->partPose(BodyPart::ArmR).rot, 0);
    }
    // The failed load is remembered, and play("S") adds no unknown-state message of its own when
    // there is no controller.
    EXPECT_EQ(log.lines.size(), 1u) << "three animators, one broken file, one line";
}

TEST(AnimationLoaderTest, OptionalFieldsTakeTheirDefaultsAndEventsAreSortedByTime) {
    ScratchAnimationDir dir;
    // Late is written before Early on purpose: only sorting puts Early at index 0. Late has no
    // "arg" and the state no "loop", so those must come out as 0 and false.
    dir.write("minimal", R"({"default": "S", "states": {"S": {"length": 0.5,
        "events": [{"time": 0.4, "method": "Late"}, {"time": 0.1, "method": "Early", "arg": -7}]}}})");
    LogCapture log;
    auto c = loadAnimationController("minimal");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(log.lines.empty());
    const AnimationState& s = c->states.at(0);
    EXPECT_FALSE(s.loop);
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events[0].method, "Early");
    EXPECT_EQ(s.events[0].arg, -7);
    EXPECT_EQ(s.events[1].arg, 0);
    // Compares the pointers, so a second parse with equal contents would fail.
    EXPECT_EQ(loadAnimationController("minimal"), c) << "loaded once, shared";
}

}  // namespace
