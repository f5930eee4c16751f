#include "ui/main/platform/desktop.h"

#include <QAudioOutput>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QRegularExpression>

#include "app/messages.h"
#include "app/references.h"
#include "model/session.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

constexpr const char* CannotPlay = "Your computer is unable to play sound, or this is not a valid sound file.";

bool StartsWithNoCase(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

}  // namespace

bool OpenUrlOnDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

QUrl AddressUrl(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (StartsWithNoCase(address, QStringLiteral("mailto:")) || scheme.match(address).hasMatch())
        return QUrl(address, QUrl::TolerantMode);
    if (QFileInfo::exists(address)) return QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
    return QUrl::fromUserInput(address);
}

bool OpenAddress(Session& session, const std::string& address, int kind, const UrlOpener& open) {
    const std::optional<std::string> checked = CheckAddressToOpen(session.ui, address, kind);
    if (!checked) return false;
    const QString text = ToQString(*checked);
    if (open && open(AddressUrl(text))) return true;
    const bool email = StartsWithNoCase(text, QStringLiteral("mailto:"));
    session.ui.ShowMessage(std::string("Sorry, your ") + (email ? "email software" : "web browser") +
                               " could not be loaded.",
                           MbExclamation, {}, false, 0, 0);
    return false;
}

SoundPlayer::SoundPlayer(Messenger& ui, UrlOpener open, QObject* parent)
    : QObject(parent), ui_(ui), open_(std::move(open)) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::PlaysInternally(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix != QStringLiteral("mid") && suffix != QStringLiteral("midi");
}

bool SoundPlayer::Play(const std::string& path) {
    const QFileInfo file(ToQString(path));
    if (!file.isFile()) {
        Fail();
        return false;
    }
    current_ = file.absoluteFilePath();
    if (!PlaysInternally(current_)) {
        if (open_ && open_(QUrl::fromLocalFile(current_))) return true;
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
    if (path.isEmpty()) return;
    if (!open_ || !open_(QUrl::fromLocalFile(path))) Fail();
}

void SoundPlayer::Fail() { ui_.ShowMessage(CannotPlay, MbExclamation, "Cannot play sound", false, 0, AnswerOk); }

}  // namespace roamlet
