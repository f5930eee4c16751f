/*
 * Tests the banners and counters dialog, which edits five features on one tab bar: banner, counter
 * and three extra features. Each feature has HTML code, a position, web and CD distribution, and a
 * page choice. Leaving a tab validates that feature; OK, Escape or close then saves every feature
 * as one undoable step, or records nothing if nothing changed. The fixture adds a Quay location
 * and fills feature 3, so its pages and distribution have known values.
 */
#include "ui/dialogs/banners_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>

#include "dialog_test_support.h"
#include "support/pages_text.h"
#include "ui/fields/pages_list.h"
#include "ui/fields/text_field.h"
#include "ui/platform/modal_answer.h"

namespace roamlet {
namespace {

class BannersTest : public test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        TourLocation quay;
        quay.Name = "Quay";
        t.tour().Locations.push_back(quay);
        ExtraFeature& extra = t.tour().Settings.Features[3];
        extra.FeatureCode = "<p>Weather</p>";
        extra.FeaturePosition = 4;
        extra.FeatureDistribution = 2;
        extra.FeatureAllPages = false;
        // The stored pages are unsorted and use a lowercase "home page". The dialog shows them as
        // "Home Page" and "Quay", and saving writes them back sorted in that case.
        extra.FeaturePages = test::Pages({"Quay", "home page"});
    }
    BannersDialog& Open(int feature = 0) {
        dialog = std::make_unique<BannersDialog>(t.session, EditorHooks{}, feature, QIcon());
        return *dialog;
    }
    const ExtraFeature& Feature(int index) const { return t.session.tour().Settings.Features[static_cast<size_t>(index)]; }
    // Joins "web" and "cd" from the two distribution boxes, giving "webcd" for both and an empty
    // string for neither.
    std::string Distribution() const {
        return std::string(dialog->distribution(0)->isChecked() ? "web" : "") +
               (dialog->distribution(1)->isChecked() ? "cd" : "");
    }

    std::unique_ptr<BannersDialog> dialog;
};

TEST_F(BannersTest, OpensOnTheFeatureWithItsValues) {
    BannersDialog& d = Open(3);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Banners and counters"));
    QStringList tabs;
    for (int i = 0; i < d.tabBar()->count(); ++i) tabs << d.tabBar()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Banner", "Counter", "Extra feature 1", "Extra feature 2", "Extra feature 3"}));
    EXPECT_EQ(d.tabBar()->currentIndex(), 3);
    EXPECT_EQ(d.code()->Text(), "<p>Weather</p>");
    EXPECT_EQ(d.code()->MaxLength(), 8000);
    EXPECT_EQ(d.code()->edit()->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(d.code()->edit()->font().pointSize(), 9);
    EXPECT_EQ(d.position()->currentText(), QStringLiteral("Above page menu"));
    EXPECT_EQ(d.position()->count(), 6);
    // FeatureDistribution 2 ticks only the CD box.
    EXPECT_EQ(Distribution(), "cd");
    EXPECT_TRUE(d.allPages(1)->isChecked());
    EXPECT_TRUE(d.pages()->isEnabled());
    EXPECT_EQ(d.pages()->CheckedPages(), (std::vector<std::string>{"Home Page", "Quay"}));

    // "All pages" disables the list.
    d.allPages(0)->setChecked(true);
    EXPECT_FALSE(d.pages()->isEnabled());
}

TEST_F(BannersTest, EachTabHasItsTextAndControls) {
    const char* extra = "If you wish to place an additional special feature on one or more of the pages in the tour, "
                        "enter the HTML code for it here.";
    struct TabCase {
        int tab;
        const char* explanation;
        bool fixedBanner;
        bool pagesFrame;
    } cases[] = {
        {0,
         "If you wish to place a banner advert on the pages in the tour, enter the HTML code for it here. (If you "
         "are unsure about the HTML code, ask the company supplying the adverts.)",
         true, true},
        {1,
         "If you wish to place a visitor counter on the tour's home page, enter the HTML code for it here. (If you "
         "are unsure about the HTML code, ask the company providing the counter.)",
         false, false},
        {2, extra, false, true},
        {4, extra, false, true},
    };
    BannersDialog& d = Open(2);
    for (const TabCase& c : cases) {
        d.tabBar()->setCurrentIndex(c.tab);
        EXPECT_EQ(d.explanation()->text().toStdString(), c.explanation) << c.tab;
        // isVisibleTo checks visibility inside the dialog without showing it. The fixed-banner
        // button appears only on tab 0, and the counter tab has no pages frame.
        EXPECT_EQ(d.fixedBannerButton()->isVisibleTo(&d), c.fixedBanner) << c.tab;
        EXPECT_EQ(d.pagesFrame()->isVisibleTo(&d), c.pagesFrame) << c.tab;
    }
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(BannersTest, AFeatureInNoVersionStaysOnItsTab) {
    BannersDialog& d = Open(3);
    // With neither version ticked, leaving the tab is refused: the bar stays on 3 and the
    // feature's code is kept.
    d.distribution(1)->setChecked(false);
    d.tabBar()->setCurrentIndex(0);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().prompt,
              "This feature must be included on either the web version of the tour, or the CD-ROM version, or both.");
    EXPECT_EQ(d.tabBar()->currentIndex(), 3);
    EXPECT_EQ(d.code()->Text(), "<p>Weather</p>");

    // Nor does OK close the dialog.
    d.show();
    d.okButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.session.document.StepCount(), 0u);
}

TEST_F(BannersTest, SpecificPagesWithNoneTickedAsk) {
    const std::string question = "You have not selected any pages in your tour on which to include this feature.";
    // Cancel stays on the banner; OK goes on with no pages.
    for (int answer : {AnswerCancel, AnswerOk}) {
        t.host.boxes.clear();
        t.host.answers = {answer};
        BannersDialog& d = Open(0);
        d.code()->SetText("<img src=ad.gif>");
        d.allPages(1)->setChecked(true);
        d.tabBar()->setCurrentIndex(2);
        ASSERT_EQ(t.host.boxes.size(), 1u);
        EXPECT_EQ(t.host.lastBox().prompt, question);
        EXPECT_EQ(t.host.lastBox().buttons(), MbOkCancel);
        EXPECT_EQ(d.tabBar()->currentIndex(), answer == AnswerOk ? 2 : 0);
        if (answer == AnswerOk) {
            // OK goes on, and the banner is kept as specific pages with an empty page list.
            EXPECT_FALSE(d.features()[0].FeatureAllPages);
            EXPECT_EQ(d.features()[0].FeaturePages, "");
        }
    }
}

TEST_F(BannersTest, AnEmptyCodeOnNoPagesIsSavedWithoutAQuestion) {
    BannersDialog& d = Open(4);
    // With empty code there is nothing to place, so OK asks no pages question.
    d.allPages(1)->setChecked(true);
    d.okButton()->click();
    EXPECT_TRUE(t.host.boxes.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(Feature(4).FeatureAllPages);
}

TEST_F(BannersTest, OkTakesEveryFeatureOverAsOneStepThatUndoes) {
    BannersDialog& d = Open(0);
    // The trailing CR LF is trimmed when the code is saved.
    d.code()->SetText("<img src=\"ad.gif\">\r\n");
    d.position()->setCurrentIndex(1);
    // With CD unticked, the banner stores distribution 1.
    d.distribution(1)->setChecked(false);
    d.tabBar()->setCurrentIndex(1);   // the counter: home page only
    d.code()->SetText("<img src=counter>");
    d.tabBar()->setCurrentIndex(3);
    d.pages()->item(0)->setCheckState(Qt::Checked);   // "Acknowledgements"
    d.reject();   // Escape saves as OK does

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Banners and counters");
    EXPECT_EQ(Feature(0).FeatureCode, "<img src=\"ad.gif\">");
    EXPECT_EQ(Feature(0).FeaturePosition, 1);
    EXPECT_EQ(Feature(0).FeatureDistribution, 1);
    EXPECT_TRUE(Feature(0).FeatureAllPages);
    EXPECT_EQ(Feature(1).FeatureCode, "<img src=counter>");
    // The newly ticked page is merged with the earlier ones, and the list is stored sorted in
    // display case.
    EXPECT_EQ(Feature(3).FeaturePages, test::Pages({"Acknowledgements", "Home Page", "Quay"}));

    // A single undo restores every feature, including the original page text.
    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(Feature(0).FeatureCode, "");
    EXPECT_EQ(Feature(1).FeatureCode, "");
    EXPECT_EQ(Feature(3).FeaturePages, test::Pages({"Quay", "home page"}));
}

TEST_F(BannersTest, ClosingWithoutAChangeRecordsNothing) {
    BannersDialog& d = Open(3);
    d.show();
    d.tabBar()->setCurrentIndex(1);
    // close with no edits succeeds, records no step and asks nothing.
    EXPECT_TRUE(d.close());
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(BannersTest, TheFixedBannerButtonWritesTheCode) {
    BannersDialog& d = Open(0);
    t.host.inputAnswers = {"www.example.com/ad.gif", "www.example.com"};
    t.host.answers = {AnswerYes};
    d.fixedBannerButton()->click();
    EXPECT_EQ(d.code()->Text(), "<A HREF=\"http://www.example.com\" TARGET=\"_blank\"><IMG "
                                "SRC=\"http://www.example.com/ad.gif\" BORDER=0 ALT=\"Advertisement\"></A>");
    // Asked again, the last answers are offered; a cancel leaves the code.
    t.host.inputAnswers = {std::nullopt};
    d.fixedBannerButton()->click();
    EXPECT_EQ(t.host.inputs.back().defaultText, "http://www.example.com/ad.gif");
    EXPECT_NE(d.code()->Text().find("_blank"), std::string::npos);
}

TEST_F(BannersTest, F1OpensItsHelpPage) {
    std::string topic;
    EditorHooks hooks;
    hooks.help = [&](const std::string& page) { topic = page; };
    BannersDialog d(t.session, hooks, 0, QIcon());
    // F1 is a QShortcut child of the dialog, so emitting its activated signal stands in for the
    // key press.
    for (QShortcut* shortcut : d.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_F1)) emit shortcut->activated();
    EXPECT_EQ(topic, "banners");
}

// ---- from the main window

using BannersWindowTest = test::WindowTest;

TEST_F(BannersWindowTest, TourManagerNodesOpenTheirFeature) {
    StartWithSample();
    // In these cases "x" opens the banner tab and "Xnn" opens feature nn.
    const std::pair<const char*, int> keys[] = {{"x", 0}, {"X01", 1}, {"X04", 4}};
    for (const auto& [key, feature] : keys) {
        int shown = -1;
        test::WhenModalShows([&shown](QWidget* modal) {
            if (auto* banners = qobject_cast<BannersDialog*>(modal)) shown = banners->tabBar()->currentIndex();
            // close ends the modal whatever dialog it is. With no edits no step is recorded, as
            // the final check confirms.
            modal->close();
        });
        window->EditItem(key);
        EXPECT_EQ(shown, feature) << key;
    }
    // The Tour menu's command too.
    bool opened = false;
    test::WhenModalShows([&opened](QWidget* modal) {
        opened = qobject_cast<BannersDialog*>(modal) != nullptr;
        modal->close();
    });
    Trigger("mnuTourBanners");
    EXPECT_TRUE(opened);
    EXPECT_EQ(window->session().document.StepCount(), 0u);
}

}  // namespace
}  // namespace roamlet
