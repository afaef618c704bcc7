/*
 * Turns resource names into file contents and decides which data folder they come from. Reading
 * passes through Resolve, which checks the name as text, then the file system entry, then the real
 * location once links are followed; only after that is the size checked and the file read.
 * Failures come back as empty optionals, with a reason when something present was refused. The
 * folder choice tries an explicit option, the environment, the surroundings of the binary and
 * finally the source tree.
 */
#include "engine/resources.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// A resource path is plain "part/part/..." with no way out of the data folder.
bool IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  // Backslashes can separate folders on some systems and would slip past the split on '/', while a
  // NUL would cut the name short in a system call.
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts also cover doubled and trailing slashes: "Data//x" and "Data/" are both refused.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  // Compares whole path parts, not characters: "/srv/data2/x" shares a text prefix with
  // "/srv/data" but differs at its last part, so it is not within.
  auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

}  // namespace

Resources::Resources(std::filesystem::path dataRoot, std::filesystem::path filesDir)
    : dataRoot_(std::move(dataRoot)), filesDir_(std::move(filesDir)) {}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& relativePath, std::string* whyNot) const {
  auto refuse = [whyNot](const std::string& why) -> std::optional<std::filesystem::path> {
    if (whyNot) *whyNot = why;
    return std::nullopt;
  };
  // No data folder counts as a missing resource, so no reason is given.
  if (dataRoot_.empty()) return std::nullopt;
  if (!IsSafeRelativePath(relativePath)) return refuse("the path leaves the data folder");
  std::error_code ec;
  std::filesystem::path full = dataRoot_ / relativePath;
  // Looks at the entry itself without following a link, which lets a dangling link be told apart
  // from a name that does not exist.
  const auto linkStatus = std::filesystem::symlink_status(full, ec);
  if (!std::filesystem::exists(linkStatus)) return std::nullopt;  // simply not there
  const auto status = std::filesystem::status(full, ec);
  if (!std::filesystem::exists(status)) return refuse("it is a link that leads nowhere");
  if (!std::filesystem::is_regular_file(status)) return refuse("it is not a regular file");
  // A link inside the data folder must not lead outside it either.
  std::filesystem::path real = std::filesystem::canonical(full, ec);
  if (ec) return refuse("its real path cannot be found: " + ec.message());
  // The root is resolved too, since the data folder may itself be reached through a link and the
  // comparison would then fail for every file.
  std::filesystem::path root = std::filesystem::canonical(dataRoot_, ec);
  if (ec) return refuse("the data folder's real path cannot be found: " + ec.message());
  if (!IsWithin(real, root)) return refuse("it is a link that leads out of the data folder");
  return real;
}

std::optional<std::string> Resources::ReadText(const std::string& relativePath, std::string* whyNot) const {
  // Cleared first because Resolve leaves the reason untouched when the resource is simply absent.
  if (whyNot) whyNot->clear();
  auto file = Resolve(relativePath, whyNot);
  if (!file) return std::nullopt;
  auto refuse = [whyNot](const std::string& why) -> std::optional<std::string> {
    if (whyNot) *whyNot = why;
    return std::nullopt;
  };
  std::error_code ec;
  auto size = std::filesystem::file_size(*file, ec);
  if (ec) return refuse("its size cannot be read: " + ec.message());
  // Checked before the buffer is allocated; exactly 1048576 bytes still pass.
  if (size > kMaxTextBytes)
    return refuse("it has " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxTextBytes) +
                  " a resource may have");
  std::ifstream in(*file, std::ios::binary);
  if (!in) return refuse("it cannot be opened");
  std::string text;
  text.resize(static_cast<size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(size));
  // Trims to what was really read, in case the file shrank after its size was taken. A short read
  // sets the fail and end flags but not bad, so it still succeeds.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return refuse("it cannot be read");
  return text;
}

// Does not look at the size, so ReadText may still refuse a file that exists.
bool Resources::Exists(const std::string& relativePath) const { return Resolve(relativePath).has_value(); }

bool Resources::CreateFilesDir() const {
  if (filesDir_.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(filesDir_, ec);
  // The result of create_directories is not used, as it is false for a folder that was already
  // there; the error code and this check decide.
  return !ec && std::filesystem::is_directory(filesDir_, ec);
}

namespace {

// A "data" folder holding "Data" beside the binary or up to three folders above it.
std::optional<std::filesystem::path> FindBesideBinary(const std::filesystem::path& executable) {
  if (executable.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(executable, ec).parent_path();
  // For /opt/app/build/bin/game this tries the bin, build, app and opt folders in turn, and stops
  // early at the file system root, which is its own parent.
  for (int level = 0; level <= 3 && !folder.empty(); ++level) {
    std::filesystem::path candidate = folder / "data";
    if (std::filesystem::is_directory(candidate / "Data", ec)) return candidate;
    if (folder == folder.root_path()) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path Resources::FindDataRoot(const std::filesystem::path& executable) {
  return FindBesideBinary(executable).value_or(TANGLE_SOURCE_DATA_DIR);
}

Resources::DataRootChoice Resources::ChooseDataRoot(const std::optional<std::filesystem::path>& option,
                                                    const char* environmentValue,
                                                    const std::filesystem::path& program) {
  DataRootChoice choice;
  if (option) {
    choice.root = *option;
    choice.source = "--resources";
    // Kept as asked, but without a folder every shipped level is missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(*option, ec))
      choice.warning = "--resources names " + option->string() + ", which is not a folder; no shipped level can be read";
    return choice;
  }
  // An empty value counts as unset and gives no warning.
  if (environmentValue != nullptr && environmentValue[0] != '\0') {
    std::error_code ec;
    if (std::filesystem::is_directory(environmentValue, ec)) {
      choice.root = environmentValue;
      choice.source = kResourcesVariable;
      return choice;
    }
    // A stale setting must not stop the game: say so and look further.
    choice.warning = std::string(kResourcesVariable) + " names " + environmentValue +
                     ", which is not a folder; looking beside the binary";
  }
  // A warning from the environment step stays in the choice and is returned with whichever folder
  // is found from here on.
  if (auto beside = FindBesideBinary(program)) {
    choice.root = *beside;
    choice.source = "beside the binary";
    return choice;
  }
  choice.root = TANGLE_SOURCE_DATA_DIR;
  choice.source = "the source tree";
  return choice;
}

std::filesystem::path Resources::FilesDirBeside(const std::filesystem::path& preferencesFile) {
  // A bare file name has an empty parent, which gives "files" relative to the working directory.
  return preferencesFile.parent_path() / "files";
}

}  // namespace engine
