// The author's plain text as HTML, and plain text wrapped for comments and
// text files.
#include <algorithm>
#include <array>
#include <string>

#include "compiler/automatic_links.h"
#include "compiler/html_writer.h"
#include "tourfile/ansi_case.h"
#include "tourfile/entity_table.h"

namespace roamlet {

namespace {

// Characters written as they are.
constexpr bool IsPlainHtmlCharacter(unsigned char ch) {
    // Codes 33..126 count as plain, except 34, 38, 60 and 62. Space, control codes and codes
    // 127..255 are never plain.
    return ch == 33 || (ch >= 35 && ch <= 37) || (ch >= 39 && ch <= 59) || ch == 61 || (ch >= 63 && ch <= 126);
}

// The text each other visible character becomes ("&eacute;", "&#128;").
// Code 153 is left empty: its tags follow the run's tag case.
std::array<std::string, 256> BuildCharacterTable() {
    std::array<std::string, 256> table;
    // Codes 0..32 stay empty in the table. Callers turn them into a space, or drop them, by their
    // position in the line.
    for (int code = 33; code < 256; ++code) {
        const auto ch = static_cast<unsigned char>(code);
        if (IsPlainHtmlCharacter(ch)) continue;
        std::string name;
        // The name comes from the first entry that lists ch and has a non-empty name, with both
        // sides compared after AnsiUpper. This means both cases of a letter find the same entry.
        for (const EntityEntry& entry : EntityEntries()) {
            for (char entryChar : entry.Characters) {
                if (AnsiUpper(static_cast<unsigned char>(entryChar)) == AnsiUpper(ch)) {
                    name = std::string(entry.Name);
                    break;
                }
            }
            if (!name.empty()) break;
        }
        // Codes 147 and 148 become "&quot;" only when no entity lists them.
        if (name.empty() && (code == 147 || code == 148)) name = "quot";
        std::string& out = table[ch];
        if (!name.empty()) {
            // A lower-case letter lowers the name it found, so the two cases of one letter give
            // names that differ only in case.
            if (IsAnsiLowerLetter(static_cast<char>(ch)))
                for (char& n : name) n = AnsiLower(n);
            out.append("&").append(name).append(";");
            continue;
        }
        // A character with no entity falls back to a few ASCII look-alikes. Anything else becomes
        // a numeric reference: code 128 with no entity gives "&#128;".
        switch (code) {
        case 133: out.append("..."); break;
        case 140: out.append("OE"); break;
        case 156: out.append("oe"); break;
        case 145:
        case 146: out.append("'"); break;
        case 150:
        case 151: out.append("-"); break;
        // Code 153 stays empty here. AppendHtmlCharacter builds its text with WriteTag on each
        // call.
        case 153: break;
        default: out.append("&#").append(std::to_string(code)).append(";"); break;
        }
    }
    return table;
}

const std::array<std::string, 256>& CharacterTable() {
    // The table is built once, on first use; a function-local static is initialised only once,
    // even across threads.
    static const std::array<std::string, 256> table = BuildCharacterTable();
    return table;
}

// kPlain is computed at compile time, so each byte is checked with one lookup.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int ch = 0; ch < 256; ++ch) plain[static_cast<size_t>(ch)] = IsPlainHtmlCharacter(static_cast<unsigned char>(ch));
    return plain;
}();

// How many bytes each character can become at most (153 aside: its tags
// follow the run's tag case).
std::array<unsigned char, 256> BuildRoomTable() {
    std::array<unsigned char, 256> room{};
    for (size_t ch = 0; ch < 256; ++ch)
        room[ch] = ch <= 32 || kPlain[ch] ? 1 : static_cast<unsigned char>(CharacterTable()[ch].size());
    return room;
}

// One line of the author's text, trimmed and converted. The room the line
// can take is made first, and the characters are written straight into it.
void AppendHtmlLine(const Compiler& c, std::string_view line, std::string& out) {
    // Only spaces are trimmed from both ends. An empty or all-space line appends nothing, and
    // TextToHtml reads that as an empty line.
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    const std::array<std::string, 256>& table = CharacterTable();
    static const std::array<unsigned char, 256> room = BuildRoomTable();
    std::string trademark;   // character 153
    size_t size = 0;
    // The sum is an upper bound, because no byte writes more than its room.
    for (char ch : line) size += room[static_cast<unsigned char>(ch)];
    if (line.find('\x99') != std::string_view::npos) {
        AppendHtmlCharacter(c, 153, trademark);
        size += trademark.size() * static_cast<size_t>(std::count(line.begin(), line.end(), '\x99'));
    }
    const size_t at = out.size();
    // The output grows once to the bound and is written through a raw pointer. The resize at the
    // end cuts it back to what was written.
    out.resize(at + size);
    char* to = out.data() + at;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto ch = static_cast<unsigned char>(line[i]);
        if (kPlain[ch]) {
            *to++ = line[i];
        } else if (ch <= 32) {
            // A space or control code writes one space, but only between two characters and only
            // when the byte before it is not a space. So "a  b" gives "a b".
            if (i > 0 && i + 1 < line.size() && line[i - 1] != ' ') *to++ = ' ';
        } else {
            const std::string& text = ch == 153 ? trademark : table[ch];
            to = std::copy(text.begin(), text.end(), to);
        }
    }
    out.resize(static_cast<size_t>(to - out.data()));
}

// Whether converted text gets the automatic links of its page.
bool TakesAutomaticLinks(const Compiler& c, std::string_view html, std::string_view pageFile) {
    // Links are inserted only for a real page: not in plain-text or preview mode, with a page file
    // given, and with more than two bytes of HTML.
    return !c.PlainTextMode && !c.PreviewMode && !pageFile.empty() && html.size() > 2;
}

}  // namespace

void AppendHtmlCharacter(const Compiler& c, unsigned char ch, std::string& out) {
    // Unlike AppendHtmlLine, this always turns a space or control code into a space, whatever its
    // position.
    if (ch <= 32) {
        out += ' ';
    } else if (IsPlainHtmlCharacter(ch)) {
        out += static_cast<char>(ch);
    } else if (ch == 153) {
        // The tag is built on each call so that it follows the compiler's tag case.
        out += WriteTag(c, "SUP", "", "TM");
    } else {
        out += CharacterTable()[ch];
    }
}

std::string TextToHtml(Compiler& c, std::string_view text, int s, std::string_view pageFile) {
    // Plain-text mode returns the text unchanged: nothing is escaped and no links are added.
    if (c.PlainTextMode) return std::string(text);
    std::string result;
    result.reserve(text.size() + text.size() / 4 + 64);
    // Lines are converted straight into the paragraph (or, without a style,
    // into the result), each after a line break that is taken back when
    // the line comes out empty.
    std::string paragraph;
    if (s >= 0) paragraph.reserve(result.capacity());
    // With a negative style, lines are joined with line breaks straight into result, and empty
    // lines are simply dropped. Otherwise lines collect in paragraph, which becomes a block at
    // each empty line and at the end.
    std::string& lines = s < 0 ? result : paragraph;
    size_t from = 0;
    // The test uses <= so that a text ending in CRLF, or an empty text, still goes through one
    // last empty line.
    while (from <= text.size()) {
        size_t end = text.find("\r\n", from);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        const size_t before = lines.size();
        // The break goes in before the line so that the line is written right after it; `before`
        // remembers where to take it back.
        if (!lines.empty()) lines += c.LineBreak;
        const size_t start = lines.size();
        AppendHtmlLine(c, text.substr(from, end - from), lines);
        if (lines.size() == start) {
            lines.resize(before);   // an empty line: no break, and it ends the paragraph
            if (s >= 0 && !paragraph.empty()) {
                AppendParagraphBlock(c, result, paragraph, s);
                paragraph.clear();
            }
        }
        if (last) break;
        // The +2 skips the CR and LF.
        from = end + 2;
    }
    if (s >= 0 && !paragraph.empty()) AppendParagraphBlock(c, result, paragraph, s);
    if (TakesAutomaticLinks(c, result, pageFile)) return InsertAutomaticLinks(c, std::move(result), pageFile);
    return result;
}

bool IsHtmlAsItIs(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (kPlain[ch]) continue;
        // Every byte must be plain, except a space that sits between two characters and does not
        // follow another space. These are exactly the bytes AppendHtmlLine copies unchanged. So "a
        // b" passes, while "a  b" and " a" fail.
        if (ch != ' ' || i == 0 || i + 1 == text.size() || text[i - 1] == ' ') return false;
    }
    return true;
}

void AppendHtmlForPage(Compiler& c, std::string& out, std::string_view html, std::string_view pageFile) {
    if (TakesAutomaticLinks(c, html, pageFile))
        AppendWithAutomaticLinks(c, out, html, pageFile);
    else
        out += html;
}

void AppendHtmlForPage(Compiler& c, std::string& out, FoundPhraseCache::Entry& kept, std::string_view pageFile) {
    if (TakesAutomaticLinks(c, kept.Text, pageFile))
        AppendWithAutomaticLinks(c, out, kept, pageFile);
    else
        out += kept.Text;
}

std::string WrapText(std::string_view text, int width, int indent) {
    // A width of 0 or less is treated as 1.
    const size_t w = width > 0 ? static_cast<size_t>(width) : 1;
    const std::string indentText(indent > 0 ? static_cast<size_t>(indent) : 0, ' ');
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    bool firstLine = true;
    auto emit = [&](std::string_view line) {
        if (!firstLine) out += "\r\n";
        firstLine = false;
        // An empty line still gets its line break, but no indent.
        if (!line.empty()) {
            out += indentText;
            out += line;
        }
    };
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find("\r\n", from);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(from, end - from);
        const size_t keep = line.find_last_not_of(' ');
        line = keep == std::string_view::npos ? std::string_view{} : line.substr(0, keep + 1);
        // The cut is at the last space at or before index w. Without one, it is at the first space
        // after w, so an overlong word stays whole. Example: width 10, "aaaa bbbb cccc" cuts at 9,
        // giving "aaaa bbbb" and then "cccc".
        while (line.size() > w) {
            size_t cut = line.rfind(' ', w);
            if (cut == std::string_view::npos) cut = line.find(' ', w + 1);
            // A line with no space at all is emitted whole, however long it is.
            if (cut == std::string_view::npos) break;
            std::string_view part = line.substr(0, cut);
            part = part.substr(0, part.find_last_not_of(' ') + 1);   // npos + 1 == 0
            emit(part);
            line.remove_prefix(cut + 1);
            const size_t next = line.find_first_not_of(' ');
            // The separating space and any spaces after it are dropped, so the next part starts at
            // a word.
            line.remove_prefix(next == std::string_view::npos ? line.size() : next);
        }
        emit(line);
        if (last) break;
        from = end + 2;
    }
    const size_t keep = out.find_last_not_of(' ');
    // Trailing spaces of the whole result are trimmed, and then the leading CRLFs left by empty
    // first lines are removed.
    out.erase(keep == std::string::npos ? 0 : keep + 1);
    size_t lead = 0;
    while (out.compare(lead, 2, "\r\n") == 0) lead += 2;
    out.erase(0, lead);
    return out;
}

}  // namespace roamlet
