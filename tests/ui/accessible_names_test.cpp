// Every control of the main window and of the dialogs it opens has a name
// a screen reader can say: a label tied to it, its own text or an
// accessible name.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <set>

#include "ui_test_support.h"

namespace roamlet::test {
namespace {

// Whether a screen reader has a name to say for the control. A drop-down
// list says its current entry as its name and a list or tree only its
// own name: they need a label tied to them or a name of their own.
bool Named(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) return false;
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w)) {
        if (!w->accessibleName().isEmpty()) return true;
        for (QLabel* label : w->window()->findChildren<QLabel*>())
            if (label->buddy() == w && !label->text().isEmpty()) return true;
        return false;
    }
    return !iface->text(QAccessible::Name).trimmed().isEmpty();
}

// The controls: what takes the keyboard focus, and every button.
bool IsControl(QWidget* w, QWidget* top) {
    if (!w->isVisibleTo(top)) return false;
    // The text box inside a spin box or an editable list is part of it.
    QWidget* parent = w->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) return false;
    // A scroll area's viewport is the area itself.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parent); area && area->viewport() == w) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    // A tab bar's name is that of its tabs; groups of controls are not
    // controls themselves.
    if (!iface || iface->role() == QAccessible::PageTabList) return false;
    if (qobject_cast<QTabWidget*>(w) || qobject_cast<QDialogButtonBox*>(w)) return false;
    return qobject_cast<QAbstractButton*>(w) || (w->focusPolicy() & Qt::TabFocus) || w->focusProxy();
}

std::string Describe(QWidget* w) {
    std::string text = w->metaObject()->className();
    text += " '" + w->objectName().toStdString() + "'";
    if (!w->toolTip().isEmpty()) text += " tip '" + w->toolTip().toStdString() + "'";
    if (auto* list = qobject_cast<QComboBox*>(w)) text += " showing '" + list->currentText().toStdString() + "'";
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return text + " in " + p->objectName().toStdString();
    return text;
}

// The unnamed controls of a window, on every page of its tabs.
void CollectUnnamed(QWidget* top, std::set<std::string>& unnamed) {
    auto collect = [&] {
        for (QWidget* w : top->findChildren<QWidget*>())
            if (IsControl(w, top) && !Named(w)) unnamed.insert(Describe(w));
    };
    collect();
    for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            collect();
        }
        tabs->setCurrentIndex(shown);
    }
}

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
    EXPECT_TRUE(unnamed.empty()) << [&] {
        std::string list;
        for (const std::string& u : unnamed) list += "\n  " + u;
        return list;
    }();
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
    add(UnnamedIn("opening dialog", [&] { window->ShowOpeningDialog(); }));
    EXPECT_TRUE(unnamed.empty()) << [&] {
        std::string list;
        for (const std::string& u : unnamed) list += "\n  " + u;
        return list;
    }();
}

}  // namespace
}  // namespace roamlet::test
