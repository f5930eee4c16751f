// A text field: a multi-line text box with the buttons Clear, Load, Save,
// Copy, Paste and Print. Its name (the box's tool tip, e.g. "Text of
// information page") heads the printed text. Texts come and go as the
// model keeps them: Windows-1252 with CR LF line breaks.
//
//   TextField field(services, "Text of information page");
//   field.SetText(page.Info);
//   page.Info = field.Text();
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QPlainTextEdit;
class QToolButton;

namespace roamlet {

struct FieldServices;

class TextField : public QWidget {
    Q_OBJECT
public:
    // `htmlCode` gives the buttons the tool tips of a field of HTML code.
    TextField(FieldServices& services, const QString& name, QWidget* parent = nullptr, bool htmlCode = false);
    ~TextField() override;

    void SetText(const std::string& text);
    std::string Text() const;

    // The most characters the field takes (CR LF counting two); 0 for the
    // default of 63000.
    void SetMaxLength(int length);
    int MaxLength() const { return maxLength_; }
    // 0 left, 1 right, 2 centred (also for printing).
    void SetAlignment(int alignment);
    int Alignment() const { return alignment_; }

    // The check when the text box loses the focus: it may tidy the text;
    // false keeps the focus in the box.
    void SetLeaveCheck(std::function<bool(std::string&)> check) { leaveCheck_ = std::move(check); }

    // TextFieldCommand (TextFieldAction of app/field_rules.h).
    void Command(int action);

    QPlainTextEdit* edit() const { return edit_; }
    // Buttons 0..5 in the order of the actions.
    QToolButton* button(int index) const;

signals:
    // The text box lost the focus and its check (if any) accepted it.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paste();
    void KeepWithinLimit();
    int Limit() const;

    FieldServices& services_;
    QPlainTextEdit* edit_;
    QList<QToolButton*> buttons_;
    std::function<bool(std::string&)> leaveCheck_;
    int maxLength_ = 0;
    int alignment_ = 0;
    bool checking_ = false;
};

// A Qt text (line breaks "\n" or U+2029) as the model keeps it, and back.
std::string ModelText(const QString& text);
QString EditorText(const std::string& text);

}  // namespace roamlet
