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
  // NUL). Files over kMaxTextBytes, links leading out of the data folder and what is
  // not a regular file are refused with nullopt too. Nothing is logged: the caller
  // reports it in its own words, with *whyNot (when given) saying why a resource that
  // is there was refused; it is left empty when there is no such resource at all.
  std::optional<std::string> ReadText(const std::string& relativePath, std::string* whyNot = nullptr) const;
  bool Exists(const std::string& relativePath) const;

  const std::filesystem::path& DataRoot() const { return dataRoot_; }
  const std::filesystem::path& FilesDir() const { return filesDir_; }

  // Creates the files folder (and its parents) when missing; false when there is no
  // files folder or it cannot be made.
  bool CreateFilesDir() const;

  // The data folder next to the binary or up to three folders above it (a "data"
  // folder holding "Data"), else the source tree's. An empty executable path finds
  // the source tree's.
  static std::filesystem::path FindDataRoot(const std::filesystem::path& executable);

  // Which data folder a run uses, first that applies: the --resources folder; the
  // folder in the environment variable kResourcesVariable (its value is passed in,
  // null when unset); a data folder found from the binary's path as given on the
  // command line (argv[0], see FindDataRoot); the source tree's. No /proc lookup, so
  // it works where there is none.
  struct DataRootChoice {
    std::filesystem::path root;
    std::string source;   // which rule gave it, for the log
    std::string warning;  // set when --resources or the environment named a folder that is not there
  };
  static DataRootChoice ChooseDataRoot(const std::optional<std::filesystem::path>& option,
                                       const char* environmentValue, const std::filesystem::path& program);
  static constexpr const char* kResourcesVariable = "TANGLE_SPAN_RESOURCES";
  // The app's private files folder: "files" beside the preference store file.
  static std::filesystem::path FilesDirBeside(const std::filesystem::path& preferencesFile);

  static constexpr std::uintmax_t kMaxTextBytes = 1024 * 1024;

 private:
  std::optional<std::filesystem::path> Resolve(const std::string& relativePath, std::string* whyNot = nullptr) const;
  std::filesystem::path dataRoot_;
  std::filesystem::path filesDir_;
};

}  // namespace engine
