/*
 * Tests SoundField by driving it through its buttons and Command. The tests use a SoundPlayer
 * whose desktop hand-off only records the URL it receives, so playback never reaches a real
 * player. SetUp points services.sound at that player after the members are built. Each test then
 * reads the message boxes and file choosers the host recorded to see what the field asked or
 * reported.
 */
#include "ui/fields/sound_field.h"

#include <QLineEdit>
#include <QToolButton>

#include "field_test_support.h"
#include "ui/main/platform/desktop.h"

namespace roamlet {
namespace {

class SoundFieldTest : public test::FieldTest {
protected:
    // URLs the player passed on to the desktop; a test that must play nothing expects this to stay
    // empty.
    QList<QUrl> handedOver;
    // The opener ignores its completion callback and returns true, so every hand-off counts as
    // accepted.
    SoundPlayer player{t.session.ui, [this](const QUrl& url, std::function<void()>) {
                           handedOver.append(url);
                           return true;
                       }};
    SoundField field{services};

    void SetUp() override { services.sound = &player; }
};

TEST_F(SoundFieldTest, PlayingNeedsALocalFile) {
    struct Case {
        std::string reference;
        std::string prompt;
        std::string title;
    };
    // An empty reference, a web address and a local path to a file that does not exist; the last
    // two share one prompt, while the empty case's title differs in capitalisation.
    const std::vector<Case> cases{
        {"", "You have not provided any sound to be played.", "Play Sound"},
        {"http://www.example.com/gulls.wav", "This is not a valid sound file, or it is not stored locally on this computer.",
         "Play sound"},
        {test::DataFile("missing.wav"),
         "This is not a valid sound file, or it is not stored locally on this computer.", "Play sound"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so the count check sees only the message from this click.
        t.host.boxes.clear();
        field.SetReference(c.reference);
        // Clicks the real tool button rather than calling Command, so the button-to-command wiring
        // is covered as well.
        field.button(SoundPlay)->click();
        ASSERT_EQ(t.host.boxes.size(), 1u) << c.reference;
        EXPECT_EQ(t.host.boxes[0].prompt, c.prompt);
        EXPECT_EQ(t.host.boxes[0].title, c.title);
    }
}

// Qt cannot play MIDI: the file goes to the desktop's player.
TEST_F(SoundFieldTest, PlaysThroughTheDesktopWhereQtCannot) {
    const std::string tune = folder / "tune.mid";
    // A few bytes under a .mid name are enough: the test expects the file handed to the desktop
    // opener with no message box, not decoded.
    std::ofstream(tune, std::ios::binary) << "MThd";
    field.SetReference(tune);
    field.Command(SoundPlay);
    EXPECT_TRUE(t.host.boxes.empty());
    ASSERT_EQ(handedOver.size(), 1);
    // The handed-over URL must be a file URL whose local path is exactly the path written above.
    EXPECT_EQ(handedOver[0].toLocalFile().toStdString(), tune);
}

TEST_F(SoundFieldTest, OpenFillsTheNameWithoutPlayingAndClearEmpties) {
    field.Command(SoundClear);   // an empty field: nothing to see
    EXPECT_TRUE(t.host.boxes.empty());

    // Queues the answer the fake file chooser gives to the next Open.
    t.host.fileAnswers.push_back(test::DataFile("bell.wav"));
    field.Command(SoundOpen);
    EXPECT_EQ(t.host.choosers.at(0).kind, 3);
    EXPECT_EQ(t.host.choosers.at(0).title, "Browse");
    // Choosing a file fills the reference but must not play it.
    EXPECT_EQ(field.Reference(), test::DataFile("bell.wav"));
    EXPECT_TRUE(handedOver.isEmpty());
    field.Command(SoundClear);
    EXPECT_EQ(field.Reference(), "");
}

TEST_F(SoundFieldTest, LeavingChecksTheFormat) {
    // A GIF path fails the format check on leaving, and the text is then selected so it can be
    // retyped.
    field.SetReference(test::DataFile("harbour.gif"));
    field.Command(SoundLeave);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "You must provide a file that is in WAV, AU or MIDI format.");
    EXPECT_TRUE(field.edit()->hasSelectedText());

    t.host.boxes.clear();
    // Spaces around the path are trimmed on leaving, and the trimmed path passes the check without
    // a box.
    field.SetReference("  " + test::DataFile("bell.wav") + "  ");
    field.Command(SoundLeave);
    EXPECT_TRUE(t.host.boxes.empty());
    EXPECT_EQ(field.Reference(), test::DataFile("bell.wav"));
}

}  // namespace
}  // namespace roamlet
