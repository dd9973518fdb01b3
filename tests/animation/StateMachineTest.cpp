// The state machine's promises: bools and triggers move it, triggers wait to be consumed, play() never
// restarts the playing state, events fire exactly once per pass whatever the frame lengths, and the
// animation phase of the frame drives it without ever touching a destroyed animator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationSystem.h"

using namespace ff;
using namespace ff::test;

namespace {

// Event and step times are binary fractions, so a step that lands exactly on an event is exact.
const char* kMachine = R"({
  "parameters": {"bools": {"Moving": false}, "triggers": ["Jump", "Reset"]},
  "default": "Idle",
  "states": {
    "Idle":  {"length": 1.0, "loop": true, "events": [{"time": 0, "method": "A"}]},
    "Walk":  {"length": 0.5, "loop": true,
              "events": [{"time": 0.125, "method": "B"}, {"time": 0.375, "method": "B", "arg": 2}],
              "pose": [{"time": 0, "armR": [0]}, {"time": 0.25, "armR": [90, 0.5, -0.5], "head": [10]},
                       {"time": 0.5, "armR": [0]}]},
    "Jump":  {"length": 0.5, "events": [{"time": 0.125, "method": "C"}]},
    "Land":  {"length": 0.25},
    "Combo": {"length": 0.5, "events": [{"time": 0.5, "method": "C", "arg": 3}, {"time": 0.125, "method": "A", "arg": 1},
                                        {"time": 0.25, "method": "B", "arg": 2}]},
    "Dead":  {"length": 1.0}
  },
  "transitions": [
    {"from": "Any", "to": "Jump", "trigger": "Jump", "except": ["Dead"]},
    {"from": "Idle", "to": "Walk", "bools": {"Moving": true}},
    {"from": "Walk", "to": "Idle", "bools": {"Moving": false}},
    {"from": "Jump", "to": "Land", "exitTime": 1.0},
    {"from": "Land", "to": "Idle", "trigger": "Reset", "exitTime": 0.5}
  ]
})";

// Every test gets its own directory, log and world, with the machine above already on disk under
// the name "machine".
class StateMachineTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so dir is ready to be written to and log is
    // already capturing.
    StateMachineTest() { dir.write("machine", kMachine); }
    // Members are destroyed in reverse order: the world goes first, while the log capture and the
    // directory still exist.
    ScratchAnimationDir dir;
    LogCapture log;
    World world;
};

constexpr float kFrame = 1.0f / 64;

TEST_F(StateMachineTest, BoolsAndExitTimesMoveOnlyAlongTheListedTransitions) {
    Rig r = makeRig(world, "machine");
    Animator& a = *r.animator;
    EXPECT_EQ(a.currentState(), "Idle");
    a.setBool("Moving", true);
    a.advance(kFrame);
    EXPECT_EQ(a.currentState(), "Walk");
    a.setBool("Moving", false);
    a.advance(kFrame);
    EXPECT_EQ(a.currentState(), "Idle");

    a.setTrigger("Jump");
    a.advance(kFrame);
    EXPECT_EQ(a.currentState(), "Jump");
    a.setBool("Moving", true);  // Jump lists no bool transition
    // Jump was entered at time 0 by the advance above, so these 16 frames bring it to 0.25 s, half
    // its length; the next 16 complete it.
    run(a, 0.25, kFrame);
    EXPECT_EQ(a.currentState(), "Jump");
    run(a, 0.25, kFrame);  // exit time reached
    EXPECT_EQ(a.currentState(), "Land");
    run(a, 1.0, kFrame);  // Land waits for its trigger and holds its last frame meanwhile
    EXPECT_EQ(a.currentState(), "Land");
    // Land lasts 0.25 s, so 1 s would be 4 lengths; a state that does not loop is capped at 1,
    // while stateTime is not.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(a.stateTime(), 1.0f) << "seconds since entry keep counting";
    a.setTrigger("Reset");
    // The exit time passed long ago and only the trigger was lacking. Moving is already true, yet
    // this advance stops at Idle and the step to Walk takes the next one.
    a.advance(kFrame);
    EXPECT_EQ(a.currentState(), "Idle");
    a.advance(kFrame);
    EXPECT_EQ(a.currentState(), "Walk") << "Moving is still true";
    EXPECT_TRUE(log.lines.empty());
}

// Covers a trigger's whole life: kept while no transition can use it, cleared by the one that
// does, or withdrawn by resetTrigger.
TEST_F(StateMachineTest, TriggerStaysSetUntilATransitionConsumesIt) {
    Rig r = makeRig(world, "machine");
    Animator& a = *r.animator;
    a.play("Dead");
    a.setTrigger("Jump");
    run(a, 3.0, kFrame);
    EXPECT_EQ(a.currentState(), "Dead") << "Dead is excepted from the Any transition";
    a.play("Idle");
    a.advance(kFrame);
    EXPECT_EQ(a.currentState(), "Jump") << "the trigger set seconds ago still counts";
    a.play("Idle");
    run(a, 1.0, kFrame);
    EXPECT_EQ(a.currentState(), "Idle") << "consumed by the first jump";

    // Set where nothing uses it, Reset waits for Land.
    a.setTrigger("Reset");
    // Idle has no transition on Reset, so 2 s here leave the trigger set.
    run(a, 2.0, kFrame);
    a.setTrigger("Jump");
    // That is 41 frames: 1 to enter Jump, 32 to play it, 8 to reach Land's exit time at 0.125 s.
    // Reset is already set, so Land is left on that very frame.
    run(a, 0.5 + 0.125 + kFrame, kFrame);  // Jump, then Land to its exit time
    EXPECT_EQ(a.currentState(), "Idle");
    a.setTrigger("Jump");
    run(a, 1.0, kFrame);
    // After 1 frame to enter and 32 in Jump, 31 remain for Land, well past its exit time, so only
    // the missing trigger can be holding it.
    EXPECT_EQ(a.currentState(), "Land") << "Reset was consumed the first time";

    a.play("Idle");
    a.setTrigger("Jump");
    a.resetTrigger("Jump");
    run(a, 1.0, kFrame);
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(StateMachineTest, AnyTransitionReentersThePlayingStateOnlyThroughItsTrigger) {
    Rig r = makeRig(world, "machine");
    Animator& a = *r.animator;
    a.setTrigger("Jump");
    a.advance(kFrame);
    run(a, 0.25, kFrame);
    EXPECT_EQ(r.recorder->count("C"), 1);
    // Jump is already playing, but the Any transition does not except it, so the trigger starts it
    // over.
    a.setTrigger("Jump");
    a.advance(kFrame);
    EXPECT_EQ(a.currentState(), "Jump");
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f) << "restarted";
    run(a, 0.25, kFrame);
    // C sits at 0.125 s, which the first pass had already gone by; a second call proves the state
    // really ran again from its start.
    EXPECT_EQ(r.recorder->count("C"), 2);
}

TEST_F(StateMachineTest, PlayStartsAStateFromItsStartButNeverRestartsThePlayingOne) {
    Rig r = makeRig(world, "machine");
    Animator& a = *r.animator;
    a.setBool("Moving", true);  // keeps Walk from going back to Idle
    // Requested on every frame, as the enemies request their attack: it must still run to its events.
    for (int i = 0; i < 64; ++i) {
        a.play("Walk");
        a.advance(kFrame);
    }
    // If play restarted the state, the time would never get beyond one frame and no event would be
    // reached.
    EXPECT_FLOAT_EQ(a.stateTime(), 1.0f);
    // Two passes of 0.5 s with two B events each, at 0.125, 0.375, 0.625 and 0.875 s.
    EXPECT_EQ(r.recorder->count("B"), 4);

    // Leaving and coming back does start Walk over. Both calls act at once, with no advance in
    // between.
    a.play("Idle");
    a.play("Walk");
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
    // Eight frames end exactly on the event at 0.125 s, and an event at the end of a step belongs
    // to that step.
    run(a, 0.125, kFrame);
    EXPECT_EQ(r.recorder->count("B"), 5);

    // An unknown name leaves the playing state alone, and asking twice still gives one message.
    a.play("Nope");
    a.play("Nope");
    EXPECT_EQ(a.currentState(), "Walk");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Nope'"), std::string::npos) << log.lines[0];
}

// Each pattern covers the whole time in its own steps; the last element repeats until the time is up.
struct StepPattern {
    const char* name;
    std::vector<double> steps;
};
const std::vector<StepPattern> kPatterns = {
    {"60 Hz", {1.0 / 60}},       {"64 Hz (lands on every event)", {1.0 / 64}}, {"eighths", {0.125}},
    {"one long frame", {100.0}}, {"irregular", {0.3, 0.001, 0.7, 0.05, 0.45}},
};

// Advances by the pattern's steps and cuts the last one to fit the total. "irregular" over 2.0 s
// gives its five steps (1.501 s), 0.45 once more, then 0.049; "one long frame" becomes a single
// advance of 2.0. The list must not be empty, since size() - 1 would wrap, and its last step must
// be above zero or the loop would not end.
void runPattern(Animator& a, const StepPattern& p, double total) {
    size_t i = 0;
    // Repeated subtraction of steps such as 1/60 can leave a rounding remainder; the tolerance
    // keeps it from becoming one more tiny advance.
    while (total > 1e-12) {
        double d = std::min(p.steps[std::min(i++, p.steps.size() - 1)], total);
        a.advance(static_cast<float>(d));
        total -= d;
    }
}

// Combo lists its events out of time order and puts one exactly at its length, so this also covers
// sorting and an event on the last instant. Running 2 s, four times the length, shows that holding
// the last frame fires nothing again.
TEST_F(StateMachineTest, EventsOfAStateThatEndsFireOnceEachInOrderWhateverTheFrames) {
    for (const StepPattern& p : kPatterns) {
        SCOPED_TRACE(p.name);
        Rig r = makeRig(world, "machine", p.name);
        r.animator->play("Combo");
        runPattern(*r.animator, p, 2.0);
        std::vector<std::pair<std::string, int>> got;
        for (auto& c : r.recorder->calls) got.push_back({c.method, c.arg});
        // Idle's time-0 event never fires: Combo replaced Idle before its first advance.
        EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"A", 1}, {"B", 2}, {"C", 3}}));
        EXPECT_EQ(r.animator->currentState(), "Combo");
        EXPECT_FLOAT_EQ(r.animator->normalizedTime(), 1.0f) << "holds its last frame";
    }
}

TEST_F(StateMachineTest, LoopingStatesFireTheirEventsOncePerLoopIncludingTimeZero) {
    const double total = 2.2;  // not on any event time
    for (const StepPattern& p : kPatterns) {
        SCOPED_TRACE(p.name);
        Rig idle = makeRig(world, "machine", std::string(p.name) + " idle");
        runPattern(*idle.animator, p, total);
        EXPECT_EQ(idle.recorder->count("A"), 3) << "on entry, then at 1 s and 2 s";

        Rig walk = makeRig(world, "machine", std::string(p.name) + " walk");
        walk.animator->setBool("Moving", true);
        // Played before the first advance, so Idle's A never fires; its arg of 0 would otherwise
        // head the list below.
        walk.animator->play("Walk");
        runPattern(*walk.animator, p, total);
        std::vector<int> args;
        for (auto& c : walk.recorder->calls) args.push_back(c.arg);
        // B without an arg falls at 0.125, 0.625, 1.125, 1.625 and 2.125 s, B with 2 at 0.375,
        // 0.875, 1.375 and 1.875 s: nine calls, the next being due only at 2.375 s.
        EXPECT_EQ(args, (std::vector<int>{0, 2, 0, 2, 0, 2, 0, 2, 0}));  // 0.125 + k/2 and 0.375 + k/2
        // 2.2 s over a length of 0.5 is 4.4. The tolerance absorbs the rounding of many float
        // steps.
        EXPECT_NEAR(walk.animator->normalizedTime(), total / 0.5, 1e-5) << "passes 1 while looping";
    }
    Rig r = makeRig(world, "machine", "entry");
    r.animator->advance(0);
    r.animator->advance(0);
    EXPECT_EQ(r.recorder->count("A"), 1) << "a time-0 event fires once on entry, even with no time passing";
}

TEST_F(StateMachineTest, EventsReachEveryEnabledBehaviourOfTheObjectAndNothingElse) {
    Rig r = makeRig(world, "machine");
    auto& second = r.object->add<EventRecorder>();
    auto& disabled = r.object->add<EventRecorder>();
    disabled.setEnabled(false);
    Object& child = world.createObject("child", &r.object->transform());
    auto& onChild = child.add<EventRecorder>();
    world.flush();
    r.animator->play("Combo");
    run(*r.animator, 1.0, kFrame);
    // Combo's three events, once each: the run lasts two lengths, but Combo does not loop. The
    // second recorder gets the same three, so delivery does not stop at the first behaviour that
    // answers.
    EXPECT_EQ(r.recorder->calls.size(), 3u);
    EXPECT_EQ(second.calls.size(), 3u);
    EXPECT_TRUE(disabled.calls.empty());
    EXPECT_TRUE(onChild.calls.empty());
}

TEST_F(StateMachineTest, AnEventNoBehaviourAnswersIsLoggedOncePerControllerAndMethod) {
    dir.write("ghost", R"({"default": "S", "states": {"S": {"length": 0.25, "loop": true,
        "events": [{"time": 0.1, "method": "Nowhere"}, {"time": 0.2, "method": "A"}]}}})");
    // Two animators share the controller, and 1 s is four passes for each, so the unanswered event
    // comes up eight times for a single message.
    Rig first = makeRig(world, "ghost", "first");
    Rig second = makeRig(world, "ghost", "second");
    run(*first.animator, 1.0, kFrame);
    run(*second.animator, 1.0, kFrame);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Nowhere'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("'ghost'"), std::string::npos) << log.lines[0];
    EXPECT_EQ(first.recorder->count("A"), 4) << "the answered event still fires";
}

// Plays a state, or destroys its own object, from inside an event.
class Meddler : public Behaviour {
public:
    // Not owned, and used unchecked by Switch, so it must be set before the first event fires.
    Animator* animator = nullptr;
    void Switch() { animator->play("Walk"); }
    // Destroys the object, and with it the animator that is still in the middle of its advance.
    void Vanish() { world().destroy(object()); }
    FF_METHODS(FF_METHOD(Meddler, Switch), FF_METHOD(Meddler, Vanish))
};

// Both events interrupt an advance that still has an event at 0.75 s to deliver; C must not fire
// after either.
TEST_F(StateMachineTest, AnEventThatPlaysAnotherStateEndsTheOldStatesAdvance) {
    dir.write("meddle", R"({"default": "First", "states": {
        "First": {"length": 1.0, "events": [{"time": 0.25, "method": "A"}, {"time": 0.5, "method": "Switch"},
                                            {"time": 0.75, "method": "C"}]},
        "Walk": {"length": 0.5, "loop": true, "events": [{"time": 0, "method": "B"}]},
        "Gone": {"length": 1.0, "events": [{"time": 0.5, "method": "Vanish"}, {"time": 0.75, "method": "C"}]}},
      "transitions": [{"from": "First", "to": "Gone", "exitTime": 0.1}]})");
    Rig r = makeRig(world, "meddle");
    r.object->add<Meddler>().animator = r.animator;
    world.flush();
    // First's exit time is 0.1 s, yet A at 0.25 s still fires: the events of a step come before
    // its exit transition. Switch at 0.5 s then ends the advance, dropping C, the transition and
    // the rest of the frame's time.
    r.animator->advance(1.0f);  // one frame over all three events
    EXPECT_EQ(r.recorder->methods(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(r.animator->currentState(), "Walk") << "the played state wins over First's exit transition";
    EXPECT_FLOAT_EQ(r.animator->stateTime(), 0.0f);
    // Walk was entered at time 0 without being advanced, so its time-0 event comes only now.
    r.animator->advance(kFrame);
    EXPECT_EQ(r.recorder->methods(), (std::vector<std::string>{"A", "B"}));

    // Destroyed by its own event, outside a frame (so at once): the advance stops without touching it.
    r.animator->play("Gone");
    // Taken beforehand because the pointers in r must not be used once the object is gone; the Ref
    // can still be asked and then tests false.
    Ref<Object> gone(r.object);
    r.animator->advance(1.0f);
    EXPECT_FALSE(gone);
}

// Sets a bool in its own awake, which runs before the animator's.
class EarlySetter : public Behaviour {
public:
    // The object must also carry an Animator, as the result of get is used unchecked. The
    // controller is not loaded yet at this point, so the animator has to keep the value until it
    // is.
    void awake() override { object().get<Animator>()->setBool("Moving", true); }
};

// Uses world.step instead of calling advance, so the AnimationSystem decides which animators move.
TEST_F(StateMachineTest, TheFramesAnimationPhaseDrivesActiveEnabledAnimatorsOnly) {
    auto* system = world.system<AnimationSystem>();
    ASSERT_NE(system, nullptr);
    Rig moving = makeRig(world, "machine", "moving");
    Rig disabled = makeRig(world, "machine", "disabled");
    Rig inactive = makeRig(world, "machine", "inactive");
    disabled.animator->setEnabled(false);
    inactive.object->setActive(false);
    Object& early = world.createObject("early");
    early.add<EarlySetter>();
    // The name is set after the Animator is added and still takes effect, since loading waits
    // until its awake.
    early.add<Animator>().controllerName = "machine";

    world.step(0.25f);
    EXPECT_FLOAT_EQ(moving.animator->stateTime(), 0.25f);
    EXPECT_EQ(moving.recorder->count("A"), 1);
    EXPECT_FLOAT_EQ(disabled.animator->stateTime(), 0.0f);
    EXPECT_FLOAT_EQ(inactive.animator->stateTime(), 0.0f);
    EXPECT_EQ(early.get<Animator>()->currentState(), "Walk") << "a bool set before the controller loaded counts";

    // Enabled again, an animator starts over from its default state.
    moving.animator->setBool("Moving", true);
    world.step(0.25f);
    ASSERT_EQ(moving.animator->currentState(), "Walk");
    // No step in between: switching off and on is enough to put the animator back at the start of
    // Idle.
    moving.animator->setEnabled(false);
    moving.animator->setEnabled(true);
    EXPECT_EQ(moving.animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(moving.animator->stateTime(), 0.0f);

    size_t before = system->size();
    world.destroy(*moving.object);
    // Removes just the component and leaves its object, while the line before destroys a whole
    // object; the system must let go of the animator in both cases.
    world.destroy(*disabled.animator);
    world.step(0.25f);
    world.step(0.25f);
    // One of the two was disabled, so the size counts disabled animators as well as running ones.
    EXPECT_EQ(system->size(), before - 2);
}

TEST_F(StateMachineTest, PoseTracksInterpolateBetweenKeysAndWrapWithTheLoop) {
    Rig r = makeRig(world, "machine");
    Animator& a = *r.animator;
    a.setBool("Moving", true);
    a.play("Walk");
    // Halfway between the keys at 0 and 0.25 s: rotation 0 to 90 gives 45, dx 0 to 0.5 gives 0.25
    // and dy 0 to -0.5 gives -0.25. The first key lists only a rotation, so its offsets count as
    // 0.
    a.advance(0.125f);
    PartPose arm = a.partPose(BodyPart::ArmR);
    EXPECT_FLOAT_EQ(arm.rot, 45);
    EXPECT_FLOAT_EQ(arm.dx, 0.25f);
    EXPECT_FLOAT_EQ(arm.dy, -0.25f);
    // The head's one key is at 0.25 s, so its value also applies before that time.
    EXPECT_FLOAT_EQ(a.partPose(BodyPart::Head).rot, 10) << "a single key holds";
    EXPECT_FLOAT_EQ(a.partPose(BodyPart::ShinL).rot, 0) << "a part without keys rests";
    // The state is now at 0.625 s, which wraps to 0.125 s in a loop of 0.5 s.
    a.advance(0.5f);
    EXPECT_FLOAT_EQ(a.partPose(BodyPart::ArmR).rot, 45) << "same phase of the next loop";
    EXPECT_STREQ(bodyPartName(BodyPart::ForeR), "foreR");
}

}  // namespace
