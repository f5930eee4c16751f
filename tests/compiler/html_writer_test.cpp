// The text builders: spelling of tags, layouts, styles, tables, links,
// pictures and the conversion of the author's text.
#include <gtest/gtest.h>

#include <random>

#include "compiler/compiler_fixture.h"
#include "compiler/html_writer.h"
#include "tourfile/ansi_case.h"

namespace roamlet::testing {
namespace {

// Make sets layout, style-sheet use and case code on the tour, then builds an initialised compiler
// that replaces the previous one.
class HtmlWriterTest : public CompilerFixture {
protected:
    // Compact, without style sheets unless a test says otherwise.
    Compiler& Make(bool wide = false, bool css = false, int caseCode = 55) {
        tour.Settings.Compile.WidelySpaced = wide;
        tour.Settings.Compile.UseStyleSheets = css;
        tour.Settings.Compile.CaseCode = caseCode;
        return MakeInitialisedCompiler();
    }
};

// The same tag is built under several case codes. Code 55, the default elsewhere, upper-cases tag
// and attribute names and keeps values as written.
TEST_F(HtmlWriterTest, CaseCodeSpellsTagsAttributesAndValues) {
    struct Case {
        int code;
        const char* expected;
    };
    // The rows show 26 lower-casing everything, 13 keeping names and values as written, 0
    // upper-casing everything, and 43 keeping the tag, lowering the attribute name and keeping the
    // value.
    const Case cases[] = {
        {55, "<TABLE ALIGN=\"Center\">x</TABLE>"},
        {26, "<table align=\"center\">x</table>"},
        {13, "<Table Align=\"Center\">x</Table>"},
        {0, "<TABLE ALIGN=\"CENTER\">x</TABLE>"},
        {27 + 9 + 6 + 1, "<Table align=\"Center\">x</Table>"},
    };
    // For each code an uncased value is checked too: substr(6) drops " HREF=", so only the quoted
    // value is compared, whatever case the name got.
    for (const Case& k : cases) {
        Compiler& c = Make(false, false, k.code);
        EXPECT_EQ(WriteTag(c, "Table", WriteAttribute(c, "Align", "Center"), "x"), k.expected) << k.code;
        // A value written uncased keeps its spelling whatever the code.
        EXPECT_EQ(WriteAttribute(c, "HRef", "Index.htm", false).substr(6), "\"Index.htm\"") << k.code;
    }
}

TEST_F(HtmlWriterTest, EmptyPartsDisappear) {
    Compiler& c = Make();
    // Without content, WriteTag gives the opening tag alone, with no closing tag.
    EXPECT_EQ(WriteTag(c, "Img", WriteAttribute(c, "Src", "a.gif", false), ""), "<IMG SRC=\"a.gif\">");
    // An empty tag name returns the content bare.
    EXPECT_EQ(WriteTag(c, "", "", "x"), "x");
    EXPECT_EQ(WriteAttribute(c, "Width", ""), "");
    EXPECT_EQ(MetaTag(c, "Author", ""), "");
    EXPECT_EQ(ParagraphBlock(c, "", 1), "");
    EXPECT_EQ(TableRow(c, "", "Top"), "");
    EXPECT_EQ(ContrastItalic(c, "", 0), "");
    // Mode 0 upper-cases, mode 1 keeps the spelling and mode 2 lower-cases.
    EXPECT_EQ(NameCase("HTTP-Equiv", 0), "HTTP-EQUIV");
    EXPECT_EQ(NameCase("HTTP-Equiv", 1), "HTTP-Equiv");
    EXPECT_EQ(NameCase("HTTP-Equiv", 2), "http-equiv");
}

// Every byte, at every position of an eight-byte step, against the
// Windows-1252 case of each byte alone: runs of plain ASCII (which change
// case eight bytes at a time) and runs with other bytes.
TEST(NameCase, MatchesTheCaseOfEachByte) {
    // Two runs of every ASCII byte, then three runs of all 256 bytes in a scrambled order;
    // multiplying by 37, an odd number, reaches each value modulo 256 exactly once per run.
    std::string all;
    for (int repeat = 0; repeat < 2; ++repeat)
        for (int b = 0; b < 128; ++b) all += static_cast<char>(b);
    for (int repeat = 0; repeat < 3; ++repeat)
        for (int b = 0; b < 256; ++b) all += static_cast<char>((b * 37 + repeat) & 0xFF);
    all += "Plain ASCII Text, With Capitals: @[`{ AZ az";
    // Dropping 0 to 8 leading bytes moves every byte through each position of an eight-byte step.
    for (size_t skip = 0; skip < 9; ++skip) {
        const std::string_view text = std::string_view(all).substr(skip);
        std::string upper, lower;
        for (char ch : text) {
            // The cast to unsigned char keeps bytes above 0x7F non-negative for AnsiUpper and
            // AnsiLower.
            upper += static_cast<char>(AnsiUpper(static_cast<unsigned char>(ch)));
            lower += static_cast<char>(AnsiLower(static_cast<unsigned char>(ch)));
        }
        EXPECT_EQ(NameCase(text, 0), upper) << skip;
        EXPECT_EQ(NameCase(text, 2), lower) << skip;
    }
}

TEST_F(HtmlWriterTest, ParagraphsInBothLayoutsAndStyleModes) {
    // Titles at 16 pt come out as SIZE="5"; alignment 0 on font 2 gives ALIGN="Left".
    tour.Settings.Fonts[1].Size = 16;
    tour.Settings.Fonts[2].Alignment = 0;
    {
        Compiler& c = Make(false, false);
        // Style 0 matches the page's normal text, so no FONT tag is written. Style 1 takes colour
        // slot 6 ("#060000") and style 2 slot 7.
        EXPECT_EQ(ParagraphBlock(c, "Hi", 0), "<P ALIGN=\"Center\">Hi</P>\r\n");
        EXPECT_EQ(ParagraphBlock(c, "Hi", 1), "<P ALIGN=\"Center\"><FONT SIZE=\"5\" COLOR=\"#060000\">Hi</FONT></P>\r\n");
        EXPECT_EQ(ParagraphBlock(c, "Hi", 2), "<P ALIGN=\"Left\"><FONT COLOR=\"#070000\">Hi</FONT></P>\r\n");
        // Style -1 gives a bare paragraph, though an explicit alignment word is still written.
        EXPECT_EQ(ParagraphBlock(c, "Hi", -1), "<P>Hi</P>\r\n");
        EXPECT_EQ(ParagraphBlock(c, "Hi", -1, "Center"), "<P ALIGN=\"Center\">Hi</P>\r\n");
    }
    {
        Compiler& c = Make(true, true);
        // With style sheets, <Cn> and <Sn> markers stand where ResolveStyleMarkers will put colour
        // and style. Style 1 becomes an H1, style 3 an H3 and style 5 a P, and the wide layout
        // ends each block with a blank line.
        EXPECT_EQ(ParagraphBlock(c, "Hi", 0), "<P>Hi</P>\r\n\r\n");
        EXPECT_EQ(ParagraphBlock(c, "Hi", 1), "<H1<C1><S1>>Hi</H1>\r\n\r\n");
        EXPECT_EQ(ParagraphBlock(c, "Hi", 3, "Right"), "<H3 ALIGN=\"Right\"<C3><S3>>Hi</H3>\r\n\r\n");
        EXPECT_EQ(ParagraphBlock(c, "Hi", 5), "<P<C5><S5>>Hi</P>\r\n\r\n");
        // Plain-text mode writes the text alone; WrapInStyle upper-cases title text and leaves
        // captions as they are.
        c.PlainTextMode = true;
        EXPECT_EQ(ParagraphBlock(c, "Hi", 1), "Hi\r\n\r\n");
        EXPECT_EQ(WrapInStyle(c, "Title", 1), "TITLE");
        EXPECT_EQ(WrapInStyle(c, "Caption", 5), "Caption");
    }
}

TEST_F(HtmlWriterTest, FontTagsWithoutStyleSheets) {
    auto& fonts = tour.Settings.Fonts;
    fonts[0].Style = 2;                    // normal text italic
    fonts[1].Style = 1 | 2;                // titles bold italic
    fonts[3].Style = 4;                    // small subheadings underlined, not italic
    tour.Settings.Colours[7] = 1;          // subheadings coloured like the main text
    tour.Settings.Colours[8] = 1;          // captions too
    Compiler& c = Make();
    // Normal text: Arial at 10 pt gives SIZE="2", colour slot 1 and italic.
    EXPECT_EQ(c.StyleOpen[0], "<FONT FACE=\"Arial\" SIZE=\"2\" COLOR=\"#010000\"><I>");
    EXPECT_EQ(c.StyleClose[0], "</I></FONT>");
    // Titles share face, size and italic with normal text, so only the colour and <B> are written.
    EXPECT_EQ(c.StyleOpen[1], "<FONT COLOR=\"#060000\"><B>");
    EXPECT_EQ(c.StyleClose[1], "</B></FONT>");
    // Small subheadings share the colour but are upright and underlined, so they close the
    // surrounding italic and reopen it at their end.
    EXPECT_EQ(c.StyleOpen[3], "</I><U>");
    EXPECT_EQ(c.StyleClose[3], "</U><I>");
    // Captions differ from normal text only in being upright.
    EXPECT_EQ(c.StyleOpen[5], "</I>");
    EXPECT_EQ(c.LineBreak, "<BR>\r\n");
    EXPECT_EQ(c.AlignWord[0], "Center");
}

TEST_F(HtmlWriterTest, StyleSheetDeclarations) {
    auto& fonts = tour.Settings.Fonts;
    fonts[1] = FontSpec{"Times New Roman", 16, 1 | 2 | 4, 0};
    fonts[5] = FontSpec{"Unknown Face", 8, 0, 2};
    tour.Settings.Colours[6] = 0xFF8000;   // blue 0xFF, green 0x80, red 0
    tour.Settings.Colours[8] = 1;
    Compiler& c = Make(false, true);
    // With style sheets, the font tags hold only markers.
    EXPECT_EQ(c.StyleOpen[0], "<FONT<C0><S0>>");
    EXPECT_EQ(c.StyleOpen[4], "<FONT<C4><S4>>");
    EXPECT_EQ(c.StyleClose[4], "</FONT>");
    EXPECT_EQ(c.StyleDeclarations[0],
              "color: #010000; font-family: Arial, sans-serif; font-size: 10pt; text-align: center;");
    // Colour 0xFF8000 is declared as #0080ff: red 00, green 80, blue ff, in lower case.
    EXPECT_EQ(c.StyleDeclarations[1],
              "color: #0080ff; font-family: 'Times New Roman', serif; font-size: 16pt; font-style: italic; "
              "font-weight: bold; text-decoration: underline; text-align: left;");
    // Font 5 uses colour slot 8, which equals slot 1, so no colour is declared; the unknown face
    // gets no generic family; alignment 2 reads right, 0 left and 1 center.
    EXPECT_EQ(c.StyleDeclarations[5], "font-family: 'Unknown Face'; font-size: 8pt; text-align: right;");
}

// A trailing bracketed tag is cut from the face, so "Nimbus Sans [URW]" becomes 'Nimbus Sans',
// quoted for its space. A face with an unclosed bracket, or one that is only the tag, is kept
// whole.
TEST_F(HtmlWriterTest, PagesNameATypefaceByItsFamilyWithoutTheFoundryTag) {
    struct Case {
        const char* face;
        const char* declared;   // in the style sheet
        const char* attribute;  // in the font tag
    };
    for (const Case& k : std::vector<Case>{{"C059 [UKWN]", "font-family: C059;", "FACE=\"C059\""},
                                           {"Nimbus Sans [URW]", "font-family: 'Nimbus Sans';", "FACE=\"Nimbus Sans\""},
                                           {"Odd [Name", "font-family: 'Odd [Name';", "FACE=\"Odd [Name\""},
                                           {"[URW]", "font-family: [URW];", "FACE=\"[URW]\""}}) {
        tour.Settings.Fonts[0].Face = k.face;
        const std::string declarations = Make(false, true).StyleDeclarations[0];
        EXPECT_NE(declarations.find(k.declared), std::string::npos) << declarations;
        const std::string tag = Make(false, false).StyleOpen[0];
        EXPECT_NE(tag.find(k.attribute), std::string::npos) << tag;
    }
}

TEST_F(HtmlWriterTest, StyleUsedOnceIsInlineAndTwiceAClass) {
    for (bool wide : {false, true}) {
        Compiler& c = Make(wide, true);
        std::string body = "<H1<C1><S1>>A</H1><P<C5><S5>>x</P><P<C5><S5>>y</P>";
        std::string attributes = " BGCOLOR=\"#FFFFFF\"<C0><S0>";
        // A marker pair used once becomes an inline STYLE attribute. One used twice, style 5 here,
        // becomes CLASS="capt" with a rule in the returned sheet. Markers in the page attributes
        // are resolved in `attributes`.
        const std::string sheet = ResolveStyleMarkers(c, body, attributes);
        EXPECT_EQ(body, "<H1 STYLE=\"" + c.StyleDeclarations[1] + "\">A</H1><P CLASS=\"capt\">x</P><P CLASS=\"capt\">y</P>");
        EXPECT_EQ(attributes, " BGCOLOR=\"#FFFFFF\" STYLE=\"" + c.StyleDeclarations[0] + "\"");
        const std::string in = wide ? " " : "";
        // The wide layout indents the inner lines of the sheet by one space.
        EXPECT_EQ(sheet, "<STYLE>\r\n" + in + "<!--\r\n" + in + " .capt { " + c.StyleDeclarations[5] + " }\r\n" + in +
                             "-->\r\n" + in + "</STYLE>");
    }
    Compiler& c = Make(false, true);
    std::string body = "<P>plain</P>";
    std::string attributes = "<C0><S0>";
    // A style used only once, here in the attributes, needs no sheet, and a body without markers
    // is left as it is.
    EXPECT_EQ(ResolveStyleMarkers(c, body, attributes), "");
    EXPECT_EQ(body, "<P>plain</P>");
}

// Markers are found wherever they stand, also across the sixty-four-byte
// steps of the search, and among tags and look-alikes that are none.
TEST_F(HtmlWriterTest, StyleMarkersAreFoundAtAnyOffset) {
    Compiler& c = Make(false, true);
    const std::string style = " STYLE=\"" + c.StyleDeclarations[1] + "\"";
    // Fillers of 50 to 139 bytes move the marker pair across the 64- and 128-byte boundaries.
    for (size_t filler = 50; filler < 140; ++filler) {
        // "<C9>", "<S1<CS>" and the cut-short "<C" form no resolvable pair, and all stay
        // unchanged.
        std::string body = std::string(filler, 'x') + "<C9><S1<CS><P<C1><S1>>a</P><C";
        std::string attributes;
        ResolveStyleMarkers(c, body, attributes);
        EXPECT_EQ(body, std::string(filler, 'x') + "<C9><S1<CS><P" + style + ">a</P><C") << filler;
    }
}

TEST_F(HtmlWriterTest, TablesInBothLayouts) {
    {
        Compiler& c = Make(false, false);
        // Table attributes come in alphabetical order; the arguments after the content give the
        // columns, padding, spacing, width and background.
        EXPECT_EQ(TableBlock(c, "c", 2, 0, 15, "100%", ""),
                  "<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"15\" COLS=\"2\" "
                  "WIDTH=\"100%\">c\r\n</TABLE>\r\n");
        EXPECT_EQ(TableBlock(c, "c", 1, 8, 0, "480", "#FFFFFF"),
                  "<TABLE ALIGN=\"Center\" BGCOLOR=\"#FFFFFF\" BORDER=\"1\" CELLPADDING=\"8\" CELLSPACING=\"0\" "
                  "COLS=\"1\" WIDTH=\"480\">c\r\n</TABLE>\r\n");
        EXPECT_EQ(TableRow(c, "<TD>x</TD>", "Top"), "\r\n<TR VALIGN=\"Top\"><TD>x</TD>\r\n</TR>");
        // A styled cell takes the style's alignment and wraps its content in the style's font
        // tags.
        EXPECT_EQ(TableCell(c, "x", "", 0), "\r\n<TD ALIGN=\"Center\">" + c.StyleOpen[0] + "x</FONT></TD>");
        // An empty cell holds &nbsp;, and a row span above 1 is written.
        EXPECT_EQ(TableCell(c, "", "Left", 0, 1, 2), "\r\n<TD ALIGN=\"Left\" ROWSPAN=\"2\">&nbsp;</TD>");
        // Style -1 with extra font attributes wraps the content in a FONT tag of its own.
        EXPECT_EQ(TableCell(c, "x", "", -1, 1, 1, "", " SIZE=\"2\""), "\r\n<TD><FONT SIZE=\"2\">x</FONT></TD>");
    }
    {
        Compiler& c = Make(true, true);
        EXPECT_EQ(TableBlock(c, "c", 3, 4, 0), "<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"4\" "
                                               "CELLSPACING=\"0\" COLS=\"3\">c\r\n</TABLE>\r\n\r\n");
        // In the wide layout, rows are indented by one space and cells by two.
        EXPECT_EQ(TableRow(c, "<TD>x</TD>", ""), "\r\n <TR><TD>x</TD>\r\n </TR>");
        // The markers sit in attribute order: colour marker, COLSPAN, style marker, WIDTH.
        EXPECT_EQ(TableCell(c, "x", "", 5, 2, 1, "100"), "\r\n  <TD<C5> COLSPAN=\"2\"<S5> WIDTH=\"100\">x</TD>");
        EXPECT_EQ(TableCell(c, "x", "Right", 0), "\r\n  <TD ALIGN=\"Right\"<C0><S0>>x</TD>");
        // Content that begins on a new line ends on one, indented.
        EXPECT_EQ(TableCell(c, "\r\nx", "", -1), "\r\n  <TD>\r\nx\r\n  </TD>");
        EXPECT_EQ(TableCell(c, "\r\n\r\nx", "", -1), "\r\n  <TD>\r\n\r\nx\r\n\r\n  </TD>");
        EXPECT_EQ(TableCell(c, "\r\n\r\nx\r\n\r\n", "", -1), "\r\n  <TD>\r\n\r\nx\r\n\r\n  </TD>");
    }
}

TEST_F(HtmlWriterTest, PictureBesideAboveOrBelowText) {
    struct Case {
        int position;
        bool panoramic;
        const char* expected;
    };
    const std::string para = "<P ALIGN=\"Center\">PIC</P>\r\n";
    // Position 2 puts the picture above the text and 3 below it; 0 puts it left of the text and 1
    // right of it, in a two-column table. A panoramic picture goes above whatever the position.
    const Case cases[] = {
        {2, false, "<P ALIGN=\"Center\">PIC</P>\r\nTEXT"},
        {3, false, "TEXT<P ALIGN=\"Center\">PIC</P>\r\n"},
        {0, true, "<P ALIGN=\"Center\">PIC</P>\r\nTEXT"},
        {0, false,
         "<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"15\" COLS=\"2\" WIDTH=\"100%\">\r\n"
         "<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Center\">PIC</TD>\r\n<TD ALIGN=\"Center\">TEXT</TD>\r\n</TR>\r\n"
         "</TABLE>\r\n"},
        {1, false,
         "<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"15\" COLS=\"2\" WIDTH=\"100%\">\r\n"
         "<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Center\">TEXT</TD>\r\n<TD ALIGN=\"Center\">PIC</TD>\r\n</TR>\r\n"
         "</TABLE>\r\n"},
    };
    tour.Settings.Fonts[0].Face = "";
    for (const Case& k : cases) {
        tour.Settings.PicturePosition = k.position;
        Compiler& c = Make();
        // Normal text and captions without font tags, to keep the expectations short.
        c.StyleOpen[0] = c.StyleClose[0] = c.StyleOpen[5] = c.StyleClose[5] = "";
        EXPECT_EQ(PictureWithText(c, "PIC", "TEXT", "", k.panoramic), k.expected) << k.position;
    }
    tour.Settings.PicturePosition = 2;
    tour.Settings.CaptionPosition = 2;
    Compiler& c = Make();
    c.StyleOpen[5] = c.StyleClose[5] = "";
    // Caption position 2 puts the caption above the picture, in the same paragraph, with a line
    // break.
    EXPECT_EQ(PictureWithText(c, "PIC", "", "CAP", false), "<P ALIGN=\"Center\">CAP<BR>\r\nPIC</P>\r\n");
    // A picture that already begins with a paragraph tag is not wrapped again.
    EXPECT_EQ(PictureWithText(c, "<p>PIC</p>", "TEXT", "", false), "<p>PIC</p>TEXT");
    // With no picture, the caption is dropped and the text stands alone.
    EXPECT_EQ(PictureWithText(c, "", "TEXT", "CAP", false), "TEXT");
}

TEST_F(HtmlWriterTest, LinksAndMenuEntries) {
    Compiler& c = Make();
    EXPECT_EQ(LinkTo(c, "Go", "location2n.htm"), "<A HREF=\"location2n.htm\">Go</A>");
    EXPECT_EQ(LinkTo(c, "Go", "http://x.org/", "_top"), "<A HREF=\"http://x.org/\" TARGET=\"_top\">Go</A>");
    // A mailto address gets no TARGET.
    EXPECT_EQ(LinkTo(c, "Mail", "MailTo:a@b.org", "_blank"), "<A HREF=\"MailTo:a@b.org\">Mail</A>");
    // Without an address, LinkTo gives the text alone.
    EXPECT_EQ(LinkTo(c, "Go", ""), "Go");
    // MenuEntry links to the key's file unless the key is the current page, which gets STRONG
    // instead; spaces become &nbsp; so the entry stays on one line.
    EXPECT_EQ(MenuEntry(c, "Home Page", "Index", "Links"), "<A HREF=\"index.htm\">Home&nbsp;Page</A>");
    EXPECT_EQ(MenuEntry(c, "Home Page", "Index", "Index"), "<STRONG>Home&nbsp;Page</STRONG>");
    EXPECT_EQ(ContrastItalic(c, "x", 0), "<I>x</I>");
    tour.Settings.Fonts[0].Style = 2;
    // When normal text is already italic, the contrast closes italic around the text instead.
    EXPECT_EQ(ContrastItalic(c, "x", 0), "</I>x<I>");
    c.PlainTextMode = true;
    EXPECT_EQ(LinkTo(c, "Go", "a.htm"), "Go");
    EXPECT_EQ(ContrastItalic(c, "x", 0), "x");
    c.PlainTextMode = false;
    c.PreviewMode = true;
    // In preview, links to the tour's own pages become an alert, while web addresses stay live.
    EXPECT_EQ(LinkTo(c, "Go", "location2n.htm", "_top"),
              "<A HREF=\"#Preview\" onclick=\"alert('This link does not work in the preview page.')\">Go</A>");
    EXPECT_EQ(LinkTo(c, "Go", "http://x.org/", "_top"), "<A HREF=\"http://x.org/\" TARGET=\"_top\">Go</A>");
}

TEST_F(HtmlWriterTest, DoubleQuotesCannotEndAnAttributeValue) {
    struct Case {
        int code;
        bool caseValue;
        const char* value;
        const char* expected;
    };
    // Under code 0 the value is upper-cased, yet the entity stays &quot;.
    const Case cases[] = {
        {55, false, "a \"><script>alert(1)</script>", " CONTENT=\"a &quot;><script>alert(1)</script>\""},
        {55, false, "http://e.org/\" onmouseover=\"alert(2)", " CONTENT=\"http://e.org/&quot; onmouseover=&quot;alert(2)\""},
        {55, true, "the \"old\" town", " CONTENT=\"the &quot;old&quot; town\""},
        {0, true, "the \"old\" town", " CONTENT=\"THE &quot;OLD&quot; TOWN\""},
        {26, true, "\"\"", " content=\"&quot;&quot;\""},
        // Nothing else in a value changes.
        {55, false, "a & b <c> 'd'", " CONTENT=\"a & b <c> 'd'\""},
    };
    for (const Case& k : cases) {
        Compiler& c = Make(false, false, k.code);
        EXPECT_EQ(WriteAttribute(c, "Content", k.value, k.caseValue), k.expected) << k.value;
    }
    Compiler& c = Make();
    // LinkTo escapes its address the same way.
    EXPECT_EQ(LinkTo(c, "Go", "http://e.org/\" onmouseover=\"alert(2)", "_top"),
              "<A HREF=\"http://e.org/&quot; onmouseover=&quot;alert(2)\" TARGET=\"_top\">Go</A>");
}

TEST_F(HtmlWriterTest, AddressesThatRunInTheBrowserAreNoLinks) {
    Compiler& c = Make();
    // Script addresses disguised by case, leading whitespace, embedded line breaks or character
    // references (decimal, hex or named) are all recognised, and the link is replaced by its text.
    for (const char* address : {"javascript:alert(1)", "JavaScript:alert(1)", " \tjava\nscript:alert(1)",
                                "vbscript:MsgBox(1)", "DATA:text/html,<script>alert(1)</script>",
                                "&#106;avascript:alert(1)", "&#x6A;avascript&#58;alert(1)", "javascript&colon;alert(1)",
                                "java&Tab;script:alert(1)"}) {
        EXPECT_EQ(LinkTo(c, "Go", address, "_top"), "Go") << address;
    }
    // Nor are they the source of a picture.
    for (const char* address : {"javascript:alert(1)", "vbscript:MsgBox(1)", "data:image/gif;base64,R0lG"}) {
        ImageSpec picture;
        picture.Source = address;
        picture.BaseName = "Logo";
        picture.Link = address;
        // Only BORDER="0" is left: no source, and no link around the picture.
        EXPECT_EQ(ImageTag(c, picture).Html, "<IMG BORDER=\"0\">") << address;
    }
    // Other addresses that merely mention the words stay links.
    for (const char* address : {"http://e.org/javascript:x", "database.htm", "data/page.htm", "mailto:data@e.org"})
        EXPECT_NE(LinkTo(c, "Go", address), "Go") << address;
}

TEST_F(HtmlWriterTest, MetaTagsInBothLayouts) {
    Compiler& compact = Make(false);
    // Compact layout: a CRLF before the tag, and the quotes in the value escaped.
    EXPECT_EQ(MetaTag(compact, "Author", "Ann \"A\""), "\r\n<META NAME=\"Author\" CONTENT=\"Ann &quot;A&quot;\">");
    Compiler& wide = Make(true, false, 26);
    // The wide layout adds one space of indentation; code 26 lower-cases the names while the value
    // keeps its case.
    EXPECT_EQ(MetaTag(wide, "Author", "Ann"), "\r\n <meta name=\"author\" content=\"Ann\">");
}

TEST_F(HtmlWriterTest, ImageTagCopiesScalesAndLinks) {
    // A 1000×500 picture within a 700×300 limit: the height gives the smaller scale, 300/500 =
    // 0.6, so the width becomes 1000 × 0.6 = 600.
    AddPicture("big.gif", 1000, 500);
    Compiler& c = Make();
    ImageSpec spec;
    spec.Source = "big.gif";
    spec.BaseName = "Map1";
    spec.Alt = "The \"big\" map";
    spec.MaxWidth = 700;
    spec.MaxHeight = 300;
    ImageTagResult r = ImageTag(c, spec);
    // Double quotes in ALT become apostrophes, and the copy takes the lower-cased base name.
    EXPECT_EQ(r.Html, "<IMG SRC=\"map1.gif\" WIDTH=\"600\" HEIGHT=\"300\" ALT=\"The 'big' map\">");
    EXPECT_EQ(r.Width, 600);
    EXPECT_EQ(r.Height, 300);
    EXPECT_TRUE(OutputExists("map1.gif"));

    // The same picture again: not copied again, the first name is kept.
    spec.BaseName = "Other";
    // With MaxHeight 0 only the width limits: 700/1000 gives a height of 350. A link wraps the
    // image in an anchor and adds BORDER="0", and a map name adds USEMAP.
    spec.MaxHeight = 0;
    spec.MapName = "Level1";
    spec.Link = "index.htm";
    r = ImageTag(c, spec);
    EXPECT_EQ(r.Html, "<A HREF=\"index.htm\"><IMG SRC=\"map1.gif\" WIDTH=\"700\" HEIGHT=\"350\" ALT=\"The 'big' map\" "
                      "BORDER=\"0\" USEMAP=\"#Level1\"></A>");
    EXPECT_FALSE(OutputExists("other.gif"));

    // A web address is written as it is, without a size.
    spec = ImageSpec{};
    spec.Source = "http://example.org/a.gif";
    spec.BaseName = "Logo";
    r = ImageTag(c, spec);
    EXPECT_EQ(r.Html, "<IMG SRC=\"http://example.org/a.gif\">");
    EXPECT_EQ(r.Width, 0);

    // Halves of a scaled side go to the even neighbour; a side never drops below 1.
    AddPicture("odd.gif", 3, 5);
    spec = ImageSpec{"odd.gif", "Odd", "", "", 2, 0, "", ""};
    EXPECT_EQ(ImageTag(c, spec).Height, 3);   // 5 * 2 / 3 = 3.33
    AddPicture("wide.gif", 1000, 1);
    spec = ImageSpec{"wide.gif", "Wide", "", "", 10, 0, "", ""};
    // Scaled to a width of 10, a height of 1 would come to 0.01.
    EXPECT_EQ(ImageTag(c, spec).Height, 1);
}

TEST_F(HtmlWriterTest, PreviewImagesPointAtTheirSourcesAndMapsWarn) {
    // In preview the tag points at the path AddPicture returned, still reads the picture's size
    // and copies nothing; a map warns when clicked.
    const std::string path = AddPicture("m.gif", 40, 20);
    Compiler& c = Make();
    c.PreviewMode = true;
    ImageSpec spec{"m.gif", "Map1", "", "Level1", 0, 0, "", ""};
    EXPECT_EQ(ImageTag(c, spec).Html,
              "<IMG SRC=\"" + path + "\" WIDTH=\"40\" HEIGHT=\"20\" BORDER=\"0\" USEMAP=\"#Level1\" "
              "onclick=\"alert('The links on this map do not work in the preview page.')\">");
    EXPECT_FALSE(OutputExists("map1.gif"));
}

TEST_F(HtmlWriterTest, TextToHtmlParagraphsAndLines) {
    Compiler& c = Make();
    // Normal text without font tags, to keep the rows short.
    c.StyleOpen[0] = c.StyleClose[0] = "";
    struct Case {
        const char* text;
        int style;
        const char* expected;
    };
    // Runs of spaces and tabs fold to one space and the ends are trimmed. A single line break
    // becomes <BR>; one or more blank lines start a new paragraph. Style -1 writes no paragraphs
    // and turns a blank line into one <BR>. Whitespace alone gives nothing.
    const Case cases[] = {
        {"a  b", 0, "<P ALIGN=\"Center\">a b</P>\r\n"},
        {"  a\tb  ", 0, "<P ALIGN=\"Center\">a b</P>\r\n"},
        {"a\r\nb", 0, "<P ALIGN=\"Center\">a<BR>\r\nb</P>\r\n"},
        {"a\r\n\r\n\r\nb\r\n", 0, "<P ALIGN=\"Center\">a</P>\r\n<P ALIGN=\"Center\">b</P>\r\n"},
        {"a\r\n\r\nb", -1, "a<BR>\r\nb"},
        {"   ", 0, ""},
        {"", -1, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(TextToHtml(c, k.text, k.style), k.expected) << k.text;
    c.PlainTextMode = true;
    // Plain-text mode returns the text unchanged, markup and spaces included.
    EXPECT_EQ(TextToHtml(c, "a  <b>\r\n", 0), "a  <b>\r\n");
}

TEST_F(HtmlWriterTest, TextToHtmlCharacters) {
    Compiler& c = Make();
    struct Case {
        std::string text;
        std::string expected;
    };
    // Accented letters get named entities, curly quotes become &quot;, some punctuation becomes
    // plain ASCII, and other bytes get numeric references, as the rows show.
    const Case cases[] = {
        {"\xC4\xE4", "&Auml;&auml;"},
        {"\xC9\xE9", "&Eacute;&eacute;"},
        {"<&>\"", "&lt;&amp;&gt;&quot;"},
        {"\x93q\x94", "&quot;q&quot;"},
        {"\x80", "&#128;"},
        {"\xAF", "&hibar;"},
        {"\xFF", "&yuml;"},
        {"\x85\x8C\x9C\x91\x92\x96\x97", "...OEoe''--"},
        {"R\x99", "R<SUP>TM</SUP>"},
        {"!#$%'()*+,-./09:;=?@AZ[\\]^_`az{|}~", "!#$%'()*+,-./09:;=?@AZ[\\]^_`az{|}~"},
        {"\x7F\xA0", "&#127;&#160;"},
    };
    for (const Case& k : cases) EXPECT_EQ(TextToHtml(c, k.text, -1), k.expected) << k.text;
    Compiler& lower = Make(false, false, 26);
    // The superscript tag follows the case code like any other tag.
    EXPECT_EQ(TextToHtml(lower, "R\x99", -1), "R<sup>TM</sup>");
}

// A text said to be HTML as it is comes out of TextToHtml unchanged, on
// random texts of plain characters, spaces, line breaks, control and
// special characters; and the plainest texts are said to be.
TEST_F(HtmlWriterTest, TextsThatAreHtmlAsTheyAre) {
    Compiler& c = Make();
    // The first six bytes are plain; the rest add tabs, line breaks, markup characters, an
    // accented letter and other special bytes.
    const std::string bytes = "aZ09 .,'\t\r\n&<\xE9\x99\x7F";
    std::mt19937 random(20261214);
    int asItIs = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Half the picks come from the six plain bytes only, so plain texts turn up often; the
        // fixed seed makes every run draw the same texts.
        for (size_t n = random() % 8; n > 0; --n) text += bytes[random() % (random() % 2 ? 6 : bytes.size())];
        if (!IsHtmlAsItIs(text)) continue;
        ++asItIs;
        EXPECT_EQ(TextToHtml(c, text, -1), text) << text;
    }
    // Requiring this many plain samples keeps the check from passing on almost nothing.
    EXPECT_GT(asItIs, 300);
    // For these texts IsHtmlAsItIs must agree with whether conversion changes them: leading,
    // trailing or doubled spaces, accents and line breaks all make a text not HTML as it is.
    for (const char* text : {"harbour", "the old pier", "caf\xE9", " pier", "pier ", "old  pier", "a\r\nb"})
        EXPECT_EQ(IsHtmlAsItIs(text), TextToHtml(c, text, -1) == text) << text;
}

TEST_F(HtmlWriterTest, WrapTextBreaksAtSpaces) {
    struct Case {
        const char* text;
        int width;
        int indent;
        const char* expected;
    };
    // Lines break at the last space that fits the width, and a word longer than the width stands
    // unbroken on its own line. Blank lines between paragraphs are kept once, leading and trailing
    // ones are dropped, and each line gets the indent.
    const Case cases[] = {
        {"aaa bbb ccc", 7, 0, "aaa bbb\r\nccc"},
        {"aaa bbb ccc", 8, 2, "  aaa bbb\r\n  ccc"},
        {"aaaaaaaaaa bb", 4, 0, "aaaaaaaaaa\r\nbb"},
        {"aaaaaaaaaa", 4, 0, "aaaaaaaaaa"},
        {"one   \r\n\r\ntwo  three", 5, 1, " one\r\n\r\n two\r\n three"},
        {"\r\n\r\nx   ", 80, 0, "x"},
        {"a    b", 1, 0, "a\r\nb"},
    };
    for (const Case& k : cases) EXPECT_EQ(WrapText(k.text, k.width, k.indent), k.expected) << k.text;
}

TEST_F(HtmlWriterTest, FontSizesAndFamilies) {
    // Point sizes fall into the seven HTML sizes, and the rows give both ends of each band: for
    // example, 9 and 10 pt give 2, and 11 and 12 pt give 3.
    const std::pair<int, int> sizes[] = {{6, 1},  {8, 1},  {9, 2},  {10, 2}, {11, 3}, {12, 3}, {13, 4},
                                         {15, 4}, {16, 5}, {20, 5}, {21, 6}, {29, 6}, {30, 7}, {72, 7}};
    for (auto [points, size] : sizes) EXPECT_EQ(HtmlFontSize(points), size) << points;

    Compiler& c = Make();
    // The catalogue's family is added as a generic fallback, and names with spaces are quoted.
    EXPECT_EQ(FontFamilyList(c, "Comic Sans MS"), "'Comic Sans MS', cursive");
    EXPECT_EQ(FontFamilyList(c, "Courier New"), "'Courier New', monospace");
    EXPECT_EQ(FontFamilyList(c, "Impact"), "Impact, fantasy");
    EXPECT_EQ(FontFamilyList(c, "Arial"), "Arial, sans-serif");
    EXPECT_EQ(FontFamilyList(c, "Nowhere Sans"), "'Nowhere Sans'");
    // A name with a leading space is written as it stands, unquoted.
    EXPECT_EQ(FontFamilyList(c, " Lead"), " Lead");
    c.PreviewMode = true;
    // Preview mode leaves out the generic family.
    EXPECT_EQ(FontFamilyList(c, "Comic Sans MS"), "'Comic Sans MS'");
    // ColourText reads the low byte as red, so 0x0080FF gives #FF8000, in upper case.
    EXPECT_EQ(ColourText(0x0080FF), "#FF8000");
}

}  // namespace
}  // namespace roamlet::testing
