// Handing addresses and sound files to the desktop.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

class QMediaPlayer;
class QProcess;
class QAudioOutput;

namespace roamlet {

class Messenger;
struct Session;

// Opens a URL in the user's programs; false when nothing could open it.
// `failedLater` runs when the program that took the URL reports afterwards
// that it could not open it (no browser or mail program set up, or it
// failed to start).
using UrlOpener = std::function<bool(const QUrl& url, std::function<void()> failedLater)>;
// Through the desktop's opener "xdg-open" when there is one, otherwise
// QDesktopServices::openUrl.
bool OpenUrlOnDesktop(const QUrl& url, std::function<void()> failedLater);

// Runs an opener program on the URL without waiting for it: null when it
// cannot be started. An exit with an error runs `failedLater`. The process
// deletes itself when it has ended.
QProcess* RunOpener(const QString& program, const QUrl& url, std::function<void()> failedLater);

// The URL of an address: web and e-mail addresses as they are, a local
// path as a file URL.
QUrl AddressUrl(const QString& address);

// OpenAddress: kind 0 unchecked, 1 a web address, 2 an e-mail address
// (checked first, "mailto:" put in front). A failure to open shows
// "Sorry, your email software/web browser could not be loaded.". After a
// failure's message the focus goes back where it was.
// Returns true when the address was handed over.
bool OpenAddress(Session& session, const std::string& address, int kind,
                 const UrlOpener& open = OpenUrlOnDesktop);

// Opens a page the program wrote (a preview, the compiled tour; `page` as
// the tour names files) in the browser. When no browser takes it, now or
// later, the message names the file and offers to copy its address, to be
// pasted into a browser started by hand. Returns true when handed over.
bool OpenPage(Session& session, const std::string& page, const UrlOpener& open = OpenUrlOnDesktop);

// Plays sound files without waiting: through Qt Multimedia when it can,
// otherwise through the desktop's own player. Keep one for the whole run.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(Messenger& ui, UrlOpener open = OpenUrlOnDesktop, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // PlaySoundFile: false (after the "Cannot play sound" box) when the
    // file is missing or neither player takes it; errors that Qt
    // Multimedia reports later hand the file to the desktop then.
    bool Play(const std::string& path);
    void Stop();

    // True for files Qt Multimedia is asked to play (not MIDI).
    static bool PlaysInternally(const QString& path);

private:
    void HandOver(const QString& path);
    void Fail();
    std::function<void()> FailLater();

    Messenger& ui_;
    UrlOpener open_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QString current_;
};

inline bool PlaySoundFile(SoundPlayer& player, const std::string& path) { return player.Play(path); }

}  // namespace roamlet
