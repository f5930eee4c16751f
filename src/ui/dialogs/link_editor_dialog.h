// The link editor: the title of a link, what it points to (a file of the
// same site, another web site or an e-mail address), whether it opens in a
// separate window and the pages it appears on. It edits a copy of the link;
// OK stores it as one step, Cancel leaves the tour as it was.
#pragma once

#include <QDialog>
#include <QIcon>

#include "model/tour.h"
#include "ui/dialogs/editor_hooks.h"
#include "ui/fields/field_services.h"
#include "ui/main/platform/desktop.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace roamlet {

class PagesList;

class LinkEditorDialog : public QDialog {
    Q_OBJECT
public:
    // Edits link `number` of the session's tour. "Test link" hands the
    // target to `opener`.
    LinkEditorDialog(Session& session, int number, EditorHooks hooks, UrlOpener opener, const QIcon& icon,
                     QWidget* parent = nullptr);

    // OK: checks the fields and stores the link; stays open after a refusal.
    void accept() override;

    // The controls, for the tests.
    QLineEdit* nameEdit() const { return name_; }
    QComboBox* typeList() const { return type_; }
    QLabel* targetLabel() const { return targetLabel_; }
    QLineEdit* targetEdit() const { return target_; }
    QPushButton* testButton() const { return test_; }
    QCheckBox* newWindowBox() const { return newWindow_; }
    QRadioButton* allPagesOption() const { return allPages_; }
    QRadioButton* specificPagesOption() const { return specificPages_; }
    PagesList* pagesList() const { return pages_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyTypeRules();
    // The check of a non-empty target: tidies it and sets the type.
    bool CheckTarget();
    void TestLink();

    Session& session_;
    int number_;
    EditorHooks hooks_;
    UrlOpener opener_;
    FieldServices services_;
    TourLink link_;
    bool checking_ = false;

    QLineEdit* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QLabel* targetLabel_ = nullptr;
    QLineEdit* target_ = nullptr;
    QPushButton* test_ = nullptr;
    QCheckBox* newWindow_ = nullptr;
    QRadioButton* allPages_ = nullptr;
    QRadioButton* specificPages_ = nullptr;
    PagesList* pages_ = nullptr;
};

}  // namespace roamlet
