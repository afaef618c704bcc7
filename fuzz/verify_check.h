// The level tool's verify step on one level file of any content: the board's strict
// reader, then the exact solver (Corvane::Pipeway::CheckPacks on one pack and level).
//
// Input: one selector byte, then the file.
//   selector % 3        game mode 0, 1 or 2
//   (selector / 3) % 5  pack 1, 2, 4, 7 or 11 (boards 4x5, 5x6, 6x7, 7x8, 8x10)
//
// Checks: the file is rejected exactly when the strict reader refuses it, always with
// a reason; a file that loads with at least one line is its own solution, so a search
// that finished found at least one. (A Freeze file with no lines loads, every cell
// frozen, and has nothing to solve: verify rightly calls it unsolvable.)
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "lines/level/level_file.h"
#include "fuzz_support.h"
#include "solver/pack_check.h"

namespace tangle_fuzz {

inline const std::filesystem::path& VerifyFuzzDataRoot() {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("tangle-verify-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
  }();
  return root;
}

inline std::string CheckVerifyInput(const uint8_t* data, size_t size) {
  using namespace Corvane::Pipeway;
  namespace fs = std::filesystem;
  constexpr std::array<int, 5> kPacks{1, 2, 4, 7, 11};
  constexpr std::array<std::array<int, 2>, 5> kSizes{{{4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}}};
  if (size < 1 || size > 1024 * 1024 + 1) return {};
  const int mode = data[0] % 3;
  const size_t packIndex = static_cast<size_t>((data[0] / 3) % 5);
  const int pack = kPacks[packIndex];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  struct ScratchRemoval {
    ~ScratchRemoval() {
      std::error_code ec;
      std::filesystem::remove_all(VerifyFuzzDataRoot(), ec);
    }
  } scratchRemoval;
  fs::path file = VerifyFuzzDataRoot() / "Data" / std::to_string(mode) / std::to_string(pack) / "lv_1";
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

  CheckOptions options;
  options.mode = mode;
  options.packs = {pack};
  options.levels = {1};
  options.threads = 1;
  std::vector<PackCheck> packs = CheckPacks(VerifyFuzzDataRoot(), options);
  FUZZ_REQUIRE(packs.size() == 1 && packs[0].levels.size() == 1, "verify did not check exactly the one file");
  const LevelCheck& level = packs[0].levels[0];
  FUZZ_REQUIRE(!level.missing, "the written file counts as missing");

  std::string reason;
  auto read = ReadLevelText(text, mode, kSizes[packIndex][0], kSizes[packIndex][1], &reason);
  bool reads = read.has_value();
  FUZZ_REQUIRE(level.rejected == !reads, std::string("verify and the reader disagree: ") +
                                             (level.rejected ? "rejected " + level.reason : "loaded") + " / " +
                                             (reads ? "reads" : "refused " + reason));
  if (level.rejected) FUZZ_REQUIRE(!level.reason.empty(), "a rejection without a reason");
  else if (!read->lines.empty())
    FUZZ_REQUIRE(level.solutions >= 1, "a loaded level is its own solution, none was found");
  FUZZ_REQUIRE(level.solutions >= 0 && level.solutions <= 2, "solution count out of range");
  return {};
}

}  // namespace tangle_fuzz
