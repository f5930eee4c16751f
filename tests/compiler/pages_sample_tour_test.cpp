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
#include "app/document/open_tour.h"
#include "tourfile/tour_writer.h"

namespace roamlet::testing {
namespace {

namespace fs = std::filesystem;

// The sample tour's folder; it is also passed to the compiler as the third folder.
const std::string kSampleFolder = std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town";

// Reads in binary so CR LF bytes survive byte-for-byte comparisons; a file that cannot be opened
// yields an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    // Lists only the top level of the folder, so files in subfolders are not included.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

class SampleTourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed source date makes the date printed on pages independent of the clock, so two
        // compiles can match byte for byte.
        setenv("SOURCE_DATE_EPOCH", "1709596800", 1);   // 5 March 2024
        session.session.programFolder = ROAMLET_SOURCE_DATA_DIR;
        ASSERT_TRUE(ReadTourText(session.session, ReadAll(kSampleFolder + "/Harbour Town.vtr")));
        session.tour().TourPath = kSampleFolder + "/Harbour Town.vtr";
        // mkdtemp rewrites the trailing XXXXXX in place, so pattern then names the folder it
        // created; each test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "roamlet-sample-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    // The error_code overload keeps a failed removal from throwing; if SetUp stopped before
    // creating a folder, root is empty and nothing is removed.
    void TearDown() override {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }

    // Compiles the sample tour into root/name; the files written.
    // phonePages: -1 as the tour says, 0 classic pages, 1 pages for phones.
    std::map<std::string, std::string> Compile(const std::string& name, int phonePages = -1) {
        // Each compile writes to its own subfolder of root, so two compiles in one test do not
        // overwrite each other.
        fs::path out = fs::path(root) / name;
        fs::create_directories(out);
        // A compiler is built on each call from session.tour(), so settings a test changes
        // beforehand, such as CdVersion, take effect.
        Compiler c(session.tour(), session.session.ui,
                   CompilerFolders{out.string(), ROAMLET_SOURCE_DATA_DIR, kSampleFolder}, fonts);
        c.PhonePagesOverride = phonePages;
        // These are EXPECT rather than ASSERT, so the files written are still returned and checked
        // even after a failure.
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
        // Targets of type-0 links are excluded from the check below.
        for (const TourLink& link : session.tour().Links)
            if (link.LinkType == 0) outside.insert(link.Target);

        // Group 2 captures the attribute value. The \b keeps names such as DATASRC from matching.
        const std::regex reference(R"re(\b(HREF|SRC|BACKGROUND|USEMAP)="([^"]*)")re", std::regex::icase);
        int checked = 0;
        for (const auto& [name, text] : files) {
            if (name.size() < 4 || name.substr(name.size() - 4) != ".htm") continue;
            for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
                std::string target = (*it)[2];
                // Any colon is taken as a scheme (http:, mailto:, javascript:) and skipped.
                if (target.find(':') != std::string::npos || outside.count(target)) continue;
                ++checked;
                // A same-page target such as #Level1 needs NAME="Level1" somewhere in that page.
                if (!target.empty() && target[0] == '#') {
                    EXPECT_THAT(text, ::testing::HasSubstr("NAME=\"" + target.substr(1) + "\""))
                        << name << " refers to " << target;
                    continue;
                }
                // Strips any fragment: location1.htm#top is checked as location1.htm.
                std::string file = target.substr(0, target.find('#'));
                EXPECT_TRUE(files.count(file)) << name << " refers to missing " << target;
            }
        }
        // This keeps the test from passing when the pattern finds nothing to check.
        EXPECT_GT(checked, 500);
    }

    test::TestSession session;
    NoFontCatalogue fonts;
    std::string root;
};

// Writing the loaded tour back must give its file unchanged. == inside EXPECT_TRUE keeps a failure
// from printing both whole texts.
TEST_F(SampleTourTest, TourFileIsInTheWritersOwnLayout) {
    EXPECT_TRUE(BuildTourText(session.tour()) == ReadAll(kSampleFolder + "/Harbour Town.vtr"));
}

// The level, location and link counts are exact, while info pages and businesses only have lower
// bounds.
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

// Disc output adds its own start pages, autorun, script, readme and icon to the site files.
TEST_F(SampleTourTest, EveryReferenceOfTheDiscResolves) {
    session.tour().Settings.Compile.CdVersion = true;
    std::map<std::string, std::string> files = Compile("disc");
    for (const char* file : {"intro.htm", "terms.htm", "index.htm", "autorun.inf", "run.js", "readme.txt",
                             "roamlet.ico"})
        EXPECT_TRUE(files.count(file)) << file;
    ExpectReferencesResolve(files);
}

// ASSERT on a missing name stops the test before second[name] could insert an empty entry and
// compare against it.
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

// A page name must be longer than ".htm" itself.
bool IsPage(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == ".htm"; }

// Counts the non-overlapping matches of the pattern.
int Count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

// The addresses a page links to, each once.
std::set<std::string> LinkTargets(const std::string& page) {
    // The regex is built once. The set drops duplicates and order, so only which addresses are
    // linked is compared.
    static const std::regex href(R"re(\bHREF="([^"]*)")re", std::regex::icase);
    std::set<std::string> targets;
    for (std::sregex_iterator it(page.begin(), page.end(), href), end; it != end; ++it) targets.insert((*it)[1]);
    return targets;
}

// For both web and disc output, phone pages must keep the classic file names and the same link
// targets on every page, and their own references must resolve.
TEST_F(SampleTourTest, PagesForPhonesHaveTheClassicPagesNamesAndLinks) {
    for (bool disc : {false, true}) {
        session.tour().Settings.Compile.CdVersion = disc;
        const std::string kind = disc ? "disc" : "web";
        std::map<std::string, std::string> classic = Compile(kind + "-classic", 0);
        std::map<std::string, std::string> phone = Compile(kind + "-phone", 1);
        std::set<std::string> classicNames, phoneNames;
        for (const auto& entry : classic) classicNames.insert(entry.first);
        for (const auto& entry : phone) phoneNames.insert(entry.first);
        EXPECT_EQ(phoneNames, classicNames) << kind;
        for (const auto& [name, page] : phone)
            if (IsPage(name)) {
                EXPECT_EQ(LinkTargets(page), LinkTargets(classic[name])) << kind << " " << name;
            }
        ExpectReferencesResolve(phone);
    }
}

// Each rule gives the exact number of matches required on every phone page. The img rule's
// negative lookahead catches any img tag with no alt=" inside it.
TEST_F(SampleTourTest, PagesForPhonesAreHtml5InLandmarksWithOneTitle) {
    struct Rule {
        const char* what;
        std::regex pattern;
        int times;   // -1: at least once
    };
    const auto icase = std::regex::icase;
    const std::vector<Rule> rules{
        {"language", std::regex(R"(^<!DOCTYPE html>\r\n<html lang="en">)", icase), 1},
        {"character set", std::regex(R"(<meta charset="windows-1252">)", icase), 1},
        {"viewport", std::regex(R"(<meta name="viewport" content="width=device-width, initial-scale=1">)", icase), 1},
        {"header", std::regex("<header>", icase), 1},
        {"main", std::regex("<main>", icase), 1},
        {"footer", std::regex("<footer>", icase), 1},
        {"one h1", std::regex("<h1[ >]", icase), 1},
        {"no h3 below the h1", std::regex("<h3[ >]", icase), 0},
        {"no other character set", std::regex("content-type", icase), 0},
        {"no image map", std::regex("<(map|area)[ >]", icase), 0},
        {"no background sound tag", std::regex("<bgsound", icase), 0},
        {"no picture without a text", std::regex(R"(<img (?![^>]*\balt=")[^>]*>)", icase), 0},
        {"no presentational body", std::regex(R"(<body [^>]*bgcolor)", icase), 0},
    };
    for (bool disc : {false, true}) {
        session.tour().Settings.Compile.CdVersion = disc;
        for (const auto& [name, page] : Compile(disc ? "disc" : "web", 1)) {
            if (!IsPage(name)) continue;
            for (const Rule& rule : rules) {
                const int found = Count(page, rule.pattern);
                EXPECT_EQ(found, rule.times) << name << ": " << rule.what;
            }
            // Where browsers look for it.
            EXPECT_LT(ToLower(page).find("charset"), 1024u) << name;
        }
    }
}

// Each classic map AREA maps its address to its ALT text. Each phone link must carry a left: clamp
// style and a hidden span repeating its TITLE (the \2). The two maps must be equal, with one entry
// for each of the tour's 13 locations.
TEST_F(SampleTourTest, PagesForPhonesMapsLinkEachLocationOnceByName) {
    std::map<std::string, std::string> classic = Compile("classic", 0);
    std::map<std::string, std::string> phone = Compile("phone", 1);
    // The image map's areas: address and name.
    std::map<std::string, std::string> areas, spots;
    const std::regex area(R"re(<AREA [^>]*HREF="([^"]*)" ALT="([^"]*)")re", std::regex::icase);
    const std::string& before = classic["index.htm"];
    for (std::sregex_iterator it(before.begin(), before.end(), area), end; it != end; ++it) areas[(*it)[1]] = (*it)[2];
    const std::regex spot(R"re(<A HREF="([^"]*)" STYLE="left: clamp\([^"]*" TITLE="([^"]*)"><SPAN CLASS="vh">\2</SPAN></A>)re",
                          std::regex::icase);
    const std::string& after = phone["index.htm"];
    for (std::sregex_iterator it(after.begin(), after.end(), spot), end; it != end; ++it) spots[(*it)[1]] = (*it)[2];
    EXPECT_EQ(spots, areas);
    EXPECT_EQ(areas.size(), 13u);
}

}  // namespace
}  // namespace roamlet::testing
