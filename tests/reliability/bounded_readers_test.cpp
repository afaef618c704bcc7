// Every reader of outside JSON refuses the hostile texts: 1 MiB of members, a member
// given twice, nesting 1 MiB deep, control bytes, a text past 1 MiB. Each gives a reason
// (the log escapes it). What each costs at 1 MiB is measured in bench/.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "lines/rules/board_resume.h"
#include "lines/level/level_file.h"
#include "engine/bounded_json.h"
#include "light/level_text.h"
#include "state/report.h"
#include "sudoku/records.h"

namespace reliability {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::string ManyMembers(std::size_t bytes) {
  std::string text = "{";
  for (int n = 0; text.size() < bytes - 16; ++n) text += (n ? ",\"k" : "\"k") + std::to_string(n) + "\":0";
  return text + "}";
}

std::string DeepNesting(std::size_t bytes) { return std::string(bytes / 2, '[') + std::string(bytes / 2, ']'); }

struct Attack {
  const char* name;
  std::string text;
};

const std::vector<Attack>& Attacks() {
  static const std::vector<Attack> attacks = {
      {"1 MiB of members", ManyMembers(kMiB)},
      {"1 MiB of members inside Items", "{\"Items\":[" + ManyMembers(kMiB - 12) + "]}"},
      {"a member given twice", R"({"Items":[],"Items":[],"level":1,"level":2})"},
      {"nesting 1 MiB deep", DeepNesting(kMiB)},
      {"escaped control bytes", "[\"\\u001b[2J\\u0007\\u009b\"]"},
      {"raw control bytes", "[\"\x1b[2J\x07\"]"},
      {"past 1 MiB", "[" + std::string(kMiB, ' ') + "]"},
  };
  return attacks;
}

// A reader: refused (with its reason) or read.
struct Reader {
  const char* name;
  std::function<bool(const std::string&, std::string*)> refuses;
};

const std::vector<Reader>& Readers() {
  static const Sudoku::Records kRecords(81);
  static const std::vector<Reader> readers = {
      {"square level", [](const std::string& t, std::string* why) {
         return !Corvane::Pipeway::ReadLevelText(t, 1, 5, 6, why);
       }},
      {"light level", [](const std::string& t, std::string* why) {
         return !Corvane::Gridlamp::ReadLevelText(t, 5, 5, why);
       }},
      {"board in progress", [](const std::string& t, std::string* why) {
         return !Corvane::Pipeway::ReadBoardInProgress(t, 5, 6, why);
       }},
      {"Sudoku saved game", [](const std::string& t, std::string* why) { return !Sudoku::ReadRecords(t, why); }},
      {"Sudoku moves", [](const std::string& t, std::string* why) { return !Sudoku::ReadActions(t, kRecords, why); }},
      {"report", [](const std::string& t, std::string* why) {
         *why = "no report";  // the report reader says only whether it read one
         return !Corvane::iReport::FromJson(t);
       }},
  };
  return readers;
}

TEST(BoundedReadersTest, EveryReaderRefusesEveryHostileText) {
  for (const Reader& reader : Readers()) {
    for (const Attack& attack : Attacks()) {
      std::string why;
      EXPECT_TRUE(reader.refuses(attack.text, &why)) << reader.name << ": " << attack.name;
      EXPECT_FALSE(why.empty()) << reader.name << ": " << attack.name;
    }
  }
}

// The front itself: each limit is refused with its own reason, and what keeps to the
// limits is read whole.
TEST(BoundedReadersTest, TheFrontSaysWhichLimitATextBroke) {
  struct Case {
    std::string text;
    std::string reason;  // empty: read
  };
  const Case cases[] = {
      {ManyMembers(kMiB), "more than 256 members"},
      {R"({"a":{"b":1,"b":2}})", "member \"b\" is given twice"},
      {R"([{"b":1},{"b":2}])", ""},  // the same name in two objects is no duplicate
      {DeepNesting(kMiB), "nested deeper than 32"},
      // Depth counts from the outermost value (0).
      {std::string(34, '[') + std::string(34, ']'), "nested deeper than 32"},
      {std::string(33, '[') + std::string(33, ']'), ""},
      {std::string("[\"a\0b\"]", 7), "NUL byte"},
      {"[" + std::string(kMiB, ' ') + "]", "more than 1048576"},
      {"[1,", "not JSON"},
  };
  for (const Case& c : cases) {
    std::string why;
    const engine::Json json = engine::ParseBoundedJson(c.text, 64, &why);
    if (c.reason.empty()) {
      EXPECT_FALSE(json.is_discarded()) << c.text.substr(0, 40) << ": " << why;
    } else {
      EXPECT_TRUE(json.is_discarded()) << c.text.substr(0, 40);
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.text.substr(0, 40) << ": " << why;
    }
  }
}

}  // namespace
}  // namespace reliability
