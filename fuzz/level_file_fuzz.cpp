// libFuzzer entry for the checks in level_file_check.h.
#include "level_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::string problem = tangle_fuzz::CheckLevelFileInput(data, size); !problem.empty()) tangle_fuzz::Fail(problem);
  return 0;
}
