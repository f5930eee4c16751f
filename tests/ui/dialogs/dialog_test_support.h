// The editors' dialogs on their own: a QApplication on the offscreen
// platform and a session over a scripted host, with a tour of the
// program's defaults.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QWidget>
#include <string>

#include "model/tour_settings.h"
#include "support/test_session.h"
#include "ui/ui_test_support.h"

namespace roamlet::test {

// A picture of the dialog as the user sees it, into the folder named by
// $ROAMLET_GRAB_DIR when that is set.
inline void GrabDialog(QWidget& dialog, const std::string& name) {
    const QString folder = qEnvironmentVariable("ROAMLET_GRAB_DIR");
    if (folder.isEmpty()) return;
    dialog.adjustSize();
    dialog.grab().save(folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
}

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        TestApplication();
        t.session.programFolder = ROAMLET_SOURCE_DATA_DIR;
        ResetTourValues(t.tour(), ROAMLET_SOURCE_DATA_DIR);
    }

    // The field loses the focus to another control of the dialog.
    static void Leave(QWidget* field) {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
    }

    static void Grab(QWidget& dialog, const std::string& name) { GrabDialog(dialog, name); }

    TestSession t;
};

}  // namespace roamlet::test
