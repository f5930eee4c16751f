// Tags, attributes and the layout builders: paragraphs, tables, pictures
// beside text, meta tags and links.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/queries/references.h"
#include "compiler/case_tables.h"
#include "compiler/html_writer.h"
#include "compiler/site_rules.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Whether the text holds a "<P" (or "<p") tag start; on pages for phones
// also the start of another block ("<DIV", "<NAV", "<H2") that a paragraph
// cannot hold.
bool HasParagraphTag(const Compiler& c, std::string_view text) {
    // Only the byte after each "<" is compared, so any tag name beginning with one of these
    // letters counts, while closing tags do not.
    const std::string_view blocks = c.PhonePages() ? "PpDdNnHh" : "Pp";
    for (size_t p = text.find('<'); p != std::string_view::npos && p + 1 < text.size(); p = text.find('<', p + 1))
        if (blocks.find(text[p + 1]) != std::string_view::npos) return true;
    return false;
}

// One indentation step of widely-spaced code.
std::string_view Indent(const Compiler& c, std::string_view step = " ") { return c.WidelySpaced() ? step : ""; }

}  // namespace

// Case digit 0 makes the text upper case and 2 makes it lower case; any other value copies it as
// it is. Bytes the word trick cannot handle go through kAnsiCase.
void AppendNameCase(std::string& out, std::string_view text, int digit) {
    if (digit != 0 && digit != 2) {
        out += text;
        return;
    }
    const std::array<char, 256>& table = digit == 0 ? kAnsiCase.upper : kAnsiCase.lower;
    const size_t at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    // Eight bytes at a time while they are plain ASCII, whose letters change
    // case by one bit: each byte's high bit marks, in turn, "at least the
    // first letter", "beyond the last letter" and so "a letter to change".
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    const std::uint64_t first = digit == 0 ? 'a' : 'A', last = digit == 0 ? 'z' : 'Z';
    const char* from = text.data();
    const char* end = from + text.size();
    for (; end - from >= 8; from += 8, to += 8) {
        std::uint64_t word;
        std::memcpy(&word, from, 8);
        // A word with any byte of 0x80 or above goes through the table byte by byte.
        if (word & kHighs) {
            for (int i = 0; i < 8; ++i) to[i] = table[static_cast<unsigned char>(from[i])];
            continue;
        }
        // No byte can carry into its neighbour, because each is below 0x80 and the amount added
        // stays under 0x40. For upper case, 'b' (0x62) plus 0x1F is 0x81 and plus 0x05 is 0x67, so
        // it is a letter and becomes 'B'. '{' (0x7B) plus 0x05 reaches 0x80, so it stays as it is.
        const std::uint64_t atLeastFirst = word + (0x80 - first) * kOnes;
        const std::uint64_t beyondLast = word + (0x7F - last) * kOnes;
        const std::uint64_t letters = atLeastFirst & ~beyondLast & kHighs;
        word ^= letters >> 2;   // 0x80 >> 2 is the case bit 0x20
        std::memcpy(to, &word, 8);
    }
    // The last one to seven bytes go through the table.
    for (; from < end; ++from) *to++ = table[static_cast<unsigned char>(*from)];
}

std::string NameCase(std::string_view text, int digit) {
    std::string out;
    out.reserve(text.size());
    AppendNameCase(out, text, digit);
    return out;
}

namespace {

// A tag's beginning up to its attributes, and the rest after them: the
// content and the closing tag, which an empty content goes without.
void AppendTagStart(const Compiler& c, std::string& out, std::string_view name) {
    out += '<';
    AppendNameCase(out, name, c.TagCase());
}

// An empty content ends the tag at ">" with no closing tag, which is how empty elements such as
// "<BR>" are written.
void AppendTagEnd(const Compiler& c, std::string& out, std::string_view name, std::string_view content) {
    out += '>';
    if (content.empty()) return;
    out += content;
    out += "</";
    AppendNameCase(out, name, c.TagCase());
    out += '>';
}

}  // namespace

std::string WriteTag(const Compiler& c, std::string_view name, std::string_view attributes,
                     std::string_view content) {
    // An empty name returns the content bare.
    if (name.empty()) return std::string(content);
    std::string out;
    // The five bytes are the "<", the ">", the "</" and the final ">".
    out.reserve(name.size() * 2 + attributes.size() + content.size() + 5);
    AppendTagStart(c, out, name);
    out += attributes;
    AppendTagEnd(c, out, name, content);
    return out;
}

void AppendAttribute(const Compiler& c, std::string& out, std::string_view name, std::string_view value,
                     bool caseValue) {
    // An empty value writes nothing, not even the name, so callers may pass optional values
    // unchecked.
    if (value.empty()) return;
    out += ' ';
    AppendNameCase(out, name, c.AttributeCase());
    out += "=\"";
    const size_t at = out.size();
    // A value is cased only when asked, since case digit 1 copies it unchanged. Each quote search
    // resumes six bytes on, past the inserted "&quot;", so a"b becomes a&quot;b.
    AppendNameCase(out, value, caseValue ? c.ValueCase() : 1);
    // A double quote in the value would end it early.
    for (size_t quote = out.find('"', at); quote != std::string::npos; quote = out.find('"', quote + 6))
        out.replace(quote, 1, "&quot;");
    out += '"';
}

std::string WriteAttribute(const Compiler& c, std::string_view name, std::string_view value, bool caseValue) {
    std::string out;
    // The four bytes are the space, the "=" and the two quotes.
    if (!value.empty()) out.reserve(name.size() + value.size() + 4);
    AppendAttribute(c, out, name, value, caseValue);
    return out;
}

// MarkerAt recognises only a single digit from 0 to 6, so s must lie in that range.
std::string ClassMarker(int s) { return "<C" + std::to_string(s) + ">"; }
std::string StyleMarker(int s) { return "<S" + std::to_string(s) + ">"; }

void AppendParagraphBlock(const Compiler& c, std::string& out, std::string_view text, int s, std::string_view align,
                          const char* element) {
    // Empty text writes nothing; in plain text mode the text is followed by a blank line and gets
    // no tags.
    if (text.empty()) return;
    if (c.PlainTextMode) {
        out += text;
        out += "\r\n\r\n";
        return;
    }
    const bool css = c.UseStyleSheets();
    // Style 0 text is never wrapped. Styles 1 to 6 go into their font tags only without style
    // sheets; with style sheets the style reaches the text through the markers added to the tag.
    const bool styled = !css && s > 0 && s < 7;   // the text goes into the style's font tags
    const char* tag = "P";
    // With style sheets, styles 1, 2 and 3 become H1, H2 and H3 (H2 on phone pages) and other
    // styles a paragraph; a given element overrides both.
    if (css && s == 1) tag = "H1";
    if (css && s == 2) tag = "H2";
    // Pages for phones keep their headings in order: no level left out
    // below the page's one h1.
    if (css && s == 3) tag = c.PhonePages() ? "H2" : "H3";
    if (element) tag = element;
    out += '<';
    AppendNameCase(out, tag, c.TagCase());
    // A given alignment wins. Without style sheets the style's own alignment word is used; with
    // them, alignment comes from the text-align declaration.
    if (!align.empty())
        out += WriteAttribute(c, "Align", align);
    else if (s >= 0 && s < 7 && !css)
        out += WriteAttribute(c, "Align", c.AlignWord[static_cast<size_t>(s)]);
    if (css && s > 0) out += ClassMarker(s) + StyleMarker(s);
    out += '>';
    if (styled) out += c.StyleOpen[static_cast<size_t>(s)];
    out += text;
    if (styled) out += c.StyleClose[static_cast<size_t>(s)];
    out += "</";
    AppendNameCase(out, tag, c.TagCase());
    out += '>';
    out += kCrLf;
    // Widely spaced code leaves a blank line after each block.
    if (c.WidelySpaced()) out += kCrLf;
}

std::string ParagraphBlock(const Compiler& c, std::string_view text, int s, std::string_view align, const char* tag) {
    std::string out;
    out.reserve(text.size() + 48);
    AppendParagraphBlock(c, out, text, s, align, tag);
    return out;
}

std::string WrapInStyle(const Compiler& c, std::string_view text, int s) {
    // Plain text keeps no tags but shows styles 1 and 2 in capitals; empty text, or a style
    // outside 0..6, comes back unchanged.
    if (text.empty() || c.PlainTextMode || s < 0 || s > 6)
        return (s == 1 || s == 2) && c.PlainTextMode ? ToUpper(text) : std::string(text);
    const auto i = static_cast<size_t>(s);
    std::string out;
    out.reserve(c.StyleOpen[i].size() + text.size() + c.StyleClose[i].size());
    out += c.StyleOpen[i];
    out += text;
    out += c.StyleClose[i];
    return out;
}

std::string ContrastItalic(const Compiler& c, std::string_view text, int s) {
    if (text.empty() || c.PlainTextMode) return std::string(text);
    const std::string i = NameCase("I", c.TagCase());
    // Text of an italic style has its italics closed around it so that it shows upright; other
    // text is set in italics.
    const bool italic = s >= 0 && s < 7 && (c.settings().Fonts[static_cast<size_t>(s)].Style & 2) != 0;
    if (italic) return "</" + i + ">" + std::string(text) + "<" + i + ">";
    return "<" + i + ">" + std::string(text) + "</" + i + ">";
}

std::string TableBlock(const Compiler& c, std::string_view content, int columns, int padding, int spacing,
                       std::string_view width, std::string_view background) {
    // An empty background or width adds no attribute, and a border is drawn only when there is a
    // background.
    std::string attributes = WriteAttribute(c, "Align", "Center");
    attributes += WriteAttribute(c, "BgColor", background);
    attributes += WriteAttribute(c, "Border", background.empty() ? "0" : "1");
    attributes += WriteAttribute(c, "CellPadding", std::to_string(padding));
    attributes += WriteAttribute(c, "CellSpacing", std::to_string(spacing));
    attributes += WriteAttribute(c, "Cols", std::to_string(columns));
    attributes += WriteAttribute(c, "Width", width);
    std::string inner;
    inner.reserve(content.size() + 2);
    inner += content;
    inner += kCrLf;
    std::string out = WriteTag(c, "Table", attributes, inner);
    out += kCrLf;
    if (c.WidelySpaced()) out += kCrLf;
    return out;
}

std::string TableRow(const Compiler& c, std::string_view cells, std::string_view valign) {
    // No cells give no row. The row opens on a new line, and its closing tag sits on an indented
    // line of its own.
    if (cells.empty()) return {};
    std::string inner;
    inner.reserve(cells.size() + 3);
    inner += cells;
    inner += kCrLf;
    inner += Indent(c);
    std::string out(kCrLf);
    out += Indent(c);
    out += WriteTag(c, "TR", WriteAttribute(c, "VAlign", valign), inner);
    return out;
}

std::string TableCell(const Compiler& c, std::string_view content, std::string_view align, int s, int colSpan,
                      int rowSpan, std::string_view width, std::string_view fontAttributes) {
    const bool css = c.UseStyleSheets();
    const bool styled = s >= 0 && s < 7;
    std::string attributes;
    // With a style and style sheets, only a given alignment is written, because the class or
    // inline style aligns the text; without style sheets, the style's alignment word fills an
    // empty one.
    if (styled)
        attributes = WriteAttribute(c, "Align", !align.empty() || css ? align : c.AlignWord[static_cast<size_t>(s)]);
    else
        attributes = WriteAttribute(c, "Align", align);
    // The class marker goes before the spans and the style marker after them; PlanStyleMarkers
    // fills at most one of the two.
    if (css && styled) attributes += ClassMarker(s);
    if (colSpan > 1) attributes += WriteAttribute(c, "ColSpan", std::to_string(colSpan));
    if (rowSpan > 1) attributes += WriteAttribute(c, "RowSpan", std::to_string(rowSpan));
    if (css && styled) attributes += StyleMarker(s);
    attributes += WriteAttribute(c, "Width", width);

    // The content as it stands in the cell; copied only when it changes.
    std::string text;
    std::string_view cell = content;
    // Content that starts with a line break is made to end with one, and with a blank line if it
    // also starts with one. A trailing line break is followed by the cell indent so that the
    // closing tag lines up: when widely spaced, "\r\n\r\nHi" becomes "\r\n\r\nHi\r\n\r\n  ".
    if ((content.size() > 2 && StartsWith(content, kCrLf)) || EndsWith(content, kCrLf)) {
        text = content;
        if (text.size() > 2 && StartsWith(text, kCrLf)) {
            if (!EndsWith(text, kCrLf)) text += kCrLf;
            if (StartsWith(text, "\r\n\r\n") && text.compare(text.size() - 4, 2, kCrLf) != 0) text += kCrLf;
        }
        if (EndsWith(text, kCrLf)) text += Indent(c, "  ");
        cell = text;
    }
    if (cell.empty()) {
        // An empty cell gets a non-breaking space, so the cell is not empty.
        cell = "&nbsp;";
    } else if (!fontAttributes.empty()) {
        text = WriteTag(c, "Font", fontAttributes, cell);
        cell = text;
    } else if (!css && styled) {
        text = WrapInStyle(c, cell, s);
        cell = text;
    }

    // kCrLf, the indent and WriteTag(c, "TD", attributes, cell), in one text.
    std::string out;
    out.reserve(attributes.size() + cell.size() + 20);
    out += kCrLf;
    out += Indent(c, "  ");
    out += '<';
    AppendNameCase(out, "TD", c.TagCase());
    out += attributes;
    out += '>';
    out += cell;
    out += "</";
    AppendNameCase(out, "TD", c.TagCase());
    out += '>';
    return out;
}

std::string PictureWithText(const Compiler& c, std::string_view picture, std::string_view text,
                            std::string_view caption, bool panoramic) {
    const int position = c.settings().PicturePosition;   // 0 left, 1 right, 2 above, 3 below
    const bool aboveOrBelow = position == 2 || position == 3;
    std::string block(picture);
    // A caption goes above the picture when CaptionPosition is 2 and below it otherwise, with a
    // line break between them.
    if (!block.empty() && !caption.empty()) {
        if (c.settings().CaptionPosition == 2)
            block = std::string(caption) + c.LineBreak + block;
        else
            block += c.LineBreak + std::string(caption);
    }
    // A picture that stands by itself (with no text, above or below the text, or panoramic)
    // becomes a style 5 paragraph, unless it already holds one.
    if (!block.empty() && !HasParagraphTag(c, block) && (text.empty() || aboveOrBelow || panoramic))
        block = ParagraphBlock(c, block, 5);
    // When there is no picture or no text, when the picture goes above, or when a panoramic
    // picture is set to the side, the picture simply comes first. A picture below comes after the
    // text.
    if (block.empty() || text.empty() || position == 2 || (panoramic && !aboveOrBelow)) return block + std::string(text);
    if (position == 3) return std::string(text) + block;

    // Left or right places the picture and text in a full-width, two-column table, with the
    // picture cell in style 5 and the text cell in style 0; the text comes first when the picture
    // is on the right. PageSpacing 2 gives a cell spacing of 15.
    std::string pictureCell = TableCell(c, block, "", 5, 1, 1);
    std::string textCell = TableCell(c, text, "", 0, 1, 1);
    std::string row = TableRow(c, position == 1 ? textCell + pictureCell : pictureCell + textCell, "Top");
    return TableBlock(c, row, 2, 0, c.settings().PageSpacing * 5 + 5, "100%", "");
}

std::string MetaTag(const Compiler& c, std::string_view name, std::string_view content) {
    // Empty content gives no tag, and the content value keeps its case.
    if (content.empty()) return {};
    std::string out(kCrLf);
    out += Indent(c);
    out += WriteTag(c, "Meta", WriteAttribute(c, "Name", name) + WriteAttribute(c, "Content", content, false), "");
    return out;
}

void AppendLinkTo(const Compiler& c, std::string& out, std::string_view text, std::string_view address,
                  std::string_view target) {
    // An address that would run in the browser (from a tour made elsewhere)
    // is left out: the text stays, as plain text.
    if (address.empty() || c.PlainTextMode || !ScriptAddressScheme(address).empty()) {
        out += text;
        return;
    }
    std::string_view previewAttribute;
    // In preview, an address with no ":" after its first byte, such as a page file name, is
    // pointed at "#Preview" with an alert, and its target is dropped.
    if (c.PreviewMode && (address.size() < 2 || address.find(':', 1) == std::string_view::npos)) {
        address = "#Preview";
        target = {};
        previewAttribute = " onclick=\"alert('This link does not work in the preview page.')\"";
    }
    out.reserve(out.size() + address.size() + target.size() + previewAttribute.size() + text.size() + 32);
    AppendTagStart(c, out, "A");
    AppendAttribute(c, out, "HRef", address, false);
    // A mailto address never gets a target.
    if (!target.empty() && !EqualsNoCase(address.substr(0, 7), "mailto:")) AppendAttribute(c, out, "Target", target, false);
    out += previewAttribute;
    AppendTagEnd(c, out, "A", text);
}

std::string LinkTo(const Compiler& c, std::string_view text, std::string_view address, std::string_view target) {
    std::string out;
    AppendLinkTo(c, out, text, address, target);
    return out;
}

std::string MenuEntry(const Compiler& c, std::string_view text, std::string_view entryKey,
                      std::string_view currentKey) {
    std::string shown;
    shown.reserve(text.size() + 16);
    // Spaces become non-breaking so that the entry stays on one line.
    for (char ch : text) {
        if (ch == ' ')
            shown += "&nbsp;";
        else
            shown += ch;
    }
    // The current page's entry is set as Strong text instead of as a link to itself.
    if (entryKey != currentKey) return LinkTo(c, shown, PageFileName(c, entryKey));
    return WriteTag(c, "Strong", "", shown);
}

}  // namespace roamlet
