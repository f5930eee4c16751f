/*
 * Tests the checks run on tour details before they are stored, and the applying of the edited
 * settings. Each Check function takes the session and the text by reference and tidies the text in
 * place when it accepts it. When it refuses, or needs an answer, it shows a message box through
 * the session's host; the tests read those boxes from t.host and queue replies in t.host.answers.
 * ApplyTourDetails copies only the detail fields into the tour, as one undo step.
 */
#include "app/rules/tour_details_rules.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

TEST(TourDetailsRules, KeywordsSeparatedBySemicolonsGetCommas) {
    TestSession t;
    // Outer blanks are trimmed and each semicolon becomes a comma, keeping whatever spacing
    // followed it: " harbour; boats;fish " gives "harbour, boats,fish".
    std::string keywords = " harbour; boats;fish ";
    EXPECT_TRUE(CheckTourKeywords(t.session, keywords));
    EXPECT_EQ(keywords, "harbour, boats,fish");
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST(TourDetailsRules, KeywordsRefuseTheirForbiddenCharacters) {
    // Each forbidden character gets a fresh session, so every refusal must show exactly one box
    // with the same list.
    for (const char* keywords : {"a:b", "a|b", "a<b", "a>b", "say \"hi\" now"}) {
        TestSession t;
        std::string text = keywords;
        EXPECT_FALSE(CheckTourKeywords(t.session, text)) << keywords;
        ASSERT_EQ(t.host.boxes.size(), 1u) << keywords;
        EXPECT_EQ(t.host.lastBox().prompt, "Sorry, you cannot use any of the following characters:\r\n \" < > | :");
    }
}

TEST(TourDetailsRules, TheLanguageOfThePagesMustBeALanguageTag) {
    const std::pair<const char*, const char*> cases[] = {
        {" de-CH ", "de-CH"}, {"zh-Hant-TW", "zh-Hant-TW"}, {"British English", nullptr}, {"en_GB", nullptr}, {"", nullptr}};
    // Accepted tags are trimmed; a phrase, an underscore form and an empty text are each refused
    // with one exclamation box.
    for (const auto& [typed, stored] : cases) {
        TestSession t;
        std::string language = typed;
        EXPECT_EQ(CheckPageLanguage(t.session, language), stored != nullptr) << typed;
        if (stored) {
            EXPECT_EQ(language, stored);
            EXPECT_TRUE(t.host.boxes.empty()) << typed;
        } else {
            ASSERT_EQ(t.host.boxes.size(), 1u) << typed;
            EXPECT_EQ(t.host.lastBox().prompt, PageLanguageRefusal());
            EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
        }
    }
}

struct AddressCase {
    const char* typed;
    bool email;
    const char* stored;   // nullptr: refused
    int boxes;
};

TEST(TourDetailsRules, AuthorAddressesAreCheckedAndTidied) {
    const AddressCase cases[] = {
        {"", false, "", 0},
        {"www.example.com", false, "http://www.example.com", 0},
        {"http://www.example.com/me", false, "http://www.example.com/me", 0},
        {"me@example.com", true, "me@example.com", 0},
        {"mailto:me@example.com", true, "me@example.com", 0},
        {"<me>@example.com", true, nullptr, 1},
        {"javascript:alert(1)", false, nullptr, 1},
    };
    for (const AddressCase& c : cases) {
        TestSession t;
        std::string address = c.typed;
        const bool usable = CheckAuthorAddress(t.session, address, c.email);
        EXPECT_EQ(usable, c.stored != nullptr) << c.typed;
        if (c.stored) {
            EXPECT_EQ(address, c.stored) << c.typed;
        }
        EXPECT_EQ(static_cast<int>(t.host.boxes.size()), c.boxes) << c.typed;
    }
}

TEST(TourDetailsRules, AnOddAddressIsKeptOnlyWhenTheAuthorSaysSo) {
    // An address that does not look like one triggers a question: Yes keeps it and returns true,
    // No returns false, and either way exactly one box appears.
    for (int answer : {AnswerYes, AnswerNo}) {
        TestSession t;
        t.host.answers.push_back(answer);
        std::string address = "not an address";
        EXPECT_EQ(CheckAuthorAddress(t.session, address, true), answer == AnswerYes);
        ASSERT_EQ(t.host.boxes.size(), 1u);
        EXPECT_NE(t.host.lastBox().prompt.find("Do you want to use it anyway?"), std::string::npos);
    }
}

TEST(TourDetailsRules, TheTourNeedsAName) {
    TestSession t;
    std::string name = "   ";
    EXPECT_FALSE(CheckTourName(t.session, name));
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().prompt, "You must enter a name for your virtual tour.");
    EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);

    // Outer blanks and the surrounding quotes are removed from an accepted name.
    name = "  \"Harbour Town\" ";
    EXPECT_TRUE(CheckTourName(t.session, name));
    EXPECT_EQ(name, "Harbour Town");
}

TEST(TourDetailsRules, ApplyingTheDetailsIsOneStepThatUndoes) {
    TestSession t;
    t.tour().Settings.TourName = "Old";
    // FeatureCode is not a detail, so the edited value set below must not reach the tour.
    t.tour().Settings.Features[0].FeatureCode = "<b>banner</b>";
    TourSettings edited = t.tour().Settings;
    edited.TourName = "New";
    edited.Transport[2] = "By ferry";
    edited.SmallPrintItems = 5;
    edited.Features[0].FeatureCode = "not a detail";

    EXPECT_TRUE(ApplyTourDetails(t.session, edited));
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Tour details");
    EXPECT_EQ(t.tour().Settings.TourName, "New");
    EXPECT_EQ(t.tour().Settings.Transport[2], "By ferry");
    EXPECT_EQ(t.tour().Settings.SmallPrintItems, 5);
    EXPECT_EQ(t.tour().Settings.Features[0].FeatureCode, "<b>banner</b>");   // not a detail

    // Applying settings equal to the current ones returns false and records no step.
    EXPECT_FALSE(ApplyTourDetails(t.session, t.tour().Settings));   // unchanged: nothing recorded
    EXPECT_EQ(t.session.document.StepCount(), 1u);

    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(t.tour().Settings.TourName, "Old");
    // Undo restores the value the tour held before the apply, 15 here.
    EXPECT_EQ(t.tour().Settings.SmallPrintItems, 15);
}

}  // namespace
}  // namespace roamlet
