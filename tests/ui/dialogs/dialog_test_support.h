// The editors' dialogs on their own: the test application, a session over
// a scripted host, and the leaving of a box as a change of focus would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include "support/test_session.h"
#include "ui/ui_test_support.h"

namespace roamlet::test {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }

    // The focus leaves `box` for another control of the dialog.
    static void Leave(QWidget* box) {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &event);
    }

    TestSession t;
};

}  // namespace roamlet::test
