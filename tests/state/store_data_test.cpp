/*
 * Checks that StoreData reads resource texts from the Data folder and keeps saved files inside the
 * files folder, both placed in a temporary directory. SaveFile and LoadFile answer a refused name
 * or a failed access with a log line, not an exception, and a load that fails gives an empty
 * string.
 */
#include "state/store_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/context.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;

class StoreDataTest : public ::testing::Test {
 protected:
  StoreDataTest() {
    root_ = fs::temp_directory_path() / ("state_store_" + std::to_string(std::random_device{}()));
    // Makes no files folder, so the first SaveFile has to create it.
    fs::create_directories(root_ / "data" / "Data" / "1" / "3");
    std::ofstream(root_ / "data" / "Data" / "1" / "3" / "lv_27") << "[\"level\"]";
    ctx.resources = engine::Resources(root_ / "data", root_ / "files");
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { logLines.push_back(line); });
  }
  ~StoreDataTest() override {
    std::error_code error;
    fs::remove_all(root_, error);
  }

  fs::path root_;
  engine::Context ctx;
  std::vector<std::string> logLines;
};

TEST_F(StoreDataTest, ReadsResourceTextsUnderData) {
  EXPECT_EQ(StoreData::LoadResourceTextfile(ctx, "1/3/lv_27"), "[\"level\"]");
  EXPECT_EQ(StoreData::LoadResourceTextfile(ctx, "1/3/lv_28"), "");
  EXPECT_EQ(StoreData::LoadResourceTextfile(ctx, "../files/x"), "");
}

TEST_F(StoreDataTest, SavedFileReadsBackWhole) {
  // The length is given because a plain literal would end at the zero byte, after 17 characters
  // instead of 24.
  std::string data("line one\nline two\0binary", 24);
  StoreData::SaveFile(ctx, "board.json", data);  // the folder is made on first save
  EXPECT_EQ(StoreData::LoadFile(ctx, "board.json"), data);
  StoreData::SaveFile(ctx, "board.json", "short");
  EXPECT_EQ(StoreData::LoadFile(ctx, "board.json"), "short");
  EXPECT_TRUE(logLines.empty());
}

TEST_F(StoreDataTest, MissingFileReadsEmptyWithoutComplaint) {
  EXPECT_EQ(StoreData::LoadFile(ctx, "nothing.txt"), "");
  EXPECT_TRUE(logLines.empty());
}

TEST_F(StoreDataTest, NamesThatLeaveTheFolderAreRefused) {
  // An absent file is silent, but a refused name is logged, with the name on loading and without
  // it on saving. From the files folder, ../escape would land at root_/escape, where the last
  // check looks.
  for (const char* name : {"../escape", "a/b", "/etc/passwd", "..", ".", "", "a\\b"}) {
    logLines.clear();
    StoreData::SaveFile(ctx, name, "x");
    EXPECT_EQ(logLines, std::vector<std::string>{"Can't save file"}) << name;
    logLines.clear();
    EXPECT_EQ(StoreData::LoadFile(ctx, name), "") << name;
    EXPECT_EQ(logLines, std::vector<std::string>{std::string("Can't laod file ") + name}) << name;
  }
  EXPECT_FALSE(fs::exists(root_ / "escape"));
}

TEST_F(StoreDataTest, FolderInPlaceOfTheFileIsLoggedNotThrown) {
  // The name itself is acceptable, but a folder cannot be opened as a file, so both calls fail at
  // that later step.
  fs::create_directories(root_ / "files" / "taken");
  StoreData::SaveFile(ctx, "taken", "x");
  EXPECT_EQ(StoreData::LoadFile(ctx, "taken"), "");
  EXPECT_EQ(logLines, (std::vector<std::string>{"Can't save file", "Can't laod file taken"}));
}

}  // namespace
}  // namespace Corvane
