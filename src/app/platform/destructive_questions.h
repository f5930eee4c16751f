// A question whose first answer (OK or Yes) destroys some of the author's
// work - removes or overwrites text, replaces a photograph, throws away
// changes, deletes an item or a file, points a reference at no file - has
// the answer that keeps it as its default button: No, or the Cancel of OK
// and Cancel. Enter pressed without reading then loses nothing, and the
// command-line tool, which answers every question with its default, never
// destroys anything unasked.
//
//   ui.ShowMessage(RemoveQuestion(name), MbYesNo | MbQuestion | MbDestructive, "Delete");
#pragma once

#include "app/platform/host.h"

namespace roamlet {

inline constexpr int MbDestructive = MbDefaultButton2;

}  // namespace roamlet
