/*
 * Hands URLs, addresses, generated pages and sound files to the desktop, and reports when they
 * cannot be opened. OpenUrlOnDesktop prefers running xdg-open through RunOpener, whose exit code
 * can call a failure callback later, and falls back to QDesktopServices. OpenAddress and OpenPage
 * build the URL and go through OpenOrReport. There a FailureReport shows the message at once or
 * when the opener fails later, then gives the keyboard focus back. SoundPlayer plays most files
 * with one lazily created QMediaPlayer and hands MIDI files, and files Qt Multimedia reports
 * errors on, to the same UrlOpener.
 */
#include "ui/main/platform/desktop.h"

#include <QApplication>
#include <QAudioOutput>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QWidget>

#include "app/platform/messages.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

constexpr const char* CannotPlay = "Your computer is unable to play sound, or this is not a valid sound file.";

bool StartsWithNoCase(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

}  // namespace

QProcess* RunOpener(const QString& program, const QUrl& url, std::function<void()> failedLater) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    // All three channels go to the null device, so the opener can neither wait for input nor fill
    // a pipe that nobody reads.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // waitForStarted waits only for the launch, not for the exit. A program that cannot be
    // launched gives null and never calls failedLater, so the caller must report the failure now.
    if (!process->waitForStarted()) {
        delete process;
        return nullptr;
    }
    QObject::connect(process, &QProcess::finished, process,
                     [process, failedLater = std::move(failedLater)](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // A crash or any non-zero exit code counts as a failure; a null
                         // failedLater is skipped.
                         if ((status != QProcess::NormalExit || exitCode != 0) && failedLater) failedLater();
                     });
    return process;
}

bool OpenUrlOnDesktop(const QUrl& url, std::function<void()> failedLater) {
    // QDesktopServices hands the URL on without waiting and never hears
    // whether it was opened; the opener's exit code tells.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open on the PATH, the result only says whether Qt passed the URL on, and
    // failedLater is never called.
    if (opener.isEmpty()) return QDesktopServices::openUrl(url);
    return RunOpener(opener, url, std::move(failedLater)) != nullptr;
}

QUrl AddressUrl(const QString& address) {
    // A scheme is a letter followed by letters, digits, "+", "." or "-", and then "://". "mailto:"
    // has no slashes, so it is tested separately.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (StartsWithNoCase(address, QStringLiteral("mailto:")) || scheme.match(address).hasMatch())
        return QUrl(address, QUrl::TolerantMode);
    // An existing relative path such as "notes/a.html" becomes a file URL with its absolute path,
    // resolved against the current folder.
    if (QFileInfo::exists(address)) return QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
    return QUrl::fromUserInput(address);
}

namespace {

// Runs `report` now or when the opener reports a failure later (then only
// while the window that asked is still there), and gives the focus back to
// the control that had it: a message box that closes leaves the keys
// nowhere where no window manager hands the focus on.
class FailureReport {
public:
    // hasWindow_ tells the two null cases of window_ apart. If it is false from the start, the
    // report always runs. If it is true and window_ is later null, the window has been destroyed
    // and the report is dropped.
    FailureReport(Session& session, std::function<void()> report)
        : window_(dynamic_cast<QObject*>(&session.window)), hasWindow_(window_ != nullptr),
          focus_(QApplication::focusWidget()), report_(std::move(report)) {}

    void operator()() const {
        if (hasWindow_ && !window_) return;
        // The widget focused now wins over the one captured at construction, since a late report
        // can come after the user has moved on.
        QPointer<QWidget> focus = QApplication::focusWidget();
        if (!focus) focus = focus_;
        report_();
        if (!focus || !focus->isVisible()) return;
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }

private:
    QPointer<QObject> window_;
    bool hasWindow_;
    QPointer<QWidget> focus_;
    std::function<void()> report_;
};

// Opens `url`, reporting a failure now or later through `report`.
bool OpenOrReport(Session& session, const QUrl& url, const UrlOpener& open, std::function<void()> report) {
    // One FailureReport serves both paths: a copy goes to the opener as failedLater, and it is
    // called here when the opener refuses at once or is null.
    const FailureReport failed(session, std::move(report));
    if (open && open(url, failed)) return true;
    failed();
    return false;
}

}  // namespace

bool OpenAddress(Session& session, const std::string& address, int kind, const UrlOpener& open) {
    const std::optional<std::string> checked = CheckAddressToOpen(session.ui, address, kind);
    if (!checked) return false;
    const QString text = ToQString(*checked);
    // The wording follows the checked text rather than `kind`, so any address that the check
    // returns with "mailto:" in front names the email software.
    const bool email = StartsWithNoCase(text, QStringLiteral("mailto:"));
    const std::string failure =
        std::string("Sorry, your ") + (email ? "email software" : "web browser") + " could not be loaded.";
    Messenger& ui = session.ui;
    return OpenOrReport(session, AddressUrl(text), open,
                        [&ui, failure] { ui.ShowMessage(failure, MbExclamation, {}, false, 0, 0); });
}

bool OpenPage(Session& session, const std::string& page, const UrlOpener& open) {
    const QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(SystemPath(page))));
    Messenger& ui = session.ui;
    return OpenOrReport(session, url, open, [&ui, page, url] {
        const std::string prompt = "Sorry, your web browser could not be loaded.\r\n\r\n"
                                   "The page is the file\r\n" + page + "\r\n\r\n"
                                   "Do you want its address copied to the clipboard, so that you can paste it "
                                   "into a web browser?";
        // Only a Yes answer copies anything. The fully percent-encoded file URL goes to the
        // clipboard, so it pastes into a browser's address bar as it is.
        if (ui.ShowMessage(prompt, MbYesNo | MbExclamation, {}, false, 0, 0) == AnswerYes)
            QGuiApplication::clipboard()->setText(url.toString(QUrl::FullyEncoded));
    });
}

SoundPlayer::SoundPlayer(Messenger& ui, UrlOpener open, QObject* parent)
    : QObject(parent), ui_(ui), open_(std::move(open)) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::PlaysInternally(const QString& path) {
    // Only the suffix decides, without regard to case: "Song.MID" and "a.midi" go to the desktop,
    // and a file without a suffix is tried internally.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix != QStringLiteral("mid") && suffix != QStringLiteral("midi");
}

bool SoundPlayer::Play(const std::string& path) {
    const QFileInfo file(ToQString(path));
    if (!file.isFile()) {
        Fail();
        return false;
    }
    // current_ is what the errorOccurred handler hands over, so it is set before any playing
    // starts.
    current_ = file.absoluteFilePath();
    if (!PlaysInternally(current_)) {
        if (open_ && open_(QUrl::fromLocalFile(current_), FailLater())) return true;
        Fail();
        return false;
    }
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
        // What Qt Multimedia cannot play goes to the desktop's own player.
        connect(player_, &QMediaPlayer::errorOccurred, this, [this] { HandOver(current_); });
    }
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(current_));
    player_->play();
    return true;
}

void SoundPlayer::Stop() {
    if (player_) player_->stop();
}

void SoundPlayer::HandOver(const QString& path) {
    // current_ stays empty until a file has been accepted, so an error with no file asked for is
    // ignored.
    if (path.isEmpty()) return;
    if (!open_ || !open_(QUrl::fromLocalFile(path), FailLater())) Fail();
}

std::function<void()> SoundPlayer::FailLater() {
    // The QPointer drops a late opener failure silently if this SoundPlayer has been destroyed by
    // then.
    return [player = QPointer<SoundPlayer>(this)] {
        if (player) player->Fail();
    };
}

void SoundPlayer::Fail() { ui_.ShowMessage(CannotPlay, MbExclamation, "Cannot play sound", false, 0, AnswerOk); }

}  // namespace roamlet
