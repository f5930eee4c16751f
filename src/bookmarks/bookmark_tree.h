// Bookmarks as the browsers keep them: a tree of folders, each with its
// own bookmarks, in the browser's order. Texts are UTF-8. The readers fill
// it and cap what they take, so that a damaged or hostile file cannot make
// the program run out of memory or time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roamlet {

struct Bookmark {
    std::string Name;
    std::string Address;
};

struct BookmarkFolder {
    std::string Name;
    std::vector<BookmarkFolder> Folders;
    std::vector<Bookmark> Bookmarks;
};

// One place bookmarks were read from: a browser profile, an exported file
// or a folder of Internet shortcuts.
struct BookmarkSource {
    std::string Name;        // what the import shows, "Firefox (default)"
    std::string Origin;      // the file or folder read (a system path)
    BookmarkFolder Root;     // its top folders and loose bookmarks
    bool Truncated = false;  // entries beyond the caps were left out
};

// The caps every reader keeps to.
inline constexpr int MaxBookmarkEntries = 100000;      // bookmarks and folders of one source
inline constexpr int MaxBookmarkDepth = 32;            // folders below the source
inline constexpr size_t MaxBookmarkText = 2000;        // characters of a name or an address
inline constexpr size_t MaxBookmarkTextBytes = 32u << 20;  // bytes of all names and addresses kept
inline constexpr std::uint64_t MaxBookmarkFileBytes = 64ull << 20;

// The bytes of a bookmarks file (a system path) within `limit`; nothing,
// with the message in `error`, when it is not a regular file, cannot be
// read or is too large.
std::optional<std::string> ReadBookmarkFile(const std::string& path, std::string& error,
                                            std::uint64_t limit = MaxBookmarkFileBytes);

// The message for a file that is no readable store of bookmarks.
std::string UnreadableBookmarksMessage(const std::string& path, std::string_view why);

// Counts what a reader takes and tidies the texts it keeps.
class BookmarkBudget {
public:
    explicit BookmarkBudget(BookmarkSource& source) : source_(source) {}
    // False (and the source marked truncated) once a cap is reached;
    // `textBytes` is the length of the texts the entry keeps.
    bool Take(size_t textBytes = 0);
    bool TooDeep(int depth);
    bool Full() const { return taken_ >= MaxBookmarkEntries || textBytes_ > MaxBookmarkTextBytes; }
    // Line breaks and control characters become blanks, surrounding blanks
    // go; cut to the cap on a character's boundary.
    static std::string Tidy(std::string_view text);
    // A bookmark with tidied texts; false when the cap is reached.
    bool Add(BookmarkFolder& folder, std::string_view name, std::string_view address);

private:
    BookmarkSource& source_;
    int taken_ = 0;
    size_t textBytes_ = 0;
};

}  // namespace roamlet
