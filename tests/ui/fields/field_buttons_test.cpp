/*
 * Tests for the field buttons' pictures. One test checks that each known key name finds a picture
 * and an unknown name finds none. The other checks that SetButtonPictures sets icons only on
 * buttons whose index lies in the range it is given.
 */
#include "ui/fields/field_buttons.h"

#include <QToolButton>

#include "field_test_support.h"

namespace roamlet {
namespace {

TEST(FieldButtons, EveryKeyHasAPicture) {
    test::FieldTestApplication();
    for (const char* key : {"New", "Open", "Save", "Copy", "Paste", "Print", "Delete", "Play", "Info"})
        EXPECT_FALSE(FieldButtonPicture(QString::fromLatin1(key)).isNull()) << key;
    EXPECT_TRUE(FieldButtonPicture(QStringLiteral("Nothing")).isNull());
    EXPECT_FALSE(WebFilePicture().isNull());
}

TEST(FieldButtons, SetButtonPicturesKeepsToTheRangeGiven) {
    test::FieldTestApplication();
    QWidget parent;
    QList<QToolButton*> buttons;
    for (const char* key : {"Open", "Delete", "Play"}) {
        buttons.append(MakeFieldButton(&parent, QString::fromLatin1(key), QStringLiteral("tip")));
        // The icons are cleared first, so any icon seen afterwards was set by SetButtonPictures.
        buttons.last()->setIcon(QIcon());
    }
    // With three buttons, the range 1 to 32767 covers indices 1 and 2 and runs past the end
    // without harm; index 0 stays blank.
    SetButtonPictures(buttons, 1, 32767);
    EXPECT_TRUE(buttons[0]->icon().isNull());
    EXPECT_FALSE(buttons[1]->icon().isNull());
    EXPECT_FALSE(buttons[2]->icon().isNull());
    // The range -5 to 0 takes in only index 0, which gets back the picture of the key it was made
    // with.
    SetButtonPictures(buttons, -5, 0);
    EXPECT_FALSE(buttons[0]->icon().isNull());
    EXPECT_EQ(buttons[0]->property("pictureKey").toString(), QStringLiteral("Open"));
}

}  // namespace
}  // namespace roamlet
