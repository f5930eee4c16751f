// A Session wired to a scripted host, a memory settings store and a
// recording window, for tests:
//
//   test::TestSession t;
//   AddItem(t.session, "c"_node, "Harbour", AddProgrammatic);
//   EXPECT_TRUE(t.window.called("AddItemNode c01"));
#pragma once

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "support/node_keys.h"
#include "support/recording_window.h"
#include "support/scripted_host.h"

namespace roamlet::test {

struct TestSession {
    ScriptedHost host;
    MemorySettingsStore store;
    RecordingWindow window;
    Session session{host, store, &window};

    // The tour as a test sets it up: changes made here are no edits.
    Tour& tour() { return session.document.UnrecordedTour(); }
};

}  // namespace roamlet::test
