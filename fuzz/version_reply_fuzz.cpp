// libFuzzer entry for the checks in version_reply_check.h.
#include "version_reply_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::string problem = tangle_fuzz::CheckVersionReplyInput(data, size); !problem.empty())
    tangle_fuzz::Fail(problem);
  return 0;
}
