// The editor of a row's label in a list or tree (F2, or a click on the
// selected row). Enter, Tab and Shift+Tab end the edit and go no further:
// Enter does not reach the view, where it would open the item's editor (with
// the old name, since the new one is taken in only once the edit has
// ended), and Tab does not move the editor on to another row, whose text
// would then be taken as the new name.
#pragma once

#include <QStyledItemDelegate>

namespace roamlet {

class LabelEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace roamlet
