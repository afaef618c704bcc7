/*
 * Pins the behaviour of the log and of the random source that other code relies on. A log entry is
 * cleaned and cut once, then goes to stderr, subject to the log's switches, and to each
 * subscriber, along with the place that wrote it. The random tests fix ranges, edge cases and the
 * exact sequence of a seed, since equal seeds must give equal results. The shuffle tests build on
 * that by replaying its draws from a second source with the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

#include "engine/log.h"
#include "engine/random.h"

namespace {

using engine::Log;
using engine::LogKind;
using engine::Random;

// --- Log ---

TEST(LogTest, KindsKeepTheirNumbersAndNames) {
  struct Case {
    LogKind kind;
    int number;
    const char* name;
  };
  // The numbers are written out so that reordering the enum fails here.
  const Case cases[] = {{LogKind::Error, 0, "error"},
                        {LogKind::Assertion, 1, "assertion"},
                        {LogKind::Warning, 2, "warning"},
                        {LogKind::Information, 3, "info"},
                        {LogKind::Exception, 4, "exception"}};
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.kind), c.number);
    EXPECT_STREQ(engine::LogKindName(c.kind), c.name);
  }
}

TEST(LogTest, StderrShowsWarningsUpAndInformationOnlyWhenVerbose) {
  struct Case {
    LogKind kind;
    bool verbose;
    bool printed;
  };
  // The kind's number is not a scale of severity: Information is 3 and hidden by default, while
  // Exception is 4 and shown. A simple threshold on the number would get one of them wrong.
  const Case cases[] = {{LogKind::Information, false, false}, {LogKind::Information, true, true},
                        {LogKind::Warning, false, true},      {LogKind::Error, false, true},
                        {LogKind::Assertion, false, true},    {LogKind::Exception, false, true}};
  for (const auto& c : cases) {
    Log log;
    log.verbose = c.verbose;
    ::testing::internal::CaptureStderr();
    log.Write(c.kind, "line");
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, c.printed ? "[" + std::string(engine::LogKindName(c.kind)) + "] line\n" : "")
        << engine::LogKindName(c.kind) << " verbose=" << c.verbose;
  }
  Log quiet;
  // This switch outranks the kind, so even an error stays off stderr.
  quiet.toStderr = false;
  ::testing::internal::CaptureStderr();
  quiet.Error("hidden");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Whatever a call site passes, no control byte reaches stderr or a subscriber raw, and
// no line grows without bound; text and well-formed UTF-8 pass as they are.
TEST(LogTest, EveryLineIsEscapedAndCutByTheLogItself) {
  struct Case {
    const char* name;
    std::string message;
    std::string written;
  };
  const std::string huge(3 << 20, 'a');
  // A control or broken byte becomes \x and two lower-case hex digits. The pair c2 9b is
  // well-formed UTF-8 but encodes a control, so it is escaped too; a lone c3 is escaped while the
  // bracket after it passes. The NUL case gives its length, as the text would otherwise end at the
  // NUL. "\x9b" and "2J" are separate literals because the 2 would be read as part of the hex
  // number.
  const Case cases[] = {
      {"plain", "level 3 of pack 2", "level 3 of pack 2"},
      {"escape sequence", "a\x1b[2Jb", "a\\x1b[2Jb"},
      {"newline, tab, carriage return", "x\ny\tz\r", "x\\x0ay\\x09z\\x0d"},
      {"NUL and DEL", std::string("n\0d\x7f", 4), "n\\x00d\\x7f"},
      {"UTF-8 text", "caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},
      {"C1 control as UTF-8", "\xc2\x9b" "2J", "\\xc2\\x9b" "2J"},
      {"raw C1 byte and broken UTF-8", "\x9b\xc3(\xf0\x9f", "\\x9b\\xc3(\\xf0\\x9f"},
      {"3 MiB value", huge, std::string(engine::kLogLineBytes, 'a') + "... (3145728 bytes)"},
  };
  for (const Case& c : cases) {
    Log log;
    std::string heard;
    // The subscriber gets the same cleaned text as stderr, without the kind in brackets, which
    // only stderr adds.
    log.Subscribe([&heard](LogKind, const std::string& line) { heard = line; });
    ::testing::internal::CaptureStderr();
    log.Warning(c.message);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard, c.written) << c.name;
    EXPECT_EQ(printed, "[warning] " + c.written + "\n") << c.name;
  }
}

TEST(LogTest, SubscribersGetEveryEntryUntilTheyUnsubscribe) {
  Log log;
  log.toStderr = false;
  std::vector<std::string> a, b;
  // Only this id is kept, because only this subscriber is removed later; the other one hears all
  // three lines.
  int idA = log.Subscribe([&](LogKind kind, const std::string& text) { a.push_back(engine::LogKindName(kind) + (":" + text)); });
  log.Subscribe([&](LogKind, const std::string& text) { b.push_back(text); });
  log.Info("one");
  log.Exception("two");
  log.Unsubscribe(idA);
  log.Unsubscribe(12345);  // unknown id: nothing happens
  log.Warning("three");
  EXPECT_EQ(a, (std::vector<std::string>{"info:one", "exception:two"}));
  EXPECT_EQ(b, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(LogTest, EachEntryCarriesTheFileAndLineThatWroteIt) {
  Log log;
  log.toStderr = false;
  std::vector<std::string> where;
  // A subscriber may take a third argument, the place of the call, or leave it out as the other
  // tests do.
  log.Subscribe([&](LogKind, const std::string&, const Log::Where& at) { where.push_back(engine::SourceOf(at)); });
  // The expected numbers are counted from this line, so the two log calls must stay directly below
  // it, one line each. Even a blank line or a comment between them makes the test fail.
  const int first = __LINE__ + 1;
  log.Info("a");
  log.Write(LogKind::Error, "b");
  ASSERT_EQ(where.size(), 2u);
  EXPECT_TRUE(where[0].ends_with("log_random_test.cpp:" + std::to_string(first))) << where[0];
  EXPECT_TRUE(where[1].ends_with("log_random_test.cpp:" + std::to_string(first + 1))) << where[1];
}

TEST(LogTest, SubscriberMayUnsubscribeOrLogWhileNotified) {
  Log log;
  log.toStderr = false;
  int selfCalls = 0, laterCalls = 0;
  int selfId = 0;
  // The id is known only once Subscribe has returned, so the lambda holds the variable by
  // reference and reads it when it is called.
  selfId = log.Subscribe([&](LogKind, const std::string&) {
    ++selfCalls;
    log.Unsubscribe(selfId);
  });
  log.Subscribe([&](LogKind, const std::string& text) {
    ++laterCalls;
    // The condition keeps the nested line from logging again, which would never end.
    if (text == "first") log.Info("nested");  // logging from a subscriber is allowed
  });
  log.Info("first");
  log.Info("second");
  // Once it has removed itself, neither the nested line nor the second one reaches this
  // subscriber.
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(laterCalls, 3);  // first, nested, second
}

// --- Random ---

TEST(RandomTest, RangeIsHalfOpenAndReachesEveryValue) {
  struct Case {
    int min, max;
  };
  // The cases include a range with a single value and one that crosses zero: from -3 up to but not
  // including 4 there are 4 - (-3) = 7 values.
  const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {10, 17}};
  Random random(7);
  for (const auto& c : cases) {
    std::set<int> seen;
    // With at most 7 values, 2000 draws are plenty to meet each one, and the fixed seed makes the
    // outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
      int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, EmptyOrReversedRangeGivesTheMinimum) {
  Random random(7);
  // A range with nothing in it is not an error: the minimum comes back, also when the maximum lies
  // below it.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT_MIN, INT_MIN), INT_MIN);
}

TEST(RandomTest, FullIntRangeStaysInRange) {
  Random random(11);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 4294967295, which does not fit an int, so a plain int subtraction
    // inside Range would overflow.
    int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, ValueAndFloatRangeStayInsideTheirBounds) {
  Random random(3);
  // Each starts at the opposite end, so the first draw already moves them.
  float low = 1, high = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = random.Value();
    ASSERT_GE(v, 0.0f);
    // The upper bound itself is allowed here, unlike in the int ranges. The float arguments below
    // select the float version of Range.
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
    float r = random.Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
  }
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
  Random a(42), b(42), c(43);
  std::vector<uint64_t> first, second, other;
  for (int i = 0; i < 16; ++i) {
    first.push_back(a.NextU64());
    second.push_back(b.NextU64());
    other.push_back(c.NextU64());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  // Seeding again after 16 draws has to discard all earlier state.
  a.Seed(42);
  EXPECT_EQ(a.NextU64(), first[0]);
}

// The sequence of one seed is part of what makes a level come out the same on every
// machine, so a few values are pinned.
TEST(RandomTest, SequenceOfASeedIsFixed) {
  Random random(1);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 100));
  // A change to the generator, or to how Range maps a draw to a number, shows up here and would
  // change the levels made from existing seeds.
  EXPECT_EQ(draws, (std::vector<int>{57, 22, 0, 83, 71, 62, 86, 29}));
}

TEST(ShuffleByValueTest, OrdersByOneValuePerElementDrawnInElementOrder) {
  std::vector<int> items(50);
  std::iota(items.begin(), items.end(), 0);
  // The twin has the same seed, so it can replay the values that the shuffle draws.
  Random random(99), twin(99);
  engine::ShuffleByValue(items, random);

  std::vector<float> keys(50);
  // Each item started out equal to its index, so keys[n] is the value drawn for item n wherever
  // the shuffle has put it.
  for (auto& k : keys) k = twin.Value();
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  // Sorted again, the items must be 0 to 49: the shuffle may lose or repeat none.
  EXPECT_EQ(sorted, [] {
    std::vector<int> all(50);
    std::iota(all.begin(), all.end(), 0);
    return all;
  }());
  for (size_t i = 1; i < items.size(); ++i) {
    float before = keys[static_cast<size_t>(items[i - 1])], after = keys[static_cast<size_t>(items[i])];
    EXPECT_LE(before, after);
    if (before == after) {
      EXPECT_LT(items[i - 1], items[i]);  // equal keys keep their order
    }
  }
  // Exactly one draw per element: both sources are at the same point afterwards.
  EXPECT_EQ(random.NextU64(), twin.NextU64());
}

TEST(ShuffleByValueTest, SameSeedSameOrderAndEmptyListDrawsNothing) {
  std::vector<std::string> a{"a", "b", "c", "d", "e", "f"}, b = a;
  Random ra(5), rb(5);
  engine::ShuffleByValue(a, ra);
  engine::ShuffleByValue(b, rb);
  EXPECT_EQ(a, b);

  std::vector<int> none;
  // Two sources with one seed: if the empty shuffle drew even once, their next values would
  // differ.
  Random used(8), fresh(8);
  engine::ShuffleByValue(none, used);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(used.NextU64(), fresh.NextU64());
}

}  // namespace
