// A folder of Internet shortcuts: each ".url" file is one bookmark, named
// by its file name; each subfolder a folder.
#include <algorithm>
#include <filesystem>

#include "app/platform/system_paths.h"
#include "bookmarks/bookmark_readers.h"
#include "model/cp1252.h"

namespace fs = std::filesystem;

namespace roamlet {

namespace {

constexpr std::uint64_t MaxShortcutBytes = 64 * 1024;

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameOrder(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

bool IsShortcutName(const std::string& name) {
    return name.size() > 4 && LowerAscii(name[name.size() - 4]) == '.' && LowerAscii(name[name.size() - 3]) == 'u' &&
           LowerAscii(name[name.size() - 2]) == 'r' && LowerAscii(name[name.size() - 1]) == 'l';
}

void Fill(BookmarkFolder& folder, const fs::path& path, BookmarkBudget& budget, int depth) {
    if (budget.TooDeep(depth)) return;
    std::vector<std::string> shortcuts;
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        const std::string name = it->path().filename().string();
        // Only regular files, never a device or pipe; folders that are links
        // are not followed, so that a loop of links cannot recur.
        if (IsShortcutName(name) && IsRegularFile(it->path().string())) shortcuts.push_back(name);
        else if (it->is_directory(statusError) && !it->is_symlink(statusError)) folders.push_back(name);
        if (shortcuts.size() + folders.size() > static_cast<size_t>(MaxBookmarkEntries)) break;
    }
    std::sort(shortcuts.begin(), shortcuts.end(), NameOrder);
    std::sort(folders.begin(), folders.end(), NameOrder);
    // Shortcuts first, in name order; then the subfolders, depth first.
    for (const std::string& name : shortcuts) {
        std::string error;
        const std::optional<std::string> text = ReadBookmarkFile((path / name).string(), error, MaxShortcutBytes);
        if (!budget.Add(folder, name.substr(0, name.size() - 4), text ? UrlShortcutAddress(*text) : std::string()))
            return;
    }
    for (const std::string& name : folders) {
        if (!budget.Take(name.size())) return;
        BookmarkFolder sub;
        sub.Name = BookmarkBudget::Tidy(name);
        Fill(sub, path / name, budget, depth + 1);
        folder.Folders.push_back(std::move(sub));
    }
}

}  // namespace

std::string UrlShortcutAddress(std::string_view text) {
    size_t start = std::string_view::npos;
    for (size_t i = 0; i + 4 <= text.size(); ++i) {
        if (LowerAscii(text[i]) == 'u' && LowerAscii(text[i + 1]) == 'r' && LowerAscii(text[i + 2]) == 'l' &&
            text[i + 3] == '=') {
            start = i + 4;
            break;
        }
    }
    if (start == std::string_view::npos) return {};
    std::string_view rest = text.substr(start);
    // A file written on this desktop may end its lines with a line feed alone.
    rest = rest.substr(0, std::min(rest.find('\r'), rest.find('\n')));
    // Shortcuts from the other system are written in its ANSI code page,
    // newer ones in UTF-8.
    std::string address = IsValidUtf8(rest) ? std::string(rest) : Cp1252ToUtf8(rest);
    const size_t first = address.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return address.substr(first, address.find_last_not_of(" \t") - first + 1);
}

bool ReadUrlShortcutFolder(const std::string& folder, BookmarkSource& source, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "The folder " + folder + " could not be found.";
        return false;
    }
    BookmarkBudget budget(source);
    Fill(source.Root, folder, budget, 0);
    return true;
}

}  // namespace roamlet
