/*
 * Holds the shared caps. A file read is refused above 64 MiB (64 << 20 = 67108864 bytes).
 * BookmarkBudget counts each folder and bookmark of one source, and marks the source truncated
 * when it refuses one.
 */
#include "ui/bookmarks/bookmark_tree.h"

#include <QDir>
#include <QFile>

namespace roamlet {

std::optional<QByteArray> ReadBookmarkFile(const QString& path, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The file %1 could not be read.").arg(shown);
        return std::nullopt;
    }
    // The size is checked after opening and before readAll, so an oversized file is never loaded.
    if (file.size() > MaxBookmarkFileBytes) {
        error = QStringLiteral("The file %1 is too large to be a bookmarks file.").arg(shown);
        return std::nullopt;
    }
    return file.readAll();
}

bool BookmarkBudget::Take() {
    // The 100001st call fails and every later call fails too, while taken_ stays at 100000.
    if (taken_ >= MaxBookmarkEntries) {
        source_.Truncated = true;
        return false;
    }
    ++taken_;
    return true;
}

bool BookmarkBudget::TooDeep(int depth) {
    // A depth of 32 still passes; 33 is refused.
    if (depth <= MaxBookmarkDepth) return false;
    source_.Truncated = true;
    return true;
}

QString BookmarkBudget::Tidy(const QString& text) {
    // The text is cut before blanks are replaced and trimmed, so the result can be shorter than
    // 2000 characters.
    QString tidy = text.left(MaxBookmarkText);
    for (QChar& c : tidy)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    return tidy.trimmed();
}

bool BookmarkBudget::Add(BookmarkFolder& folder, const QString& name, const QString& address) {
    // The budget is taken first, so a refused bookmark is never added.
    if (!Take()) return false;
    folder.Bookmarks.push_back({Tidy(name), Tidy(address)});
    return true;
}

}  // namespace roamlet
