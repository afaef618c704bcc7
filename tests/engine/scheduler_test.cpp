/*
 * Checks the timed task queue first on its own, stepped by hand with Advance, and then inside a
 * Context, where Step drives a scene and a behaviour queues its own task from Start. The bare
 * tests count or log what ran, so that order, cancelling and holds can be read off after each
 * step. The Context tests show that a task given an owner ends when that behaviour stops, and that
 * Get keeps one instance per Context.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/context.h"

namespace engine {
namespace {

TEST(SchedulerTest, RunsInDueOrderThenSchedulingOrder) {
  Scheduler s;
  std::vector<std::string> ran;
  s.After(0.5, [&] { ran.push_back("late"); });
  s.After(0.2, [&] { ran.push_back("early-1"); });
  s.After(0.2, [&] { ran.push_back("early-2"); });
  // A delay below zero counts as due at once: after 0.1 s it is the only task that has run, though
  // it was queued last.
  s.After(-1, [&] { ran.push_back("negative is now"); });
  s.Advance(0.1);
  EXPECT_EQ(ran, std::vector<std::string>{"negative is now"});
  s.Advance(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"negative is now", "early-1", "early-2", "late"}));
  EXPECT_EQ(s.Pending(), 0u);
}

TEST(SchedulerTest, ContinuationMadeWhileAdvancingWaitsForTheNextCall) {
  Scheduler s;
  int inner = 0;
  // The inner task has a delay of 0 and is added during Advance(1), yet it runs only in the
  // following Advance(0), so a task that requeues itself cannot loop within one call.
  s.After(0.1, [&] { s.After(0, [&] { ++inner; }); });
  s.Advance(1);
  EXPECT_EQ(inner, 0);
  s.Advance(0);
  EXPECT_EQ(inner, 1);
}

TEST(SchedulerTest, CancelByHandleAndByOwner) {
  Scheduler s;
  int ran = 0;
  auto h = s.After(0.1, [&] { ++ran; });
  int ownerTag = 0;
  // The owner is only an address to match here; no Behaviour exists behind it, so it must never be
  // dereferenced.
  const auto* owner = reinterpret_cast<const Behaviour*>(&ownerTag);
  s.After(0.1, [&] { ran += 10; }, owner);
  s.After(0.1, [&] { ran += 100; });
  s.Cancel(h);
  s.CancelOwner(owner);
  s.CancelOwner(nullptr);  // tasks without an owner stay
  s.Advance(1);
  EXPECT_EQ(ran, 100);
}

// A held wait stands still while held and then runs its remaining time: held from 0.5 s
// to 3.5 s, a 1 s wait runs at 4.0 s, not at 1.0 s; never held, it runs at 1.0 s.
TEST(SchedulerTest, HeldWaitRunsItsRemainingTimeAfterTheHold) {
  struct Case {
    const char* name;
    double holdFrom, holdTo;
    double runsAt;
  };
  const Case cases[] = {
      {"never held", 9, 9, 1.0},
      {"held in the middle", 0.5, 3.5, 4.0},
      {"held from the start", 0, 2, 3.0},
  };
  for (const Case& c : cases) {
    Scheduler s;
    double now = 0;
    double ranAt = -1;
    // The hold test reads `now` after the loop has moved it on. With 9 and 9 no time is both above
    // 9 and at most 9, so that wait is never held.
    s.AfterUnheld(1.0, [&] { return now > c.holdFrom && now <= c.holdTo; }, [&] { ranAt = now; });
    for (int frame = 0; frame < 100 && ranAt < 0; ++frame) {
      now += 0.1;
      s.Advance(0.1);
    }
    // Tasks run only on 0.1 s frames, so the allowed error is just over one frame.
    EXPECT_NEAR(ranAt, c.runsAt, 0.11) << c.name;
  }
}

// A behaviour that schedules a continuation of its own when it starts.
class Waiter : public Behaviour {
 public:
  explicit Waiter(int& fired) : fired_(fired) {}
  void Start() override {
    Scheduler& s = GetNode().GetScene()->GetContext()->scheduler;
    s.After(1.0, [this] { ++fired_; }, this);
  }

 private:
  int& fired_;
};

struct StopCase {
  const char* name;
  void (*stop)(Node& node, Waiter& waiter);
  int expectedRuns;
};

TEST(SchedulerContextTest, ContinuationStopsWithItsBehaviour) {
  const StopCase cases[] = {
      {"kept running", [](Node&, Waiter&) {}, 1},
      {"behaviour disabled", [](Node&, Waiter& w) { w.SetEnabled(false); }, 0},
      {"node deactivated", [](Node& n, Waiter&) { n.SetActive(false); }, 0},
      {"node destroyed", [](Node& n, Waiter&) { n.Destroy(); }, 0},
  };
  for (const auto& c : cases) {
    Context ctx;
    int fired = 0;
    Node& n = ctx.scene.World().AddChild("n");
    Waiter& w = n.AddBehaviour<Waiter>(fired);
    ctx.Step(0.1f);  // Start schedules
    c.stop(n, w);
    // Twenty steps make 2 s, well past the 1 s wait, so a count of 0 means stopped and not merely
    // late.
    for (int i = 0; i < 20; ++i) ctx.Step(0.1f);
    EXPECT_EQ(fired, c.expectedRuns) << c.name;
  }
}

struct Counter {
  explicit Counter(Context&) { ++made; }
  // Shared by all contexts and tests in the process, so a test must set it to 0 before counting.
  static inline int made = 0;
  int value = 0;
};

TEST(ContextTest, GetMakesOneInstancePerContext) {
  Counter::made = 0;
  Context a;
  EXPECT_FALSE(a.Has<Counter>());
  a.Get<Counter>().value = 7;
  EXPECT_EQ(a.Get<Counter>().value, 7);
  EXPECT_TRUE(a.Has<Counter>());
  Context b;
  EXPECT_EQ(b.Get<Counter>().value, 0);
  EXPECT_EQ(Counter::made, 2);
}

}  // namespace
}  // namespace engine
