/*
 * Tests for two list fields over a tour with three locations and one information page. The page
 * list checks entries by name, ignoring case, and returns the checked ones in list order. It can
 * also ask the user when none is checked. The location combo keeps its own fixed entries ahead of
 * the tour's locations.
 */
#include <QComboBox>

#include "field_test_support.h"
#include "support/pages_text.h"
#include "ui/fields/location_list.h"
#include "ui/fields/pages_list.h"

namespace roamlet {
namespace {

class ListsTest : public test::FieldTest {
protected:
    // Each test starts from the fixture's empty session tour. It gets the locations Harbour, Mill
    // and Quay, numbered 1 to 3 in that order, and an information page named History.
    void SetUp() override {
        for (const char* name : {"Harbour", "Mill", "Quay"}) {
            TourLocation location;
            location.Name = name;
            t.tour().Locations.push_back(location);
        }
        TourInfoPage page;
        page.Name = "History";
        t.tour().InfoPages.push_back(page);
    }
};

TEST_F(ListsTest, PagesListChecksTheNamedPagesIgnoringCase) {
    PagesList list;
    list.Fill(t.session.tour(), test::Pages({"home page", "MILL"}), false, 0);
    // The names come back as the list spells them, not as they were asked for: "home page" gives
    // "Home Page", and "MILL" gives "Mill".
    EXPECT_EQ(list.CheckedPages(), (std::vector<std::string>{"Home Page", "Mill"}));
    EXPECT_EQ(list.findItems(QStringLiteral("Links"), Qt::MatchExactly).size(), 1);

    // Filling again keeps the entries and checks anew.
    list.Fill(t.session.tour(), "Quay", false, 0);
    // A second Fill drops the earlier checks, so only Quay is checked now.
    EXPECT_EQ(list.CheckedPages(), (std::vector<std::string>{"Quay"}));
}

TEST_F(ListsTest, PagesListOfTheInformationPageEditor) {
    PagesList list;
    // Filled this way, the list leaves out Links, Site Map and the tour's own History page, and
    // starts with Acknowledgements.
    list.Fill(t.session.tour(), "", true, 1);
    for (const char* absent : {"Links", "Site Map", "History"})
        EXPECT_TRUE(list.findItems(QString::fromLatin1(absent), Qt::MatchExactly).isEmpty()) << absent;
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Acknowledgements"));
}

TEST_F(ListsTest, CollectingJoinsCheckedPagesInListOrderOrAsks) {
    PagesList list;
    list.Fill(t.session.tour(), test::Pages({"Quay", "Home Page", "Harbour"}), false, 0);
    std::string pages;
    EXPECT_TRUE(list.Collect(t.session.ui, pages, "this link"));
    // The pages were asked for as Quay, Home Page, Harbour, but are joined in list order.
    EXPECT_EQ(pages, test::Pages({"Harbour", "Home Page", "Quay"}));

    list.Fill(t.session.tour(), "", false, 0);
    // With nothing checked, Collect asks the user; the queued Cancel makes it fail and leaves
    // pages empty.
    t.host.answers = {AnswerCancel};
    EXPECT_FALSE(list.Collect(t.session.ui, pages, "this link"));
    EXPECT_EQ(pages, "");
    EXPECT_EQ(t.host.boxes.at(0).prompt,
              "You have not selected any pages in your tour on which to include this link.");
}

TEST_F(ListsTest, LocationListFollowsItsFixedEntries) {
    struct Case {
        int select;
        int leaveOut;
        QString current;
        int number;
    };
    // Each case is select, leaveOut, current text and number. Select 0 shows "(none)" and -1 shows
    // "(automatic)", both giving number 0. Select 3 shows Quay and gives 3.
    const std::vector<Case> cases{{0, 0, "(none)", 0},  {-1, 0, "(automatic)", 0},
                                  {3, 0, "Quay", 3},    {3, 2, "Quay", 3}};
    for (const auto& c : cases) {
        QComboBox list;
        // The two fixed entries come first. Adding the three locations gives 5 entries, or 4 when
        // leaveOut names one to drop.
        list.addItems({QStringLiteral("(automatic)"), QStringLiteral("(none)")});
        FillLocationList(list, t.session.tour(), c.select, c.leaveOut);
        EXPECT_EQ(list.count(), c.leaveOut ? 4 : 5);
        EXPECT_EQ(list.currentText(), c.current) << c.select;
        EXPECT_EQ(SelectedLocation(list), c.number);
    }
}

}  // namespace
}  // namespace roamlet
