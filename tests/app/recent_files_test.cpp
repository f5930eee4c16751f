/*
 * Checks the ten-slot recent file list. Adding moves or inserts a path at the top, matching paths
 * without regard to case, and writes only the changed slots to the settings store as General /
 * Recent File N. Loading rebuilds the list from the store, and menu captions come from the first
 * four entries.
 */
#include "app/platform/recent_files.h"

#include <gtest/gtest.h>

#include "app/platform/settings_store.h"

namespace roamlet {
namespace {

// Fills slots in order from 0; the later slots stay empty.
RecentFiles ListOf(std::initializer_list<const char*> paths) {
    RecentFiles recent;
    size_t n = 0;
    for (const char* path : paths) recent.Entries[n++] = path;
    return recent;
}

std::vector<std::string> Used(const RecentFiles& recent) {
    std::vector<std::string> used;
    for (const auto& entry : recent.Entries)
        if (!entry.empty()) used.push_back(entry);
    return used;
}

TEST(RecentFiles, MovesAnEntryToTheTop) {
    RecentFiles recent = ListOf({"/t/a.vtr", "/t/b.vtr", "/t/c.vtr", "/t/d.vtr"});
    MemorySettingsStore store;
    EXPECT_TRUE(AddRecentFile(recent, "/T/C.vtr", &store));   // any case is the same file
    EXPECT_EQ(Used(recent), (std::vector<std::string>{"/T/C.vtr", "/t/a.vtr", "/t/b.vtr", "/t/d.vtr"}));
    // Only the entries that moved were written.
    EXPECT_EQ(store.values().size(), 3u);
    EXPECT_EQ(store.ReadSetting("General", "Recent File 0"), "/T/C.vtr");
    EXPECT_EQ(store.ReadSetting("General", "Recent File 2"), "/t/b.vtr");
    EXPECT_EQ(store.ReadSetting("General", "Recent File 3"), "");

    // A path already on top, in any case, changes nothing and returns false, as does an empty
    // path.
    EXPECT_FALSE(AddRecentFile(recent, "/t/c.vtr", &store));   // already on top
    EXPECT_FALSE(AddRecentFile(recent, "", &store));
}

TEST(RecentFiles, AnEleventhFileDropsTheOldest) {
    RecentFiles recent;
    MemorySettingsStore store;
    for (int i = 1; i <= 11; ++i) AddRecentFile(recent, "/t/" + std::to_string(i) + ".vtr", &store);
    EXPECT_EQ(recent.Entries[0], "/t/11.vtr");
    // The first file, /t/1.vtr, fell off the end, and only keys 0 to 9 were ever written.
    EXPECT_EQ(recent.Entries[9], "/t/2.vtr");
    EXPECT_EQ(store.values().size(), 10u);
    EXPECT_EQ(store.ReadSetting("General", "Recent File 9"), "/t/2.vtr");
}

TEST(RecentFiles, LoadReadsFromTheOldestAndCollapsesDuplicates) {
    MemorySettingsStore store;
    store.WriteSetting("General", "Recent File 0", " /t/a.vtr ");
    store.WriteSetting("General", "Recent File 1", "/t/b.vtr");
    store.WriteSetting("General", "Recent File 3", "/T/A.VTR");
    RecentFiles recent = ListOf({"/stale.vtr"});
    // Slot 3 is read first and puts /T/A.VTR on top, then b goes above it. The empty slot 2 is
    // skipped. Then the trimmed /t/a.vtr replaces its other-case copy and moves to the top, and
    // the stale entry is gone.
    LoadRecentFiles(recent, store);
    EXPECT_EQ(Used(recent), (std::vector<std::string>{"/t/a.vtr", "/t/b.vtr"}));
}

TEST(RecentFiles, MenuCaptions) {
    const RecentFiles recent = ListOf({"/tours/Harbour.vtr", "/tours/Fish & Chips.vtr", "/other/Mill.vtr",
                                       "/toursextra/Quay.vtr", "/tours/Fifth.vtr"});
    // Entries in the first entry's folder lose that folder. /toursextra is not taken as inside
    // /tours, & is doubled so the menu shows it, and the fifth entry gets no caption.
    EXPECT_EQ(RecentMenuCaptions(recent),
              (std::array<std::string, 4>{"&1 /Harbour.vtr", "&2 /Fish && Chips.vtr", "&3 /other/Mill.vtr",
                                          "&4 /toursextra/Quay.vtr"}));

    // Backslash folders match regardless of case, so both entries are shortened.
    const RecentFiles two = ListOf({"C:\\Tours\\A.vtr", "c:\\tours\\B.vtr"});
    EXPECT_EQ(RecentMenuCaptions(two), (std::array<std::string, 4>{"&1 \\A.vtr", "&2 \\B.vtr", "", ""}));
    EXPECT_EQ(RecentMenuCaptions(RecentFiles{}), (std::array<std::string, 4>{}));
}

}  // namespace
}  // namespace roamlet
