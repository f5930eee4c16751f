/*
 * A multi-line text box with six command buttons that turns line breaks into the model's CR LF
 * form on every read and back into "\n" on every write. The length limit is measured on the model
 * form, so each line break counts two, and KeepWithinLimit runs after every change and after
 * SetMaxLength. Leaving the box runs the optional leave check through eventFilter. Each button
 * calls Command with its index. Command and the leave check both hold a FieldCheckGuard on
 * checking_, and the leave check is skipped while checking_ is set.
 */
#include "ui/fields/text_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/rules/field_rules.h"
#include "app/platform/file_io.h"
#include "app/platform/file_kinds.h"
#include "app/document/session.h"
#include "ui/fields/field_buttons.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/field_services.h"
#include "ui/fields/printing.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

// U+2029, which Qt uses for line breaks in selected text, becomes "\n" first. Existing CR LF then
// collapses to "\n" before every "\n" grows to CR LF, so "a\r\nb" stays "a\r\nb" instead of
// becoming "a\r\r\nb".
std::string ModelText(const QString& text) {
    QString lines = text;
    lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return FromQString(lines);
}

// Only CR LF pairs collapse; a lone CR is passed to the editor as it is.
QString EditorText(const std::string& text) {
    QString lines = ToQString(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return lines;
}

TextField::TextField(FieldServices& services, const QString& name, QWidget* parent, bool htmlCode)
    : QWidget(parent), services_(services), edit_(new QPlainTextEdit(this)) {
    edit_->setToolTip(name);
    edit_->setAccessibleName(name);
    edit_->setTabChangesFocus(true);
    edit_->installEventFilter(this);
    // Typing, pasting and SetText all pass through this, so the box never keeps text longer than
    // Limit().
    connect(edit_, &QPlainTextEdit::textChanged, this, &TextField::KeepWithinLimit);
    const char* const keys[] = {"New", "Open", "Save", "Copy", "Paste", "Print"};
    const char* const textTips[] = {"Clear text",           "Load text from file",        "Save text to file",
                                    "Copy text to clipboard", "Paste text from clipboard", "Print text"};
    const char* const codeTips[] = {"Clear HTML code",        "Load code from file",        "Save code to file",
                                    "Copy code to clipboard", "Paste code from clipboard", "Print code"};
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // The index i is both the position in the name and tip arrays and the action number given to
    // Command, so the arrays must follow the order of the actions the switch tests.
    for (int i = 0; i < 6; ++i) {
        const char* tip = htmlCode ? codeTips[i] : textTips[i];
        QToolButton* button = MakeFieldButton(this, QString::fromLatin1(keys[i]), QString::fromLatin1(tip));
        connect(button, &QToolButton::clicked, this, [this, i] { Command(i); });
        buttons_.append(button);
        row->addWidget(button);
    }
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(edit_, 1);
    // The keyboard follows the layout: the buttons, then the text.
    for (int i = 1; i < buttons_.size(); ++i) setTabOrder(buttons_[i - 1], buttons_[i]);
    setTabOrder(buttons_.last(), edit_);
}

TextField::~TextField() = default;

void TextField::SetText(const std::string& text) { edit_->setPlainText(EditorText(text)); }

std::string TextField::Text() const { return ModelText(edit_->toPlainText()); }

void TextField::SetMaxLength(int length) {
    maxLength_ = length;
    KeepWithinLimit();
}

int TextField::Limit() const { return TextFieldLimit(maxLength_); }

void TextField::SetAlignment(int alignment) {
    alignment_ = alignment;
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(alignment == PrintRight ? Qt::AlignRight : alignment == PrintCentred ? Qt::AlignHCenter : Qt::AlignLeft);
    edit_->document()->setDefaultTextOption(option);
}

QToolButton* TextField::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

// Cuts the model form to Limit() bytes. If the cut falls inside a line break, the lone CR is
// dropped: with a limit of 3, "ab\r\ncd" is cut to "ab\r" and then to "ab". The signal blocker
// keeps setPlainText from calling this method again. The cursor goes to the end because replacing
// the text moves it.
void TextField::KeepWithinLimit() {
    std::string text = Text();
    if (static_cast<int>(text.size()) <= Limit()) return;
    text.resize(static_cast<size_t>(Limit()));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const QSignalBlocker blocker(edit_);
    edit_->setPlainText(EditorText(text));
    edit_->moveCursor(QTextCursor::End);
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    // The check is skipped while a command runs or while the check itself refocuses the box, so it
    // never runs inside itself.
    if (watched == edit_ && IsLeavingFocus(event) && !checking_) {
        const FieldCheckGuard guard(checking_);
        std::string text = Text();
        // The check may tidy text in place. A refusal selects the whole text and takes the focus
        // back, and left() is not emitted.
        if (leaveCheck_ && !leaveCheck_(text)) {
            edit_->selectAll();
            edit_->setFocus();
        } else {
            // The box is rewritten only when the check changed the text, so an untouched text
            // keeps its cursor.
            if (text != Text()) SetText(text);
            emit left();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextField::Command(int action) {
    Session& session = services_.session;
    const FieldCheckGuard guard(checking_);
    // TextFieldGuard sees the current text and whether anything is selected; when it refuses, the
    // action does nothing.
    if (!TextFieldGuard(session.ui, action, Text(), edit_->textCursor().hasSelection())) return;
    switch (action) {
        case TextClear: edit_->clear(); return;
        case TextLoad: {
            const std::string path = ChooseFile(session.ui, false, FileText, "", "", false);
            if (path.empty()) return;
            std::string text;
            // The field's limit is passed to the reader; when the read fails, the box keeps its
            // text.
            if (!ReadTextFile(session.ui, path, text, static_cast<std::uint64_t>(Limit()), true, TourFolder(session)))
                return;
            // An empty file leaves the box as it was and only informs.
            if (text.empty())
                session.ui.ShowMessage("This text file is empty.", MbInformation);
            else
                SetText(text);
            return;
        }
        case TextSave: {
            const std::string path = ChooseFile(session.ui, true, FileText, "", "", false);
            if (path.empty()) return;
            WriteOptions options;
            options.baseFolder = TourFolder(session);
            WriteTextFile(session.ui, path, Text(), options);
            return;
        }
        case TextCopy: {
            // With nothing selected, Copy takes the whole text and leaves it selected.
            if (!edit_->textCursor().hasSelection()) edit_->selectAll();
            QString selected = edit_->textCursor().selectedText();
            selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setText(selected);
            return;
        }
        case TextPaste: Paste(); return;
        case TextPrint:
            // The tool tip holds the name given to the constructor, which heads the printout.
            PrintFieldText(session, services_.printing, this, Text(), FromQString(edit_->toolTip()), alignment_);
            return;
        default: return;
    }
}

void TextField::Paste() {
    Messenger& ui = services_.session.ui;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        ui.ShowMessage("There is no text on the clipboard to be pasted.", MbExclamation);
        return;
    }
    std::string pasted = ModelText(data->text());
    if (pasted.empty()) {
        ui.ShowMessage("The text on the clipboard is empty.", MbExclamation);
        return;
    }
    QTextCursor cursor = edit_->textCursor();
    // The selected part is measured in model form because the paste replaces it, so its bytes
    // count as free room.
    const int selected = cursor.hasSelection() ? static_cast<int>(ModelText(cursor.selectedText()).size()) : 0;
    const int room = PasteRoom(Limit(), static_cast<int>(Text().size()), selected);
    if (!FitPastedText(ui, pasted, room)) return;
    // Without a selection the whole text is selected, so a paste replaces everything rather than
    // inserting at the cursor.
    if (!cursor.hasSelection()) cursor.select(QTextCursor::Document);
    cursor.insertText(EditorText(pasted));
    edit_->setTextCursor(cursor);
}

}  // namespace roamlet
