/*
 * Tests for the picture field: a text edit, a preview and five buttons. The fixture shows the
 * field with a 200 by 100 preview, so fitted sizes and centred rectangles can be checked in
 * pixels. Each test drives the field through SetReference, Command or button clicks. It then reads
 * what the scripted host recorded: message boxes, file choosers, status texts. Answers to
 * questions and chosen file names are queued on the host beforehand. Printing goes to the
 * fixture's PDF, and the print dialog's answer is set by the test.
 */
#include "ui/fields/picture_field.h"

#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>

#include "field_test_support.h"
#include "ui/fields/picture_preview.h"

namespace roamlet {
namespace {

class PictureFieldTest : public test::FieldTest {
protected:
    PictureField field{services};

    void SetUp() override {
        // The fixed preview size is the box that every expected size and rectangle below is worked
        // out from.
        field.preview()->setFixedSize(200, 100);
        field.resize(260, 200);
        field.show();
    }
};

TEST(PictureFitting, LargePicturesShrinkTo95PercentSmallOnesKeepTheirSize) {
    struct Case {
        QSize picture;
        QSize expected;
    };
    // Each case gives a picture size and its fitted size in a 200 by 100 box. For 300x120, 95% of
    // 200 is 190, and 120 times 190/300 gives 76. For 100x400, 95% of 100 is 95 high, and 100
    // times 95/400 is 23.75, shown as 24. The pictures 40x30 and 190x95 already fit, so they keep
    // their size.
    for (const Case& c : std::vector<Case>{{{300, 120}, {190, 76}},
                                           {{100, 400}, {24, 95}},
                                           {{40, 30}, {40, 30}},
                                           {{190, 95}, {190, 95}}})
        EXPECT_EQ(FittedPictureSize(c.picture, {200, 100}), c.expected) << c.picture.width() << "x" << c.picture.height();
}

TEST_F(PictureFieldTest, PreviewFitsAndCentresGifAndJpeg) {
    field.SetReference(test::DataFile("quay.jpg"));
    EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::Picture);
    EXPECT_EQ(field.preview()->picture().size(), QSize(300, 120));
    // The 190x76 picture is centred in the 200x100 preview: (200-190)/2 is 5 and (100-76)/2 is 12.
    EXPECT_EQ(field.preview()->pictureRect(), QRect(5, 12, 190, 76));

    field.SetReference(test::DataFile("harbour.gif"));
    // A picture that needs no shrinking is centred too: (200-40)/2 is 80 and (100-30)/2 is 35.
    EXPECT_EQ(field.preview()->pictureRect(), QRect(80, 35, 40, 30));
    EXPECT_EQ(field.preview()->toolTip().toStdString(), test::DataFile("harbour.gif"));
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(PictureFieldTest, WebAddressShowsTheWebFilePictureAndIsNotLocal) {
    const std::string address = "http://www.example.com/pier.jpg";
    field.SetReference(address);
    EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::WebFile);
    EXPECT_EQ(field.preview()->pictureRect().size(), QSize(32, 32));
    // Copy, information and print each need a local picture. A web address gives the same refusal
    // three times and never reaches the print dialog.
    for (int action : {PictureCopy, PictureInfo, PicturePrint}) field.Command(action);
    ASSERT_EQ(t.host.boxes.size(), 3u);
    for (const auto& box : t.host.boxes)
        EXPECT_EQ(box.prompt, "This is not a valid picture file, or it is not stored locally on this computer.");
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(PictureFieldTest, ButtonsOfAnEmptyFieldSayThereIsNoImage) {
    // With no reference, each of the four buttons reports the same exclamation box, so four boxes
    // in all.
    for (int action : {PictureClear, PictureCopy, PictureInfo, PicturePrint}) field.button(action)->click();
    ASSERT_EQ(t.host.boxes.size(), 4u);
    for (const auto& box : t.host.boxes) {
        EXPECT_EQ(box.prompt, "You have not provided an image.");
        EXPECT_EQ(box.icon(), MbExclamation);
    }
}

TEST_F(PictureFieldTest, AFileThatIsNotAPictureIsReportedAndKeptSelected) {
    const std::string notPicture = test::DataFile("notes.gif");
    field.edit()->setText(QString::fromStdString(notPicture));
    // Leaving the field checks the text that was typed. This file has a picture's extension but
    // cannot be read as one.
    field.Command(PictureLeave);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].title, "Bad picture file");
    EXPECT_EQ(t.host.boxes[0].prompt.rfind("The following error occurred loading the picture " + notPicture + ":\r\n", 0), 0u)
        << t.host.boxes[0].prompt;
    EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::Nothing);
    // The whole text is left selected, so the user can retype it at once.
    EXPECT_EQ(field.edit()->selectedText(), field.edit()->text());
}

TEST_F(PictureFieldTest, AWrongKindOfFileIsRefusedWhenLeavingTheField) {
    field.edit()->setText(QString::fromStdString(test::DataFile("notes.txt")));
    field.Command(PictureLeave);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "You must provide a file that is in GIF or JPEG format.");
    EXPECT_TRUE(field.edit()->hasSelectedText());
}

// A name that is not a file here may be a picture to come: the user
// decides, and a kept name shows the web-file picture.
TEST_F(PictureFieldTest, AMissingFileIsKeptOnlyWhenTheUserSaysSo) {
    const std::string missing = folder / "missing.gif";
    field.edit()->setText(QString::fromStdString(missing));
    // The first answer is No: the name is refused, stays selected and nothing is previewed.
    t.host.answers = {AnswerNo};
    field.Command(PictureLeave);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt,
              "This does not appear to be a valid web address or file name:\r\n" + missing +
                  "\r\n\r\nDo you want to use it anyway?");
    EXPECT_TRUE(field.edit()->hasSelectedText());
    EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::Nothing);

    // The second answer is Yes: the same name is kept as the reference and shown with the web-file
    // picture.
    t.host.answers = {AnswerYes};
    field.Command(PictureLeave);
    EXPECT_EQ(field.Reference(), missing);
    EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::WebFile);
}

TEST_F(PictureFieldTest, AChosenPictureThatCannotBeShownPutsThePreviousNameBack) {
    const std::string good = test::DataFile("harbour.gif");
    field.SetReference(good);
    // The chooser returns the queued file name; this one cannot be shown as a picture.
    t.host.fileAnswers.push_back(test::DataFile("notes.gif"));
    field.Command(PictureOpen);
    ASSERT_EQ(t.host.choosers.size(), 1u);
    EXPECT_EQ(t.host.choosers[0].title, "Browse");
    EXPECT_EQ(t.host.choosers[0].kind, 2);
    EXPECT_EQ(t.host.boxes.at(0).title, "Bad picture file");
    // After the bad file is reported, the earlier good reference and its preview are restored.
    EXPECT_EQ(field.Reference(), good);
    EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::Picture);

    t.host.fileAnswers.push_back(test::DataFile("quay.jpg"));
    field.Command(PictureOpen);
    EXPECT_EQ(field.Reference(), test::DataFile("quay.jpg"));
    field.Command(PictureClear);
    EXPECT_EQ(field.Reference(), "");
    EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::Nothing);
}

TEST_F(PictureFieldTest, AChosenPictureInTheToursFolderIsNamedRelativeToIt) {
    struct Case {
        std::string tourPath;
        std::string expected;
    };
    const Case cases[] = {
        {test::DataFile("tour.vtr"), "quay.jpg"},                       // beside the tour
        {"/somewhere/else/tour.vtr", test::DataFile("quay.jpg")},       // elsewhere: the full path
        {"", test::DataFile("quay.jpg")},                               // not saved yet: the full path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tourPath);
        // The tour path is changed before each choice, since the relative name is worked out when
        // the file is chosen.
        t.tour().TourPath = c.tourPath;
        t.host.fileAnswers.push_back(test::DataFile("quay.jpg"));
        field.Command(PictureOpen);
        EXPECT_EQ(field.Reference(), c.expected);
        EXPECT_EQ(field.preview()->showing(), PicturePreview::Showing::Picture);
        EXPECT_TRUE(t.host.boxes.empty());
    }
}

TEST_F(PictureFieldTest, CopyPutsTheNameAndThePictureOnTheClipboard) {
    field.SetReference(test::DataFile("harbour.gif"));
    field.Command(PictureCopy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text().toStdString(), test::DataFile("harbour.gif"));
    // The clipboard holds both the path as text and the decoded 40x30 image.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(40, 30));
}

TEST_F(PictureFieldTest, InformationNamesSizeAndLength) {
    field.SetReference(test::DataFile("harbour.gif"));
    field.Command(PictureInfo);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    const auto& box = t.host.boxes[0];
    EXPECT_EQ(box.title, "Picture Information");
    EXPECT_EQ(box.icon(), MbInformation);
    // The prompt starts with the path and then the modified line. Further on come the pixel size
    // and the file length of harbour.gif.
    EXPECT_EQ(box.prompt.rfind(test::DataFile("harbour.gif") + "\r\nLast modified: ", 0), 0u);
    EXPECT_NE(box.prompt.find("\r\n\r\n40 x 30 pixels\r\nFile size: 394 bytes"), std::string::npos) << box.prompt;
}

TEST_F(PictureFieldTest, PrintsOnePageOnlyWhenTheDialogSaysSo) {
    field.SetReference(test::DataFile("quay.jpg"));
    // A cancelled dialog prints nothing and reports nothing.
    dialogAnswer = PrintDialogAnswer::Cancelled;
    field.Command(PicturePrint);
    EXPECT_FALSE(Printed());
    EXPECT_TRUE(t.host.boxes.empty());

    dialogAnswer = PrintDialogAnswer::Print;
    field.Command(PicturePrint);
    ASSERT_TRUE(Printed());
    EXPECT_EQ(PrintedPages(), 1);
    // While printing, a status text is shown; the busy state is cleared again afterwards.
    EXPECT_EQ(t.host.statusTexts.at(0), "Printing picture...");
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);
}

TEST_F(PictureFieldTest, ButtonsCarryTheirPicturesAndTips) {
    const char* const tips[] = {"Open picture", "Clear picture", "Copy picture to clipboard", "Picture information",
                                "Print picture"};
    // Buttons 0 to 4 are, in order: open, clear, copy, information and print.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(field.button(i)->toolTip().toStdString(), tips[i]);
        EXPECT_FALSE(field.button(i)->icon().isNull()) << i;
    }
}

}  // namespace
}  // namespace roamlet
