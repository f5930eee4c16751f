// Number boxes of the dialogs: the check made when a box loses the focus.
#pragma once

#include <functional>

class QLineEdit;
class QWidget;

namespace roamlet {

class Messenger;

// Tidies the box's text into a plain number held within minimum ..
// maximum (whole when decimals are not allowed) and returns true; when it
// is no number, says "Please enter a number.", puts the focus back in the
// box and returns false.
bool EnterNumber(Messenger& ui, QLineEdit& box, double minimum, double maximum, bool decimalsAllowed);

// Runs `check` whenever `field` loses the focus to anything but `skip`
// (the Cancel button) while its window is shown. The watcher belongs to
// the field.
void CheckOnLeaving(QWidget& field, const QWidget* skip, std::function<void()> check);

}  // namespace roamlet
