// The OK and Cancel buttons of a settings dialog.
#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace roamlet {

// A button box with "OK" (the default button, "cmdOK") accepting the dialog
// and "Cancel" ("cmdCancel") rejecting it; the two buttons are handed back.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, QPushButton*& ok, QPushButton*& cancel);

}  // namespace roamlet
