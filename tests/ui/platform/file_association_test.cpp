/*
 * Tests registering the tour file type on a desktop. RegisterFileType writes a MIME package and a
 * desktop entry under a temporary home, stores the registered version in a settings store, and
 * runs two refresh commands through an injected ProgramRunner. The fixture's runner only records
 * each command line and reports success. The tests can therefore check files, settings and
 * commands without touching the real system. Unregistering is checked to remove both files and to
 * empty the store.
 */
#include "ui/main/platform/file_association.h"

#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include "app/platform/settings_store.h"

namespace roamlet {
namespace {

// Returns an empty string when the file cannot be opened, so a missing file makes the contains
// checks fail instead of aborting.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class FileAssociation : public ::testing::Test {
protected:
    QTemporaryDir home;
    // The home folder under which the files are written, and the program path that appears quoted
    // in the Exec line.
    AssociationPlace place{home.path(), QStringLiteral("/opt/roamlet/bin/roamlet")};
    MemorySettingsStore store;
    QStringList runs;
    // Records the program and its arguments joined by spaces, for example update-mime-database
    // followed by the home's mime folder.
    ProgramRunner runner = [this](const QString& program, const QStringList& arguments) {
        runs << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    };

    // Puts a key into three sections other than App, so unregistering can be shown to clear those
    // as well.
    void FillSettings() {
        for (const char* section : {"General", "Main Form", "Preferences"}) store.WriteSetting(section, "Key", "1");
    }
};

TEST_F(FileAssociation, RegisteringWritesTheTypeAndTheProgramAndRefreshes) {
    ASSERT_TRUE(RegisterFileType(store, false, place, runner));
    const QString mime = ReadAll(MimePackagePath(place));
    EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"application/x-roamlet-tour\">")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment>Virtual tour</comment>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.vtr\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("Roamlet.Tour")));
    const QString entry = ReadAll(DesktopEntryPath(place));
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/roamlet/bin/roamlet\" %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-roamlet-tour;\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nName=Roamlet Virtual Tour Creator\n")));
    // The version written on registering is 2.0, which the next test compares stored versions
    // against.
    EXPECT_EQ(store.ReadSetting("App", "Registered"), "2.0");
    EXPECT_EQ(runs, (QStringList{QStringLiteral("update-mime-database ") + home.filePath(QStringLiteral("mime")),
                                 QStringLiteral("update-desktop-database ") +
                                     home.filePath(QStringLiteral("applications"))}));
}

// Registering goes on only when no version or an older one is stored. Unregistering goes on only
// when 2.0 or newer is stored, so 1.5 with unregister stops. Exactly when it goes on, the two
// refresh commands run.
TEST_F(FileAssociation, OnlyANewerVersionRegistersAndOnlyTheRegisteringOneRemoves) {
    struct Case {
        const char* stored;   // "" for none
        bool unregister;
        bool goesOn;
    };
    for (const Case& c : {Case{"", false, true}, Case{"1.5", false, true}, Case{"2.0", false, false},
                          Case{"3.0", false, false}, Case{"2.0", true, true}, Case{"3.0", true, true},
                          Case{"1.5", true, false}, Case{"", true, false}}) {
        MemorySettingsStore settings;
        settings.WriteSetting("App", "Registered", c.stored);
        runs.clear();
        EXPECT_EQ(RegisterFileType(settings, c.unregister, place, runner), c.goesOn)
            << c.stored << (c.unregister ? " unregister" : " register");
        EXPECT_EQ(runs.size(), c.goesOn ? 2 : 0);
    }
}

// Four runs in all: two refresh commands for registering and two for unregistering.
TEST_F(FileAssociation, UnregisteringRemovesTheFilesAndTheSettings) {
    ASSERT_TRUE(RegisterFileType(store, false, place, runner));
    FillSettings();
    ASSERT_TRUE(RegisterFileType(store, true, place, runner));
    EXPECT_FALSE(QFile::exists(MimePackagePath(place)));
    EXPECT_FALSE(QFile::exists(DesktopEntryPath(place)));
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(runs.size(), 4);
}

// The path is always wrapped in quotes. After C++ unescaping, a dollar sign gains two backslashes,
// a percent sign is doubled, a quote gains two backslashes and a backslash becomes four.
TEST(DesktopEntry, TheProgramPathIsQuotedForTheExecKey) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/usr/bin/roamlet"), QStringLiteral("\"/usr/bin/roamlet\"")},
        {QStringLiteral("/home/ann/My Tools/roamlet"), QStringLiteral("\"/home/ann/My Tools/roamlet\"")},
        {QStringLiteral("/opt/$x/100%/roamlet"), QStringLiteral("\"/opt/\\\\$x/100%%/roamlet\"")},
        {QStringLiteral("/opt/a\"b/c\\d"), QStringLiteral("\"/opt/a\\\\\"b/c\\\\\\\\d\"")},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_TRUE(DesktopEntryText(path).contains(QStringLiteral("\nExec=") + exec + QStringLiteral(" %f\n")))
            << path.toStdString() << "\n" << DesktopEntryText(path).toStdString();
}

}  // namespace
}  // namespace roamlet
