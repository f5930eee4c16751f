// Keys pressed in a widget of a dialog under test.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace roamlet::test {

inline void PressEnter(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

}  // namespace roamlet::test
