// Read-only resource text files ("Data/...") from the shipped data folder, and the
// app's private files folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  Resources() = default;
  explicit Resources(std::filesystem::path dataRoot, std::filesystem::path filesDir = {});

  // Text of a resource such as "Data/1/1/lv_1", or nullopt when it does not exist or
  // the path leaves the data folder (absolute, "." or "..", empty parts, backslashes,
  // NUL). Files over kMaxTextBytes are refused with nullopt too; nothing is logged,
  // the caller reports a missing resource in its own words.
  std::optional<std::string> ReadText(const std::string& relativePath) const;
  bool Exists(const std::string& relativePath) const;

  const std::filesystem::path& DataRoot() const { return dataRoot_; }
  const std::filesystem::path& FilesDir() const { return filesDir_; }

  // Creates the files folder (and its parents) when missing; false when there is no
  // files folder or it cannot be made.
  bool CreateFilesDir() const;

  // The data folder next to the binary or up to three folders above it (a "data"
  // folder holding "Data"), else the source tree's. An empty executable means this
  // process's own binary.
  static std::filesystem::path FindDataRoot(const std::filesystem::path& executable);
  // The app's private files folder: "files" beside the preference store file.
  static std::filesystem::path FilesDirBeside(const std::filesystem::path& preferencesFile);

  static constexpr std::uintmax_t kMaxTextBytes = 1024 * 1024;

 private:
  std::optional<std::filesystem::path> Resolve(const std::string& relativePath) const;
  std::filesystem::path dataRoot_;
  std::filesystem::path filesDir_;
};

}  // namespace engine
