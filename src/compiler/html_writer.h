// The text builders from which every page is made. They return text and
// never write files (ImageTag asks the output services to copy its
// picture). A style number s is 0..6; a negative s means no style.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"

namespace roamlet {

// Case digits: 0 UPPER CASE, 1 as written, 2 lower case.
std::string NameCase(std::string_view text, int digit);
void AppendNameCase(std::string& out, std::string_view text, int digit);

// "<" name attributes ">", then content and "</" name ">" when content is
// not empty. An empty name returns the content alone.
std::string WriteTag(const Compiler& c, std::string_view name, std::string_view attributes,
                     std::string_view content);
// Empty when value is empty; else ` Name="value"`, with each double quote
// of the value written as "&quot;" so that the value cannot end early.
std::string WriteAttribute(const Compiler& c, std::string_view name, std::string_view value,
                           bool caseValue = true);
void AppendAttribute(const Compiler& c, std::string& out, std::string_view name, std::string_view value,
                     bool caseValue = true);

// The attribute markers left for ResolveStyleMarkers: "<C" s ">" and "<S" s ">".
std::string ClassMarker(int s);
std::string StyleMarker(int s);

// A paragraph in style s; with style sheets, titles and subheadings are
// headings unless `tag` names the element.
std::string ParagraphBlock(const Compiler& c, std::string_view text, int s, std::string_view align = {},
                           const char* tag = nullptr);
void AppendParagraphBlock(const Compiler& c, std::string& out, std::string_view text, int s, std::string_view align = {},
                          const char* tag = nullptr);
std::string WrapInStyle(const Compiler& c, std::string_view text, int s);
std::string ContrastItalic(const Compiler& c, std::string_view text, int s);

std::string TableBlock(const Compiler& c, std::string_view content, int columns, int padding, int spacing,
                       std::string_view width = {}, std::string_view background = {});
std::string TableRow(const Compiler& c, std::string_view cells, std::string_view valign = {});
std::string TableCell(const Compiler& c, std::string_view content, std::string_view align = {}, int s = -1,
                      int colSpan = 1, int rowSpan = 1, std::string_view width = {},
                      std::string_view fontAttributes = {});
std::string PictureWithText(const Compiler& c, std::string_view picture, std::string_view text,
                            std::string_view caption, bool panoramic);

std::string MetaTag(const Compiler& c, std::string_view name, std::string_view content);
// The text linked to the address; the text alone when there is no address
// or the address would run in the browser ("javascript:", "vbscript:",
// "data:").
std::string LinkTo(const Compiler& c, std::string_view text, std::string_view address,
                   std::string_view target = {});
void AppendLinkTo(const Compiler& c, std::string& out, std::string_view text, std::string_view address,
                  std::string_view target = {});

// ImageTag's arguments; fields left out mean "none".
struct ImageSpec {
    Text Source;               // picture reference as in the tour
    std::string BaseName;      // output base name ("Logo", "Map3"); with Source, the picture is copied
    Text Alt;                  // alternative text
    std::string MapName;       // image-map name
    int MaxWidth = 0;          // largest width and height, 0 for no limit
    int MaxHeight = 0;
    std::string Link;          // address the picture links to
    std::string Target;        // window of the link
};
struct ImageTagResult {
    std::string Html;
    std::string Name;   // the file name written in Src (the base name actually used)
    int Width = 0;      // the width and height written; 0 when not written
    int Height = 0;
};
ImageTagResult ImageTag(Compiler& c, const ImageSpec& image);

std::string MenuEntry(const Compiler& c, std::string_view text, std::string_view entryKey,
                      std::string_view currentKey);

// Author's text to HTML; with a page file name (when compiling) automatic
// links are inserted.
std::string TextToHtml(Compiler& c, std::string_view text, int s, std::string_view pageFile = {});
// Whether TextToHtml without a style or page file gives the text as it is:
// one line of plain characters, with single spaces only between words.
bool IsHtmlAsItIs(std::string_view text);
// Appends HTML that TextToHtml made without a page file as TextToHtml would
// have given it for the page `pageFile`: with that page's automatic links.
// A text that many pages carry is so converted once and linked per page.
void AppendHtmlForPage(Compiler& c, std::string& out, std::string_view html, std::string_view pageFile);
// The same for such a text kept, with what was found in it, by its owner.
void AppendHtmlForPage(Compiler& c, std::string& out, FoundPhraseCache::Entry& kept, std::string_view pageFile);
// Converts one character of a line (not the spaces and control characters,
// which TextToHtml handles by position) and appends it to out.
void AppendHtmlCharacter(const Compiler& c, unsigned char ch, std::string& out);

std::string WrapText(std::string_view text, int width, int indent);

// "Arial, sans-serif", "'Times New Roman', serif".
std::string FontFamilyList(const Compiler& c, std::string_view typeface);
int HtmlFontSize(int points);
// "#RRGGBB" from a colour with red in the low byte.
std::string ColourText(Colour colour);

// Replaces the style markers in the finished body and body attributes and
// returns the page's style sheet (empty when no rule is needed).
std::string ResolveStyleMarkers(const Compiler& c, std::string& body, std::string& bodyAttributes);

// ResolveStyleMarkers in steps, so that the page frame can write a body
// made of several texts straight into the page: the plan made from the
// body's texts, then each text (and the body attributes) appended with its
// markers replaced.
struct StyleMarkerPlan {
    std::array<std::string, 7> ClassText{};  // what each marker becomes
    std::array<std::string, 7> StyleText{};
    std::string StyleSheet;                  // empty when no rule is needed
    // The body's texts (which must outlive the plan), each with where its
    // markers start, found while planning so that they are looked for once.
    struct PlannedText {
        std::string_view Text;
        std::vector<size_t> Markers;
    };
    std::vector<PlannedText> Texts;   // empty without style sheets
};
StyleMarkerPlan PlanStyleMarkers(const Compiler& c, std::initializer_list<std::string_view> body);
void AppendResolved(std::string& out, std::string_view text, const StyleMarkerPlan& plan);
// Appends the i-th text given to PlanStyleMarkers with its markers replaced.
void AppendResolvedText(std::string& out, const StyleMarkerPlan& plan, size_t i);

}  // namespace roamlet
