/*
 * These tests cover the pages list and pages text, the location list, text-box limits, pasting and
 * guards, and line breaking for printing. They also cover printed titles and closing lines,
 * picture information text, and turning a link into a business address. TestSession's host records
 * each message box and answers from a queue, so the tests can check both prompts and what happens
 * after each answer. SmallTour and the BusinessAddress fixture build small tours by name with
 * Named and LinkTo.
 */
#include "app/rules/field_rules.h"

#include <gtest/gtest.h>

#include "support/pages_text.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::Pages;
using test::TestSession;

template <class Item>
Item Named(const char* name) {
    Item item;
    item.Name = name;
    return item;
}

TourLink LinkTo(const char* target, int type) {
    TourLink link = Named<TourLink>("Link");
    link.Target = target;
    link.LinkType = type;
    return link;
}

Tour SmallTour() {
    Tour tour;
    // "harbour" is lower case, so the sort has to ignore case to put it between "Getting around"
    // and "History".
    for (const char* name : {"harbour", "Mill"}) tour.Locations.push_back(Named<TourLocation>(name));
    for (const char* name : {"History", "About us"}) tour.InfoPages.push_back(Named<TourInfoPage>(name));
    tour.Businesses.push_back(Named<TourBusiness>("Crab Shack"));
    return tour;
}

TEST(PagesList, NamesEveryPageSortedWithoutRegardToCase) {
    const std::vector<std::string> expected{
        "About us",      "Acknowledgements", "Crab Shack",        "Entertainment", "Getting around",
        "harbour",       "History",          "Home Page",         "Introduction",  "Links",
        "Local information", "Local services", "Mill",            "Places to eat", "Places to stay",
        "Shopping",      "Site Map",         "Terms and Conditions", "Things to do"};
    // The tour's own pages are merged with the fixed page names into one list sorted without
    // regard to case.
    EXPECT_EQ(PagesListEntries(SmallTour(), false, 0), expected);
}

TEST(PagesList, LeavesOutLinksSiteMapAndThePageBeingEdited) {
    // With true and 1, Links, Site Map and information page 1 (History) are left out, while "About
    // us" stays once.
    const auto entries = PagesListEntries(SmallTour(), true, 1);
    for (const char* absent : {"Links", "Site Map", "History"})
        EXPECT_EQ(std::count(entries.begin(), entries.end(), absent), 0) << absent;
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "About us"), 1);
}

TEST(PagesText, MatchesWholeLinesIgnoringCase) {
    const std::string text = Pages({"home page", "Mill"});
    EXPECT_TRUE(PagesTextHas(text, "Home Page"));
    EXPECT_TRUE(PagesTextHas(text, "MILL"));
    // Only whole lines match: "Home" is only part of a line, and a two-line query matches no
    // single line.
    EXPECT_FALSE(PagesTextHas(text, "Home"));
    EXPECT_FALSE(PagesTextHas(text, "Mill\r\nhome page"));
    EXPECT_EQ(JoinPages({"A", "B", "C"}), "A\r\nB\r\nC");
    // Pages are joined with CRLF and no trailing break; an empty list gives "".
    EXPECT_EQ(JoinPages({}), "");
}

TEST(PagesText, NoPagesChosenAsksOnlyWithADescription) {
    TestSession t;
    // With true, or with an empty description, nothing is asked and the answer is true.
    EXPECT_TRUE(AcceptSelectedPages(t.session.ui, false, ""));
    EXPECT_TRUE(AcceptSelectedPages(t.session.ui, true, "this link"));
    EXPECT_TRUE(t.host.boxes.empty());

    // Answers are used in order, so the first question is cancelled and returns false, and the
    // second is accepted.
    t.host.answers = {AnswerCancel, AnswerOk};
    EXPECT_FALSE(AcceptSelectedPages(t.session.ui, false, "this link"));
    EXPECT_TRUE(AcceptSelectedPages(t.session.ui, false, "this link"));
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[0].prompt, "You have not selected any pages in your tour on which to include this link.");
    EXPECT_EQ(t.host.boxes[0].buttons(), MbOkCancel);
}

TEST(PagesText, AddPageToListAppendsOnceAndExplainsRefusals) {
    struct Case {
        std::string pages;
        bool onAllPages;
        std::string expected;
        std::string message;
    };
    // A page is added with CRLF only if missing. "mill" already matches "Mill" regardless of case,
    // and a link already on all pages is left unchanged; both refusals explain themselves in an
    // information box.
    const std::vector<Case> cases{
        {"", false, "Mill", ""},
        {"Home Page", false, "Home Page\r\nMill", ""},
        {Pages({"Home Page", "mill"}), false, Pages({"Home Page", "mill"}), "This link is already included on this page."},
        {"Home Page", true, "Home Page", "This link is already included on all pages in the tour."},
    };
    for (const auto& c : cases) {
        TestSession t;
        EXPECT_EQ(AddPageToList(t.session.ui, c.pages, "Mill", c.onAllPages, "This link"), c.expected) << c.pages;
        if (c.message.empty()) {
            EXPECT_TRUE(t.host.boxes.empty());
        } else {
            ASSERT_EQ(t.host.boxes.size(), 1u);
            EXPECT_EQ(t.host.boxes[0].prompt, c.message);
            EXPECT_EQ(t.host.boxes[0].icon(), MbInformation);
        }
    }
}

TEST(LocationList, ListsLocationsButOneAndFindsTheEntryToSelect) {
    Tour tour = SmallTour();
    tour.Locations.push_back(Named<TourLocation>("Quay"));
    // Location 2 (Mill) is left out, leaving harbour (number 1) and Quay (number 3).
    const auto entries = LocationListEntries(tour, 2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "harbour");
    EXPECT_EQ(entries[1].Number, 3);

    struct Case {
        int select;
        int expected;
    };
    // Two fixed entries come first: 0 selects the last of them, -1 the one before.
    for (const Case& c : std::vector<Case>{{0, 1}, {-1, 0}, {-2, -1}, {3, 3}, {1, 2}, {2, -1}})
        EXPECT_EQ(LocationListSelection(entries, 2, c.select), c.expected) << c.select;
}

TEST(TextFieldRules, PasteRoomCountsWhatStays) {
    // A limit of 0 means the general limit of 63000.
    EXPECT_EQ(TextFieldLimit(0), 63000);
    EXPECT_EQ(TextFieldLimit(50), 50);
    EXPECT_EQ(PasteRoom(50, 45, 0), 50);    // no selection: the whole text goes
    // The room is the limit minus the length plus what the selection replaces: 50 - 45 + 10 = 15.
    EXPECT_EQ(PasteRoom(50, 45, 10), 15);
    EXPECT_EQ(PasteRoom(50, 50, 50), 50);

    TestSession t;
    std::string pasted(100, 'x');
    // Text over the limit asks first. OK cuts it to the limit and Cancel refuses it; text that
    // already fits asks nothing, so only two boxes appear.
    t.host.answers = {AnswerOk};
    EXPECT_TRUE(FitPastedText(t.session.ui, pasted, 50));
    EXPECT_EQ(pasted.size(), 50u);
    EXPECT_EQ(t.host.boxes.at(0).prompt, "The text on the clipboard is too long.\r\nIt will be truncated.");
    t.host.answers = {AnswerCancel};
    std::string other(20, 'y');
    EXPECT_FALSE(FitPastedText(t.session.ui, other, 10));
    EXPECT_TRUE(FitPastedText(t.session.ui, other, 20));
    EXPECT_EQ(t.host.boxes.size(), 2u);
}

TEST(TextFieldRules, GuardAsksBeforeOverwritingAndWarnsWithoutText) {
    struct Case {
        int action;
        std::string text;
        bool selection;
        int answer;
        bool expected;
        std::string message;
    };
    const std::string overwrite = "The text that you have already entered will be overwritten.";
    const std::string noText = "You have not entered any text.";
    // Clearing, loading or pasting over existing text asks before overwriting, but a paste over a
    // selection does not. Text of only spaces counts as empty for clearing, and saving, copying or
    // printing empty text warns and refuses.
    const std::vector<Case> cases{
        {TextClear, "words", false, AnswerOk, true, overwrite},
        {TextLoad, "words", false, AnswerCancel, false, overwrite},
        {TextPaste, "words", false, AnswerOk, true, overwrite},
        {TextPaste, "words", true, AnswerOk, true, ""},
        {TextClear, "   ", false, AnswerOk, true, ""},
        {TextSave, "", false, AnswerOk, false, noText},
        {TextCopy, "", false, AnswerOk, false, noText},
        {TextPrint, "", false, AnswerOk, false, noText},
        {TextPrint, "words", false, AnswerOk, true, ""},
    };
    for (const auto& c : cases) {
        TestSession t;
        t.host.answers = {c.answer};
        EXPECT_EQ(TextFieldGuard(t.session.ui, c.action, c.text, c.selection), c.expected) << c.action << c.text;
        if (c.message.empty())
            EXPECT_TRUE(t.host.boxes.empty()) << c.action;
        else
            EXPECT_EQ(t.host.boxes.at(0).prompt, c.message) << c.action;
    }
}

// Ten characters fit the width.
bool FitsTen(std::string_view piece) { return piece.size() <= 10; }

TEST(PrintedLines, BreakAtSpacesTabsAndInsideLongWords) {
    struct Case {
        std::string line;
        std::vector<std::string> pieces;
    };
    // Breaks fall after spaces, which stay at the end of the piece. A word longer than the width
    // is cut at the width, so "abcdefghijklmnop qr" gives "abcdefghij" and then "klmnop qr" (9
    // characters).
    const std::vector<Case> cases{
        {"short", {"short"}},
        {"", {""}},
        {"one two three four", {"one two ", "three four"}},
        {"one two three fourth", {"one two ", "three ", "fourth"}},
        {"one\ttwo three", {"one\ttwo ", "three"}},
        // A tab breaks the line and starts the next piece.
        {"abc\tdefghijk lm", {"abc\t", "\tdefghijk ", "lm"}},
        {"abcdefghijklmnop qr", {"abcdefghij", "klmnop qr"}},
        {"ab   cdefghijkl", {"ab   ", "cdefghijkl"}},
    };
    for (const auto& c : cases) EXPECT_EQ(BreakPrintedLine(c.line, FitsTen), c.pieces) << c.line;
    // Text is split at CRLF first, and an empty line stays as an empty piece.
    EXPECT_EQ(BreakPrintedText("one\r\n\r\ntwo", FitsTen), (std::vector<std::string>{"one", "", "two"}));
}

TEST(PrintedLines, TitleAndClosingLines) {
    // The tour name is used if set, otherwise "Virtual tour of " and the area name, otherwise "".
    TourSettings settings;
    settings.TourName = "";
    settings.AreaName = "Seaton";
    EXPECT_EQ(PrintedTourTitle(settings), "Virtual tour of Seaton");
    settings.TourName = "Seaton by the sea";
    EXPECT_EQ(PrintedTourTitle(settings), "Seaton by the sea");
    settings.TourName = settings.AreaName = "";
    EXPECT_EQ(PrintedTourTitle(settings), "");

    // The closing lines begin with CRLF. An author line comes first when an author is set, and it
    // shows the home page instead of the e-mail once one is given.
    EXPECT_EQ(PrintedClosingLines(settings, "10:15", "Sunday, 13 December 2026"),
              "\r\nPrinted by Roamlet Virtual Tour Creator 2.0 at 10:15 on Sunday, 13 December 2026.");
    settings.AuthorName = "Ann";
    settings.AuthorEmail = "ann@example.com";
    EXPECT_EQ(PrintedClosingLines(settings, "t", "d"), "\r\nBy Ann - ann@example.com\r\nPrinted by Roamlet Virtual Tour Creator 2.0 at t on d.");
    settings.AuthorHomePage = "http://ann.example/";
    EXPECT_EQ(PrintedClosingLines(settings, "t", "d").find("\r\nBy Ann - http://ann.example/\r\nPrinted by "), 0u);
}

TEST(PictureInformationText, LinesAndGroupedByteCount) {
    // Thousands are grouped with commas.
    EXPECT_EQ(FormatByteCount(0), "0");
    EXPECT_EQ(FormatByteCount(999), "999");
    EXPECT_EQ(FormatByteCount(1000), "1,000");
    EXPECT_EQ(FormatByteCount(1234567890), "1,234,567,890");
    EXPECT_EQ(PictureInformation("a.gif", "10:15", "13 December 2026", 640, 480, 70123),
              "a.gif\r\nLast modified: 10:15 on 13 December 2026\r\n\r\n640 x 480 pixels\r\nFile size: 70,123 bytes");
}

class BusinessAddress : public ::testing::Test {
protected:
    TestSession t;
    void SetUp() override {
        // One business, and links 1 to 3 of types 0, 1 and 2: a file on the same site, a web
        // address and an e-mail address.
        t.tour().Businesses.push_back(Named<TourBusiness>("Crab Shack"));
        t.tour().Links.push_back(LinkTo("file.htm", 0));
        t.tour().Links.push_back(LinkTo("http://crab.example/", 1));
        t.tour().Links.push_back(LinkTo("crab@example.com", 2));
    }
};

TEST_F(BusinessAddress, SameSiteLinksAreIgnored) {
    // A type 0 link offers nothing and asks nothing.
    EXPECT_FALSE(OfferLinkAsBusinessAddress(t.session, 1, 1).Changed);
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(BusinessAddress, NoKeepsTheBusinessAndTheLink) {
    t.host.answers = {AnswerNo};
    EXPECT_FALSE(OfferLinkAsBusinessAddress(t.session, 1, 2).Changed);
    EXPECT_EQ(t.host.boxes.at(0).prompt, "Do you want to set the home page of this business to http://crab.example/?");
    EXPECT_EQ(t.session.tour().Business(1).HomePage, "");
    EXPECT_EQ(t.session.tour().LinkCount(), 3);
}

TEST_F(BusinessAddress, YesSetsTheAddressAsOneStepThenOffersTheLinkForRemoval) {
    t.host.answers = {AnswerYes, AnswerYes};
    // Yes to both questions sets the e-mail, reports type 2, then removes the link through
    // RemoveItem's own question, leaving two links and an undo.
    const auto offer = OfferLinkAsBusinessAddress(t.session, 1, 3);
    EXPECT_TRUE(offer.Changed);
    EXPECT_EQ(offer.LinkType, 2);
    EXPECT_EQ(t.host.boxes.at(0).prompt, "Do you want to set the e-mail of this business to crab@example.com?");
    EXPECT_EQ(t.session.tour().Business(1).Email, "crab@example.com");
    ASSERT_EQ(t.host.boxes.size(), 2u);   // RemoveItem's own question
    EXPECT_EQ(t.session.tour().LinkCount(), 2);
    EXPECT_TRUE(t.session.document.CanUndo());
}

}  // namespace
}  // namespace roamlet
