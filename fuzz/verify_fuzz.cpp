// libFuzzer entry for the checks in verify_check.h.
#include "verify_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::string problem = tangle_fuzz::CheckVerifyInput(data, size); !problem.empty()) tangle_fuzz::Fail(problem);
  return 0;
}
