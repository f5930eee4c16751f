/*
 * Checks CheckReference, which validates a reference for a given kind and may rewrite it and its
 * link type. Depending on the mode, it stays silent, warns, or warns and asks, through a Messenger
 * whose boxes and answers a ScriptedHost records and supplies. Further tests cover
 * ScriptAddressScheme, which finds a browser-run scheme, CheckAddressToOpen, ChooseFile and the
 * file-kind filters.
 */
#include "app/queries/references.h"

#include "app/platform/file_kinds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "model/tour.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::ScriptedHost;
using test::TempFolder;
using test::WriteBytes;

// One fresh host and messenger per call, so the boxes and answers of one case never leak into the
// next.
struct Check {
    ScriptedHost host;
    Messenger ui{host};
    // Starts at 0 so a case can see whether CheckReference set a report code.
    unsigned report = 0;

    bool Run(std::string& reference, int mode, int kind, int& linkType, const FileRules& rules = {},
             const std::string& base = {}) {
        return CheckReference(ui, reference, mode, kind, linkType, rules, base, &report);
    }
};

struct Case {
    int kind;
    int linkIn;
    const char* in;
    bool usable;
    const char* out;
    int linkOut;
};

// Runs each case in silent mode. A refused case must report ReportWrongType, and a usable one must
// give the expected text and link type without any box.
void RunTable(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        Check check;
        std::string reference = c.in;
        int linkType = c.linkIn;
        EXPECT_EQ(check.Run(reference, RefSilent, c.kind, linkType), c.usable) << c.kind << " " << c.in;
        if (!c.usable) {
            EXPECT_EQ(check.report, unsigned(ReportWrongType)) << c.in;
            continue;
        }
        EXPECT_EQ(reference, c.out) << c.kind << " " << c.in;
        EXPECT_EQ(linkType, c.linkOut) << c.kind << " " << c.in;
        EXPECT_TRUE(check.host.boxes.empty());
    }
}

TEST(CheckReference, TidiesWebAddresses) {
    RunTable({
        {RefWeb, 0, "www.example.com", true, "http://www.example.com", LinkWebSite},
        {RefWeb, 0, "example.org", true, "http://www.example.org", LinkWebSite},
        {RefWeb, 0, "news.example.co.uk/page", true, "http://news.example.co.uk/page", LinkWebSite},
        {RefWeb, 0, "HTTPS://example.com", true, "HTTPS://example.com", LinkWebSite},
        {RefWeb, 1, "localname", false, "", 0},
        {RefAddressToOpen, 0, "example.org", false, "", 0},   // needs a scheme or "www."
        {RefWeb, 0, "", true, "", 0},
    });
}

// For an e-mail kind, "mailto:" and the spaces after it are removed, while an address to open
// keeps the prefix. A media reference refuses a mailto address.
TEST(CheckReference, ChecksEmailAddresses) {
    RunTable({
        {RefEmail, 0, "mailto:  ann@example.com", true, "ann@example.com", LinkEmail},
        {RefEmail, 0, "ann_b-c.d@example.com", true, "ann_b-c.d@example.com", LinkEmail},
        {RefEmail, 0, "ann smith@example.com", false, "", 0},
        {RefEmail, 0, "a@b@example.com", false, "", 0},
        {RefEmail, 0, "@example.com", false, "", 0},
        {RefEmail, 0, "ann@example.com@", false, "", 0},
        {RefAddressToOpen, 0, "mailto:ann@example.com", true, "mailto:ann@example.com", LinkEmail},
        {RefMedia, 0, "mailto:ann@example.com", false, "", 0},
    });
}

// A relative path is a same-site link, and an ftp address a web-site link. An unknown scheme is
// refused. An incoming link type of 2 makes the target be checked as an e-mail address.
TEST(CheckReference, ClassifiesLinkTargets) {
    RunTable({
        {RefLinkTarget, 0, "pages/about.htm", true, "pages/about.htm", LinkSameSite},
        {RefLinkTarget, 0, "ftp://files.example.com/a.zip", true, "ftp://files.example.com/a.zip", LinkWebSite},
        {RefLinkTarget, 0, "odd://thing", false, "", 0},
        {RefLinkTarget, 0, "www.example.com", true, "http://www.example.com", LinkWebSite},
        // Targets for e-mail come back as e-mail addresses though no file
        // of that name exists.
        {RefLinkTarget, 0, "mailto:ann@example.com", true, "ann@example.com", LinkEmail},
        {RefLinkTarget, 2, "ann@example.com", true, "ann@example.com", LinkEmail},
        {RefLinkTarget, 2, "not an address", false, "", 0},
    });
}

// "info@example.com" typed where a web address is expected is never made
// "http://www.info@example.com": a link becomes an e-mail link, a web
// address box refuses it and says why (and does not offer to use it anyway).
TEST(CheckReference, AnEmailAddressIsNeverMadeAWebAddress) {
    RunTable({
        {RefLinkTarget, LinkWebSite, "info@example.com", true, "info@example.com", LinkEmail},
        {RefLinkTarget, LinkSameSite, "info@example.com", true, "info@example.com", LinkEmail},
        {RefWeb, 0, "info@example.com", false, "", 0},
        {RefWebPicture, 0, "info@example.com", false, "", 0},
        // With "://" or "/" it is an address with a user name or a path.
        {RefWeb, 0, "http://info@example.com", true, "http://info@example.com", LinkWebSite},
        {RefWeb, 0, "example.com/info@2x", true, "http://www.example.com/info@2x", LinkWebSite},
    });
    // Cases run in warn-and-ask mode, where the messenger answers from the queued answer.
    struct Asked {
        int kind;
        int answer;   // to the question, 0 when none is asked
        bool usable;
        const char* prompt;
        int linkOut;
    } cases[] = {
        {RefWeb, 0, false,
         "This is an e-mail address, not a web address:\r\ninfo@example.com\r\n\r\n"
         "Please enter it as an e-mail address instead.",
         LinkWebSite},
        {RefLinkTarget, AnswerYes, true,
         "This is an e-mail address, not a web address:\r\ninfo@example.com\r\n\r\n"
         "Do you want the link to send e-mail to it?",
         LinkEmail},
        {RefLinkTarget, AnswerNo, false,
         "This is an e-mail address, not a web address:\r\ninfo@example.com\r\n\r\n"
         "Do you want the link to send e-mail to it?",
         LinkWebSite},
    };
    // In every case exactly one box appears and the reference text is left as typed. Only a Yes
    // for a link target turns the link into an e-mail link; a web box refuses without asking.
    for (const Asked& c : cases) {
        Check check;
        if (c.answer) check.host.answers.push_back(c.answer);
        std::string reference = "info@example.com";
        int linkType = LinkWebSite;
        EXPECT_EQ(check.Run(reference, RefWarnAndAsk, c.kind, linkType), c.usable) << c.kind << " " << c.answer;
        ASSERT_EQ(check.host.boxes.size(), 1u) << c.kind << " " << c.answer;
        EXPECT_EQ(check.host.lastBox().prompt, c.prompt);
        EXPECT_EQ(reference, "info@example.com");
        EXPECT_EQ(linkType, c.linkOut);
    }
}

// Three- and four-character references, quotes, angle brackets, a bar and a line break all fail
// for kinds 1 to 7.
TEST(CheckReference, ShortOrForbiddenReferencesAreInvalidForEveryKind) {
    for (int kind = 1; kind <= 7; ++kind) {
        for (const char* in : {"a.b", "abcd", "a\"b.gif", "a<b>.gif", "x|y.gif", "line\r\nbreak.gif"}) {
            Check check;
            std::string reference = in;
            int linkType = 0;
            EXPECT_FALSE(check.Run(reference, RefSilent, kind, linkType)) << kind << " " << in;
        }
    }
}

TEST(CheckReference, ChecksLocalFiles) {
    TempFolder folder;
    // 80000 bytes draws the "extremely large" question and 70000 bytes does not, so the limit lies
    // between them.
    WriteBytes(folder / "big.gif", std::string(80000, 'x'));
    WriteBytes(folder / "fits.jpg", std::string(70000, 'x'));
    WriteBytes(folder / "photo.bmp", "x");
    WriteBytes(folder / "noext", "x");
    struct FileCase {
        int kind;
        std::string in;
        int answer;   // to the size question, 0 when none is asked
        bool usable;
        std::string out;
        const char* prompt;
    } cases[] = {
        {RefPickedFile, folder / "fits.jpg", 0, true, folder / "fits.jpg", ""},
        {RefPickedFile, folder / "big.gif", AnswerYes, true, folder / "big.gif", "extremely large"},
        {RefPickedFile, folder / "big.gif", AnswerNo, false, "", "extremely large"},
        {RefMedia, "fits.jpg", 0, true, "fits.jpg", ""},
        {RefMedia, "file://" + (folder / "fits.jpg"), 0, true, folder / "fits.jpg", ""},
        {RefMedia, folder / "missing.gif", 0, false, "", ""},
        {RefPickedFile, folder / "missing.gif", 0, false, "", ""},
        {RefWebPicture, folder / "fits.jpg", 0, false, "", ""},
        {RefWeb, folder / "fits.jpg", 0, false, "", ""},
        {RefPickedFile, folder / "noext", 0, false, "", "You must provide a file that is in GIF or JPEG format."},
    };
    for (const FileCase& c : cases) {
        Check check;
        if (c.answer) check.host.answers = {c.answer};
        std::string reference = c.in;
        // Starts at 1 so each accepted file can be seen turning it into LinkSameSite.
        int linkType = 1;
        EXPECT_EQ(check.Run(reference, RefSilent, c.kind, linkType, PictureRules, folder.path()), c.usable) << c.in;
        if (c.usable) {
            EXPECT_EQ(reference, c.out);
            EXPECT_EQ(linkType, LinkSameSite);
        }
        // The size question and the format message appear even in silent mode; only the general
        // invalid-reference warning depends on the mode.
        if (std::string(c.prompt).empty()) {
            EXPECT_TRUE(check.host.boxes.empty()) << c.in;
        } else {
            ASSERT_EQ(check.host.boxes.size(), 1u) << c.in;
            EXPECT_NE(check.host.boxes[0].prompt.find(c.prompt), std::string::npos) << c.in;
        }
    }
    // A wrong format is told in every mode.
    for (int mode : {RefSilent, RefWarn, RefWarnAndAsk}) {
        Check check;
        std::string reference = folder / "photo.bmp";
        int linkType = 0;
        EXPECT_FALSE(check.Run(reference, mode, RefPickedFile, linkType, PictureRules));
        ASSERT_EQ(check.host.boxes.size(), 1u);
        EXPECT_EQ(check.host.boxes[0].prompt, "You must provide a file that is in GIF or JPEG format.");
    }
}

// The warning names what was expected for the kind. A link target with link type 2 wants an e-mail
// address, and a web kind with link type 1 wants a web address.
TEST(CheckReference, WarnsAboutInvalidReferencesByMode) {
    struct WarnCase {
        int kind;
        int linkType;
        const char* what;
    } cases[] = {
        {RefPickedFile, 0, "file name"},
        {RefMedia, 0, "web address or file name"},
        {RefEmail, 0, "e-mail address"},
        {RefLinkTarget, 2, "e-mail address"},
        {RefWeb, 1, "web address"},
    };
    for (const WarnCase& c : cases) {
        const std::string expected = std::string("This does not appear to be a valid ") + c.what + ":\r\nbad value";
        Check warn;
        std::string reference = "bad value";
        int linkType = c.linkType;
        EXPECT_FALSE(warn.Run(reference, RefWarn, c.kind, linkType));
        ASSERT_EQ(warn.host.boxes.size(), 1u) << c.what;
        EXPECT_EQ(warn.host.boxes[0].prompt, expected);

        // Asking adds a question to the same warning. Yes makes the reference usable, but the
        // report stays ReportWrongType either way.
        for (int answer : {AnswerYes, AnswerNo}) {
            Check ask;
            ask.host.answers = {answer};
            reference = "bad value";
            linkType = c.linkType;
            EXPECT_EQ(ask.Run(reference, RefWarnAndAsk, c.kind, linkType), answer == AnswerYes);
            ASSERT_EQ(ask.host.boxes.size(), 1u);
            EXPECT_EQ(ask.host.boxes[0].prompt, expected + "\r\n\r\nDo you want to use it anyway?");
            EXPECT_EQ(ask.report, unsigned(ReportWrongType));
        }
    }
}

// The scheme is found after skipping spaces and control characters, ignoring case and decoding
// numeric and named character references, with or without the semicolon. Only javascript, vbscript
// and data come back. Anything else, including a script scheme later in the address or one with
// extra letters, gives "".
TEST(ScriptAddressScheme, ReadsTheSchemeAsABrowserDoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"javascript:alert(1)", "javascript"},
        {"JavaScript:alert(1)", "javascript"},
        {" \tjava\r\nscript:alert(1)", "javascript"},   // spaces and control characters are skipped
        {"vbscript:MsgBox(1)", "vbscript"},
        {"DATA:text/html,<b>x</b>", "data"},
        {"&#106;avascript:alert(1)", "javascript"},   // character references are decoded
        {"&#X6A;avascript&#x3a;alert(1)", "javascript"},
        {"java&#115cript:alert(1)", "javascript"},   // without the semicolon too
        {"javascript&colon;alert(1)", "javascript"},
        {"java&Tab;script:alert(1)", "javascript"},
        {"http://e.org/javascript:x", ""},
        {"database.htm", ""},
        {"mailto:data@example.com", ""},
        {"javascripts:x", ""},
        {"&amp;javascript:x", ""},
        {"", ""},
    };
    for (const auto& [address, scheme] : cases) EXPECT_EQ(ScriptAddressScheme(address), scheme) << address;
}

// Two Yes answers are queued, so any question would be accepted. The refusal must hold anyway, and
// at most one box may be shown.
TEST(CheckReference, RefusesAddressesThatRunInTheBrowserWhateverTheAnswer) {
    const std::string expected = "Sorry, addresses beginning with \"javascript:\" cannot be used in a virtual tour, "
                                 "because they could run code in the visitor's web browser:\r\nJavaScript:alert(1)";
    // The loop runs across every kind from RefAddressToOpen to RefWebPicture, in each of the three
    // modes.
    for (int kind = RefAddressToOpen; kind <= RefWebPicture; ++kind) {
        for (int mode : {RefSilent, RefWarn, RefWarnAndAsk}) {
            Check check;
            check.host.answers = {AnswerYes, AnswerYes};
            std::string reference = "JavaScript:alert(1)";
            int linkType = LinkSameSite;
            EXPECT_FALSE(check.Run(reference, mode, kind, linkType, BannerPictureRules)) << kind << " " << mode;
            EXPECT_EQ(check.report, unsigned(ReportWrongType));
            if (mode == RefSilent) {
                EXPECT_TRUE(check.host.boxes.empty());
            } else {
                ASSERT_EQ(check.host.boxes.size(), 1u) << kind << " " << mode;
                EXPECT_EQ(check.host.boxes[0].prompt, expected);
            }
        }
    }
    // The other script schemes and the named-reference form are refused in silent mode too.
    RunTable({
        {RefLinkTarget, 0, "vbscript:MsgBox(1)", false, "", 0},
        {RefWeb, 0, "data:text/html,<b>x</b>", false, "", 0},
        {RefMedia, 0, "data:image/gif;base64,R0lGOD", false, "", 0},
        {RefLinkTarget, 0, "javascript&colon;alert(1)", false, "", 0},
    });
}

// Kind 1 checks a web address and kind 2 an e-mail address, which gains "mailto:". Kind 0 passes
// the text through. A refusal shows a box and returns nullopt.
TEST(CheckAddressToOpen, ChecksWebAndEmailAddresses) {
    ScriptedHost host;
    Messenger ui{host};
    EXPECT_EQ(CheckAddressToOpen(ui, "www.example.com", 1), "http://www.example.com");
    EXPECT_EQ(CheckAddressToOpen(ui, "ann@example.com", 2), "mailto:ann@example.com");
    EXPECT_EQ(CheckAddressToOpen(ui, "anything at all", 0), "anything at all");
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(CheckAddressToOpen(ui, "not an address", 2), std::nullopt);
    EXPECT_EQ(CheckAddressToOpen(ui, "intranet", 1), std::nullopt);
    EXPECT_EQ(host.boxes.size(), 2u);
    // An address that would run in the browser is refused even unchecked.
    for (int kind : {0, 1, 2}) {
        EXPECT_EQ(CheckAddressToOpen(ui, "javascript:alert(1)", kind), std::nullopt) << kind;
        EXPECT_THAT(host.boxes.back().prompt, ::testing::HasSubstr("\"javascript:\" cannot be used"));
    }
    EXPECT_EQ(host.boxes.size(), 5u);
}

TEST(ChooseFile, ChecksAnOpenedPictureOrSound) {
    TempFolder folder;
    WriteBytes(folder / "photo.bmp", "x");
    WriteBytes(folder / "photo.gif", "x");
    ScriptedHost host;
    Messenger ui{host};
    // The three queued answers serve the three calls in order.
    host.fileAnswers = {folder / "photo.bmp", folder / "photo.gif", folder / "notes.bmp"};
    // An opened picture must be GIF or JPEG: the BMP is refused with a box and "" is returned, and
    // the next call takes the GIF.
    EXPECT_EQ(ChooseFile(ui, false, FilePicture, "Browse", {}, false), "");
    EXPECT_EQ(host.boxes.at(0).prompt, "You must provide a file that is in GIF or JPEG format.");
    EXPECT_EQ(ChooseFile(ui, false, FilePicture, "Browse", {}, false), folder / "photo.gif");
    // A file chosen for saving is neither checked for format nor required to exist.
    EXPECT_EQ(ChooseFile(ui, true, FileText, {}, {}, true), folder / "notes.bmp");   // saving: no check
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.choosers.at(0).title, "Browse");
}

// The sound filter parses into four entries, the first combining the patterns of the rest. An
// unknown kind such as 7 finds nothing.
TEST(FileKinds, FiltersAsEntries) {
    const FileKind* sound = FindFileKind(FileSound);
    ASSERT_NE(sound, nullptr);
    std::vector<FilterEntry> entries = ParseFilter(sound->Filter);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Label, "All sound files");
    EXPECT_EQ(entries[0].Patterns, (std::vector<std::string>{"*.wav", "*.au", "*.mid", "*.midi"}));
    EXPECT_EQ(entries[3].Patterns, (std::vector<std::string>{"*.mid", "*.midi"}));
    EXPECT_EQ(FindFileKind(FileTour)->DefaultExtension, ".vtr");
    EXPECT_EQ(FindFileKind(7), nullptr);
}

}  // namespace
}  // namespace roamlet
