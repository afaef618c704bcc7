// The texts of the daily and custom boards, under any input up to 1 MiB. The first byte
// picks the reader, the rest is the text:
//   even: a board code (what --puzzle, ?puzzle= and a shared code give)
//   odd:  the stored daily results (DAILY_KEY_{mode})
// Checks: no crash, no sanitizer report, no input slower than the run's -timeout; a code
// read is written back to a code that reads the same; results read are written back and
// read again unchanged, and merging them with themselves changes nothing.
#include <cstdint>
#include <string>

#include "daily/daily_record.h"
#include "daily/puzzle_code.h"
#include "fuzz_support.h"

namespace {

std::string Check(uint8_t selector, const std::string& text) {
  using namespace Corvane::Daily;
  if (selector % 2 == 0) {
    std::string why;
    const auto code = ReadCode(text, &why);
    if (!code) {
      FUZZ_REQUIRE(!why.empty(), "a code was refused with no reason");
      return {};
    }
    FUZZ_REQUIRE(SizeFits(code->mode, code->size), "a code of a size the game does not make was read");
    FUZZ_REQUIRE(ReadCode(WriteCode(*code), nullptr) == code, "a code reads back differently: " + WriteCode(*code));
    return {};
  }
  const DailyResults results = ReadDailyResults(text);
  for (const auto& [date, result] : results) FUZZ_REQUIRE(ParseDate(date), "a day that is no date was kept: " + date);
  FUZZ_REQUIRE(ReadDailyResults(WriteDailyResults(results)) == results, "daily results read back differently");
  FUZZ_REQUIRE(Merge(results, results) == results, "merging results with themselves changed them");
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tangle_fuzz::RunSelected(data, size, Check);
  return 0;
}
