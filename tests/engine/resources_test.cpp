/*
 * Tests how game data is found and read from disk, using real files in a scratch folder. Reading
 * takes paths relative to the data root and answers nullopt for anything missing, malformed, too
 * large or outside that root. The later tests cover the choice of the root itself: a search
 * upwards from the program's folder, then the order in which option, environment and search
 * results are considered.
 */
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "support/scratch_dir.h"

namespace {

using engine::Resources;
using test_support::ScratchDir;
using test_support::WriteFile;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(root_ / "Data/1/1/lv_1", "[\"0-0-1-0-0\"]");
    // A real file next to the data folder, so that a refused "../secret" is a refusal and not
    // merely a missing file.
    WriteFile(dir_ / "secret", "outside the data folder");
  }
  // The order of these members matters: root_ is built from dir_, and resources_ from both.
  ScratchDir dir_;
  std::filesystem::path root_ = dir_ / "data";
  Resources resources_{root_, dir_ / "store/files"};
};

TEST_F(ResourcesTest, ReadsAFileUnderTheDataFolder) {
  EXPECT_EQ(resources_.ReadText("Data/1/1/lv_1"), "[\"0-0-1-0-0\"]");
  EXPECT_TRUE(resources_.Exists("Data/1/1/lv_1"));
  EXPECT_EQ(resources_.ReadText("Data/1/1/lv_2"), std::nullopt);
  EXPECT_FALSE(resources_.Exists("Data/1/1/lv_2"));
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheDataFolder) {
  // Most entries would lead to an existing file or folder if handed straight to the file system.
  // The one with an embedded zero needs its explicit length, 13 + 1 + 4 = 18; otherwise the string
  // would stop at the zero and become the valid path.
  const std::string refused[] = {
      "",
      "/etc/passwd",
      (root_ / "Data/1/1/lv_1").string(),  // absolute, even though it is inside
      "../secret",
      "Data/../../secret",
      "Data/../Data/1/1/lv_1",  // ".." is refused even when it would stay inside
      "Data//1/1/lv_1",
      "Data/1/1/lv_1/",
      "./Data/1/1/lv_1",
      "Data\\1\\1\\lv_1",
      std::string("Data/1/1/lv_1\0.txt", 18),
      "Data/1/1",  // a folder, not a text
  };
  for (const auto& path : refused) {
    EXPECT_EQ(resources_.ReadText(path), std::nullopt) << path;
    EXPECT_FALSE(resources_.Exists(path)) << path;
  }
}

TEST_F(ResourcesTest, RefusesALinkThatLeadsOutside) {
  // The path text itself is harmless, so the escape shows up only when the link is resolved.
  std::filesystem::create_symlink(dir_ / "secret", root_ / "Data/escape");
  EXPECT_EQ(resources_.ReadText("Data/escape"), std::nullopt);
}

TEST_F(ResourcesTest, RefusesTextsOverTheSizeLimit) {
  WriteFile(root_ / "Data/limit", std::string(Resources::kMaxTextBytes, 'x'));
  WriteFile(root_ / "Data/over", std::string(Resources::kMaxTextBytes + 1, 'x'));
  // The limit is inclusive. value_or turns a refusal into size 0, which fails the comparison
  // instead of throwing.
  EXPECT_EQ(resources_.ReadText("Data/limit").value_or("").size(), Resources::kMaxTextBytes);
  EXPECT_EQ(resources_.ReadText("Data/over"), std::nullopt);
}

TEST_F(ResourcesTest, CreatesTheFilesFolderOnDemand) {
  EXPECT_FALSE(std::filesystem::exists(resources_.FilesDir()));
  EXPECT_TRUE(resources_.CreateFilesDir());
  EXPECT_TRUE(std::filesystem::is_directory(resources_.FilesDir()));
  EXPECT_TRUE(resources_.CreateFilesDir());  // already there

  // An ordinary file where the parent folder should be makes creation impossible, which must be
  // reported as false. The same goes for a Resources given no files folder.
  WriteFile(dir_ / "plain-file", "x");
  EXPECT_FALSE(Resources(root_, dir_ / "plain-file/files").CreateFilesDir());
  EXPECT_FALSE(Resources(root_).CreateFilesDir());
  EXPECT_EQ(Resources::FilesDirBeside("/data/tangle-span/prefs.db"), "/data/tangle-span/files");
}

TEST(FindDataRootTest, LooksBesideTheBinaryThenUpToThreeFoldersAbove) {
  ScratchDir dir;
  struct Case {
    const char* dataAt;  // folder that gets a "data/Data" inside, relative to the scratch folder
    const char* binary;  // relative to the scratch folder
    bool found;
  };
  // In the third row the search starts in a/b/c/d and climbs through c and b to a, exactly three
  // steps. The last row would need a fourth.
  const Case cases[] = {
      {"a", "a/tangle-span", true},
      {"a", "a/b/tangle-span", true},
      {"a", "a/b/c/d/tangle-span", true},
      {"a", "a/b/c/d/e/tangle-span", false},  // four folders up: too far
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir / "a");
    std::filesystem::create_directories(dir / c.dataAt / "data/Data");
    // When the search finds nothing, the answer is the source tree's data folder, fixed at build
    // time.
    std::filesystem::path expected =
        c.found ? dir / c.dataAt / "data" : std::filesystem::path(TANGLE_SOURCE_DATA_DIR);
    EXPECT_EQ(Resources::FindDataRoot(dir / c.binary), expected) << c.binary;
  }

  // The nearest one wins, and a "data" folder without "Data" inside is not taken.
  std::filesystem::remove_all(dir / "a");
  std::filesystem::create_directories(dir / "a/data/Data");
  std::filesystem::create_directories(dir / "a/b/data/Data");
  std::filesystem::create_directories(dir / "a/b/c/data/other");
  // From a/b/c the first "data" lacks "Data" and is passed over, then a/b/data matches before
  // a/data is reached.
  EXPECT_EQ(Resources::FindDataRoot(dir / "a/b/c/tangle-span"), dir / "a/b/data");
}

TEST(ChooseDataRootTest, OptionThenEnvironmentThenBesideTheBinaryThenSourceTree) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "option/Data");
  std::filesystem::create_directories(dir / "env/Data");
  std::filesystem::create_directories(dir / "bin/data/Data");
  // The table keeps raw pointers into env and missing, so both strings must outlive it.
  const std::string env = (dir / "env").string();
  const std::string missing = (dir / "no-such-folder").string();
  const std::filesystem::path beside = dir / "bin/tangle-span";
  const std::filesystem::path lonely = dir / "elsewhere/tangle-span";
  struct Case {
    std::optional<std::filesystem::path> option;
    const char* environment;
    std::filesystem::path program;
    std::filesystem::path root;
    std::string source;
    bool warns;
  };
  // A bad option and a bad environment value differ: the option is kept as the root, while the
  // environment value is dropped and the search goes on. Both give a warning.
  const Case cases[] = {
      {dir / "option", env.c_str(), beside, dir / "option", "--resources", false},
      {missing, env.c_str(), beside, missing, "--resources", true},  // kept as asked, with a warning
      {std::nullopt, env.c_str(), beside, dir / "env", "TANGLE_SPAN_RESOURCES", false},
      {std::nullopt, nullptr, beside, dir / "bin/data", "beside the binary", false},
      {std::nullopt, "", beside, dir / "bin/data", "beside the binary", false},  // set but empty: unset
      {std::nullopt, missing.c_str(), beside, dir / "bin/data", "beside the binary", true},
      {std::nullopt, nullptr, lonely, TANGLE_SOURCE_DATA_DIR, "the source tree", false},
      {std::nullopt, nullptr, "", TANGLE_SOURCE_DATA_DIR, "the source tree", false},
  };
  for (const auto& c : cases) {
    Resources::DataRootChoice choice = Resources::ChooseDataRoot(c.option, c.environment, c.program);
    // The null check is needed because a std::string cannot be joined with a null pointer.
    const std::string label = c.source + " / " + (c.environment ? c.environment : "(unset)");
    EXPECT_EQ(choice.root, c.root) << label;
    EXPECT_EQ(choice.source, c.source) << label;
    // Compares only whether there is a warning, so its wording can change freely.
    EXPECT_EQ(!choice.warning.empty(), c.warns) << label;
  }
}

}  // namespace
