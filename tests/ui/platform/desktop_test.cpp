#include "ui/main/platform/desktop.h"

#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

TEST(Desktop, AddressesBecomeUrls) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("page.htm"));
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

class OpenAddressTest : public ::testing::Test {
protected:
    TestSession t;
    std::vector<QUrl> opened;
    bool opens = true;
    UrlOpener opener = [this](const QUrl& url) {
        opened.push_back(url);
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

TEST_F(OpenAddressTest, AnAddressThatFailsTheCheckIsNotOpened) {
    EXPECT_FALSE(OpenAddress(t.session, "ann@@example.org", 2, opener));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
}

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

TEST(SoundPlayerTest, MissingFilesAndFilesNoPlayerTakesAreReported) {
    TestSession t;
    QTemporaryDir folder;
    const QString midi = folder.filePath(QStringLiteral("tune.MID"));
    QFile(midi).open(QIODevice::WriteOnly);
    std::vector<QUrl> opened;
    bool opens = true;
    SoundPlayer player(t.session.ui, [&](const QUrl& url) {
        opened.push_back(url);
        return opens;
    });

    EXPECT_TRUE(player.Play(midi.toStdString()));   // MIDI goes to the desktop's player
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(midi));
    EXPECT_TRUE(t.host.boxes.empty());

    opens = false;
    EXPECT_FALSE(player.Play(midi.toStdString()));
    EXPECT_FALSE(PlaySoundFile(player, folder.filePath(QStringLiteral("missing.wav")).toStdString()));
    ASSERT_EQ(t.host.boxes.size(), 2u);
    for (const auto& box : t.host.boxes) {
        EXPECT_EQ(box.prompt, "Your computer is unable to play sound, or this is not a valid sound file.");
        EXPECT_EQ(box.title, "Cannot play sound");
    }
}

TEST(SoundPlayerTest, OnlyMidiIsLeftToTheDesktop) {
    for (const char* name : {"a.wav", "a.au", "A.WAV", "a"}) EXPECT_TRUE(SoundPlayer::PlaysInternally(name)) << name;
    for (const char* name : {"a.mid", "a.MIDI"}) EXPECT_FALSE(SoundPlayer::PlaysInternally(name)) << name;
}

}  // namespace
}  // namespace roamlet
