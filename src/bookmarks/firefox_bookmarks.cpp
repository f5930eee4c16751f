// Firefox keeps its bookmarks in the SQLite database "places.sqlite":
// moz_bookmarks holds folders (type 2), bookmarks (type 1) and separators
// (type 3) by parent and position, moz_places their addresses. The file
// comes from someone else as much as any bookmarks file: it is read from
// a copy, opened read-only with views and triggers switched off, its two
// tables must be tables, and the values, rows and time it may take are
// bounded.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <unordered_map>

#include "app/platform/file_io.h"
#include "bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

constexpr std::uint64_t MaxPlacesFileBytes = 512ull << 20;   // the database and its log, each
constexpr int MaxValueBytes = 1 << 20;                        // a single text the query may meet
constexpr auto MaxQueryTime = std::chrono::seconds(10);

struct Row {
    std::int64_t Id = 0;
    std::int64_t Parent = 0;
    std::int64_t Position = 0;
    int Type = 0;
    std::string Title;
    std::string Url;
    std::string Guid;
};

// A folder of the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "roamlet-places-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Copies a regular file of at most MaxPlacesFileBytes; the reason otherwise.
bool CopyRegularFile(const std::string& from, const std::string& to, std::string& why) {
    const int in = OpenRegularFile(from, why);
    if (in < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closeIn{in};
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        why = "no copy could be made";
        return false;
    }
    std::uint64_t copied = 0;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            if (!ok) why = "a read error occurred";
            break;
        }
        copied += static_cast<std::uint64_t>(n);
        if (copied > MaxPlacesFileBytes) {
            why = "it is too large to be a bookmarks database";
            ok = false;
            break;
        }
        if (std::fwrite(buffer, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
            why = "no copy could be made";
            ok = false;
            break;
        }
    }
    return std::fclose(out) == 0 && ok;
}

class Database {
public:
    ~Database() {
        if (db_) sqlite3_close(db_);
    }

    bool Open(const std::string& file, std::string& error) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            error = Message();
            return false;
        }
        // Nothing the file holds runs: no views, no triggers, no functions
        // of the schema; no text or blob larger than the cap is read.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, MaxValueBytes);
        sqlite3_progress_handler(db_, 1000, &Database::TooLong, this);
        deadline_ = std::chrono::steady_clock::now() + MaxQueryTime;
        return true;
    }

    std::string Message() const {
        if (timedOut_) return "reading it takes too long";
        return db_ ? sqlite3_errmsg(db_) : "out of memory";
    }
    sqlite3* get() const { return db_; }

private:
    static int TooLong(void* self) {
        auto* db = static_cast<Database*>(self);
        db->timedOut_ = std::chrono::steady_clock::now() > db->deadline_;
        return db->timedOut_ ? 1 : 0;
    }

    sqlite3* db_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    bool timedOut_ = false;
};

std::string Column(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    const int bytes = std::min(sqlite3_column_bytes(statement, column), static_cast<int>(4 * MaxBookmarkText));
    return std::string(text, static_cast<size_t>(bytes));
}

// The names Firefox shows for its fixed folders, whose own titles are
// internal words.
std::string RootFolderName(const Row& row) {
    if (row.Guid == "menu________") return "Bookmarks Menu";
    if (row.Guid == "toolbar_____") return "Bookmarks Toolbar";
    if (row.Guid == "unfiled_____") return "Other Bookmarks";
    if (row.Guid == "mobile______") return "Mobile Bookmarks";
    return row.Title;
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Both tables the reader uses are plain tables, not views or virtual tables.
bool HasBookmarkTables(sqlite3* db, std::string& error) {
    const char* sql =
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) IN ('moz_bookmarks', 'moz_places') "
        "AND sql NOT LIKE 'CREATE VIRTUAL%'";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    const bool both = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == 2;
    sqlite3_finalize(statement);
    if (!both) error = "it has no bookmark tables";
    return both;
}

class PlacesTree {
public:
    explicit PlacesTree(BookmarkSource& source) : source_(source), budget_(source) {}

    bool Load(Database& db, std::string& error) {
        if (!HasBookmarkTables(db.get(), error)) {
            if (error.empty()) error = db.Message();
            return false;
        }
        // More rows than the cap are never read; the rows are put in their
        // parents' order here, so that the database sorts nothing.
        const char* sql =
            "SELECT b.id, b.parent, b.position, b.type, IFNULL(b.title, ''), IFNULL(p.url, ''), IFNULL(b.guid, '') "
            "FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk LIMIT ?";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
            error = db.Message();
            return false;
        }
        sqlite3_bind_int(statement, 1, MaxBookmarkEntries + 16);
        int step;
        std::vector<Row> rows;
        size_t textBytes = 0;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            if (textBytes > MaxBookmarkTextBytes) {
                source_.Truncated = true;
                step = SQLITE_DONE;
                break;
            }
            Row row;
            row.Id = sqlite3_column_int64(statement, 0);
            row.Parent = sqlite3_column_int64(statement, 1);
            row.Position = sqlite3_column_int64(statement, 2);
            row.Type = sqlite3_column_int(statement, 3);
            row.Title = Column(statement, 4);
            row.Url = Column(statement, 5);
            row.Guid = Column(statement, 6).substr(0, 64);
            textBytes += row.Title.size() + row.Url.size();
            rows.push_back(std::move(row));
        }
        const bool done = step == SQLITE_DONE;
        if (!done) error = db.Message();
        sqlite3_finalize(statement);
        if (!done) return false;
        if (rows.size() > static_cast<size_t>(MaxBookmarkEntries)) source_.Truncated = true;
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tie(a.Parent, a.Position, a.Id) < std::tie(b.Parent, b.Position, b.Id);
        });
        for (Row& row : rows) {
            if (row.Parent == 0 || row.Guid == "root________") rootId_ = row.Id;
            children_[row.Parent].push_back(std::move(row));
        }
        return true;
    }

    void Build(BookmarkFolder& root) { Fill(root, rootId_, 0); }

private:
    void Fill(BookmarkFolder& folder, std::int64_t id, int depth) {
        if (budget_.TooDeep(depth)) return;
        const auto it = children_.find(id);
        if (it == children_.end()) return;
        for (const Row& row : it->second) {
            if (row.Id == id || row.Guid == "tags________") continue;
            if (row.Type == 2) {
                if (!budget_.Take()) return;
                BookmarkFolder sub;
                sub.Name = BookmarkBudget::Tidy(depth == 0 ? RootFolderName(row) : row.Title);
                Fill(sub, row.Id, depth + 1);
                folder.Folders.push_back(std::move(sub));
            } else if (row.Type == 1 && !StartsNoCase(row.Url, "place:")) {
                if (!budget_.Add(folder, row.Title.empty() ? row.Url : row.Title, row.Url)) return;
            }
        }
    }

    BookmarkSource& source_;
    BookmarkBudget budget_;
    std::unordered_map<std::int64_t, std::vector<Row>> children_;
    std::int64_t rootId_ = 1;
};

}  // namespace

bool ReadFirefoxPlaces(const std::string& placesFile, BookmarkSource& source, std::string& error) {
    // The copy takes the write-ahead log with it, so that bookmarks the
    // browser has not yet written back are seen too.
    ScratchFolder copy;
    const std::string copied = copy.path() + "/places.sqlite";
    std::string why;
    if (copy.path().empty() || !CopyRegularFile(placesFile, copied, why)) {
        error = "The file " + placesFile + " could not be read" + (why.empty() ? std::string(".") : ": " + why);
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(placesFile + "-wal", ec) && !CopyRegularFile(placesFile + "-wal", copied + "-wal", why)) {
        error = "The file " + placesFile + "-wal could not be read: " + why;
        return false;
    }
    Database db;
    PlacesTree tree(source);
    if (!db.Open(copied, why) || !tree.Load(db, why)) {
        error = "The file " + placesFile + " is not a readable Firefox bookmarks database (" + why + ").";
        return false;
    }
    tree.Build(source.Root);
    return true;
}

}  // namespace roamlet
