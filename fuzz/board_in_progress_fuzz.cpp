// libFuzzer entry for the checks in board_in_progress_check.h.
#include "board_in_progress_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::string problem = tangle_fuzz::CheckBoardInProgressInput(data, size); !problem.empty())
    tangle_fuzz::Fail(problem);
  return 0;
}
