/*
 * Implements the editor's Host with Qt dialogs owned by the current parent window. Style codes
 * become QMessageBox layouts, and pressed buttons become answer codes again; input goes to
 * QInputDialog and file requests to the owned chooser. The busy pointer is an application override
 * cursor, tracked by a flag so this host pushes at most one and its destructor pops it. Status
 * texts are kept, then passed on to an optional sink.
 */
#include "ui/main/platform/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>

#include "model/app_info.h"
#include "ui/main/platform/file_chooser.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Message texts break lines with CR LF; Qt with LF alone.
QString DialogText(const std::string& text) {
    QString result = ToQString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// An empty title falls back to the application title.
QString DialogTitle(const std::string& title) { return ToQString(title.empty() ? std::string(AppTitle) : title); }

// Cursor calls need a QGuiApplication, so pointer changes are skipped under a bare
// QCoreApplication or with no application at all.
bool HasGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

MessageBoxLayout MessageBoxLayoutOf(int style) {
    MessageBoxLayout layout;
    using B = QMessageBox::StandardButton;
    // The style code holds separate fields under separate masks. An unknown button field gives OK
    // alone, and an unknown icon field gives no icon.
    switch (style & MbButtonsMask) {
        case MbOkCancel: layout.Buttons = {B::Ok, B::Cancel}; break;
        case MbAbortRetryIgnore: layout.Buttons = {B::Abort, B::Retry, B::Ignore}; break;
        case MbYesNoCancel: layout.Buttons = {B::Yes, B::No, B::Cancel}; break;
        case MbYesNo: layout.Buttons = {B::Yes, B::No}; break;
        case MbRetryCancel: layout.Buttons = {B::Retry, B::Cancel}; break;
        default: layout.Buttons = {B::Ok}; break;
    }
    switch (style & MbIconMask) {
        case MbCritical: layout.Icon = QMessageBox::Critical; break;
        case MbQuestion: layout.Icon = QMessageBox::Question; break;
        case MbExclamation: layout.Icon = QMessageBox::Warning; break;
        case MbInformation: layout.Icon = QMessageBox::Information; break;
        default: layout.Icon = QMessageBox::NoIcon; break;
    }
    // The default-button field, shifted down 8 bits, indexes the button list. An index past the
    // end falls back to the first button: for example, index 2 with {Yes, No} gives Yes.
    const size_t index = static_cast<size_t>((style & MbDefaultMask) >> 8);
    layout.DefaultButton = layout.Buttons[index < layout.Buttons.size() ? index : 0];
    return layout;
}

int AnswerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok: return AnswerOk;
        case QMessageBox::Cancel: return AnswerCancel;
        case QMessageBox::Abort: return AnswerAbort;
        case QMessageBox::Retry: return AnswerRetry;
        case QMessageBox::Ignore: return AnswerIgnore;
        case QMessageBox::Yes: return AnswerYes;
        case QMessageBox::No: return AnswerNo;
        default: return AnswerNone;
    }
}

Qt::CursorShape PointerOfBusyState(int busyState) {
    switch (busyState) {
        case Busy: return Qt::WaitCursor;
        case BusyInBackground: return Qt::BusyCursor;
        default: return Qt::ArrowCursor;
    }
}

QtHost::QtHost(QWidget* parentWindow, std::unique_ptr<FileChooser> chooser)
    : parent_(parentWindow), chooser_(chooser ? std::move(chooser) : std::make_unique<FileChooser>()) {}

QtHost::~QtHost() {
    if (pointerOverridden_ && HasGuiApplication()) QGuiApplication::restoreOverrideCursor();
}

void QtHost::SetParentWindow(QWidget* parent) { parent_ = parent; }

int QtHost::MessageBox(const std::string& prompt, int style, const std::string& title) {
    const MessageBoxLayout layout = MessageBoxLayoutOf(style);
    QMessageBox box(layout.Icon, DialogTitle(title), DialogText(prompt), QMessageBox::NoButton, parent_);
    // Plain text keeps the prompt from being read as markup.
    box.setTextFormat(Qt::PlainText);
    for (QMessageBox::StandardButton button : layout.Buttons) box.addButton(button);
    box.setDefaultButton(layout.DefaultButton);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // With no click, for example when the box is closed without a button, the answer is that of
    // the escape button if the box has one, else AnswerNone.
    if (!clicked) return AnswerOf(box.escapeButton() ? box.standardButton(box.escapeButton()) : QMessageBox::NoButton);
    return AnswerOf(box.standardButton(clicked));
}

std::optional<std::string> QtHost::InputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(DialogTitle(title));
    dialog.setLabelText(DialogText(prompt));
    dialog.setTextValue(ToQString(defaultText));
    // A cancelled dialog gives nullopt, which stays distinct from an accepted empty text.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(dialog.textValue());
}

std::string QtHost::ChooseFile(bool save, int kind, const std::string& title, const std::string& proposedPath,
                               bool fallBack) {
    // All choosing, including the fallBack choice, is left to the chooser; the host passes itself
    // and the owner window.
    return chooser_->Choose(*this, parent_, save, kind, title, proposedPath, fallBack);
}

void QtHost::SetPointer(int busyState) {
    if (!HasGuiApplication()) return;
    // The override is popped only if this host pushed one, so that a restore is never unbalanced.
    if (busyState == NotBusy) {
        if (pointerOverridden_) QGuiApplication::restoreOverrideCursor();
        pointerOverridden_ = false;
        return;
    }
    const QCursor pointer(PointerOfBusyState(busyState));
    // A second busy state replaces the top cursor instead of pushing another. Busy, then
    // BusyInBackground, then NotBusy therefore leaves no override from this host.
    if (pointerOverridden_)
        QGuiApplication::changeOverrideCursor(pointer);
    else
        QGuiApplication::setOverrideCursor(pointer);
    pointerOverridden_ = true;
}

void QtHost::SetStatusText(const std::string& text) {
    // The text is kept even without a sink, so StatusText answers before any sink is set.
    status_ = text;
    if (statusSink_) statusSink_(ToQString(text));
}

void QtHost::ProcessEvents() {
    // Without an application object there are no events to process.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace roamlet
