// The circle query into a caller's list (what per-frame detection uses) answers as the returning one:
// the same colliders in the same order, nothing left over from the list's last use; and the single
// query gives the first of them.
#include "tests/physics/PhysicsFixture.h"

namespace ff::test {
namespace {

using QueryIntoListTest = PhysicsTest;

TEST_F(QueryIntoListTest, SameAnswersAsTheReturningQueryWhateverTheListHeld) {
    int others = layers::define("QueryListOthers");
    ground();
    for (int i = 0; i < 4; ++i) {
        Object& o = make("Box" + std::to_string(i), {i * 0.6f, 2});
        if (i % 2) o.setLayer(others);
        body(o).gravityScale = 0;
        box(o, {0.5f, 0.5f}, /*trigger=*/i == 3);
    }
    w.flush();
    steps(1);
    struct Case {
        Vec2 centre;
        float radius;
        uint32_t mask;
        bool triggers;
        size_t expect;
    };
    const uint32_t all = 0xFFFFFFFFu, othersOnly = 1u << others;
    std::vector<Collider2D*> list(7, nullptr);  // stale entries from an earlier use
    for (const Case& c : {Case{{0.9f, 2}, 2, all, true, 5}, Case{{0.9f, 2}, 2, all, false, 4},
                          Case{{0.9f, 2}, 2, othersOnly, true, 2}, Case{{0.9f, 2}, 2, othersOnly, false, 1},
                          Case{{-0.5f, 1}, 1.1f, all, false, 2}, Case{{40, 40}, 1, all, true, 0}}) {
        std::vector<Collider2D*> returned = physics2d::overlapCircleAll(c.centre, c.radius, c.mask, c.triggers);
        EXPECT_EQ(physics2d::overlapCircleAll(c.centre, c.radius, list, c.mask, c.triggers), c.expect);
        EXPECT_EQ(list, returned);
        EXPECT_EQ(physics2d::overlapCircle(c.centre, c.radius, c.mask, c.triggers),
                  returned.empty() ? nullptr : returned.front());
    }
}

}  // namespace
}  // namespace ff::test
