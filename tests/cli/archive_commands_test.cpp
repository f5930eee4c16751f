// roamlet-cli export and unpack: a tour packed on one computer, with a file
// from outside its folder, unpacks elsewhere with no missing file and
// compiles to the same pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::ReadBytes;
using test::RunCli;
using test::ShellQuote;
using test::TempFolder;
using test::WriteBytes;
using ::testing::HasSubstr;

std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = ReadBytes(entry.path());
    return files;
}

TEST(ArchiveCommands, AnExportedTourUnpacksAndCompilesToTheSamePages) {
    ::setenv("SOURCE_DATE_EPOCH", "1709596800", 1);
    TempFolder folder;
    const std::string home = folder / "made here/Harbour Town";
    fs::create_directories(folder / "made here");
    fs::copy(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town", home, fs::copy_options::recursive);
    // One photograph lies outside the tour's folder, named by its full path.
    fs::create_directories(folder / "camera");
    fs::rename(home + "/Photos/The Old Harbour North.jpg", folder / "camera/North.jpg");
    const std::string tour = home + "/Harbour Town.vtr";
    std::string text = ReadBytes(tour);
    const std::string old = "<PHOTO>Photos/The Old Harbour North.jpg</PHOTO>";
    ASSERT_NE(text.find(old), std::string::npos);
    text.replace(text.find(old), old.size(), "<PHOTO>" + (folder / "camera/North.jpg") + "</PHOTO>");
    // Another names a file of the tour's own folder by its full path.
    const std::string east = "<PHOTO>Photos/The Old Harbour East.jpg</PHOTO>";
    ASSERT_NE(text.find(east), std::string::npos);
    text.replace(text.find(east), east.size(), "<PHOTO>" + home + "/Photos/The Old Harbour East.jpg</PHOTO>");
    WriteBytes(tour, text);

    CliResult compiled = RunCli(folder, "compile " + ShellQuote(tour) + " --output " + ShellQuote(folder / "site here"));
    ASSERT_EQ(compiled.exitCode, 0) << compiled.err;
    CliResult exported = RunCli(folder, "export " + ShellQuote(tour) + " " + ShellQuote(folder / "tour.zip"));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(ReadBytes(tour), text);   // the tour on disk is unchanged

    // Elsewhere: the camera folder and the tour's folder are gone.
    fs::rename(folder / "camera", folder / "camera gone");
    fs::rename(folder / "made here", folder / "made here gone");
    fs::create_directories(folder / "there");
    CliResult unpacked = RunCli(folder, "unpack " + ShellQuote(folder / "tour.zip") + " " + ShellQuote(folder / "there"));
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    EXPECT_EQ(unpacked.out, folder / "there/Harbour Town.vtr\n");
    EXPECT_TRUE(fs::exists(folder / "there/photos/North.jpg"));
    EXPECT_THAT(ReadBytes(folder / "there/Harbour Town.vtr"), HasSubstr("<PHOTO>photos/North.jpg</PHOTO>"));
    EXPECT_THAT(ReadBytes(folder / "there/Harbour Town.vtr"), HasSubstr("<PHOTO>Photos/The Old Harbour East.jpg</PHOTO>"));

    CliResult again = RunCli(folder, "compile " + ShellQuote(folder / "there/Harbour Town.vtr") + " --output " +
                                         ShellQuote(folder / "site there"));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto here = FolderFiles(folder / "site here");
    const auto there = FolderFiles(folder / "site there");
    ASSERT_EQ(here.size(), there.size());
    for (const auto& [name, bytes] : here) EXPECT_TRUE(there.count(name) && there.at(name) == bytes) << name;

    // The same archive again into the same folder: refused, nothing changed.
    CliResult twice = RunCli(folder, "unpack " + ShellQuote(folder / "tour.zip") + " " + ShellQuote(folder / "there"));
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_THAT(twice.err, HasSubstr("is in the folder already"));
}

}  // namespace
}  // namespace roamlet
