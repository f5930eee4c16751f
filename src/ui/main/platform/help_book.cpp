/*
 * Maps help topics to local HTML page URLs and opens them. HelpPageUrl splits a topic at "#" and
 * checks both parts as plain names. When the topic's page is missing it uses the contents page
 * instead. ShowHelp passes the URL to a UrlOpener and shows the page in HelpWindow when no browser
 * takes it.
 */
#include "ui/main/platform/help_book.h"

#include <QFileInfo>
#include <QPointer>

#include "app/platform/messages.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/values.h"
#include "ui/main/platform/help_window.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Page names are plain words: nothing in a topic may lead out of the book.
bool IsPageName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Only lowercase letters, digits, "_" and "-" pass, so "Tutorial", "a.b" and "../x" are
        // all rejected.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

QString PageFile(const std::string& folder, const std::string& page) {
    const std::string path = SystemPath(JoinPath(folder, page + ".html"));
    // An empty result means the file is missing or is not a regular file.
    return IsRegularFile(path) ? QString::fromStdString(path) : QString();
}

}  // namespace

std::string HelpFolder(const std::string& dataFolder) { return JoinPath(dataFolder, "help"); }

QUrl HelpPageUrl(const std::string& dataFolder, const std::string& topic) {
    const std::string folder = HelpFolder(dataFolder);
    const size_t hash = topic.find('#');
    const std::string page = topic.substr(0, hash);
    // Example: "tutorial#start" gives page "tutorial" and anchor "start". "tutorial" alone gives
    // an empty anchor, which IsPageName rejects, so no fragment is set.
    const std::string anchor = hash == std::string::npos ? std::string() : topic.substr(hash + 1);

    QString file = IsPageName(page) ? PageFile(folder, page) : QString();
    const bool found = !file.isEmpty();
    if (!found) file = PageFile(folder, HelpContentsTopic);
    if (file.isEmpty()) return {};
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    // The anchor is dropped when the contents page stands in for a missing topic.
    if (found && IsPageName(anchor)) url.setFragment(QString::fromStdString(anchor));
    return url;
}

bool ShowHelp(Session& session, const std::string& topic, const UrlOpener& open) {
    const QUrl url = HelpPageUrl(session.programFolder, topic);
    if (url.isEmpty()) {
        session.ui.ShowMessage("The help pages could not be found." "\r\n" "They should be in the folder \"" +
                                   HelpFolder(session.programFolder) + "\".",
                               MbOk | MbExclamation, "Help");
        return false;
    }
    // Without a browser, now or later, the book is read in the program's
    // own help window (while the window that asked is still there).
    QWidget* owner = dynamic_cast<QWidget*>(&session.window);
    // hasOwner separates an owner never given from one since destroyed. Without one the help is
    // shown unowned; once the owner is destroyed it is skipped.
    auto inOwnWindow = [guard = QPointer<QWidget>(owner), hasOwner = owner != nullptr, url] {
        if (!hasOwner || guard) HelpWindow::ShowPage(guard, url);
    };
    if (!open || !open(url, inOwnWindow)) inOwnWindow();
    return true;
}

}  // namespace roamlet
