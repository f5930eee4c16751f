/*
 * Tests QSettingsStore, which keeps sections of keyed texts in an ini file read back by later
 * stores, and SingleInstance, a lock per folder that refuses a second holder. Each test works in
 * its own QTemporaryDir.
 */
#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "ui/main/platform/qsettings_store.h"
#include "ui/main/platform/single_instance.h"

namespace roamlet {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Initialised from folder, which is declared first and so already exists. Swapping the two
    // members would build the path from an uncreated folder.
    QString path = folder.filePath(QStringLiteral("settings.ini"));
};

TEST_F(SettingsStoreTest, SectionsKeysAndTextsRoundTrip) {
    {
        QSettingsStore store(path);
        EXPECT_EQ(store.ReadSetting("General", "Recent File 0"), "");
        store.WriteSetting("General", "Recent File 0", "/tours/Caf\xE9 & bar.vtr");
        store.WriteSetting("Main Form", "Max", "True");
        // The false argument keeps an empty text. The default call below deletes the key instead.
        store.WriteSetting("Main Form", "Left", "", false);   // kept as an empty text
        store.WriteSetting("Preferences", "Zoom", "2");
    }
    QSettingsStore store(path);   // a later run reads what was stored
    EXPECT_EQ(store.ReadSetting("General", "Recent File 0"), "/tours/Caf\xE9 & bar.vtr");
    EXPECT_EQ(store.ReadSetting("Main Form", "Max"), "True");
    EXPECT_EQ(store.ReadSetting("Main Form", "Left"), "");
    EXPECT_EQ(store.ReadSetting("main form", "Max"), "") << "sections are not the same under another case";

    store.WriteSetting("Main Form", "Max", "");   // an empty text deletes the key
    EXPECT_EQ(store.ReadSetting("Main Form", "Max"), "");
    store.DeleteSetting("Preferences", "Zoom");
    EXPECT_EQ(store.ReadSetting("Preferences", "Zoom"), "");
    // Deleting with only a section name removes every key in that section.
    store.DeleteSetting("General");
    EXPECT_EQ(store.ReadSetting("General", "Recent File 0"), "");
    EXPECT_EQ(store.ReadSetting("Main Form", "Left"), "");
    store.DeleteSetting("Nowhere", "Nothing");   // failures are silent
    // Sync writes the store to disk, so the raw file read below reflects the deletions. No
    // "Recent" key is left, while the Main Form section remains.
    store.Sync();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("Recent")) << stored.constData();
    EXPECT_TRUE(stored.contains("Main")) << stored.constData();
}

TEST_F(SettingsStoreTest, TextsAreStoredAsUtf8) {
    {
        QSettingsStore store(path);
        store.WriteSetting("General", "Recent File 1", "Caf\xE9");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are checked for the UTF-8 form of é, not the single byte that was passed in.
    EXPECT_TRUE(file.readAll().contains("Caf\xC3\xA9"));
}

TEST(SingleInstanceTest, ASecondInstanceIsRefusedUntilTheFirstEnds) {
    QTemporaryDir folder;
    auto first = std::make_unique<SingleInstance>(QStringLiteral("roamlet"), folder.path());
    ASSERT_TRUE(first->TryAcquire());
    // A holder asking again still gets true.
    EXPECT_TRUE(first->TryAcquire()) << "asking again keeps the lock";
    SingleInstance second(QStringLiteral("roamlet"), folder.path());
    EXPECT_FALSE(second.TryAcquire());
    // Destroying the first instance gives up the lock, so the second instance can take it.
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(SingleInstanceTest, TheLockOfACrashedInstanceIsTakenOver) {
    QTemporaryDir folder;
    SingleInstance instance(QStringLiteral("roamlet"), folder.path());
    // lockPath names the file the instance locks. Writing it first leaves a stale lock for
    // TryAcquire to find.
    QFile lock(instance.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // A lock written by a process that no longer runs.
    lock.write("2147483600\nroamlet\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    EXPECT_TRUE(instance.TryAcquire());
}

}  // namespace
}  // namespace roamlet
