// Chromium and the browsers built on it keep a profile's bookmarks in the
// JSON file "Bookmarks": "roots" holds the bookmark bar, the other and the
// synced bookmarks, each a node of type "folder" with "children"; a
// bookmark is a node of type "url" with "name" and "url".
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ui/bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

void Fill(BookmarkFolder& folder, const QJsonArray& children, BookmarkBudget& budget, int depth) {
    if (budget.TooDeep(depth)) return;
    for (const QJsonValue& value : children) {
        const QJsonObject node = value.toObject();
        const QString type = node.value(QLatin1String("type")).toString();
        const QString name = node.value(QLatin1String("name")).toString();
        if (type == QLatin1String("folder")) {
            if (!budget.Take()) return;
            BookmarkFolder sub;
            sub.Name = BookmarkBudget::Tidy(name);
            Fill(sub, node.value(QLatin1String("children")).toArray(), budget, depth + 1);
            folder.Folders.push_back(std::move(sub));
        } else if (type == QLatin1String("url")) {
            const QString url = node.value(QLatin1String("url")).toString();
            if (!budget.Add(folder, name.isEmpty() ? url : name, url)) return;
        }
    }
}

}  // namespace

bool ReadChromiumBookmarks(const QString& bookmarksFile, BookmarkSource& source, QString& error) {
    const QString shown = QDir::toNativeSeparators(bookmarksFile);
    const std::optional<QByteArray> bytes = ReadBookmarkFile(bookmarksFile, error);
    if (!bytes) return false;
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parse);
    const QJsonObject roots = document.object().value(QLatin1String("roots")).toObject();
    if (parse.error != QJsonParseError::NoError || roots.isEmpty()) {
        error = QStringLiteral("The file %1 is not a readable bookmarks file (%2).")
                    .arg(shown, parse.error != QJsonParseError::NoError ? parse.errorString()
                                                                         : QStringLiteral("no bookmark folders"));
        return false;
    }
    // The browser's own order of its top folders; any others after them.
    QStringList order{QStringLiteral("bookmark_bar"), QStringLiteral("other"), QStringLiteral("synced")};
    for (const QString& key : roots.keys())
        if (!order.contains(key)) order.push_back(key);
    BookmarkBudget budget(source);
    for (const QString& key : order) {
        const QJsonValue root = roots.value(key);
        if (!root.isObject()) continue;
        QJsonArray top{root};
        Fill(source.Root, top, budget, 0);
    }
    return true;
}

}  // namespace roamlet
