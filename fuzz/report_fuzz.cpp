// libFuzzer entry for the checks in report_check.h.
#include "report_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::string problem = tangle_fuzz::CheckReportInput(data, size); !problem.empty()) tangle_fuzz::Fail(problem);
  return 0;
}
