// The location list: a drop-down list whose leading fixed entries the
// editor puts there, followed by every location with its number as the
// entry's data.
#pragma once

#include "model/tour.h"

class QComboBox;

namespace roamlet {

// FillLocationList: adds the locations but `leaveOut` (0 for none) after
// the fixed entries already in the list and selects the entry of location
// `select`, or, for 0 or less, the fixed entry at (fixed count + select - 1):
// 0 selects the last fixed entry.
void FillLocationList(QComboBox& list, const Tour& tour, int select, int leaveOut);

// The location number of the selected entry; 0 for a fixed entry.
int SelectedLocation(const QComboBox& list);

}  // namespace roamlet
