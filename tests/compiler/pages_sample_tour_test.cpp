// The sample tour compiled from end to end: every page is written, every
// reference from one page to a file of the site resolves, and two compiles
// give the same bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "compiler/compiler.h"
#include "compiler/font_catalogue.h"
#include "model/values.h"
#include "support/test_session.h"
#include "tourfile/tour_reader.h"
#include "tourfile/tour_writer.h"

namespace roamlet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSampleFolder = std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

class SampleTourTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", "1709596800", 1);   // 5 March 2024
        session.session.programFolder = ROAMLET_SOURCE_DATA_DIR;
        ASSERT_TRUE(ReadTourText(session.session, ReadAll(kSampleFolder + "/Harbour Town.vtr")));
        session.tour().TourPath = kSampleFolder + "/Harbour Town.vtr";
        std::string pattern = (fs::temp_directory_path() / "roamlet-sample-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }

    // Compiles the sample tour into root/name; the files written.
    std::map<std::string, std::string> Compile(const std::string& name) {
        fs::path out = fs::path(root) / name;
        fs::create_directories(out);
        Compiler c(session.tour(), session.session.ui,
                   CompilerFolders{out.string(), ROAMLET_SOURCE_DATA_DIR, kSampleFolder}, fonts);
        EXPECT_EQ(CompileTour(c), CompileOutcome::Completed);
        EXPECT_EQ(c.IgnoredErrors, 0);
        return FolderFiles(out);
    }

    // Every reference of every page to a file of the site (not a web or
    // e-mail address) names a file that was written, or an anchor or image
    // map of the page itself.
    void ExpectReferencesResolve(const std::map<std::string, std::string>& files) {
        // Same-site links of the tour point outside the tour's own folder.
        std::set<std::string> outside;
        for (const TourLink& link : session.tour().Links)
            if (link.LinkType == 0) outside.insert(link.Target);

        const std::regex reference(R"re(\b(HREF|SRC|BACKGROUND|USEMAP)="([^"]*)")re", std::regex::icase);
        int checked = 0;
        for (const auto& [name, text] : files) {
            if (name.size() < 4 || name.substr(name.size() - 4) != ".htm") continue;
            for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
                std::string target = (*it)[2];
                if (target.find(':') != std::string::npos || outside.count(target)) continue;
                ++checked;
                if (!target.empty() && target[0] == '#') {
                    EXPECT_THAT(text, ::testing::HasSubstr("NAME=\"" + target.substr(1) + "\""))
                        << name << " refers to " << target;
                    continue;
                }
                std::string file = target.substr(0, target.find('#'));
                EXPECT_TRUE(files.count(file)) << name << " refers to missing " << target;
            }
        }
        EXPECT_GT(checked, 500);
    }

    test::TestSession session;
    NoFontCatalogue fonts;
    std::string root;
};

TEST_F(SampleTourTest, TourFileIsInTheWritersOwnLayout) {
    EXPECT_TRUE(BuildTourText(session.tour()) == ReadAll(kSampleFolder + "/Harbour Town.vtr"));
}

TEST_F(SampleTourTest, TourLoadsWithoutRepairs) {
    const Tour& tour = session.tour();
    EXPECT_EQ(tour.LoadReport, 0u);
    EXPECT_EQ(tour.LevelCount(), 2);
    EXPECT_EQ(tour.LocationCount(), 13);
    EXPECT_GE(tour.InfoPageCount(), 3);
    EXPECT_GE(tour.BusinessCount(), 8);
    EXPECT_EQ(tour.LinkCount(), 4);
}

TEST_F(SampleTourTest, EveryReferenceOfTheWebSiteResolves) {
    std::map<std::string, std::string> files = Compile("site");
    for (const char* page : {"index.htm", "links.htm", "local.htm", "sitemap.htm", "acknowledgements.htm",
                             "favicon.ico", "location1.htm", "location13e.htm", "info1.htm", "blist0.htm",
                             "business1.htm"})
        EXPECT_TRUE(files.count(page)) << page;
    EXPECT_GT(files.size(), 60u);
    ExpectReferencesResolve(files);
}

TEST_F(SampleTourTest, EveryReferenceOfTheDiscResolves) {
    session.tour().Settings.Compile.CdVersion = true;
    std::map<std::string, std::string> files = Compile("disc");
    for (const char* file : {"intro.htm", "terms.htm", "index.htm", "autorun.inf", "run.js", "readme.txt",
                             "roamlet.ico"})
        EXPECT_TRUE(files.count(file)) << file;
    ExpectReferencesResolve(files);
}

TEST_F(SampleTourTest, TwoCompilesGiveTheSameFiles) {
    std::map<std::string, std::string> first = Compile("first");
    std::map<std::string, std::string> second = Compile("second");
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_TRUE(second[name] == bytes) << name << " differs";
    }
    EXPECT_THAT(first["index.htm"], ::testing::HasSubstr("Last updated 5&nbsp;March&nbsp;2024."));
}

}  // namespace
}  // namespace roamlet::testing
