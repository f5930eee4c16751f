// The focus-lost check of a field: which focus changes count as leaving
// the field, and a guard that keeps the check from running again while its
// own message boxes take the focus.
#pragma once

#include <QEvent>
#include <QFocusEvent>

namespace roamlet {

// True for a focus-out to another control of the program (not to a
// message box, a pop-up or another window).
inline bool IsLeavingFocus(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

class FieldCheckGuard {
public:
    explicit FieldCheckGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FieldCheckGuard() { flag_ = was_; }
    FieldCheckGuard(const FieldCheckGuard&) = delete;
    FieldCheckGuard& operator=(const FieldCheckGuard&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace roamlet
