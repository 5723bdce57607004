/*
 * Checks how long a wait holds on to its predicate or handle, using the use count of a shared
 * pointer as the witness.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class Holder : public Component {};

class RoutineWaitTest : public vroomtest::HostTest {};

Routine UntilShared(std::shared_ptr<int> token, bool& flag) {
    // The lambda holds its own copy of the token and reads it on waking, so the value must still
    // be there then.
    auto ready = [token, &flag] { return flag && *token == 7; };
    co_await WaitUntil(ready);
}
Routine Short() {
    co_await NextFrame{};
}
Routine ForOther(Holder& h, bool& after) {
    RoutineHandle other = h.StartRoutine(Short());
    co_await WaitForRoutine(other);
    after = true;
}

// A wait keeps what it was given alive while it waits and releases it once when it is over.
TEST_F(RoutineWaitTest, WaitsReleaseWhatTheyHoldOnce) {
    auto& h = SceneObject::Create("host").AddComponent<Holder>();
    auto token = std::make_shared<int>(7);
    bool flag = false;
    h.StartRoutine(UntilShared(token, flag));
    Step(2);
    // The test itself owns one reference; anything above that belongs to the suspended routine.
    EXPECT_GT(token.use_count(), 1);
    flag = true;
    Step(2);
    // A missed release would leave the count above 1.
    EXPECT_EQ(token.use_count(), 1);

    bool after = false;
    h.StartRoutine(ForOther(h, after));
    Step(3);
    EXPECT_TRUE(after);
}

} // namespace
