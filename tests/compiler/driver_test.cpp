// The compile driver: inclusion rules, name order, file names, whole runs
// for the web and for CD-ROM, and how errors, Ignore, Abort and Cancel end
// a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "compiler/compiler_fixture.h"
#include "compiler/site_rules.h"
#include "support/node_keys.h"

namespace roamlet::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::EndsWith;
using ::testing::Not;

// Helpers fill `tour` with locations, businesses and info pages; each test makes its compiler only
// after them, as the fixture's usage asks.
class DriverTest : public CompilerFixture {
protected:
    DriverTest() {
        // Compact layout, so expected output carries no extra indentation or blank lines.
        tour.Settings.Compile.WidelySpaced = false;
        // AddLocation puts every location on level 1, and this is the only level the tour has.
        tour.Levels.push_back(TourLevel{"Ground", "", 0, 1, 1, 3, 3});
    }
    // Tests that set SOURCE_DATE_EPOCH with setenv would otherwise leave it set for later tests in
    // the same process.
    ~DriverTest() override { unsetenv("SOURCE_DATE_EPOCH"); }

    // Returns the 1-based number of the new location. Each facing gets its own 400×300 GIF named
    // "photo<n>_<facing>.gif" in the tour folder, and the first listed facing becomes the main
    // scene, or 0 when none is given. For example, AddLocation("Quay", {0, 4}) as the first
    // location writes photo1_0.gif and photo1_4.gif.
    int AddLocation(const std::string& name, std::initializer_list<int> facings, const std::string& keywords = {}) {
        TourLocation l;
        l.Name = name;
        l.Level = 1;
        l.Keywords = keywords;
        // Worked out before push_back, so the photo names carry the number the location is about
        // to get.
        const int n = tour.LocationCount() + 1;
        for (int f : facings) {
            const std::string photo = "photo" + std::to_string(n) + "_" + std::to_string(f) + ".gif";
            AddPicture(photo, 400, 300);
            l.Scenes[static_cast<size_t>(f)].ScenePhoto = photo;
        }
        l.MainScene = facings.size() > 0 ? *facings.begin() : 0;
        tour.Locations.push_back(l);
        return n;
    }
    // Every business gets a telephone number; tests pass an empty address for businesses that are
    // only listed, as the name-order test notes. Returns the new business's 1-based number.
    int AddBusiness(const std::string& name, int category, const std::string& address = "1 Quay") {
        TourBusiness b;
        b.Name = name;
        b.BusinessType = category;
        b.Address = address;
        b.Telephone = "123";
        tour.Businesses.push_back(b);
        return tour.BusinessCount();
    }
    // Info page with text, shown on all pages; keywords can carry the hide marker.
    void AddInfoPage(const std::string& name, const std::string& keywords = {}) {
        TourInfoPage p;
        p.Name = name;
        p.Info = "Text";
        p.AllPages = true;
        p.Keywords = keywords;
        tour.InfoPages.push_back(p);
    }
    // Sorted, so comparisons do not depend on the order in which the directory lists its entries.
    std::vector<std::string> OutputFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(outputFolder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// One item of each kind is built, some nameless, without scenes, hidden, without text, without
// address or on no page, then IsIncluded is checked key by key.
TEST_F(DriverTest, InclusionRulesByKind) {
    AddLocation("Quay", {0});
    AddLocation("", {0});
    AddLocation("Empty", {});
    AddLocation("Secret", {2}, "//HIDE//");
    AddInfoPage("Tides");
    AddInfoPage("Hidden", "//hide//");
    // An info page with no text.
    tour.InfoPages.push_back(TourInfoPage{"No text", "", "", "", "", "", "", "", 0, true, ""});
    AddBusiness("Inn", 0);
    AddBusiness("Phone only", 1, "");
    // Two links to the same address; only the first names a page to appear on.
    tour.Links.push_back(TourLink{"Web", "http://w.org/", 1, false, false, "Home Page"});
    tour.Links.push_back(TourLink{"Nowhere", "http://w.org/", 1, false, false, ""});
    tour.Settings.Features[1].FeatureCode = "<IMG>";
    Compiler& c = MakeInitialisedCompiler();
    struct Case {
        const char* key;
        bool strict, ignoreHidden, expected;
    };
    // Each row gives a key, the strict and ignore-hidden flags and the expected result; a key
    // listed twice shows one flag changing the answer, as for c04, i02, b02 and L01.
    const Case cases[] = {
        {"c01", false, false, true},  {"c02", false, false, false}, {"c03", false, false, false},
        {"c04", false, false, false}, {"c04", false, true, true},    {"i01", false, false, true},
        {"i02", false, false, false}, {"i02", false, true, true},   {"i03", false, true, false},
        {"b01", true, false, true},   {"b02", false, false, true},  {"b02", true, false, false},
        {"L01", false, false, true},  {"L02", false, false, false}, {"L01", true, false, false},
        {"l0", false, false, false},  {"S01", false, false, true},  {"S11", false, false, false},
        {"X01", false, false, true},  {"X01", true, false, false},  {"X00", false, false, false},
        {"Z00", false, false, true},  {"Z02", false, false, false}, {"D0", false, false, true},
        {"D2", false, false, true},   {"D3", false, false, false},  {"D4", false, false, false},
        {"M01", false, false, true},  {"*", false, false, true},    {"/", false, false, true},
        {"c099", false, false, false}, {"q0", false, false, false},
    };
    // A key that NodeOfKey does not resolve short-circuits the && to false without calling
    // IsIncluded, so keys such as c099 and q0 expect false.
    for (const Case& k : cases)
        EXPECT_EQ(NodeOfKey(k.key) && IsIncluded(c, *NodeOfKey(k.key), k.strict, k.ignoreHidden), k.expected)
            << k.key << " " << k.strict;
}

TEST_F(DriverTest, NameOrderCountsAndOptionalPages) {
    AddLocation("harbour", {0, 2});   // 2 scenes + panoramic page
    AddLocation("Church", {4});
    AddLocation("Hidden", {0}, "//hide//");
    AddLocation("harbour", {6});      // equal names keep their item order
    AddInfoPage("Zoo");
    AddInfoPage("apple");
    AddBusiness("Mill", 3);           // own page + first of category 3
    AddBusiness("Cafe", 3, "");       // listed only
    AddBusiness("Bed", 0, "");        // listed only, first of category 0
    tour.Links.push_back(TourLink{"b", "x.htm", 0, false, false, "Home Page\r\nLINKS"});
    tour.Links.push_back(TourLink{"A", "y.htm", 0, false, true, ""});
    Compiler& c = MakeInitialisedCompiler();
    // Names compare without regard to case: "Church" (2) comes first, the hidden location 3 is
    // absent, and the two equal "harbour" names keep their item order, 1 then 4.
    EXPECT_EQ(NameOrder(c, OrderLocations), (std::vector<int>{2, 1, 4}));
    // "apple" (2) comes before "Zoo" (1) although 'Z' sorts below 'a' in ASCII, which shows that
    // the order ignores case.
    EXPECT_EQ(NameOrder(c, OrderInfoPages), (std::vector<int>{2, 1}));
    // Bed, Cafe, Mill: businesses that are only listed still take part in the order.
    EXPECT_EQ(NameOrder(c, OrderBusinesses), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(NameOrder(c, OrderLinks), (std::vector<int>{2, 1}));
    EXPECT_EQ(c.PageCount, 3 + 1 + 1 + 2 + 1 + 2);
    EXPECT_TRUE(c.LinksPageExists);
    EXPECT_TRUE(c.SiteMapExists);
    EXPECT_FALSE(c.LocalPageExists);
    // Only categories 0 and 3 hold businesses in this tour.
    EXPECT_EQ(c.CategoryHasBusinesses, (std::array<bool, 7>{true, false, false, true, false, false, false}));
    EXPECT_EQ(c.ProgressMaximum, c.PageCount + 1 + 1 + 1 + 3);
    EXPECT_EQ(monitor.maximum, c.ProgressMaximum);

    // Checking whether items can be previewed assumes every optional page.
    tour.Settings.Transport[2] = "Ferry";
    // With true as its second argument, InitialiseCompiler marks every optional page and all seven
    // business categories as present, although the tour has businesses in only two of them.
    Compiler& check = MakeCompiler();
    InitialiseCompiler(check, true);
    EXPECT_TRUE(check.LinksPageExists && check.SiteMapExists && check.LocalPageExists);
    EXPECT_EQ(check.CategoryHasBusinesses, (std::array<bool, 7>{true, true, true, true, true, true, true}));
}

TEST_F(DriverTest, PageFileNames) {
    AddLocation("One scene", {3});
    AddLocation("Two scenes", {0, 1});
    struct Case {
        int fileCase;
        bool cd, panoramas;
        const char* key;
        const char* expected;
    };
    // Location1 has only facing 3, so its page key gives that scene's file, location1se.htm.
    // Location2 has two scenes and gives its panoramic page when panoramas are on, or its main
    // scene (n) when they are off.
    const Case cases[] = {
        {2, false, true, "Location1", "location1se.htm"},
        {2, false, true, "Location2", "location2.htm"},
        {2, false, false, "Location2", "location2n.htm"},
        {2, false, true, "Location3ne", "location3ne.htm"},
        {0, false, true, "Location3ne", "LOCATION3NE.HTM"},
        {1, false, true, "Location3ne", "Location3ne.htm"},
        {1, false, true, "Index", "index.htm"},
        {1, true, true, "Index", "Index.htm"},
        {0, true, true, "Intro", "INTRO.HTM"},
        {2, false, true, "BList3", "blist3.htm"},
    };
    for (const Case& k : cases) {
        // The file case is held as a multiple of 27, so fileCase 0, 1 and 2 give codes 1, 28 and
        // 55. The rows show 0 upper-casing whole names, 2 lower-casing them, and 1 keeping the
        // key's spelling except for the web index page.
        tour.Settings.Compile.CaseCode = k.fileCase * 27 + 1;
        tour.Settings.Compile.CdVersion = k.cd;
        tour.Settings.Panoramas = k.panoramas;
        Compiler& c = MakeInitialisedCompiler();
        EXPECT_EQ(PageFileName(c, k.key), k.expected) << k.key;
    }
    Compiler& c = MakeInitialisedCompiler();
    // In preview mode the key keeps its own spelling whatever the case code.
    c.PreviewMode = true;
    tour.Settings.Compile.CaseCode = 55;
    EXPECT_EQ(PageFileName(c, "Location3ne"), "Location3ne.htm");
}

// A web run of a small tour with a hidden location, checked file by file, and then repeated to
// compare bytes.
TEST_F(DriverTest, WebRunWritesEveryPageAndTheSummary) {
    // Fixed here so that any time taken from SOURCE_DATE_EPOCH is the same in both runs below.
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    AddLocation("Quay", {0, 2});
    AddLocation("Secret", {4}, "//hide//");
    AddInfoPage("Tides");
    AddBusiness("Inn", 0);
    Compiler& c = MakeCompiler();
    EXPECT_EQ(CompileTour(c), CompileOutcome::Completed);
    // The hidden location 2 still gets its page and photo. Photos are copied under the location's
    // number and facing letter, so photo1_2.gif becomes photo1e.gif.
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{
                                 "acknowledgements.htm", "blist0.htm", "business1.htm", "favicon.ico", "index.htm",
                                 "info1.htm", "location1.htm", "location1e.htm", "location1n.htm", "location2s.htm",
                                 "photo1e.gif", "photo1n.gif", "photo2s.gif", "sitemap.htm"}));
    // A byte copy of the program folder's Roamlet.ico, which the fixture writes as "icon".
    EXPECT_EQ(ReadOutput("favicon.ico"), "icon");
    EXPECT_EQ(c.MainPagePath, outputFolder + "/index.htm");
    const std::string summary =
        "YOUR VIRTUAL TOUR HAS BEEN SUCCESSFULLY COMPILED INTO THE FOLDER:\r\n" + outputFolder +
        "\r\n\r\nTo view the tour, click the button above, or point your web browser at:\r\n" + outputFolder +
        "/index.htm\r\n\r\nThe web site at https://roamlet.example/ contains links to virtual tours around the world. "
        "Let us know the address and we will happily include your virtual tour on it.";
    EXPECT_EQ(c.Summary, summary);
    const std::string rule(80, '-');
    // The log holds the same summary between two rules of 80 dashes, with CRLF line ends.
    EXPECT_TRUE(monitor.Logged("\r\n" + rule + "\r\n" + summary + "\r\n" + rule));
    EXPECT_TRUE(monitor.succeeded && monitor.ended);
    EXPECT_EQ(monitor.information, "Your virtual tour was compiled successfully.\r\nPlease review the information "
                                   "below for details.");
    EXPECT_EQ(monitor.value, 10);   // one step per page
    EXPECT_LE(monitor.value, monitor.maximum);
    // After the run the messenger is no longer busy, and no box was raised because nothing failed.
    EXPECT_EQ(ui.BusyState(), NotBusy);
    EXPECT_TRUE(host.boxes.empty());

    // The same tour compiles to the same bytes.
    const std::string first = ReadOutput("index.htm") + ReadOutput("location1n.htm");
    // Emptied, so that the second run cannot pass by finding the first run's files.
    fs::remove_all(outputFolder);
    fs::create_directories(outputFolder);
    EXPECT_EQ(CompileTour(MakeCompiler()), CompileOutcome::Completed);
    EXPECT_EQ(ReadOutput("index.htm") + ReadOutput("location1n.htm"), first);
}

TEST_F(DriverTest, CdRunWritesTheStartUpFilesAndTheTerms) {
    auto& s = tour.Settings;
    // The '=' and brackets show how each file treats a name. autorun.inf labels the disc "Harbour
    // (Tour)", with '=' dropped and brackets turned into parentheses; readme.txt upper-cases the
    // name; the terms page title keeps it as typed.
    s.TourName = "Harbour = [Tour]";
    s.Compile.CdVersion = true;
    s.CdTerms = "You may look at this disc as often as you like, but you may not copy it, sell it or lend it to anyone "
                "who would.";
    AddLocation("Quay", {0});
    Compiler& c = MakeCompiler();
    ASSERT_EQ(CompileTour(c), CompileOutcome::Completed);
    EXPECT_EQ(ReadOutput("autorun.inf"),
              "; AutoRun information file\r\n\r\n; This instructs Windows to run a script that displays the tour's "
              "introduction page when the disc is inserted,\r\n; (provided that Windows Scripting Host is present, and "
              "autorun is enabled for this drive)\r\n\r\n[autorun]\r\nopen=Wscript run.js //B //nologo\r\n"
              "icon=roamlet.ico\r\nlabel=Harbour  (Tour)\r\n\r\n; Generated by Roamlet Virtual Tour Creator 2.0");
    EXPECT_EQ(ReadOutput("run.js"),
              "// JScript to open the tour's introduction page\r\n\r\n// This will run automatically when the disc is "
              "inserted\r\n// (provided that Windows Scripting Host is present, and autorun is enabled for this drive)"
              "\r\n\r\nWshShell = WScript.CreateObject(\"WScript.Shell\");\r\nWshShell.Run(\"intro.htm\", 1, 0);\r\n"
              "WScript.DisconnectObject(WshShell);\r\n\r\n// Generated by Roamlet Virtual Tour Creator 2.0");
    const std::string rule(80, '-');
    const std::string readMe = ReadOutput("readme.txt");
    // The terms are broken at spaces into lines of at most 80 characters: the first line ends
    // after "sell it", which is its 80th character.
    EXPECT_THAT(readMe, StartsWith(rule + "\r\nHARBOUR = [TOUR]\r\nREAD ME FILE\r\n" + rule +
                                   "\r\n\r\nHELP\r\n\r\nTo load the virtual tour, open the file intro.htm in your web "
                                   "browser.\r\n\r\n" + rule + "\r\n\r\nTERMS AND CONDITIONS OF USE\r\n\r\n"
                                   "You may look at this disc as often as you like, but you may not copy it, sell it\r\n"
                                   "or lend it to anyone who would.\r\n\r\n" + rule + "\r\n\r\nACKNOWLEDGEMENTS\r\n\r\n"));
    EXPECT_THAT(readMe, HasSubstr("The virtual tour was created using Roamlet Virtual Tour Creator 2.0."));
    EXPECT_EQ(readMe.find('<'), std::string::npos);   // plain text, no markup
    EXPECT_THAT(readMe, EndsWith("\r\n\r\n" + rule));
    EXPECT_EQ(ReadOutput("roamlet.ico"), "icon");
    EXPECT_THAT(ReadOutput("terms.htm"), HasSubstr("<TITLE>Harbour = [Tour] - Terms and Conditions</TITLE>"));
    EXPECT_TRUE(OutputExists("intro.htm"));
    EXPECT_EQ(c.MainPagePath, outputFolder + "/intro.htm");
    EXPECT_THAT(c.Summary, EndsWith("/intro.htm"));   // no web-site sentence for a disc
    // PlainTextMode is off again once the run has ended.
    EXPECT_FALSE(c.PlainTextMode);
}

TEST_F(DriverTest, WithoutTheIconAutoRunNamesNone) {
    fs::remove(programFolder + "/Roamlet.ico");
    tour.Settings.Compile.CdVersion = true;
    // The only scripted answer goes to the box about the missing icon.
    host.answers = {AnswerAbort};
    Compiler& c = MakeCompiler();
    // Abort on a copy abandons only that file; the run goes on, but the
    // tour is not complete.
    ASSERT_EQ(CompileTour(c), CompileOutcome::Incomplete);
    // autorun.inf is still written, only without an icon line.
    EXPECT_THAT(ReadOutput("autorun.inf"), Not(HasSubstr("icon=")));
    EXPECT_THAT(host.boxes.at(0).prompt, HasSubstr("Roamlet.ico could not be found."));
    EXPECT_EQ(c.AbandonedFiles, 1);
    EXPECT_THAT(c.Summary, EndsWith("\r\n\r\nWARNING: 1 file could not be written or copied, because of an "
                                    "error.\r\nParts of the tour will therefore be missing."));
}

TEST_F(DriverTest, ARunThatWroteNothingIsNotReportedAsASuccess) {
    AddLocation("Quay", {0, 4});
    fs::remove_all(outputFolder);   // every file fails, as in a read-only folder or on a full disk
    Compiler& c = MakeCompiler();   // boxes answer Cancel: each file is abandoned
    EXPECT_EQ(CompileTour(c), CompileOutcome::Incomplete);
    EXPECT_FALSE(fs::exists(outputFolder));
    // Each failed file raised one box, and each Cancel abandoned that file, so the two counts
    // match.
    EXPECT_EQ(c.AbandonedFiles, static_cast<int>(host.boxes.size()));
    EXPECT_GT(c.AbandonedFiles, 1);
    EXPECT_THAT(c.Summary, StartsWith("YOUR VIRTUAL TOUR HAS NOT BEEN COMPLETELY COMPILED INTO THE FOLDER:\r\n" +
                                      outputFolder + "\r\n"));
    EXPECT_THAT(c.Summary, HasSubstr("\r\n\r\nWARNING: " + std::to_string(c.AbandonedFiles) +
                                     " files could not be written or copied, because of an error.\r\nParts of the "
                                     "tour will therefore be missing."));
    EXPECT_THAT(c.Summary, Not(HasSubstr("SUCCESSFULLY")));
    EXPECT_FALSE(monitor.succeeded);
    // The monitor gets RunIncomplete with the abandoned count, not RunSucceeded, and the run still
    // reaches RunEnded.
    EXPECT_EQ(monitor.incomplete, c.AbandonedFiles);
    EXPECT_TRUE(monitor.ended);
    EXPECT_EQ(monitor.information, "Your virtual tour was not compiled completely.\r\nPlease review the "
                                   "information below for details.");

    // Errors the user chose to ignore are counted as such, not as files left out.
    host.boxes.clear();
    // Every box now answers Ignore: the run completes, nothing is abandoned, and each box counts
    // as one ignored error.
    host.defaultAnswer = AnswerIgnore;
    // MakeCompiler replaces the compiler from the first run.
    Compiler& ignoring = MakeCompiler();
    EXPECT_EQ(CompileTour(ignoring), CompileOutcome::Completed);
    EXPECT_EQ(ignoring.AbandonedFiles, 0);
    EXPECT_EQ(ignoring.IgnoredErrors, static_cast<int>(host.boxes.size()));
}

// The tour keeps names in Windows-1252 ("T\xFCr"); the system names its
// files in UTF-8 ("T\xC3\xBCr").
TEST_F(DriverTest, AccentedFolderAndPictureNamesAreFoundAndShownAsTheTourWritesThem) {
    // These folders exist on disk under UTF-8 names, while the compiler below is given the same
    // names in Windows-1252 bytes.
    const std::string tourUtf8 = root + "/T\xC3\xBCr";
    const std::string siteUtf8 = root + "/Site \xC3\xA9t\xC3\xA9";
    WriteBytes(tourUtf8 + "/pics/caf\xC3\xA9.gif", GifBytes(20, 10));
    WriteBytes(root + "/r\xE9/old.gif", GifBytes(30, 10));   // named in the tour's bytes: found as it is
    TourLocation l;
    l.Name = "Quay";
    l.Level = 1;
    l.Scenes[0].ScenePhoto = "pics/caf\xE9.gif";
    l.Scenes[2].ScenePhoto = root + "/r\xE9/old.gif";
    // A backslash path to a file that does not exist. The one box shows it under the tour folder
    // with a forward slash, in the tour's bytes.
    l.Scenes[4].ScenePhoto = "pics\\gone\xE9.gif";
    tour.Locations.push_back(l);
    fs::create_directories(siteUtf8);
    const std::string tourFolder1252 = root + "/T\xFCr";
    const std::string site1252 = root + "/Site \xE9t\xE9";
    Compiler c(tour, ui, CompilerFolders{site1252, programFolder, tourFolder1252}, fonts, &monitor);
    // The single Ignore answers that box, so the run still completes.
    host.answers = {AnswerIgnore};
    EXPECT_EQ(CompileTour(c), CompileOutcome::Completed);
    EXPECT_EQ(ReadBytes(siteUtf8 + "/photo1n.gif"), GifBytes(20, 10));
    EXPECT_EQ(ReadBytes(siteUtf8 + "/photo1e.gif"), GifBytes(30, 10));
    EXPECT_TRUE(fs::exists(siteUtf8 + "/location1n.htm"));
    // The picture's real width, 20, reaches the page, so its size was read from the file stored
    // under its UTF-8 name.
    EXPECT_THAT(ReadBytes(siteUtf8 + "/location1n.htm"), HasSubstr("photo1n.gif\" WIDTH=\"20\""));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "Sorry, the tour cannot continue compiling, because the file " + tourFolder1252 +
                                        "/pics/gone\xE9.gif could not be found.");
    EXPECT_THAT(c.Summary, StartsWith("YOUR VIRTUAL TOUR HAS BEEN SUCCESSFULLY COMPILED INTO THE FOLDER:\r\n" +
                                      site1252 + "\r\n"));
    // Paths shown to the user stay in the tour's encoding, not the system's.
    EXPECT_EQ(c.MainPagePath, site1252 + "/index.htm");
}

TEST_F(DriverTest, IgnoredErrorsAreCountedInTheSummary) {
    for (int missing : {1, 2}) {
        tour.Locations.clear();
        AddLocation("Quay", {0, 4});
        // With missing 1 only photo1_0.gif is removed; with 2, photo1_4.gif goes as well. Each
        // missing photo raises one box.
        for (int f = 0; f < missing; ++f) fs::remove(tourFolder + "/photo1_" + std::to_string(f * 4) + ".gif");
        // One Ignore for each missing photo; any further box would get the default Cancel and
        // abandon a file.
        host.answers.assign(static_cast<size_t>(missing), AnswerIgnore);
        Compiler& c = MakeCompiler();
        ASSERT_EQ(CompileTour(c), CompileOutcome::Completed);
        EXPECT_EQ(c.IgnoredErrors, missing);
        const std::string warning = missing == 1 ? "WARNING: 1 error was ignored during compilation."
                                                 : "WARNING: 2 errors were ignored during compilation.";
        EXPECT_THAT(c.Summary, EndsWith("\r\n\r\n" + warning +
                                                 "\r\nParts of the tour may therefore not display as designed."));
    }
}

// Fails the status line once, when a given text is shown: an error that
// reaches the driver.
class FailingHost : public test::ScriptedHost {
public:
    // Text that triggers the failure. It is cleared before the throw, so the same step succeeds
    // when retried.
    std::string failOn;
    // Records the text as the scripted host does, and throws only on the first match.
    void SetStatusText(const std::string& text) override {
        ScriptedHost::SetStatusText(text);
        if (!failOn.empty() && text == failOn) {
            failOn.clear();
            throw std::runtime_error("status line broken");
        }
    }
};

// Runs against its own FailingHost and Messenger, so the boxes raised for the thrown error land in
// `failing`, not in the fixture's host.
class DriverErrorTest : public DriverTest {
protected:
    // Makes the status line fail once, when it shows `status`, answers the first box with `answer`
    // and any later box with Cancel. The compiler is kept in `run` so tests can read its counts
    // afterwards.
    CompileOutcome RunFailingAt(const std::string& status, int answer) {
        failing.failOn = status;
        failing.answers = {answer};
        failing.defaultAnswer = AnswerCancel;
        run = std::make_unique<Compiler>(tour, failingUi, CompilerFolders{outputFolder, programFolder, tourFolder},
                                         fonts, &monitor);
        return CompileTour(*run);
    }
    FailingHost failing;
    Messenger failingUi{failing};
    std::unique_ptr<Compiler> run;
};

TEST_F(DriverErrorTest, RetryRepeatsTheStep) {
    AddLocation("Quay", {0});
    EXPECT_EQ(RunFailingAt("Compiling tour - Writing sitemap.htm...", AnswerRetry), CompileOutcome::Completed);
    ASSERT_EQ(failing.boxes.size(), 1u);
    // The box quotes an error code and offers Abort, Retry and Ignore.
    EXPECT_THAT(failing.boxes[0].prompt, HasSubstr("quote the following error code: 0-Wri-2.0.9"));
    EXPECT_EQ(failing.boxes[0].buttons(), MbAbortRetryIgnore);
    EXPECT_TRUE(OutputExists("sitemap.htm"));
    // A retried step that then works is not counted as an ignored error.
    EXPECT_EQ(run->IgnoredErrors, 0);
}

TEST_F(DriverErrorTest, IgnoreGoesOnWithTheNextStep) {
    AddLocation("Quay", {0});
    // Ignore skips the rest of the failed step: sitemap.htm is missing, yet the next file is
    // written and the exception's message is logged.
    EXPECT_EQ(RunFailingAt("Compiling tour - Writing sitemap.htm...", AnswerIgnore), CompileOutcome::Completed);
    EXPECT_FALSE(OutputExists("sitemap.htm"));
    EXPECT_TRUE(OutputExists("acknowledgements.htm"));
    EXPECT_EQ(run->IgnoredErrors, 1);
    EXPECT_TRUE(monitor.Logged("Error: status line broken"));
}

TEST_F(DriverErrorTest, AbortEndsTheRun) {
    AddLocation("Quay", {0});
    EXPECT_EQ(RunFailingAt("Compiling tour - Writing sitemap.htm...", AnswerAbort), CompileOutcome::Aborted);
    // Abort stops the run before the next file.
    EXPECT_FALSE(OutputExists("acknowledgements.htm"));
    EXPECT_TRUE(monitor.Logged("Compilation of tour aborted."));
    EXPECT_FALSE(monitor.succeeded);
    EXPECT_TRUE(monitor.ended);
    EXPECT_EQ(monitor.information, "Your virtual tour has not been compiled, due to an error.\r\nPlease review the "
                                   "information below for details.");
}

TEST_F(DriverTest, CancelEndsTheRunBeforeTheNextFile) {
    AddLocation("Quay", {0, 2, 4});
    // Sets CancelRequested from inside the log callback, when the driver logs that it is writing
    // location1e.htm, much as a user's Cancel arrives during a run.
    struct CancellingMonitor : RecordingMonitor {
        Compiler* c = nullptr;
        void LogLine(const std::string& text) override {
            RecordingMonitor::LogLine(text);
            if (text == "Writing location1e.htm...") c->CancelRequested = true;
        }
    } cancelling;
    Compiler c(tour, ui, CompilerFolders{outputFolder, programFolder, tourFolder}, fonts, &cancelling);
    cancelling.c = &c;
    EXPECT_EQ(CompileTour(c), CompileOutcome::Cancelled);
    // The page written before the request exists, but location1s.htm, which follows
    // location1e.htm, does not: the request takes effect before the following file.
    EXPECT_TRUE(OutputExists("location1n.htm"));
    EXPECT_FALSE(OutputExists("location1s.htm"));
    EXPECT_FALSE(OutputExists("acknowledgements.htm") && OutputExists("location1s.htm"));
    EXPECT_TRUE(cancelling.Logged("Compilation of tour cancelled."));
    EXPECT_EQ(cancelling.information, "The compilation of your tour was not completed.\r\nPlease review the "
                                      "information below for details.");
    // Cancelling raises no box and counts no error.
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(c.IgnoredErrors, 0);
}

}  // namespace
}  // namespace roamlet::testing
