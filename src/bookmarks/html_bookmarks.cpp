// Browsers export bookmarks as a page in one shared layout: a folder is
// "<DT><H3>name</H3>" followed by its "<DL>" list, a bookmark
// "<DT><A HREF="address">name</A>". The layout is not well-formed HTML
// (lists and terms are never closed, paragraphs sit between them), and an
// HTML parser would rebuild it into a different tree; the reader is a
// scanner that looks only at these tags and lets everything else pass, so
// a file from any browser, or a damaged one, is read as far as it makes
// sense. Every byte is looked at a bounded number of times: the reading
// takes time in proportion to the file, whatever it holds.
#include <libxml/HTMLparser.h>

#include <cstring>

#include "bookmarks/bookmark_readers.h"
#include "model/cp1252.h"

namespace roamlet {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The character of the reference at `text[at]` ("&amp;", "&#8211;",
// "&#xE9;"), with `length` its length; 0 when it is none.
char32_t Entity(std::string_view text, size_t at, size_t& length) {
    size_t i = at + 1;
    char32_t code = 0;
    if (i < text.size() && text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        const size_t start = i;
        const size_t longest = hex ? 6 : 7;
        while (i < text.size() && i - start < longest &&
               (IsDigit(text[i]) || (hex && IsAsciiLetter(text[i]) && Lower(text[i]) <= 'f'))) {
            const char c = Lower(text[i]);
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(IsDigit(c) ? c - '0' : c - 'a' + 10);
            ++i;
        }
        if (i == start) return 0;
    } else {
        const size_t start = i;
        while (i < text.size() && i - start < 8 && IsAsciiLetter(text[i])) ++i;
        if (i - start < 2) return 0;
        const std::string name(text.substr(start, i - start));
        const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()));
        if (!entity) return 0;
        code = entity->value;
    }
    if (i >= text.size() || text[i] != ';') return 0;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    length = i + 1 - at;
    return code == 0xA0 ? U' ' : code;
}

std::string DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        size_t length = 0;
        const char32_t c = text[at] == '&' ? Entity(text, at, length) : 0;
        if (c == 0) {
            out += text[at];
            continue;
        }
        AppendUtf8(out, c);
        at += length - 1;
    }
    return out;
}

// The value of the first "href" attribute among a tag's attributes:
// quoted with either quote, or up to the next blank.
std::optional<std::string_view> HrefOf(std::string_view attributes) {
    for (size_t at = 0; at + 4 <= attributes.size(); ++at) {
        if (!EqualsNoCase(attributes.substr(at, 4), "href") || (at > 0 && IsWordChar(attributes[at - 1])) ||
            (at + 4 < attributes.size() && IsWordChar(attributes[at + 4])))
            continue;
        size_t i = at + 4;
        while (i < attributes.size() && IsBlank(attributes[i])) ++i;
        if (i >= attributes.size() || attributes[i] != '=') continue;
        ++i;
        while (i < attributes.size() && IsBlank(attributes[i])) ++i;
        if (i >= attributes.size()) return std::nullopt;
        const char quote = attributes[i];
        if (quote == '"' || quote == '\'') {
            const size_t close = attributes.find(quote, i + 1);
            if (close != std::string_view::npos) return attributes.substr(i + 1, close - i - 1);
        }
        size_t end = i;
        while (end < attributes.size() && !IsBlank(attributes[end])) ++end;
        return attributes.substr(i, end - i);
    }
    return std::nullopt;
}

class HtmlReader {
public:
    HtmlReader(std::string_view html, BookmarkSource& source) : html_(html), budget_(source) {
        stack_.push_back(&source.Root);
    }

    // True when the file had anything of a bookmarks file.
    bool Read() {
        bool pendingFolder = false;
        std::string folderName;
        // The first ">" at or after the scanner's place; found once for
        // every stretch of text, never again for each "<" within it.
        size_t close = 0;
        for (size_t at = html_.find('<'); at != std::string_view::npos && !full_; at = html_.find('<', at + 1)) {
            size_t i = at + 1;
            while (i < html_.size() && IsBlank(html_[i])) ++i;
            const bool closing = i < html_.size() && html_[i] == '/';
            if (closing) {
                ++i;
                while (i < html_.size() && IsBlank(html_[i])) ++i;
            }
            const size_t nameStart = i;
            while (i < html_.size() && IsWordChar(html_[i]) && i - nameStart < 3) ++i;
            const std::string_view name = html_.substr(nameStart, i - nameStart);
            const bool known = EqualsNoCase(name, "h3") || EqualsNoCase(name, "dl") || EqualsNoCase(name, "a");
            if (!known || (i < html_.size() && IsWordChar(html_[i]))) continue;
            if (close < i) close = html_.find('>', i);
            if (close == std::string_view::npos) break;   // no tag ends after this one
            const std::string_view attributes = html_.substr(i, close - i);
            at = close;
            if (closing) {
                if (EqualsNoCase(name, "dl") && stack_.size() > 1) stack_.pop_back();
                continue;
            }
            if (EqualsNoCase(name, "h3")) {
                pendingFolder = true;
                folderName = ElementText(close + 1);
            } else if (EqualsNoCase(name, "dl")) {
                ++lists_;
                if (!pendingFolder) continue;   // the page's own list
                pendingFolder = false;
                OpenFolder(folderName);
            } else if (const std::optional<std::string_view> href = HrefOf(attributes)) {
                ++anchors_;
                const std::string url = DecodeEntities(href->substr(0, 4 * MaxBookmarkText));
                const std::string title = ElementText(close + 1);
                full_ = !budget_.Add(*stack_.back(), BookmarkBudget::Tidy(title).empty() ? url : title, url);
            }
        }
        return anchors_ > 0 || lists_ > 0;
    }

private:
    // The text of an element up to its closing tag (or the next tag, for a
    // file that never closes it).
    std::string ElementText(size_t from) const {
        size_t end = html_.find('<', from);
        if (end == std::string_view::npos) end = html_.size();
        return DecodeEntities(html_.substr(from, std::min(end - from, 4 * MaxBookmarkText)));
    }

    void OpenFolder(const std::string& name) {
        if (budget_.TooDeep(static_cast<int>(stack_.size()))) {
            stack_.push_back(stack_.back());   // deeper folders join this one
            return;
        }
        if (!budget_.Take()) {
            full_ = true;
            return;
        }
        BookmarkFolder& parent = *stack_.back();
        parent.Folders.push_back({BookmarkBudget::Tidy(name), {}, {}});
        stack_.push_back(&parent.Folders.back());
    }

    std::string_view html_;
    BookmarkBudget budget_;
    // Folders are kept in vectors that grow only at the back of the
    // innermost open folder, so the pointers to open folders stay valid.
    std::vector<BookmarkFolder*> stack_;
    int anchors_ = 0;
    int lists_ = 0;
    bool full_ = false;
};

}  // namespace

bool ReadHtmlBookmarks(const std::string& htmlFile, BookmarkSource& source, std::string& error) {
    const std::optional<std::string> bytes = ReadBookmarkFile(htmlFile, error);
    if (!bytes) return false;
    HtmlReader reader(*bytes, source);
    if (!reader.Read()) {
        error = "The file " + htmlFile + " does not appear to be a bookmarks file.";
        return false;
    }
    return true;
}

}  // namespace roamlet
