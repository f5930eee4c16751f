// Firefox keeps its bookmarks in the SQLite database "places.sqlite":
// moz_bookmarks holds folders (type 2), bookmarks (type 1) and separators
// (type 3) by parent and position, moz_places their addresses.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include "ui/bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

// One moz_bookmarks row, with its address from moz_places and texts cut by Column.
struct Row {
    qint64 Id = 0;
    int Type = 0;
    QString Title;
    QString Url;
    QString Guid;
};

// Owns the connection and closes it when destroyed, whether or not Open succeeded.
class Database {
public:
    ~Database() {
        if (db_) sqlite3_close(db_);
    }
    bool Open(const QString& file, QString& error) {
        const QByteArray name = QFile::encodeName(file);
        // SQLite can hand back a connection even when opening fails, and Message reads its text; a
        // null handle means it could not allocate one.
        if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error = Message();
            return false;
        }
        // A lock held elsewhere is waited on for up to 200 ms before a step fails.
        sqlite3_busy_timeout(db_, 200);
        return true;
    }
    QString Message() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory"); }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

QString Column(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    // At most 8000 bytes are taken, since 2000 characters need at most 4 UTF-8 bytes each.
    const int bytes = std::min(sqlite3_column_bytes(statement, column), static_cast<int>(4 * MaxBookmarkText));
    return QString::fromUtf8(text, bytes);
}

// The names Firefox shows for its fixed folders, whose own titles are
// internal words.
QString RootFolderName(const Row& row) {
    if (row.Guid == QLatin1String("menu________")) return QStringLiteral("Bookmarks Menu");
    if (row.Guid == QLatin1String("toolbar_____")) return QStringLiteral("Bookmarks Toolbar");
    if (row.Guid == QLatin1String("unfiled_____")) return QStringLiteral("Other Bookmarks");
    if (row.Guid == QLatin1String("mobile______")) return QStringLiteral("Mobile Bookmarks");
    return row.Title;
}

class PlacesTree {
public:
    explicit PlacesTree(BookmarkSource& source) : source_(source), budget_(source) {}

    bool Load(sqlite3* db, QString& error) {
        // Rows come in their parent's order; more rows than the cap are
        // never read.
        const char* sql =
            "SELECT b.id, b.parent, b.type, IFNULL(b.title, ''), IFNULL(p.url, ''), IFNULL(b.guid, '') "
            "FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk "
            "ORDER BY b.parent, b.position, b.id LIMIT ?";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
        // Up to 100016 rows are read; more than 100000 marks the source truncated even before
        // Build, whose budget counts only what it keeps.
        sqlite3_bind_int(statement, 1, MaxBookmarkEntries + 16);
        int step;
        int rows = 0;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            Row row;
            row.Id = sqlite3_column_int64(statement, 0);
            const qint64 parent = sqlite3_column_int64(statement, 1);
            row.Type = sqlite3_column_int(statement, 2);
            row.Title = Column(statement, 3);
            row.Url = Column(statement, 4);
            row.Guid = Column(statement, 5);
            // The root is the row without a parent or the one with the root guid; without either,
            // id 1 is used.
            if (parent == 0 || row.Guid == QLatin1String("root________")) rootId_ = row.Id;
            // Because of the ORDER BY, each parent's vector is already in the browser's position
            // order.
            children_[parent].push_back(std::move(row));
            ++rows;
        }
        // Anything other than SQLITE_DONE means the read stopped early, so the load fails rather
        // than showing a partial tree.
        const bool done = step == SQLITE_DONE;
        if (!done) error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        if (rows > MaxBookmarkEntries) source_.Truncated = true;
        return done;
    }

    // Must follow a successful Load, which fills children_ and rootId_.
    void Build(BookmarkFolder& root) { Fill(root, rootId_, 0); }

private:
    // Walks the rows depth-first from the root. Folders (type 2) recurse with the budget, and
    // bookmarks (type 1) are added. Separators and other types are passed over.
    void Fill(BookmarkFolder& folder, qint64 id, int depth) {
        if (budget_.TooDeep(depth)) return;
        const auto it = children_.constFind(id);
        if (it == children_.constEnd()) return;
        for (const Row& row : *it) {
            // A row listed under itself would recurse without end. The tags folder holds tags
            // rather than bookmarks.
            if (row.Id == id || row.Guid == QLatin1String("tags________")) continue;
            if (row.Type == 2) {
                if (!budget_.Take()) return;
                BookmarkFolder sub;
                // Only the top folders get their shown names; deeper folders keep their own
                // titles.
                sub.Name = BookmarkBudget::Tidy(depth == 0 ? RootFolderName(row) : row.Title);
                Fill(sub, row.Id, depth + 1);
                folder.Folders.push_back(std::move(sub));
            } else if (row.Type == 1 && !row.Url.startsWith(QLatin1String("place:"), Qt::CaseInsensitive)) {
                if (!budget_.Add(folder, row.Title.isEmpty() ? row.Url : row.Title, row.Url)) return;
            }
        }
    }

    BookmarkSource& source_;
    BookmarkBudget budget_;
    // Rows grouped by their parent's id.
    QHash<qint64, std::vector<Row>> children_;
    qint64 rootId_ = 1;
};

}  // namespace

bool ReadFirefoxPlaces(const QString& placesFile, BookmarkSource& source, QString& error) {
    const QFileInfo info(placesFile);
    if (!info.isFile()) {
        error = QStringLiteral("The file %1 could not be found.").arg(QDir::toNativeSeparators(placesFile));
        return false;
    }
    // The copy takes the write-ahead log with it, so that bookmarks the
    // browser has not yet written back are seen too.
    QTemporaryDir copy;
    // The database is opened from this copy, so the browser's own file is not touched; the folder
    // and copy are removed when `copy` goes out of scope.
    const QString copied = copy.filePath(QStringLiteral("places.sqlite"));
    if (!copy.isValid() || !QFile::copy(placesFile, copied)) {
        error = QStringLiteral("The file %1 could not be read.").arg(QDir::toNativeSeparators(placesFile));
        return false;
    }
    // A failed copy of the log is not reported, and the database is then read without it.
    if (QFileInfo(placesFile + QStringLiteral("-wal")).isFile())
        QFile::copy(placesFile + QStringLiteral("-wal"), copied + QStringLiteral("-wal"));

    Database db;
    QString why;
    PlacesTree tree(source);
    // Both failures give the same message with SQLite's reason, naming the original file rather
    // than the copy.
    if (!db.Open(copied, why) || !tree.Load(db.get(), why)) {
        error = QStringLiteral("The file %1 is not a readable Firefox bookmarks database (%2).")
                    .arg(QDir::toNativeSeparators(placesFile), why);
        return false;
    }
    tree.Build(source.Root);
    return true;
}

}  // namespace roamlet
