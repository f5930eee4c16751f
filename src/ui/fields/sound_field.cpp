/*
 * Shows a sound reference in a line edit followed by three buttons. Button i calls Command(i), and
 * leaving the line calls Command(SoundLeave). There is no preview: each action that changes the
 * text emits referenceChanged itself, and Play hands a local file to a SoundPlayer.
 */
#include "ui/fields/sound_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "app/platform/file_io.h"
#include "app/platform/file_kinds.h"
#include "app/document/item_commands.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "ui/fields/field_buttons.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/field_services.h"
#include "ui/main/platform/desktop.h"
#include "ui/main/platform/qt_text.h"
#include "app/queries/tour_references.h"

namespace roamlet {

SoundField::SoundField(FieldServices& services, QWidget* parent)
    : QWidget(parent), services_(services), edit_(new QLineEdit(this)) {
    edit_->setAccessibleName(QStringLiteral("Sound file"));
    edit_->installEventFilter(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit_, 1);
    // The index is the action number, so these entries must stay in SoundAction order (Open 0,
    // Clear 1, Play 2).
    const char* const keys[] = {"Open", "Delete", "Play"};
    const char* const tips[] = {"Open sound", "Clear sound", "Play sound"};
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = MakeFieldButton(this, QString::fromLatin1(keys[i]), QString::fromLatin1(tips[i]));
        connect(button, &QToolButton::clicked, this, [this, i] { Command(i); });
        buttons_.append(button);
        row->addWidget(button);
    }
}

SoundField::~SoundField() = default;

void SoundField::SetReference(const std::string& reference) { edit_->setText(ToQString(reference)); }

std::string SoundField::Reference() const { return FromQString(edit_->text()); }

QToolButton* SoundField::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

bool SoundField::eventFilter(QObject* watched, QEvent* event) {
    // Skipped while Command's guard holds checking_, so a message box taking focus does not run a
    // nested check.
    if (watched == edit_ && IsLeavingFocus(event) && !checking_) Command(SoundLeave);
    return QWidget::eventFilter(watched, event);
}

// Uses the shared player from services when there is one. Otherwise a player is made on the first
// Play and kept for the life of the field.
SoundPlayer& SoundField::Player() {
    if (services_.sound) return *services_.sound;
    if (!ownPlayer_) ownPlayer_ = std::make_unique<SoundPlayer>(services_.session.ui);
    return *ownPlayer_;
}

void SoundField::Command(int action) {
    Session& session = services_.session;
    const FieldCheckGuard guard(checking_);
    std::string text = Reference();
    switch (action) {
        case SoundOpen: {
            const std::string chosen = ChooseFile(session.ui, false, FileSound, "Browse", text, false);
            // An empty choice means the dialog was cancelled; nothing changes.
            if (chosen.empty()) return;
            edit_->setText(ToQString(ReferenceFor(session.tour().TourPath, chosen)));
            emit referenceChanged();
            return;
        }
        case SoundClear:
            // Clearing an empty line does nothing and emits nothing.
            if (text.empty()) return;
            edit_->clear();
            emit referenceChanged();
            return;
        case SoundPlay: {
            if (text.empty()) {
                session.ui.ShowMessage("You have not provided any sound to be played.", MbExclamation, "Play Sound");
                return;
            }
            const std::string path = ReferenceOnDisk(session, text);
            // Only a file found locally can play; a web address or a missing file gets this
            // message.
            if (FileExists(path).empty()) {
                session.ui.ShowMessage("This is not a valid sound file, or it is not stored locally on this computer.",
                                       MbExclamation, "Play sound");
                return;
            }
            PlaySoundFile(Player(), path);
            return;
        }
        case SoundLeave: {
            int linkType = 0;
            // An empty reference passes once CheckTextField accepts it; CheckReference runs only
            // on a non-empty text.
            const bool accepted =
                CheckTextField(session, text, "") &&
                (text.empty() ||
                 CheckReference(session.ui, text, RefWarnAndAsk, RefMedia, linkType, SoundRules, TourFolder(session)));
            // A refused reference keeps focus in the line with the text selected.
            if (!accepted) {
                edit_->selectAll();
                edit_->setFocus();
                return;
            }
            // A signal is emitted only when the checks rewrote the text; a reference typed and
            // accepted as it stands emits nothing here.
            if (FromQString(edit_->text()) != text) {
                edit_->setText(ToQString(text));
                emit referenceChanged();
            }
            return;
        }
        default: return;
    }
}

}  // namespace roamlet
