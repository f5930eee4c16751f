// Everything one editing session owns: the tour document, the user-message services,
// the settings store, the main window (or a stand-in) and the recent files.
// Passed by reference instead of globals.
#pragma once

#include <string>

#include "app/document/document.h"
#include "app/platform/file_stamp.h"
#include "app/platform/messages.h"
#include "app/platform/recent_files.h"
#include "app/platform/settings_store.h"
#include "model/tour.h"
#include "app/document/tour_window.h"

namespace roamlet {

struct Session {
    Session(Host& host, SettingsStore& store, TourWindow* window = nullptr)
        : ui(host), store(store), window(window ? *window : nullWindow_) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The tour is the document's: every change is an edit of the document.
    const Tour& tour() const { return document.tour(); }

    TourDocument document;
    Messenger ui;
    SettingsStore& store;
    TourWindow& window;
    RecentFiles recent;
    // The tour's file as it was last read or saved: a save over it first
    // checks that no other program has changed it since.
    FileStamp tourFile;
    // The program's data folder: the folder that holds "Buttons".
    std::string programFolder;

private:
    TourWindow nullWindow_;
};

}  // namespace roamlet
