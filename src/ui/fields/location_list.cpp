/*
 * Appends the tour's locations after the entries already in the box, each carrying its number as
 * item data, and reads the selection back as that number.
 */
#include "ui/fields/location_list.h"

#include <QComboBox>

#include "app/rules/field_rules.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

void FillLocationList(QComboBox& list, const Tour& tour, int select, int leaveOut) {
    const int fixed = list.count();
    const auto entries = LocationListEntries(tour, leaveOut);
    for (const auto& entry : entries) list.addItem(ToQString(entry.Name), entry.Number);
    const int index = LocationListSelection(entries, fixed, select);
    if (index >= 0) list.setCurrentIndex(index);
}

int SelectedLocation(const QComboBox& list) {
    const QVariant data = list.currentData();
    // No selection, or an entry without data, reads as 0.
    return data.isValid() ? data.toInt() : 0;
}

}  // namespace roamlet
