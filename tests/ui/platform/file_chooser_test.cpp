/*
 * Tests FileChooser, which builds a FileDialogRequest from a kind of file, a title and a proposed
 * path, passes it to an injected dialog function and turns the answer back into a tour-side path.
 * The fixture's dialog records each request and pops its answer from a queue. When the queue is
 * empty it returns a default FileDialogResult, which the chooser treats as a cancel. The chooser
 * remembers the folder and filter chosen for each kind and starts later requests there. When the
 * dialog reports an error, the chooser falls back to an input box on the ScriptedHost, whose
 * scripted answers and recorded boxes the tests inspect.
 */
#include "ui/main/platform/file_chooser.h"

#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <deque>

#include "support/scripted_host.h"

namespace roamlet {
namespace {

using test::ScriptedHost;

// A filter text alternates descriptions and pattern lists separated by '|'. The ';'-separated
// patterns become one space-separated list in parentheses, and an empty text gives no filters.
TEST(NameFilters, FilterTextsBecomeQtFilters) {
    EXPECT_EQ(QtNameFilters("Virtual tours|*.vtr"), QStringList{QStringLiteral("Virtual tours (*.vtr)")});
    EXPECT_EQ(QtNameFilters("All sound files|*.wav;*.au;*.mid;*.midi|WAV sounds|*.wav"),
              (QStringList{QStringLiteral("All sound files (*.wav *.au *.mid *.midi)"),
                           QStringLiteral("WAV sounds (*.wav)")}));
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

// A file dialog that records what it was asked and answers from a queue.
class FileChooserTest : public ::testing::Test {
protected:
    std::vector<FileDialogRequest> requests;
    std::deque<FileDialogResult> results;
    FileChooser chooser{[this](QWidget*, const FileDialogRequest& request) {
        requests.push_back(request);
        FileDialogResult result;
        if (!results.empty()) {
            result = results.front();
            results.pop_front();
        }
        return result;
    }};
    ScriptedHost host;
    QTemporaryDir folder;

    // Wraps Choose with an empty title and proposal and fallback on, so most tests pass only the
    // mode and the kind.
    std::string Choose(bool save, int kind, const std::string& title = {}, const std::string& proposed = {},
                       bool fallBack = true) {
        return chooser.Choose(host, nullptr, save, kind, title, proposed, fallBack);
    }
    // Creates an empty file for the fallback's existence checks to find.
    std::string ExistingFile(const char* name) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile(path).open(QIODevice::WriteOnly);
        return path.toStdString();
    }
};

// Kinds 0 to 3 have one to four filters. Only tours and text files get a default suffix, and a
// fresh chooser starts at filter 0.
TEST_F(FileChooserTest, EachKindHasItsFiltersAndDefaultExtension) {
    struct Case {
        int kind;
        int filters;
        const char* first;
        const char* suffix;
    };
    for (const Case& c : {Case{0, 1, "Virtual tours (*.vtr)", "vtr"}, Case{1, 2, "Text files (*.txt)", "txt"},
                          Case{2, 3, "All pictures (*.gif *.jpg)", ""},
                          Case{3, 4, "All sound files (*.wav *.au *.mid *.midi)", ""}}) {
        const FileDialogRequest request = chooser.Request(false, c.kind, "", "");
        EXPECT_EQ(request.Filters.size(), c.filters) << c.kind;
        EXPECT_EQ(request.Filters.value(0), QString::fromLatin1(c.first)) << c.kind;
        EXPECT_EQ(request.DefaultSuffix, QString::fromLatin1(c.suffix)) << c.kind;
        EXPECT_EQ(request.FilterIndex, 0);
    }
}

// A proposal with a folder wins: a full path splits into folder and file name, and a backslash
// also separates the folder. A bare file name falls back to the tour folder, given with a trailing
// slash.
TEST_F(FileChooserTest, TheInitialFolderComesFromTheProposalThenTheKindThenTheTourThenTheUser) {
    std::string tourFolder = "/tours/Harbour";
    chooser.SetTourFolder([&] { return tourFolder; });
    chooser.SetUserFolders(QStringLiteral("/home/ann/Pictures"), QStringLiteral("/home/ann"));
    FileDialogRequest request = chooser.Request(true, 0, "", "/tours/Harbour.vtr");
    EXPECT_EQ(request.Folder, QStringLiteral("/tours"));
    EXPECT_EQ(request.FileName, QStringLiteral("Harbour.vtr"));
    EXPECT_EQ(chooser.Request(false, 0, "", "Harbour.vtr").Folder, QStringLiteral("/tours/Harbour/"));
    EXPECT_EQ(chooser.Request(false, 2, "", "maps\\level.gif").Folder, QStringLiteral("maps"));

    // The user picks a map with filter 2, so kind 2 then starts in that file's folder with that
    // filter, while kind 0 keeps the tour folder.
    results.push_back({QStringLiteral("/home/ann/maps/level 2.jpg"), 2, {}, false});
    EXPECT_EQ(Choose(false, 2, "Select Map"), "/home/ann/maps/level 2.jpg");
    EXPECT_EQ(requests.back().Title, QStringLiteral("Select Map"));
    request = chooser.Request(false, 2, "", "");
    EXPECT_EQ(request.Folder, QStringLiteral("/home/ann/maps/"));
    EXPECT_EQ(request.FilterIndex, 2);
    EXPECT_EQ(chooser.Request(false, 0, "", "").Folder, QStringLiteral("/tours/Harbour/"))
        << "each kind remembers its own folder";

    // An untitled tour: the user's folders, never the program's.
    tourFolder.clear();
    // With the tour folder empty and nothing remembered for kinds 0 and 3, the home folder is
    // used. On a fresh chooser, kind 2 prefers the pictures folder and falls back to home when
    // that folder is empty.
    EXPECT_EQ(chooser.Request(false, 0, "", "").Folder, QStringLiteral("/home/ann/"));
    EXPECT_EQ(chooser.Request(false, 3, "", "").Folder, QStringLiteral("/home/ann/"));
    FileChooser fresh([](QWidget*, const FileDialogRequest&) { return FileDialogResult{}; });
    fresh.SetUserFolders(QStringLiteral("/home/ann/Pictures"), QStringLiteral("/home/ann"));
    EXPECT_EQ(fresh.Request(false, 2, "", "").Folder, QStringLiteral("/home/ann/Pictures/"));
    fresh.SetUserFolders({}, QStringLiteral("/home/ann"));
    EXPECT_EQ(fresh.Request(false, 2, "", "").Folder, QStringLiteral("/home/ann/")) << "no Pictures folder";
}

// The tour keeps names in Windows-1252; the dialog speaks the system's names.
TEST_F(FileChooserTest, NamesCrossBetweenTheTourAndTheSystem) {
    // A high byte in the tour's folder and file names appears in the request as the matching
    // Unicode character.
    chooser.SetTourFolder([] { return std::string("/tours/T\xFCr"); });
    EXPECT_EQ(chooser.Request(false, 2, "", "").Folder, QStringLiteral("/tours/T\u00FCr/"));
    EXPECT_EQ(chooser.Request(false, 2, "", "/tours/T\xFCr/caf\xE9.gif").FileName, QStringLiteral("caf\u00E9.gif"));
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("/tours/caf\u00E9 \u20AC.gif"), "/tours/caf\xE9 \x80.gif"},   // every character has a form
        {QStringLiteral("/tours/\u5730\u56F3.gif"), "/tours/\xE5\x9C\xB0\xE5\x9B\xB3.gif"},   // kept as it is
    };
    // Each chosen path is queued as the dialog's answer, and Choose must return the tour-side form
    // beside it.
    for (const auto& [chosen, kept] : cases) {
        results.push_back({chosen, 0, {}, false});
        EXPECT_EQ(Choose(false, 2), kept) << chosen.toStdString();
    }
}

// Kind 7 is past the four-entry table, so it takes the last kind's filters. It also shows the
// filter index 1 remembered from the earlier kind 3 choice.
TEST_F(FileChooserTest, KindsBeyondTheTableKeepTheLastFilter) {
    results.push_back({QStringLiteral("/sounds/bell.wav"), 1, {}, false});
    Choose(false, 3);
    const FileDialogRequest request = chooser.Request(false, 7, "", "");
    EXPECT_EQ(request.Filters.value(0), QStringLiteral("All sound files (*.wav *.au *.mid *.midi)"));
    EXPECT_EQ(request.FilterIndex, 1);
}

// The second Choose finds the queue empty and gets a cancel. It returns an empty string, still
// remembers the first path and shows no box.
TEST_F(FileChooserTest, ACancelReturnsNothingAndForgetsNothing) {
    results.push_back({QStringLiteral("/tours/a.vtr"), 0, {}, false});
    Choose(false, 0);
    EXPECT_EQ(Choose(false, 0), "");
    EXPECT_EQ(chooser.RememberedPath(0), "/tours/a.vtr");
    EXPECT_TRUE(host.boxes.empty());
}

// A result flagged InvalidFileName makes the chooser ask again with the proposed name cleared, and
// the second answer is accepted.
TEST_F(FileChooserTest, ARefusedFileNameIsDroppedAndTheDialogShownAgain) {
    FileDialogResult refused;
    refused.InvalidFileName = true;
    results = {refused, {QStringLiteral("/tours/b.vtr"), 0, {}, false}};
    EXPECT_EQ(Choose(true, 0, "", "/tours/b<?.vtr"), "/tours/b.vtr");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].FileName, QStringLiteral("b<?.vtr"));
    EXPECT_EQ(requests[1].FileName, QString());
}

// When the dialog returns an error text, a critical box quotes it and an input box asks for the
// name, filled in with the proposal. The typed text is trimmed. Opening a name that does not exist
// gives nothing after a message. Saving over an existing file asks first: Yes keeps the name, No
// gives nothing.
TEST_F(FileChooserTest, WhenTheDialogFailsAnInputBoxTakesItsPlace) {
    const std::string existing = ExistingFile("old.vtr");
    const std::string fresh = folder.filePath(QStringLiteral("new.vtr")).toStdString();
    struct Case {
        bool save;
        std::string typed;
        std::deque<int> answers;
        std::string result;
        const char* question;   // the box after the critical one, "" for none
    };
    const Case cases[] = {
        {false, "  " + existing + " ", {}, existing, ""},
        {false, fresh, {}, "", "The specified file does not exist."},
        {true, fresh, {}, fresh, ""},
        {true, existing, {AnswerYes}, existing, "This file already exists.\r\nDo you want to overwrite it?"},
        {true, existing, {AnswerNo}, "", "This file already exists.\r\nDo you want to overwrite it?"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh host. AnswerOk comes first to dismiss the critical box, followed
        // by the case's answer to the overwrite question.
        host = ScriptedHost();
        host.inputAnswers = {c.typed};
        host.answers = c.answers;
        host.answers.push_front(AnswerOk);
        // A result with an error text and no file is what sends the chooser to the fallback.
        results = {FileDialogResult{{}, 0, QStringLiteral("Out of memory."), false}};
        EXPECT_EQ(Choose(c.save, 0, "", "/tours/x.vtr"), c.result) << c.typed;
        ASSERT_GE(host.boxes.size(), 1u);
        // The prompt names the dialog by mode: normal Save File when saving, file selection when
        // opening.
        EXPECT_EQ(host.boxes[0].prompt, std::string("The ") + (c.save ? "normal Save File" : "file selection") +
                                            " dialog box could not be displayed because the following error "
                                            "occurred:\r\n\r\nOut of memory.");
        EXPECT_EQ(host.boxes[0].icon(), MbCritical);
        ASSERT_EQ(host.inputs.size(), 1u);
        EXPECT_EQ(host.inputs[0].prompt, "Enter file name:");
        EXPECT_EQ(host.inputs[0].title, c.save ? "Save As" : "Open");
        EXPECT_EQ(host.inputs[0].defaultText, "/tours/x.vtr");
        EXPECT_EQ(host.boxes.size(), *c.question ? 2u : 1u) << c.typed;
        if (*c.question) {
            EXPECT_EQ(host.boxes[1].prompt, c.question);
        }
    }
}

// With fallBack false only the critical box appears, titled with the caller's title, and no input
// box is shown.
TEST_F(FileChooserTest, WithoutFallBackAFailedDialogGivesNothing) {
    results = {FileDialogResult{{}, 0, QStringLiteral("Broken."), false}};
    EXPECT_EQ(Choose(false, 2, "Browse", "", false), "");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Browse");
    EXPECT_TRUE(host.inputs.empty());
}

}  // namespace
}  // namespace roamlet
