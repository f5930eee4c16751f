// Every control of the main window and of the dialogs it opens has a name
// a screen reader can say: a label tied to it, its own text or an
// accessible name.
#include <QTimer>
#include <functional>
#include <set>

#include "photos/panorama_fixture.h"
#include "ui/accessible_names.h"
#include "ui_test_support.h"

namespace roamlet::test {
namespace {

class AccessibleNames : public WindowTest {
protected:
    // Runs a command; the window it opens, modal or not, is walked and
    // closed. Returns its unnamed controls, with what opened it.
    std::set<std::string> UnnamedIn(const std::string& what, const std::function<void()>& open) {
        std::set<std::string> unnamed;
        bool walked = false;
        auto walk = [&](QWidget* top) {
            walked = true;
            std::set<std::string> found;
            CollectUnnamed(top, found);
            for (const std::string& f : found) unnamed.insert(what + ": " + f);
            top->close();
        };
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) walk(modal);
        });
        timer.start();
        open();
        timer.stop();
        if (!walked) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != window.get() && top->isWindow() && !top->inherits("QMenu")) walk(top);
        }
        EXPECT_TRUE(walked) << what << " opened no window";
        return unnamed;
    }
};

TEST_F(AccessibleNames, EveryControlOfTheWindowHasAName) {
    StartWithSample();
    window->show();
    std::set<std::string> unnamed;
    // The property panel shows other controls for each kind of node.
    std::vector<std::string> pending{"*"};
    while (!pending.empty()) {
        const std::string key = pending.back();
        pending.pop_back();
        window->SelectItem(key, false);
        std::set<std::string> found;
        CollectUnnamed(window.get(), found);
        for (const std::string& f : found) unnamed.insert(key + ": " + f);
        for (const std::string& child : window->tree()->childKeys(key)) pending.push_back(child);
    }
    EXPECT_TRUE(unnamed.empty()) << Listed(unnamed);
}

TEST_F(AccessibleNames, EveryControlOfTheDialogsHasAName) {
    StartWithSample();
    window->show();
    std::set<std::string> unnamed;
    auto add = [&](const std::set<std::string>& found) { unnamed.insert(found.begin(), found.end()); };
    for (const char* command : {"mnuTourDetails", "mnuTourAppearance", "mnuTourBanners", "mnuTourInfoPages",
                                "mnuTourBusinesses", "mnuTourLinks", "mnuTourFind", "mnuTourReplace",
                                "mnuTourNavigation", "mnuMapDistance", "mnuMapGridSettings", "mnuHelpAbout"}) {
        add(UnnamedIn(command, [&] { Trigger(command); }));
    }
    // The editors of each kind of item.
    for (const char* key : {"c01", "S01", "i01", "b01", "L01"}) {
        ASSERT_TRUE(window->tree()->hasNode(key)) << key;
        add(UnnamedIn(key, [&] { window->EditItem(key); }));
    }
    // The panorama dialog, for a photograph of its own.
    TempFolder pictures;
    WritePanorama(pictures / "pano.jpg", 720, 360, 0);
    host.fileAnswers.push_back(pictures / "pano.jpg");
    window->SelectItem("c01", false);
    add(UnnamedIn("mnuLocationPanorama", [&] { Trigger("mnuLocationPanorama"); }));
    // Collecting, with a file from outside the tour's folder to collect.
    window->session().document.UnrecordedTour().Settings.TourLogo = pictures / "pano.jpg";
    add(UnnamedIn("mnuTourCollect", [&] { Trigger("mnuTourCollect"); }));
    EXPECT_TRUE(host.boxes.empty() || host.lastBox().title != "Collect Files");   // the dialog, not a message
    add(UnnamedIn("opening dialog", [&] { window->ShowOpeningDialog(); }));
    EXPECT_TRUE(unnamed.empty()) << Listed(unnamed);
}

}  // namespace
}  // namespace roamlet::test
