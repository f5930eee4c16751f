/*
 * Tests the desktop helpers: AddressUrl turning addresses into URLs, OpenAddress checking an
 * address and then opening it, RunOpener turning an external program's exit into a failure
 * callback, and SoundPlayer deciding what it plays itself and what goes to the desktop's player.
 * Each opener here is a lambda that records the URL, keeps the failedLater callback it was given
 * and returns a chosen success flag. A test can therefore make opening fail at once, or call the
 * stored callback to make it fail later. TestSession supplies the session and a host whose boxes
 * list records every message box shown.
 */
#include "ui/main/platform/desktop.h"

#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

// Each pair is an address and its expected fully encoded URL: an upper-case scheme comes back in
// lower case, a space becomes %20, and an existing local path becomes a file URL.
TEST(Desktop, AddressesBecomeUrls) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("page.htm"));
    // The file is created so that the local-path case names something that exists; the temporary
    // QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("http://roamlet.example/tours/"), QStringLiteral("http://roamlet.example/tours/")},
        {QStringLiteral("mailto:ann@example.org"), QStringLiteral("mailto:ann@example.org")},
        {QStringLiteral("MAILTO:ann@example.org"), QStringLiteral("mailto:ann@example.org")},
        {QStringLiteral("ftp://files.example.org/a b"), QStringLiteral("ftp://files.example.org/a%20b")},
        {file, QUrl::fromLocalFile(file).toString()},
    };
    for (const auto& [address, url] : cases) EXPECT_EQ(AddressUrl(address).toString(QUrl::FullyEncoded), url) << address.toStdString();
}

// The fixture's opener records each URL and the later-failure callback and answers with opens, so
// a test sets opens to false to make the desktop refuse at once.
class OpenAddressTest : public ::testing::Test {
protected:
    TestSession t;
    std::vector<QUrl> opened;
    bool opens = true;
    std::function<void()> reportFailure;   // what the opener was given to report a later failure
    UrlOpener opener = [this](const QUrl& url, std::function<void()> failedLater) {
        opened.push_back(url);
        reportFailure = std::move(failedLater);
        return opens;
    };
};

TEST_F(OpenAddressTest, CheckedAddressesAreHandedToTheDesktop) {
    EXPECT_TRUE(OpenAddress(t.session, "www.roamlet.example", 1, opener));
    EXPECT_TRUE(OpenAddress(t.session, "mailto: ann@example.org", 2, opener));
    EXPECT_TRUE(OpenAddress(t.session, "http://roamlet.example/", 0, opener));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("http://www.roamlet.example"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("mailto:ann@example.org"));
    EXPECT_TRUE(t.host.boxes.empty());
}

// A doubled @ fails the check for kind 2, so the opener is never called and a single exclamation
// box is shown instead.
TEST_F(OpenAddressTest, AnAddressThatFailsTheCheckIsNotOpened) {
    EXPECT_FALSE(OpenAddress(t.session, "ann@@example.org", 2, opener));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
}

// With the opener refusing, the message names the program by kind: 1 for the web browser, 2 for
// email software.
TEST_F(OpenAddressTest, AFailureToOpenNamesTheProgram) {
    opens = false;
    const std::pair<int, const char*> cases[] = {
        {1, "Sorry, your web browser could not be loaded."},
        {2, "Sorry, your email software could not be loaded."},
    };
    for (const auto& [kind, message] : cases) {
        EXPECT_FALSE(OpenAddress(t.session, kind == 1 ? "http://roamlet.example/" : "ann@example.org", kind, opener));
        EXPECT_EQ(t.host.lastBox().prompt, message);
        EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
    }
}

// With kind 0 the address decides the wording: http gives the browser message and mailto the email
// one. OpenAddress still returns true, and the box appears only when the stored callback is
// called.
TEST_F(OpenAddressTest, AFailureTheOpenerReportsLaterIsShownToo) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://roamlet.example/", "Sorry, your web browser could not be loaded."},
        {"mailto:ann@example.org", "Sorry, your email software could not be loaded."},
    };
    for (const auto& [address, message] : cases) {
        // Boxes are cleared so that each case counts from zero; reportFailure is replaced by each
        // call to the opener.
        t.host.boxes.clear();
        ASSERT_TRUE(OpenAddress(t.session, address, 0, opener));
        EXPECT_TRUE(t.host.boxes.empty());
        ASSERT_TRUE(reportFailure);
        reportFailure();
        ASSERT_EQ(t.host.boxes.size(), 1u) << address;
        EXPECT_EQ(t.host.lastBox().prompt, message);
        EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
    }
}

// The desktop's opener run as a program: its exit code tells whether the
// address could be opened.
TEST(RunOpener, AnOpenerThatExitsWithAnErrorReportsAFailure) {
    QTemporaryDir folder;
    // Writes a shell script into the temporary folder and makes it executable by its owner, so
    // RunOpener can start it as a program.
    auto script = [&](const char* name, const char* body) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body + "\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    };
    struct Case {
        const char* name;
        const char* body;
        bool fails;
    };
    // Exit 0 counts as success; a non-zero exit code and death by signal both count as failure.
    for (const Case& c : {Case{"opens", "exit 0", false}, Case{"no-handler", "exit 3", true},
                          Case{"killed", "kill -9 $$", true}}) {
        bool failed = false;
        // A QPointer turns null once the process object is deleted, which is how the loop below
        // sees the process end and go.
        QPointer<QProcess> process =
            RunOpener(script(c.name, c.body), QUrl(QStringLiteral("http://roamlet.example/")), [&] { failed = true; });
        ASSERT_FALSE(process.isNull()) << c.name;
        QDeadlineTimer deadline(10000);
        while (process && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Deferred deletions are delivered explicitly, because processEvents called outside an
            // event loop may leave deleteLater requests pending.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(process.isNull()) << c.name << ": the process should end and go";
        EXPECT_EQ(failed, c.fails) << c.name;
    }
    // A program path that does not exist yields no process at all.
    EXPECT_EQ(RunOpener(folder.filePath(QStringLiteral("missing")), QUrl(QStringLiteral("http://e.org/")), {}), nullptr);
}

// MIDI is handed to the opener as a file URL. Every failure below adds the same box, so three are
// expected: the later report, the refused MIDI file and the missing WAV file.
TEST(SoundPlayerTest, MissingFilesAndFilesNoPlayerTakesAreReported) {
    TestSession t;
    QTemporaryDir folder;
    const QString midi = folder.filePath(QStringLiteral("tune.MID"));
    QFile(midi).open(QIODevice::WriteOnly);
    std::vector<QUrl> opened;
    bool opens = true;
    std::function<void()> reportFailure;
    SoundPlayer player(t.session.ui, [&](const QUrl& url, std::function<void()> failedLater) {
        opened.push_back(url);
        reportFailure = std::move(failedLater);
        return opens;
    });

    EXPECT_TRUE(player.Play(midi.toStdString()));   // MIDI goes to the desktop's player
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(midi));
    EXPECT_TRUE(t.host.boxes.empty());
    reportFailure();   // the desktop's player could not play it after all

    opens = false;
    EXPECT_FALSE(player.Play(midi.toStdString()));
    EXPECT_FALSE(PlaySoundFile(player, folder.filePath(QStringLiteral("missing.wav")).toStdString()));
    ASSERT_EQ(t.host.boxes.size(), 3u);
    for (const auto& box : t.host.boxes) {
        EXPECT_EQ(box.prompt, "Your computer is unable to play sound, or this is not a valid sound file.");
        EXPECT_EQ(box.title, "Cannot play sound");
    }
}

// PlaysInternally goes by the extension regardless of case. A name with no extension is played
// internally, and only .mid and .midi are left to the desktop.
TEST(SoundPlayerTest, OnlyMidiIsLeftToTheDesktop) {
    for (const char* name : {"a.wav", "a.au", "A.WAV", "a"}) EXPECT_TRUE(SoundPlayer::PlaysInternally(name)) << name;
    for (const char* name : {"a.mid", "a.MIDI"}) EXPECT_FALSE(SoundPlayer::PlaysInternally(name)) << name;
}

}  // namespace
}  // namespace roamlet
