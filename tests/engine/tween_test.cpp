/*
 * Checks the easing curves, single tweens and sequences by moving a TweenManager on in chosen time
 * steps and looking at the values that reach the setters. Time passes only through Advance, so the
 * expected values can be worked out by hand. The single tweens cover delays, loops, completion and
 * killing. The sequences then cover the same ground for steps that share one timeline, including
 * steps that write to the same variable.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// ---- Easing curves ----

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesHitKnownPointsAndExactEnds) {
  // The in-out curves run the in half up to 0.5 and mirror it after that. InOutQuad at 0.25 is 2 *
  // 0.25^2 = 0.125, at 0.75 it is 1 - 0.125 = 0.875, and InOutCubic at 0.25 is 4 * 0.25^3 =
  // 0.0625.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)}, {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);

  // Walks the enum by number and so relies on InOutBack being the last entry. An Ease added behind
  // it would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
    // Compared exactly and not with a tolerance, since a tween has to start and end on its very
    // values.
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
  }
}

// The back curves leave the range 0 to 1 on purpose: below 0 near the start, above 1 near the end,
// and InOutBack does both. Code that uses the result must not assume it stays within the range.
TEST(EaseTest, BackCurvesOvershoot) {
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InOutBack, 0.15f), 0.0f);
  EXPECT_GT(Evaluate(Ease::InOutBack, 0.85f), 1.0f);
}

// ---- Single tweens ----

class TweenTest : public ::testing::Test {
 protected:
  // Starts a tween that records its value and counts the setter calls. It returns the tween, so a
  // test can chain further settings or replace the ease.
  Tween& Linear(float from, float to, float duration) {
    return tweens.FromTo<float>(from, to, duration, [this](float v) {
      value = v;
      ++sets;
    }).SetEase(Ease::Linear);
  }
  TweenManager tweens;
  // Lies outside the values the tests set, so -1 means that no setter has run yet.
  float value = -1;
  int sets = 0;
};

TEST_F(TweenTest, LandsExactlyOnTheEndValue) {
  // 0.3f + (0.1f - 0.3f) is not 0.1f in float: the end must still be exact.
  Linear(0.3f, 0.1f, 1.0f).SetEase(Ease::OutBack);
  // Seven steps make 1.19 s. The sixth passes the end at 1.02 s, so the tween never meets its
  // duration exactly, and the seventh finds nothing left to play.
  for (int i = 0; i < 7; ++i) tweens.Advance(0.17f);
  EXPECT_EQ(value, 0.1f);
  EXPECT_EQ(tweens.Playing(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesTheRest) {
  Linear(0, 10, 1).SetDelay(0.5f);
  // Still inside the delay, so the setter must not run, not even with the start value.
  tweens.Advance(0.4f);
  EXPECT_EQ(sets, 0);
  // 0.6 s minus the delay of 0.5 leaves 0.1 of a one second play, so a tenth of the way to 10.
  tweens.Advance(0.2f);  // 0.1 s into the play
  EXPECT_NEAR(value, 1.0f, 1e-4f);
}

TEST_F(TweenTest, GetterIsReadWhenTheDelayEnds) {
  float x = 0;
  tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetDelay(1).SetEase(Ease::Linear);
  tweens.Advance(0.5f);
  x = 4;  // moved by someone else during the delay
  // The first half second uses up the rest of the delay, the other half plays. Had the getter been
  // read when the tween was made, the result would be 5 and not 7.
  tweens.Advance(1.0f);
  EXPECT_NEAR(x, 7.0f, 1e-4f);  // halfway from 4 to 10
}

TEST_F(TweenTest, StartsOnTheAdvanceAfterItWasAdded) {
  tweens.FromTo<float>(0, 1, 1, [&](float) {
    // added while advancing: must wait for the next call
    Linear(0, 10, 1);
  }).SetDelay(0.5f).SetEase(Ease::Linear);
  tweens.Advance(0.6f);  // first tween sets once, so one new tween is queued
  ASSERT_EQ(value, -1);
  // The new tween is now a quarter through: 2.5. The first tween sets again in this call and
  // queues one more, which has to wait as well and so can't disturb the value.
  tweens.Advance(0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-4f);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  float at;        // seconds advanced in one step
  float expected;  // value then
  bool finished;
};

TEST_F(TweenTest, LoopsCarryTimeOverPlaysAndEndExactly) {
  // With plays of one second the whole part of the time is the play and the rest the position in
  // it. 1.25 is a quarter into the second play: 2.5 on restart, 7.5 on the way back of a yoyo.
  // 1001.25 falls into play 1001 counted from 0, an odd one, so it also runs back. A finished
  // restart stays at 10 and does not jump to 0.
  const LoopCase cases[] = {
      {"restart mid second play", 3, LoopType::Restart, 1.25f, 2.5f, false},
      {"restart end", 3, LoopType::Restart, 3.0f, 10.0f, true},
      {"restart past end", 3, LoopType::Restart, 50.0f, 10.0f, true},
      {"yoyo coming back", 2, LoopType::Yoyo, 1.25f, 7.5f, false},
      {"yoyo even ends at start", 2, LoopType::Yoyo, 2.0f, 0.0f, true},
      {"yoyo odd ends at end", 3, LoopType::Yoyo, 7.0f, 10.0f, true},
      {"endless yoyo far on", -1, LoopType::Yoyo, 1001.25f, 7.5f, false},
      {"endless restart far on", -1, LoopType::Restart, 1000.5f, 5.0f, false},
  };
  for (const auto& c : cases) {
    TweenManager local;
    float v = -1;
    int completions = 0;
    // Holding a shared pointer lets the test ask for IsActive after the manager has dropped the
    // tween.
    TweenPtr t = local.FromTo<float>(0, 10, 1, [&](float x) { v = x; })
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completions; })
                     .Shared();
    local.Advance(c.at);
    EXPECT_NEAR(v, c.expected, 1e-3f) << c.name;
    EXPECT_EQ(t->IsActive(), !c.finished) << c.name;
    EXPECT_EQ(local.Playing(), c.finished ? 0u : 1u) << c.name;
    // One completion for the whole tween, even when a single step skips over several plays.
    EXPECT_EQ(completions, c.finished ? 1 : 0) << c.name;
  }
}

TEST_F(TweenTest, EndlessLoopDoesNotDriftOverManySmallSteps) {
  Linear(0, 10, 0.5f).SetLoops(-1, LoopType::Restart);
  // 1/64 has an exact float form, so the steps bring in no rounding of their own. 312.5 s are 625
  // whole plays of 0.5 s, and at that border an endless restart shows the start of the next play,
  // 0.
  for (int i = 0; i < 20000; ++i) tweens.Advance(1.0f / 64);  // exactly 312.5 s
  EXPECT_NEAR(value, 0.0f, 1e-3f);
  tweens.Advance(0.25f);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenTest, OnCompleteRunsOnceAfterTheFinalValue) {
  std::vector<float> seenAtCompletion;
  // Reads the value inside the callback, so 4 proves that the last setter call came first.
  Linear(0, 4, 1).OnComplete([&] { seenAtCompletion.push_back(value); });
  tweens.Advance(0.6f);
  EXPECT_TRUE(seenAtCompletion.empty());
  tweens.Advance(0.6f);
  tweens.Advance(0.6f);
  EXPECT_EQ(seenAtCompletion, std::vector<float>{4.0f});
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  int done = 0;
  TweenPtr plain = Linear(0, 10, 1).OnComplete([&] { ++done; }).Shared();
  tweens.Advance(0.5f);
  // A plain Kill leaves the value where it was and skips OnComplete.
  plain->Kill();
  tweens.Advance(1);
  EXPECT_NEAR(value, 5, 1e-4f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.Playing(), 0u);

  TweenPtr completed = Linear(0, 10, 1).OnComplete([&] { ++done; }).Shared();
  tweens.Advance(0.5f);
  // Kill(true) jumps to the end value and runs OnComplete inside the call, without waiting for an
  // Advance.
  completed->Kill(true);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(done, 1);
  tweens.Advance(0.1f);
  completed->Kill(true);  // already over: nothing more
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTarget) {
  int a = 0, b = 0;
  float va = 0, vb = 0;
  tweens.FromTo<float>(0, 1, 1, [&](float v) { va = v; }).SetTarget(&a);
  tweens.FromTo<float>(0, 1, 1, [&](float v) { va = v; }).SetTarget(&a).OnComplete([&] { ++a; });
  tweens.FromTo<float>(0, 1, 1, [&](float v) { vb = v; }).SetTarget(&b);
  // Returns the number of tweens it ended. The address of a is just the key, while its value
  // counts completions.
  EXPECT_EQ(tweens.Kill(&a, true), 2);  // works on tweens not yet started, too
  EXPECT_EQ(a, 1);
  EXPECT_EQ(va, 1);
  // Tweens that are already over are not counted again.
  EXPECT_EQ(tweens.Kill(&a), 0);
  // A null target matches nothing, so tweens made without a target are not swept up.
  EXPECT_EQ(tweens.Kill(nullptr), 0);
  tweens.Advance(0.5f);
  EXPECT_GT(vb, 0);
  tweens.KillAll();
  EXPECT_EQ(tweens.Playing(), 0u);
}

TEST_F(TweenTest, CallbackMayKillEverythingWhileAdvancing) {
  // This callback runs in the middle of Advance and empties the very list being worked through.
  Linear(0, 1, 0.1f).OnComplete([&] { tweens.KillAll(); });
  int other = 0;
  tweens.FromTo<float>(0, 1, 1, [&](float) { ++other; });
  tweens.Advance(0.2f);
  tweens.Advance(0.2f);
  EXPECT_LE(other, 1);  // killed within the first call at the latest
  EXPECT_EQ(tweens.Playing(), 0u);
}

// ---- Sequences ----

class SequenceTest : public ::testing::Test {
 protected:
  // Made without a manager, so the tween does not play by itself until a sequence drives it. The
  // start value is copied into the getter, while target is held by reference and must outlive the
  // tween.
  TweenPtr Step(float& target, float from, float to, float duration) {
    auto t = TweenManager::Make<float>([from] { return from; }, [&target](float v) { target = v; }, to, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  TweenManager tweens;
  float a = 0, b = 0, c = 0;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinIntervalsAndCallbacksKeepTheirTimes) {
  Sequence& s = tweens.NewSequence();
  // The prepended half second shifts all the rest. a runs from 0.5 to 1.5, b from 1.5 to 2.5, c
  // joins at the start of b and ends at 2.0, and the interval lasts until 3.0, where the callback
  // sits.
  s.Append(Step(a, 0, 1, 1))
      .Append(Step(b, 0, 1, 1))
      .Join(Step(c, 0, 1, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("callback"); })
      .PrependInterval(0.5f);
  s.OnComplete([&] { log.push_back("complete a=" + std::to_string(static_cast<int>(a))); });
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);

  tweens.Advance(0.25f);
  EXPECT_EQ(a, 0);
  tweens.Advance(0.75f);  // 1.0: a half way
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_EQ(b, 0);
  tweens.Advance(0.75f);  // 1.75: b and c together
  EXPECT_EQ(a, 1);
  EXPECT_NEAR(b, 0.25f, 1e-4f);
  EXPECT_NEAR(c, 0.5f, 1e-4f);
  tweens.Advance(1.0f);  // 2.75: in the interval
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
  EXPECT_TRUE(log.empty());
  tweens.Advance(0.25f);
  // A callback at the very end still runs before OnComplete.
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete a=1"}));
  tweens.Advance(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, ChildCompletionCallbacksRun) {
  Sequence& s = tweens.NewSequence();
  auto first = Step(a, 0, 1, 0.5f);
  first->OnComplete([&] { log.push_back("first"); });
  s.Append(first).Append(Step(b, 0, 1, 0.5f));
  tweens.Advance(0.6f);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

struct SequenceLoopCase {
  const char* name;
  LoopType type;
  float at;
  float expected;
};

TEST_F(SequenceTest, LoopsReplayStepsOnTheSameValue) {
  // Two steps move one value 0 -> 1 -> 2; the second play must start again from 0.
  const SequenceLoopCase cases[] = {
      {"restart, early in second play", LoopType::Restart, 2.25f, 0.25f},
      {"restart, late in second play", LoopType::Restart, 3.5f, 1.5f},
      {"yoyo, going back through the second step", LoopType::Yoyo, 2.5f, 1.5f},
      {"yoyo, going back through the first step", LoopType::Yoyo, 3.5f, 0.5f},
      {"yoyo, two plays end at the start", LoopType::Yoyo, 4.0f, 0.0f},
  };
  // One play takes 2 s. At 2.5 s a yoyo has come back half a second from 2, giving 1.5, while a
  // restart at 2.25 s is a quarter into the first step again.
  for (const auto& k : cases) {
    TweenManager local;
    float x = -1;
    Sequence& s = local.NewSequence();
    s.Append(Step(x, 0, 1, 1)).Append(Step(x, 1, 2, 1));
    s.SetLoops(2, k.type);
    // Uneven frames, crossing the loop boundary in the middle of one.
    float t = 0;
    // Steps of 0.3 go from 1.8 to 2.1 and so cross the border at 2.0. The remainder after the loop
    // lands on the time wanted.
    while (t + 0.3f < k.at) {
      local.Advance(0.3f);
      t += 0.3f;
    }
    local.Advance(k.at - t);
    EXPECT_NEAR(x, k.expected, 1e-3f) << k.name;
  }
}

TEST_F(SequenceTest, CallbacksFireOncePerPlay) {
  Sequence& s = tweens.NewSequence();
  s.AppendInterval(0.5f).AppendCallback([&] { log.push_back("mid"); }).AppendInterval(0.5f);
  s.SetLoops(3);
  // Four seconds for three plays of one second, so the count also shows that nothing fires after
  // the end.
  for (int i = 0; i < 40; ++i) tweens.Advance(0.1f);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SequenceTest, KillWithCompleteFinishesEveryStep) {
  Sequence& s = tweens.NewSequence();
  s.Append(Step(a, 0, 1, 1)).AppendCallback([&] { log.push_back("cb"); }).Append(Step(b, 0, 3, 1));
  tweens.Advance(0.5f);
  // Killed during the first step: the callback and the second step, neither of them reached yet,
  // must still take effect.
  s.Kill(true);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(log, std::vector<std::string>{"cb"});
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequenceCompletesOnItsFirstAdvance) {
  Sequence& s = tweens.NewSequence();
  // Such a sequence has no length. It must still run its callback and then complete, and not wait
  // for time that never comes.
  s.AppendCallback([&] { log.push_back("only"); });
  s.OnComplete([&] { log.push_back("done"); });
  tweens.Advance(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"only", "done"}));
}

}  // namespace
}  // namespace engine
