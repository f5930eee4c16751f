// The focus-leaving check of the dialogs' number boxes.
#include "ui/dialogs/number_entry.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include "app/platform/messages.h"
#include "model/values.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

class LeavingWatcher : public QObject {
public:
    LeavingWatcher(QWidget& field, const QWidget* skip, std::function<void()> check)
        : QObject(&field), skip_(skip), check_(std::move(check)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The checking_ flag stops re-entry. The check may show a message or put the focus back in
        // the field, as EnterNumber does, and that fires another FocusOut on the same field.
        if (event->type() == QEvent::FocusOut && !checking_) {
            auto* field = static_cast<QWidget*>(watched);
            const QWidget* next = QApplication::focusWidget();
            // Nothing runs while the window is hidden or when the focus moved to the skip widget.
            if (field->window()->isVisible() && (next == nullptr || next != skip_)) {
                checking_ = true;
                check_();
                checking_ = false;
            }
        }
        // Returning false lets the field handle its own focus-out as usual.
        return false;
    }

private:
    const QWidget* skip_;
    std::function<void()> check_;
    bool checking_ = false;
};

}  // namespace

// EnterNumberText rewrites the text in place, and the box receives the result only on success. On
// failure the box keeps the user's text, fully selected.
bool EnterNumber(Messenger& ui, QLineEdit& box, double minimum, double maximum, bool decimalsAllowed) {
    std::string text = FromQString(box.text());
    if (EnterNumberText(text, minimum, maximum, decimalsAllowed)) {
        box.setText(ToQString(text));
        return true;
    }
    ui.ShowMessage("Please enter a number.", MbOk | MbExclamation);
    box.setFocus();
    box.selectAll();
    return false;
}

void CheckOnLeaving(QWidget& field, const QWidget* skip, std::function<void()> check) {
    field.installEventFilter(new LeavingWatcher(field, skip, std::move(check)));
}

}  // namespace roamlet
