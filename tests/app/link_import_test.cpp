/*
 * Tests ImportLinks, which adds a list of bookmarks as tour links in one undo step named Import
 * links, and ReportImportedLinks, which announces the count. During an import, targets are
 * classified as web or e-mail, existing names prompt questions, unusable addresses are warned
 * about, and names are tidied and numbered to be unique ignoring case. The run stops at MaxLinks.
 * The host stub returns queued answers to its boxes, so each test sets the answers that steer the
 * run.
 */
#include "app/document/link_import.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "app/queries/references.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

class LinkImport : public ::testing::Test {
protected:
    TestSession t;

    // Adds a web-site link straight into the tour, outside the edit history, to set up links that
    // already exist.
    void AddLink(const std::string& name, const std::string& target) {
        TourLink link;
        link.Name = name;
        link.Target = target;
        link.LinkType = LinkWebSite;
        t.tour().Links.push_back(link);
    }
    std::vector<std::string> LinkNames() const {
        std::vector<std::string> names;
        for (const TourLink& link : t.session.tour().Links) names.push_back(link.Name);
        return names;
    }
};

TEST_F(LinkImport, ImportsAsOneUndoableStepWithTheDialogsOptions) {
    AddLink("Harbour", "http://harbour.example/");
    LinkImportOptions options;
    options.NewWindow = true;
    options.AllPages = false;
    // Options chosen in the import dialog apply to every imported link.
    options.Pages = "Home Page\r\nLinks";
    const int count = ImportLinks(t.session,
                                  {{"Ferry times", "https://ferry.example/times"},
                                   {"Write to us", "mailto:office@harbour.example"},
                                   {"Museum", "www.museum.example"}},
                                  options);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(t.session.tour().LinkCount(), 4);
    const TourLink& ferry = t.session.tour().Link(2);
    EXPECT_EQ(ferry.Target, "https://ferry.example/times");
    EXPECT_EQ(ferry.LinkType, LinkWebSite);
    EXPECT_TRUE(ferry.NewWindow);
    EXPECT_FALSE(ferry.AllPages);
    EXPECT_EQ(ferry.Pages, "Home Page\r\nLinks");
    EXPECT_EQ(t.session.tour().Link(3).LinkType, LinkEmail);
    EXPECT_EQ(t.session.tour().Link(3).Target, "office@harbour.example");
    EXPECT_EQ(t.session.tour().Link(4).Target, "http://www.museum.example");

    // Three links make one step, so a single undo leaves only the link that was there before.
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Import links");
    EXPECT_EQ(t.host.statusTexts.front(), "Importing links...");
    t.session.document.Undo();
    EXPECT_EQ(LinkNames(), std::vector<std::string>{"Harbour"});

    // The report uses plural or singular wording depending on the count.
    ReportImportedLinks(t.session, count);
    EXPECT_EQ(t.host.lastBox().prompt, "3 links were imported successfully.");
    ReportImportedLinks(t.session, 1);
    EXPECT_EQ(t.host.lastBox().prompt, "1 link was imported successfully.");
}

TEST_F(LinkImport, AnExistingNameIsOverwrittenOnlyAfterTheQuestions) {
    struct Case {
        const char* what;
        bool overwrite;
        std::vector<int> answers;
        std::vector<std::string> names;   // after the import of "HARBOUR" and "Quay"
        std::string harbourTarget;
    };
    // HARBOUR matches Harbour ignoring case. With Overwrite set, only the removal of the old link
    // is asked; otherwise a Yes/No/Cancel question comes first. No keeps the old link and goes on
    // to Quay, Cancel stops before Quay, and refusing the removal keeps the old link while Quay is
    // still imported.
    const Case cases[] = {
        {"automatic: only the removal is asked", true, {AnswerYes}, {"HARBOUR", "Quay"}, "http://new.example/"},
        {"asked, Yes", false, {AnswerYes, AnswerYes}, {"HARBOUR", "Quay"}, "http://new.example/"},
        {"asked, No keeps the old link", false, {AnswerNo}, {"Harbour", "Quay"}, "http://old.example/"},
        {"asked, Cancel stops", false, {AnswerCancel}, {"Harbour"}, "http://old.example/"},
        {"removal refused", true, {AnswerNo}, {"Harbour", "Quay"}, "http://old.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSession s;
        TourLink old;
        old.Name = "Harbour";
        old.Target = "http://old.example/";
        s.tour().Links.push_back(old);
        // The boxes of this run take these answers in order.
        s.host.answers.assign(c.answers.begin(), c.answers.end());
        LinkImportOptions options;
        options.Overwrite = c.overwrite;
        ImportLinks(s.session, {{"HARBOUR", "http://new.example/"}, {"Quay", "http://quay.example/"}}, options);

        std::vector<std::string> names;
        for (const TourLink& link : s.session.tour().Links) names.push_back(link.Name);
        EXPECT_EQ(names, c.names);
        for (const TourLink& link : s.session.tour().Links)
            if (link.Name == "Harbour" || link.Name == "HARBOUR") {
                EXPECT_EQ(link.Target, c.harbourTarget);
            }
        if (!c.overwrite) {
            EXPECT_EQ(s.host.boxes.at(0).prompt,
                      "The following link already exists in your tour:\r\nHARBOUR\r\n\r\nDo you want to overwrite it?");
            EXPECT_EQ(s.host.boxes.at(0).buttons(), MbYesNoCancel);
        }
    }
}

TEST_F(LinkImport, AddressesATourCannotUseAreRefused) {
    // OK on the local-file warning goes on with the next bookmark; Cancel stops.
    t.host.answers = {AnswerOk, AnswerOk, AnswerOk, AnswerCancel};
    // Notes and Disk are local files, the latter with FILE in capitals; Empty has no address and
    // the javascript bookmark is refused; only Pier is imported, and Cancel on Disk stops before
    // Never.
    const int count = ImportLinks(t.session,
                                  {{"Notes", "file:///home/ann/notes.html"},
                                   {"Empty", "   "},
                                   {"Bookmarklet", "javascript:alert(1)"},
                                   {"Pier", "http://pier.example/"},
                                   {"Disk", "FILE:C:/pier.html"},
                                   {"Never", "http://never.example/"}},
                                  {});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(LinkNames(), std::vector<std::string>{"Pier"});
    const std::vector<std::string> prompts = t.host.prompts();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0],
              "The following link cannot be imported into the tour, because it refers to a local file stored on this "
              "computer, not a web or e-mail address:\r\nNotes");
    EXPECT_EQ(t.host.boxes[0].buttons(), MbOkCancel);
    EXPECT_EQ(prompts[1], "The following favourites item does not appear to contain a web address:\r\nEmpty");
    EXPECT_NE(prompts[2].find("javascript:"), std::string::npos);
    // The last prompt ends with the bookmark's name after a line break.
    EXPECT_EQ(prompts[3].substr(prompts[3].size() - 6), "\r\nDisk");
}

TEST_F(LinkImport, NamesAreTidiedMadeUniqueAndCutToTheLimit) {
    const std::string longTitle(1500, 'x');
    // Line breaks and tabs inside a title each become a space and the ends are trimmed; a
    // duplicate gets (2); an empty title takes the target; a 1500-character title is cut to 1000;
    // a target of over 1200 characters is refused as having no web address.
    ImportLinks(t.session,
                {{"  Tide\r\ntable\t ", "http://a.example/"},
                 {"Tide  table", "http://b.example/"},
                 {"", "http://untitled.example/"},
                 {longTitle, "http://long.example/"},
                 {"Too long", "http://x.example/" + std::string(1200, 'p')}},
                {});
    const std::vector<std::string> names = LinkNames();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Tide  table");
    EXPECT_EQ(names[1], "Tide  table (2)");
    EXPECT_EQ(names[2], "http://untitled.example/");
    EXPECT_EQ(names[3], std::string(1000, 'x'));
    EXPECT_EQ(t.host.lastBox().prompt,
              "The following favourites item does not appear to contain a web address:\r\nToo long");
}

// As many bookmarks of one long title as a tour may hold are numbered in
// time proportional to their number, each name its own.
TEST_F(LinkImport, ManyBookmarksOfOneTitleAreNumberedQuickly) {
    const std::string title(1000, 't');
    const std::vector<BookmarkLink> bookmarks(MaxLinks, {title, "http://same.example/"});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ImportLinks(t.session, bookmarks, {}), MaxLinks);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    const std::vector<std::string> names = LinkNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names[0], title);
    // Numbered copies cut the title to 994 characters before the suffix is added, so the second
    // becomes 994 t's followed by (2).
    EXPECT_EQ(names[1], title.substr(0, 994) + " (2)");
    EXPECT_EQ(names.back(), title.substr(0, 994) + " (" + std::to_string(MaxLinks) + ")");
}

// A numbered name another bookmark already took, in any case, is passed
// over.
TEST_F(LinkImport, NumberedNamesTakenInTheRunArePassedOver) {
    ImportLinks(t.session,
                {{"Pier", "http://1.example/"}, {"PIER (2)", "http://2.example/"}, {"pier", "http://3.example/"},
                 {"Pier", "http://4.example/"}},
                {});
    // PIER (2) already holds (2) ignoring case, so the third bookmark, pier, skips to (3) and the
    // fourth Pier goes on to (4).
    EXPECT_EQ(LinkNames(), (std::vector<std::string>{"Pier", "PIER (2)", "pier (3)", "Pier (4)"}));
}

TEST_F(LinkImport, StopsAtTheLinkLimit) {
    // Fills the tour to one below MaxLinks, so Last fits and Over is refused with a box.
    for (int i = 1; i < MaxLinks; ++i) AddLink("Link " + std::to_string(i), "http://l.example/");
    const int count = ImportLinks(t.session, {{"Last", "http://last.example/"}, {"Over", "http://over.example/"}}, {});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(t.session.tour().LinkCount(), MaxLinks);
    EXPECT_EQ(t.host.lastBox().prompt, "Sorry, you have too many links in your tour.");
}

TEST_F(LinkImport, NothingImportedMakesNoStep) {
    // A bookmark with an empty target imports nothing and records no step, yet the report for zero
    // still shows its box.
    EXPECT_EQ(ImportLinks(t.session, {{"Empty", ""}}, {}), 0);
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    ReportImportedLinks(t.session, 0);
    EXPECT_EQ(t.host.boxes.size(), 1u);
}

}  // namespace
}  // namespace roamlet
