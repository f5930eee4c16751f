// A folder of Internet shortcuts: each ".url" file is one bookmark, named
// by its file name; each subfolder a folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "ui/bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

constexpr qint64 MaxShortcutBytes = 64 * 1024;

// Shortcuts from the other system are written in its ANSI code page,
// newer ones in UTF-8.
QString DecodeShortcutText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

void Fill(BookmarkFolder& folder, const QString& path, BookmarkBudget& budget, int depth) {
    if (budget.TooDeep(depth)) return;
    const QDir dir(path);
    // Shortcuts first, in name order; then the subfolders, depth first.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.url")}, QDir::Files | QDir::Hidden,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : files) {
        if (!info.isFile()) continue;   // only regular files, never a device or pipe
        QString address;
        QFile file(info.filePath());
        if (info.size() <= MaxShortcutBytes && file.open(QIODevice::ReadOnly))
            address = UrlShortcutAddress(file.read(MaxShortcutBytes));
        if (!budget.Add(folder, info.fileName().chopped(4), address)) return;
    }
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : folders) {
        if (!budget.Take()) return;
        BookmarkFolder sub;
        sub.Name = BookmarkBudget::Tidy(info.fileName());
        Fill(sub, info.filePath(), budget, depth + 1);
        folder.Folders.push_back(std::move(sub));
    }
}

}  // namespace

QString UrlShortcutAddress(const QByteArray& text) {
    const qsizetype start = text.toUpper().indexOf("URL=");
    if (start < 0) return {};
    QByteArray rest = text.mid(start + 4);
    const qsizetype end = rest.indexOf('\r');
    const qsizetype lineFeed = rest.indexOf('\n');
    // A file written on this desktop may end its lines with a line feed alone.
    const qsizetype stop = end < 0 ? lineFeed : (lineFeed < 0 ? end : std::min(end, lineFeed));
    if (stop >= 0) rest.truncate(stop);
    return DecodeShortcutText(rest).trimmed();
}

bool ReadUrlShortcutFolder(const QString& folder, BookmarkSource& source, QString& error) {
    if (!QFileInfo(folder).isDir()) {
        error = QStringLiteral("The folder %1 could not be found.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    BookmarkBudget budget(source);
    Fill(source.Root, folder, budget, 0);
    return true;
}

}  // namespace roamlet
