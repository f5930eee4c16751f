// A sound field: a line holding a file reference and the buttons Open,
// Clear and Play. Leaving the line checks the reference.
//
//   SoundField field(services);
//   field.SetReference(location.SoundName);
//   location.SoundName = field.Reference();
#pragma once

#include <QWidget>
#include <memory>
#include <string>

class QLineEdit;
class QToolButton;

namespace roamlet {

struct FieldServices;
class SoundPlayer;

enum SoundAction : int { SoundLeave = -1, SoundOpen = 0, SoundClear = 1, SoundPlay = 2 };

class SoundField : public QWidget {
    Q_OBJECT
public:
    explicit SoundField(FieldServices& services, QWidget* parent = nullptr);
    ~SoundField() override;

    void SetReference(const std::string& reference);
    std::string Reference() const;

    // SoundFieldCommand.
    void Command(int action);

    QLineEdit* edit() const { return edit_; }
    QToolButton* button(int index) const;

signals:
    void referenceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SoundPlayer& Player();

    FieldServices& services_;
    QLineEdit* edit_;
    QList<QToolButton*> buttons_;
    std::unique_ptr<SoundPlayer> ownPlayer_;
    bool checking_ = false;
};

}  // namespace roamlet
