// Bookmarks as the browsers keep them: a tree of folders, each with its
// own bookmarks, in the browser's order. The readers fill it and cap what
// they take, so that a damaged or hostile file cannot make the editor run
// out of memory or time.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace roamlet {

struct Bookmark {
    QString Name;
    QString Address;
};

struct BookmarkFolder {
    QString Name;
    std::vector<BookmarkFolder> Folders;
    std::vector<Bookmark> Bookmarks;
};

// One place bookmarks were read from: a browser profile, an exported file
// or a folder of Internet shortcuts.
struct BookmarkSource {
    QString Name;            // what the tree shows, "Firefox (default)"
    QString Origin;          // the file or folder read
    BookmarkFolder Root;     // its top folders and loose bookmarks
    bool Truncated = false;  // entries beyond the caps were left out
};

// The caps every reader keeps to.
inline constexpr int MaxBookmarkEntries = 100000;   // bookmarks and folders of one source
inline constexpr int MaxBookmarkDepth = 32;         // folders below the source
inline constexpr qsizetype MaxBookmarkText = 2000;  // characters of a name or an address
inline constexpr qint64 MaxBookmarkFileBytes = 64ll << 20;

// The bytes of a bookmarks file within the size cap; nothing, with the
// message in `error`, when it cannot be read or is too large.
std::optional<QByteArray> ReadBookmarkFile(const QString& path, QString& error);

// Counts what a reader takes and tidies the texts it keeps.
class BookmarkBudget {
public:
    explicit BookmarkBudget(BookmarkSource& source) : source_(source) {}
    // False (and the source marked truncated) once the cap is reached.
    bool Take();
    bool TooDeep(int depth);
    // Line breaks and control characters become blanks; cut to the cap.
    static QString Tidy(const QString& text);
    // A bookmark with tidied texts; false when the cap is reached.
    bool Add(BookmarkFolder& folder, const QString& name, const QString& address);

private:
    BookmarkSource& source_;
    int taken_ = 0;
};

}  // namespace roamlet
