/*
 * Runs the build command: it checks the options, fills a BuildOptions, hands it to BuildLevels and
 * prints the figures that come back. Input is refused through BadInput before any level is built,
 * while an error from the build itself ends with kFailed, so scripts can tell the two apart by
 * exit code. Progress lines and figures go to standard output, problems to standard error.
 */
#include <chrono>
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "solver/level_builder.h"
#include "solver/parallel.h"

namespace tangle_levels {

// Returns the exit code so that a command can report and leave in one statement; the other
// commands use it the same way.
int BadInput(const std::string& message) {
  std::fprintf(stderr, "tangle-levels: %s\n", message.c_str());
  return kBadInput;
}

int RunBuild(const std::vector<std::string>& words) {
  using namespace Corvane::Pipeway;
  std::string error;
  auto args = ParseArguments(words, {"mode", "seed", "out", "threads", "packs", "levels"}, &error);
  if (!args) return BadInput(error);
  if (!args->positional.empty()) return BadInput("build takes no word \"" + args->positional.front() + "\"");
  if (!args->Has("seed")) return BadInput("build needs --seed S");
  if (!args->Has("out")) return BadInput("build needs --out DIR");
  if (!UsableOutFolder(args->options.at("out"), &error)) return BadInput(error);

  BuildOptions options;
  options.outDir = args->options.at("out");
  std::optional<uint64_t> seed = ParseSeed(args->options.at("seed"));
  if (!seed) return BadInput("seed \"" + args->options.at("seed") + "\" is not a whole number 0 to 2^64-1");
  options.seed = *seed;
  // Set before ReadModeAndThreads, which overwrites it only when --threads is given. The mode
  // likewise keeps the default of BuildOptions when --mode is absent.
  options.threads = DefaultWorkers();
  if (!ReadModeAndThreads(*args, options.mode, options.threads, &error)) return BadInput(error);
  if (args->Has("levels")) {
    auto levels = ParseWhole(args->options.at("levels"), 1, 160);
    if (!levels) return BadInput("levels \"" + args->options.at("levels") + "\" is not a number 1 to 160");
    options.levelsPerPack = static_cast<int>(*levels);
  }
  if (args->Has("packs")) {
    auto packs = ParsePacks(args->options.at("packs"), &error);
    if (!packs) return BadInput(error);
    options.packs = *packs;
  }
  // Flushed after each line because output to a pipe or file is otherwise held back in a buffer,
  // and progress would show up late.
  options.progress = [](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); };

  const auto start = std::chrono::steady_clock::now();
  BuildResult result = BuildLevels(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Printed before the error is looked at, so a failed build still shows the figures its result
  // holds.
  for (const SizeStats& s : result.sizes) {
    // The unique share is taken of the boards generated, not of all candidates: with 200
    // candidates, 40 of them not generated and 120 unique, it is 120 of 160, or 75.0%. The guard
    // below avoids dividing by zero when nothing was generated.
    int generated = s.candidates - s.notGenerated;
    std::printf("%d x %d: %d candidates, %d generated, %d unique (%.1f%%), %d multiple, %d unsolvable, "
                "%d repeats, %d not the generator's solution; solver median %.3f ms, max %.3f ms; "
                "difficulty search median %.3f ms, max %.3f ms\n",
                s.columns, s.rows, s.candidates, generated, s.unique,
                generated > 0 ? 100.0 * s.unique / generated : 0.0, s.multiple, s.unsolvable, s.repeats,
                s.mismatched, Median(s.solveMillis), Maximum(s.solveMillis), Median(s.rateMillis), Maximum(s.rateMillis));
  }
  for (const PackBuild& p : result.packs)
    std::printf("pack %d (%d x %d): difficulty of level 1 %d, of the last level %d\n", p.pack, p.columns, p.rows,
                p.firstDifficulty, p.lastDifficulty);
  if (!result.error.empty()) {
    std::fprintf(stderr, "tangle-levels: build failed: %s\n", result.error.c_str());
    return kFailed;
  }
  std::printf("built %zu packs in %.1f s with %d thread%s\n", result.packs.size(), seconds, options.threads,
              options.threads == 1 ? "" : "s");
  return kOk;
}

}  // namespace tangle_levels
