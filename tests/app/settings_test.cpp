/*
 * Exercises the in-memory settings store, the product name that AppName builds from a bit mask,
 * and the registration logic that keeps its version in that store. The registration tests fill a
 * MemorySettingsStore, call RegisterFileType with a lambda standing in for the desktop
 * registration, and then inspect the store's values() map. They check the return value, how often
 * the lambda ran, and which sections survived.
 */
#include <gtest/gtest.h>

#include "model/app_info.h"
#include "app/platform/registration.h"
#include "app/platform/settings_store.h"

namespace roamlet {
namespace {

TEST(MemorySettingsStore, WritesDeletesAndReadsEmptyWhenMissing) {
    MemorySettingsStore store;
    EXPECT_EQ(store.ReadSetting("Main Form", "Left"), "");
    store.WriteSetting("Main Form", "Left", "120");
    store.WriteSetting("Main Form", "Top", "80");
    store.WriteSetting("Preferences", "Zoom", "2");
    EXPECT_EQ(store.ReadSetting("Main Form", "Left"), "120");

    store.WriteSetting("Main Form", "Top", "");   // empty deletes
    EXPECT_EQ(store.values().count({"Main Form", "Top"}), 0u);
    store.WriteSetting("Main Form", "Top", "", false);   // unless asked to keep it
    // The key now exists with an empty value, so ReadSetting cannot tell it apart from a missing
    // key; only values().count can.
    EXPECT_EQ(store.values().count({"Main Form", "Top"}), 1u);

    store.DeleteSetting("Main Form", "Left");
    EXPECT_EQ(store.ReadSetting("Main Form", "Left"), "");
    // Deleting by section alone drops every key of "Main Form", including the empty Top kept
    // above, so only the Preferences entry remains.
    store.DeleteSetting("Main Form");
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(store.ReadSetting("Preferences", "Zoom"), "2");
}

TEST(AppName, BuildsFromBits) {
    const std::pair<int, const char*> cases[] = {
        {1, "Roamlet Virtual Tour Creator"}, {3, "Roamlet Virtual Tour Creator 2.0"}, {6, "2.0"}, {2, "2.0"},
        {18, "2.0.9"},                       {19, "Roamlet Virtual Tour Creator 2.0.9"}, {0, ""},  {4, ""},
    };
    // The cases show the bits combining: 19 (16+2+1) gives the product name followed by the
    // three-part version, 18 (16+2) gives the version alone, and 4 alone gives an empty string.
    for (const auto& [bits, name] : cases) EXPECT_EQ(AppName(bits), name) << bits;
}

TEST(Registration, SwitchesAreWholeLinesInAnyCase) {
    const std::tuple<const char*, bool, bool> cases[] = {
        {"/RegServer", false, true}, {"/regserver", false, true}, {"/UNREGSERVER", true, true},
        {"", false, false},          {"/RegServer x", false, false}, {"/home/me/a.vtr", false, false},
    };
    // A switch counts only when it is the whole line, in any case; trailing text or an ordinary
    // path leaves both flags false.
    for (const auto& [line, unregister, endNow] : cases) {
        RegistrationSwitch parsed = ParseRegistrationSwitch(line);
        EXPECT_EQ(parsed.Unregister, unregister) << line;
        EXPECT_EQ(parsed.EndNow, endNow) << line;
    }
}

struct RegistrationCase {
    const char* stored;
    bool unregister;
    bool goesOn;
};

// Registering goes on only when the stored version is missing, unreadable or older than "2.0";
// unregistering goes on only when it is "2.0" or newer.
TEST(Registration, OnlyANewerVersionRegistersAndOnlyItRemoves) {
    const RegistrationCase cases[] = {
        {"", false, true},    {"1.5", false, true},  {"2.0", false, false}, {"3.1", false, false},
        {"junk", false, true}, {"", true, false},    {"1.5", true, false},  {"2.0", true, true},
        {"3.1", true, true},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        // An empty stored value writes nothing, so the untouched store holds 5 values when a
        // version was stored and 4 when not.
        if (*c.stored) store.WriteSetting("App", "Registered", c.stored);
        for (const char* section : {"General", "Main Form", "Preferences", "Other"})
            store.WriteSetting(section, "Key", "value");
        int desktopCalls = 0;
        bool desktopUnregister = false;
        // The lambda must run exactly once when the registration goes on, and never when it stops.
        bool goesOn = RegisterFileType(store, c.unregister, [&](bool unregister) {
            ++desktopCalls;
            desktopUnregister = unregister;
        });
        EXPECT_EQ(goesOn, c.goesOn) << c.stored << " " << c.unregister;
        EXPECT_EQ(desktopCalls, c.goesOn ? 1 : 0);
        if (!c.goesOn) {
            EXPECT_EQ(store.ReadSetting("App", "Registered"), c.stored);
            EXPECT_EQ(store.values().size(), *c.stored ? 5u : 4u);
        } else if (c.unregister) {
            EXPECT_TRUE(desktopUnregister);
            // Only the program's own sections go.
            EXPECT_EQ(store.values().size(), 1u);
            EXPECT_EQ(store.ReadSetting("Other", "Key"), "value");
        } else {
            // Registering stores "2.0" as the version and leaves the program's other sections in
            // place.
            EXPECT_EQ(store.ReadSetting("App", "Registered"), "2.0");
            EXPECT_EQ(store.ReadSetting("Main Form", "Key"), "value");
        }
    }
}

}  // namespace
}  // namespace roamlet
