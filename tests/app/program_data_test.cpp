/*
 * Checks how the program's data folder is chosen. A non-empty environment value wins. Otherwise an
 * executable whose sibling share/roamlet folder holds Buttons uses that folder, and anything else
 * falls back to the source path the caller passes. DefaultProgramFolder is checked the same way,
 * using ROAMLET_DATA_DIR and the ROAMLET_SOURCE_DATA_DIR build value.
 */
#include "app/platform/program_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace roamlet {
namespace {

namespace fs = std::filesystem;

// An installed tree (PREFIX/bin, PREFIX/share/roamlet/Buttons) and a build
// tree without a share folder, in a temporary folder.
class ProgramData : public ::testing::Test {
protected:
    // The process id keeps parallel runs in separate processes from sharing, or removing, each
    // other's folder.
    fs::path root = fs::temp_directory_path() / ("roamlet-program-data-" + std::to_string(::getpid()));
    // No folder is made for this path; it only has to come back unchanged as the fallback.
    std::string source = "/src/roamlet/data";

    void SetUp() override {
        fs::create_directories(root / "usr/bin");
        fs::create_directories(root / "usr/share/roamlet/Buttons");
        fs::create_directories(root / "opt/bin");
        fs::create_directories(root / "opt/share/roamlet");   // no Buttons: not ours
        fs::create_directories(root / "build/src/cli");
        // This share folder sits beside src, not beside src/cli, so the build executable must
        // still fall back to the source path.
        fs::create_directories(root / "build/share/roamlet/Buttons");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string At(const char* relative) const { return (root / relative).string(); }
};

TEST_F(ProgramData, InstalledProgramsUseTheirShareFolderAndBuildsTheSourceTree) {
    const struct {
        std::string executable, environment, expected;
    } cases[] = {
        {At("usr/bin/roamlet-cli"), "", At("usr/share/roamlet")},
        {At("usr/bin/../bin/roamlet"), "", At("usr/share/roamlet")},
        {At("opt/bin/roamlet"), "", source},          // a share folder without the data
        {At("build/src/cli/roamlet-cli"), "", source},   // a build folder
        {"", "", source},                                // the executable is unknown
        {At("usr/bin/roamlet"), "/elsewhere/data", "/elsewhere/data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramDataFolder(c.executable, c.environment, source), c.expected)
            << c.executable << " / " << c.environment;
}

TEST(DefaultProgramFolder, TheEnvironmentComesFirstAndTestsUseTheSourceTree) {
    // The variable is process-wide, so its value is kept and put back at the end; if it was unset
    // before, it stays unset.
    const char* old = std::getenv("ROAMLET_DATA_DIR");
    const std::string saved = old ? old : "";
    setenv("ROAMLET_DATA_DIR", "/somewhere/data", 1);
    EXPECT_EQ(DefaultProgramFolder(), "/somewhere/data");
    unsetenv("ROAMLET_DATA_DIR");
    EXPECT_EQ(DefaultProgramFolder(), ROAMLET_SOURCE_DATA_DIR);
    if (old) setenv("ROAMLET_DATA_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace roamlet
