/*
 * Checks the page feature rules against a TestSession whose host records the message boxes and
 * input prompts it is shown and replays scripted answers to them. The tests cover three things. A
 * feature's distribution must name at least one version. The fixed banner dialog asks two
 * questions, builds an anchor-wrapped image tag and keeps its answers for the next time. Applying
 * an edited feature array is one named undo step, and it is refused when nothing changed.
 */
#include "app/rules/page_feature_rules.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

// Distributions 1 to 3 pass silently, while 0 fails and shows one exclamation box.
TEST(PageFeatureRules, AFeatureMustBeInSomeVersion) {
    TestSession t;
    // A passing check shows nothing, so the box list must still be empty after all three values.
    for (int distribution : {1, 2, 3}) EXPECT_TRUE(CheckFeatureDistribution(t.session.ui, distribution));
    EXPECT_TRUE(t.host.boxes.empty());
    EXPECT_FALSE(CheckFeatureDistribution(t.session.ui, 0));
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().prompt,
              "This feature must be included on either the web version of the tour, or the CD-ROM version, or "
              "both.");
    EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
}

// Both answers to the window question are tried, and only the TARGET value differs: _blank for Yes
// and _top for No.
TEST(PageFeatureRules, FixedBannerWithAnswersGivesTheAnchorAndImage) {
    for (int answer : {AnswerYes, AnswerNo}) {
        TestSession t;
        t.host.inputAnswers = {"www.example.com/ad.gif", "shop.example.com"};
        t.host.answers.push_back(answer);
        FixedBannerAnswers answers;
        const std::optional<std::string> code = AskFixedBanner(t.session.ui, answers);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, std::string("<A HREF=\"http://shop.example.com\" TARGET=\"") +
                             (answer == AnswerYes ? "_blank" : "_top") +
                             "\"><IMG SRC=\"http://www.example.com/ad.gif\" BORDER=0 ALT=\"Advertisement\"></A>");
        ASSERT_EQ(t.host.inputs.size(), 2u);
        EXPECT_EQ(t.host.inputs[0].title, "Fixed Image Banner");
        // rfind with position 0 returns 0 only when the prompt starts with this text, so any
        // further wording in the prompt is allowed.
        EXPECT_EQ(t.host.inputs[0].prompt.rfind("Enter the web address of the image that you want to use as a "
                                                "banner.", 0), 0u);
        EXPECT_EQ(t.host.inputs[1].prompt.rfind("Enter the web address that you want the banner to link to.", 0), 0u);
        ASSERT_EQ(t.host.boxes.size(), 1u);
        EXPECT_EQ(t.host.lastBox().prompt,
                  "Do you want a separate window to be opened when the user clicks on the banner?");
        EXPECT_EQ(t.host.lastBox().title, "Fixed Image Banner");
        EXPECT_EQ(t.host.lastBox().buttons(), MbYesNo);
        // Offered again next time.
        EXPECT_EQ(answers.Image, "http://www.example.com/ad.gif");
        EXPECT_EQ(answers.Link, "http://shop.example.com");
    }
}

TEST(PageFeatureRules, ARefusedPictureAddressIsAskedForAgain) {
    TestSession t;
    // A picture of the wrong kind, refused, then a good one.
    t.host.inputAnswers = {"http://www.example.com/ad.png", "http://www.example.com/ad.jpeg",
                           "http://www.example.com/"};
    // AnswerOk dismisses the refusal box for the .png address. AnswerNo then answers the window
    // question, which is why the target is _top.
    t.host.answers = {AnswerOk, AnswerNo};
    FixedBannerAnswers answers;
    const std::optional<std::string> code = AskFixedBanner(t.session.ui, answers);
    ASSERT_TRUE(code);
    EXPECT_NE(code->find("SRC=\"http://www.example.com/ad.jpeg\""), std::string::npos);
    EXPECT_NE(code->find("TARGET=\"_top\""), std::string::npos);
    // Three inputs are asked: the refused .png, then the accepted .jpeg, then the link.
    ASSERT_EQ(t.host.inputs.size(), 3u);
    EXPECT_EQ(t.host.inputs[1].defaultText, "http://www.example.com/ad.png");   // the refused answer offered again
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[0].prompt, "You must provide a file that is in GIF or JPEG format.");
}

// Each script ends the dialog at a different point: an empty image address, a cancelled image
// prompt, a blank link after a good image, or a cancelled link prompt.
TEST(PageFeatureRules, AnEmptyOrCancelledAnswerEndsTheBanner) {
    const std::vector<std::deque<std::optional<std::string>>> scripts = {
        {""}, {std::nullopt}, {"http://www.example.com/ad.gif", "  "}, {"http://www.example.com/ad.gif", std::nullopt}};
    for (const auto& script : scripts) {
        TestSession t;
        t.host.inputAnswers = script;
        FixedBannerAnswers answers;
        EXPECT_FALSE(AskFixedBanner(t.session.ui, answers));
        // The input count equals the script length, so the dialog stops at the failing answer. An
        // all-space link counts as empty.
        EXPECT_EQ(t.host.inputs.size(), script.size());
        EXPECT_TRUE(t.host.boxes.empty());
    }
}

TEST(PageFeatureRules, ApplyingTheFeaturesIsOneStepThatUndoes) {
    TestSession t;
    // The edit starts from a copy of the tour's five current features and changes two of them.
    std::array<ExtraFeature, 5> edited = t.tour().Settings.Features;
    edited[1].FeatureCode = "<img src=counter>";
    edited[3].FeaturePosition = 4;
    EXPECT_TRUE(ApplyPageFeatures(t.session, edited));
    EXPECT_EQ(t.session.document.UndoName(), "Banners and counters");
    EXPECT_EQ(t.tour().Settings.Features, edited);
    // Applying the same array again returns false and adds no second step.
    EXPECT_FALSE(ApplyPageFeatures(t.session, edited));
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    ASSERT_TRUE(t.session.document.Undo());
    // The undo brings back the empty code that feature 1 had before the edit.
    EXPECT_EQ(t.tour().Settings.Features[1].FeatureCode, "");
}

}  // namespace
}  // namespace roamlet
