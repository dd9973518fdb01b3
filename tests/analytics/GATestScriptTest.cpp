// The A/B variant on screen: object B for group b, object A for everything else.
#include <gtest/gtest.h>

#include <optional>

#include "AnalyticsFixture.h"
#include "analytics/GATestScript.h"
#include "progress/SaveKeys.h"

using namespace ff;

namespace {

using GATestScriptTest = test::AnalyticsFixture;

// Runs one small scene for each stored value of the B key and checks which of two objects ends up
// active. Each case begins with a new run and new in-memory prefs, so no value carries over to the
// next. The key is written before flush, and the result is read after it.
TEST_F(GATestScriptTest, ShowsBForGroupBAndAOtherwise) {
    struct Case {
        std::optional<int> stored;  // "B"; nullopt: never written
        bool showsB;
    };
    const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        newRun();
        setPrefs(makeMemoryPrefs());
        if (c.stored) prefs().setInt(keys::B, *c.stored);
        Object& a = world->createObject("A");
        Object& b = world->createObject("B");
        // Both begin inactive, so the expected one has to be switched on, not just left alone.
        a.setActive(false);
        b.setActive(false);
        auto& script = world->createObject("Variant").add<GATestScript>();
        script.A = Ref<Object>(a);
        script.B = Ref<Object>(b);
        world->flush();
        EXPECT_EQ(b.activeSelf(), c.showsB);
        EXPECT_EQ(a.activeSelf(), !c.showsB);
    }
}

}  // namespace
