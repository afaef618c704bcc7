// Read-only resource text files ("Data/...") from the shipped data folder, and the
// app's private files folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  Resources() = default;
  explicit Resources(std::filesystem::path dataRoot, std::filesystem::path filesDir = {});

  // Text of a resource such as "Data/1/1/lv_1", or nullopt when it does not exist or
  // the path leaves the data folder (absolute, "..", empty parts).
  std::optional<std::string> ReadText(const std::string& relativePath) const;
  bool Exists(const std::string& relativePath) const;

  const std::filesystem::path& DataRoot() const { return dataRoot_; }
  const std::filesystem::path& FilesDir() const { return filesDir_; }

  // The data folder next to the binary, else the source tree's.
  static std::filesystem::path FindDataRoot(const std::filesystem::path& executable);

 private:
  std::optional<std::filesystem::path> Resolve(const std::string& relativePath) const;
  std::filesystem::path dataRoot_;
  std::filesystem::path filesDir_;
};

}  // namespace engine
