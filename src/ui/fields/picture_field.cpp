/*
 * Shows a picture reference in a line edit, with five buttons below it and a preview under them,
 * and sends every action through Command with an action number. Button i calls Command(i), and
 * leaving the line calls Command(PictureLeave) unless a command is already running. Open, Clear
 * and Leave settle the text, then redraw the preview: success emits referenceChanged, and failure
 * restores the old reference or reselects the line. Copy, Info and Print pass the current text to
 * PictureFileCommand, which reads the file and works on the image itself.
 */
#include "ui/fields/picture_field.h"

#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/rules/field_rules.h"
#include "app/platform/file_io.h"
#include "app/platform/file_kinds.h"
#include "app/document/item_commands.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "ui/fields/field_buttons.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/field_services.h"
#include "ui/fields/picture_preview.h"
#include "ui/main/platform/qt_text.h"
#include "app/queries/tour_references.h"

namespace roamlet {

PictureField::PictureField(FieldServices& services, QWidget* parent)
    : QWidget(parent), services_(services), edit_(new QLineEdit(this)), preview_(new PicturePreview(services.session, this)) {
    edit_->setAccessibleName(QStringLiteral("Picture file"));
    edit_->installEventFilter(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // The array index is the action number, so these entries must stay in PictureAction order
    // (Open 0 … Print 4); reordering them makes a button run a different action.
    const char* const keys[] = {"Open", "Delete", "Copy", "Info", "Print"};
    const char* const tips[] = {"Open picture", "Clear picture", "Copy picture to clipboard", "Picture information",
                                "Print picture"};
    for (int i = 0; i < 5; ++i) {
        QToolButton* button = MakeFieldButton(this, QString::fromLatin1(keys[i]), QString::fromLatin1(tips[i]));
        connect(button, &QToolButton::clicked, this, [this, i] { Command(i); });
        buttons_.append(button);
        row->addWidget(button);
    }
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(edit_);
    column->addLayout(row);
    column->addWidget(preview_, 1);
}

PictureField::~PictureField() = default;

void PictureField::SetReference(const std::string& reference) {
    edit_->setText(ToQString(reference));
    preview_->Show(reference, true);
}

std::string PictureField::Reference() const { return FromQString(edit_->text()); }

QToolButton* PictureField::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

bool PictureField::eventFilter(QObject* watched, QEvent* event) {
    // Skipped while checking_ is set by the guard in Command, so a message box or file dialog that
    // takes focus mid-command does not start a nested leave check.
    if (watched == edit_ && IsLeavingFocus(event) && !checking_) Command(PictureLeave);
    return QWidget::eventFilter(watched, event);
}

void PictureField::Command(int action) {
    Session& session = services_.session;
    const FieldCheckGuard guard(checking_);
    std::string text = Reference();
    // PictureClear..PicturePrint are 1..4, so an empty line lets only Open (0) and Leave (-1)
    // through. Clear on an empty line warns instead of doing nothing.
    if (text.empty() && action >= PictureClear && action <= PicturePrint) {
        session.ui.ShowMessage("You have not provided an image.", MbExclamation);
        return;
    }
    // Only Open fills these, so a file that fails to preview after Open brings back the reference
    // shown before.
    std::string previous;
    bool remembered = false;
    switch (action) {
        case PictureClear:
            edit_->clear();
            text.clear();
            break;
        case PictureOpen: {
            previous = text;
            remembered = true;
            const std::string chosen = ChooseFile(session.ui, false, FilePicture, "Browse", text, false);
            // An empty choice means the dialog was cancelled: the text, preview and signal are all
            // left alone.
            if (chosen.empty()) return;
            // The stored text is what ReferenceFor derives from the tour path and the chosen file,
            // not the chosen path as returned.
            text = ReferenceFor(session.tour().TourPath, chosen);
            edit_->setText(ToQString(text));
            break;
        }
        case PictureLeave: {
            // Recover(nullptr) selects the text and focuses the line so the entry can be
            // corrected.
            if (!CheckTextField(session, text, "")) return Recover(nullptr);
            int linkType = 0;
            if (!text.empty() &&
                !CheckReference(session.ui, text, RefWarnAndAsk, RefMedia, linkType, PictureRules, TourFolder(session)))
                return Recover(nullptr);
            // The text can differ from the line only when the checks above rewrote it; the line is
            // then updated to the accepted form.
            if (FromQString(edit_->text()) != text) edit_->setText(ToQString(text));
            break;
        }
        case PictureCopy:
        case PictureInfo:
        // These actions leave the reference unchanged and return before the preview step, so they
        // never emit referenceChanged.
        case PicturePrint: PictureFileCommand(services_, this, text, action); return;
        default: return;
    }
    // Show returns false only after showing its own error message. For Clear the text is empty, so
    // Show succeeds and the signal is always emitted.
    if (preview_->Show(text, true)) {
        emit referenceChanged();
        return;
    }
    Recover(remembered ? &previous : nullptr);
}

// With a previous reference, puts it back in the line and the preview; without one, selects the
// line and gives it focus.
void PictureField::Recover(const std::string* previous) {
    if (previous) {
        edit_->setText(ToQString(*previous));
        preview_->Show(*previous, true);
        return;
    }
    edit_->selectAll();
    edit_->setFocus();
}

void PictureFileCommand(FieldServices& services, QWidget* parent, const std::string& reference, int action) {
    Session& session = services.session;
    const std::string path = ReferenceOnDisk(session, reference);
    // An empty result from FileExists counts as missing. A web address, a folder or a file
    // elsewhere gets this same message.
    if (FileExists(path).empty() || !IsRegularFile(SystemPath(path))) {
        session.ui.ShowMessage("This is not a valid picture file, or it is not stored locally on this computer.",
                               MbExclamation);
        return;
    }
    QImageReader reader(SystemQPath(path));
    // Applies the orientation stored in the image metadata, so the copied, measured or printed
    // picture matches what the preview shows.
    reader.setAutoTransform(true);
    QImage picture;
    if (!reader.read(&picture)) return ReportFieldFailure(session, FromQString(reader.errorString()));
    if (action == PictureCopy) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        // The clipboard takes ownership of the mime data. It carries both the reference text and
        // the image, so a paste can take either.
        auto* data = new QMimeData;
        data->setText(ToQString(reference));
        data->setImageData(picture);
        clipboard->setMimeData(data);
    } else if (action == PictureInfo) {
        // The information gives the modified time in the locale's short time format and long date
        // format, the pixel size after auto-transform, and the file size in bytes.
        const QFileInfo file(SystemQPath(path));
        const QDateTime modified = file.lastModified();
        const QLocale locale;
        session.ui.ShowMessage(PictureInformation(reference, FromQString(locale.toString(modified.time(), QLocale::ShortFormat)),
                                                  FromQString(locale.toString(modified.date(), QLocale::LongFormat)),
                                                  picture.width(), picture.height(),
                                                  static_cast<std::uint64_t>(file.size())),
                               MbInformation, "Picture Information");
    } else if (action == PicturePrint) {
        PrintPictureFile(session, services.printing, parent, picture);
    }
}

}  // namespace roamlet
