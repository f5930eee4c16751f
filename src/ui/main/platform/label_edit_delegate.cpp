/*
 * Intercepts key presses in a label's line editor so that the four listed keys end the edit here,
 * and every other event goes on to the base delegate.
 */
#include "ui/main/platform/label_edit_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace roamlet {

bool LabelEditDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // The text is committed before the editor is closed, so the model takes the new
                // label before the editor goes away; NoHint moves the editor to no other row.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            default: break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace roamlet
