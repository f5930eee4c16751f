// What a screen reader finds of a window: every control (what takes the
// keyboard focus, and every button) that has no name to say.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTabWidget>
#include <set>
#include <string>

namespace roamlet::test {

// Whether a screen reader has a name to say for the control. A drop-down
// list says its current entry as its name and a list or tree only its
// own name: they need a label tied to them or a name of their own.
inline bool Named(QWidget* w) {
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
inline bool IsControl(QWidget* w, QWidget* top) {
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

inline std::string Describe(QWidget* w) {
    std::string text = w->metaObject()->className();
    text += " '" + w->objectName().toStdString() + "'";
    if (!w->toolTip().isEmpty()) text += " tip '" + w->toolTip().toStdString() + "'";
    if (auto* list = qobject_cast<QComboBox*>(w)) text += " showing '" + list->currentText().toStdString() + "'";
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return text + " in " + p->objectName().toStdString();
    return text;
}

// The unnamed controls of a window, on every page of its tabs.
inline void CollectUnnamed(QWidget* top, std::set<std::string>& unnamed) {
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

// The unnamed controls of a window as one line each, for a failure message.
inline std::string Listed(const std::set<std::string>& unnamed) {
    std::string list;
    for (const std::string& u : unnamed) list += "\n  " + u;
    return list;
}

}  // namespace roamlet::test
