/*
 * Reads a bookmarks file within a byte cap and keeps the budget every reader shares.
 * BookmarkBudget counts entries and the bytes of kept texts against the caps, marks the source
 * truncated once one is reached, and tidies each name and address into one line of at most
 * MaxBookmarkText characters. Readers call Add or Take for each entry and TooDeep for each folder
 * level.
 */
#include "bookmarks/bookmark_tree.h"

#include <unistd.h>

#include <cerrno>

#include "app/platform/file_io.h"

namespace roamlet {

std::optional<std::string> ReadBookmarkFile(const std::string& path, std::string& error, std::uint64_t limit) {
    std::string why;
    const int descriptor = OpenRegularFile(path, why);
    if (descriptor < 0) {
        error = "The file " + path + " could not be read: " + why;
        return std::nullopt;
    }
    // Closes the descriptor on every return below, the error paths included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{descriptor};
    // One byte more than the cap tells a file that is too large, whatever
    // its size said when it was opened.
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0) {
            // An interrupted read is retried rather than reported as a failure.
            if (errno == EINTR) continue;
            error = "The file " + path + " could not be read.";
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            error = "The file " + path + " is too large to be a bookmarks file.";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

std::string UnreadableBookmarksMessage(const std::string& path, std::string_view why) {
    return "The file " + path + " is not a readable bookmarks file (" + std::string(why) + ").";
}

bool BookmarkBudget::Take(size_t textBytes) {
    // Once full, every later call fails and the counts stop growing.
    if (Full()) {
        source_.Truncated = true;
        return false;
    }
    ++taken_;
    // The text total may pass MaxBookmarkTextBytes by one entry's worth; Full reports that from
    // the next call on.
    textBytes_ += textBytes;
    return true;
}

bool BookmarkBudget::TooDeep(int depth) {
    // Depth 32 is still kept; 33 and deeper are refused and mark the source truncated.
    if (depth <= MaxBookmarkDepth) return false;
    source_.Truncated = true;
    return true;
}

std::string BookmarkBudget::Tidy(std::string_view text) {
    // Cut to the cap in characters: UTF-8 continuation bytes do not count.
    size_t end = 0;
    size_t characters = 0;
    // Each step takes a lead byte and the continuation bytes after it, so a two-byte "é" counts as
    // one character, and 2000 characters of such text keep 4000 bytes.
    while (end < text.size() && characters < MaxBookmarkText) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    std::string tidy(text.substr(0, end));
    for (char& c : tidy)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
    const size_t first = tidy.find_first_not_of(' ');
    // A text of nothing but blanks or control characters becomes empty.
    if (first == std::string::npos) return {};
    return tidy.substr(first, tidy.find_last_not_of(' ') - first + 1);
}

bool BookmarkBudget::Add(BookmarkFolder& folder, std::string_view name, std::string_view address) {
    Bookmark bookmark{Tidy(name), Tidy(address)};
    // Only the tidied texts' bytes are counted; when the budget refuses, the bookmark is dropped.
    if (!Take(bookmark.Name.size() + bookmark.Address.size())) return false;
    folder.Bookmarks.push_back(std::move(bookmark));
    return true;
}

}  // namespace roamlet
