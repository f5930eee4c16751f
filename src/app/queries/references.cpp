/*
 * Checks a file name, e-mail address or web address that the user typed for one kind of reference.
 * It rewrites the reference into the form the tour stores and says whether it may be used.
 * CheckReference first refuses script addresses, then runs a ReferenceCheck: Classify picks file,
 * e-mail, web or invalid, and LocalFile, Email or Web then check and rewrite. The check holds the
 * caller's text and link type by reference, so stripped or prefixed text and a changed link type
 * reach the caller even when the answer is no. On failure, the mode decides whether the user is
 * warned, asked or told nothing.
 */
#include "app/queries/references.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>
#include <utility>

#include "app/platform/file_io.h"
#include "model/tour.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr std::array<std::string_view, 11> kSchemes{"http",  "file",     "mailto", "ftp",  "https", "gopher",
                                                    "nntp", "prospero", "telnet", "news", "wais"};
constexpr std::array<std::string_view, 53> kHostEndings{
    "at", "au", "ba", "be", "br", "ca", "ch", "cn", "cz", "de", "dk", "ei", "es", "fi", "fr", "gr", "hk", "hu",
    "il", "in", "it", "jp", "kr", "lu", "mx", "nl", "no", "nz", "pl", "pt", "ro", "ru", "se", "sk", "sl", "to",
    "tr", "uk", "us", "com", "org", "net", "gov", "edu", "mil", "rec", "nom", "web", "arts", "firm", "info",
    "shop", "biz"};

// Case-insensitive membership test against a word list such as kSchemes or kHostEndings.
bool OneOf(std::string_view word, auto& words) {
    for (std::string_view w : words) {
        if (EqualsNoCase(word, w)) return true;
    }
    return false;
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsEmailCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_' || c == '@';
}

// Requires exactly one "@", neither first nor last, and only letters, digits, ".", "-" and "_". So
// "a.b@c-d.org" passes, while "a@b@c" and "a b@c" fail.
bool IsEmailAddress(std::string_view address) {
    size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    for (char c : address) {
        if (!IsEmailCharacter(c)) return false;
    }
    return true;
}

// An e-mail address typed where a web address is expected
// ("info@example.com"): an "@", no "://" and no "/". It is never made a web
// address by putting "http://www." before it.
bool LooksLikeEmail(std::string_view text) {
    return text.find('@') != std::string_view::npos && text.find("://") == std::string_view::npos &&
           text.find('/') == std::string_view::npos;
}

// The character a reference at text[at] ("&#106;", "&#x6A;", "&colon;")
// stands for, with its length; the "&" itself when it is none of those.
std::pair<char, size_t> DecodeReference(std::string_view text, size_t at) {
    std::string_view rest = text.substr(at);
    if (rest.size() > 2 && rest[1] == '#') {
        const bool hex = rest[2] == 'x' || rest[2] == 'X';
        size_t end = hex ? 3 : 2;
        unsigned long code = 0;
        const size_t first = end;
        for (; end < rest.size(); ++end) {
            const char ch = rest[end];
            int digit = -1;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (hex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (hex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            if (digit < 0) break;
            // The value is capped at 0x110000 so that a long run of digits cannot overflow.
            // "&#106;" gives 106 with length 6; "&#x6A" without ";" gives 106 with length 5.
            code = std::min(code * (hex ? 16 : 10) + static_cast<unsigned long>(digit), 0x110000UL);
        }
        if (end > first) {
            if (end < rest.size() && rest[end] == ';') ++end;
            // Codes above 255 have no single byte and become "?". A "&#" with no digits falls
            // through to the named references.
            return {code < 256 ? static_cast<char>(code) : '?', end};
        }
    }
    // Named references match regardless of case, so "&COLON;" also gives ":".
    static constexpr std::pair<std::string_view, char> kNamed[] = {{"&colon;", ':'}, {"&tab;", '\t'}, {"&newline;", '\n'}};
    for (const auto& [name, ch] : kNamed)
        if (StartsNoCase(rest, name)) return {ch, name.size()};
    return {'&', 1};
}

enum class Class { File, Email, Web, Invalid };

class ReferenceCheck {
public:
    ReferenceCheck(Messenger& ui, std::string& reference, int mode, int kind, int& linkType, const FileRules& rules,
                   std::string_view baseFolder)
        : ui_(ui), ref_(reference), mode_(mode), kind_(kind), linkType_(linkType), rules_(rules), base_(baseFolder) {}

    // nullopt: invalid; otherwise the answer.
    std::optional<bool> Run();
    // Refused for a reason of its own rather than as invalid: the message
    // saying why ("" when the user has already answered).
    const std::optional<std::string>& refusal() const { return refusal_; }

private:
    Class Classify();
    std::optional<bool> LocalFile();
    std::optional<bool> Email();
    std::optional<bool> Web();
    // An e-mail address where a web address was expected.
    Class EmailForWeb();
    // The extension and size checks of picked files, pictures and sounds.
    bool FileChecks(bool exists);
    bool NamesFile() const { return !FileExists(ref_, false, base_).empty(); }

    Messenger& ui_;
    std::string& ref_;
    int mode_;
    int kind_;
    int& linkType_;
    const FileRules& rules_;
    std::string_view base_;
    std::optional<std::string> refusal_;
};

Class ReferenceCheck::Classify() {
    if (kind_ == RefEmail) return Class::Email;
    // "file:" is removed together with the spaces, slashes and backslashes after it. A "/" is put
    // back only when slashes were removed and no drive letter follows, so "file:a.gif" stays
    // relative as "a.gif".
    if (StartsNoCase(ref_, "file:")) {
        size_t start = 5;
        bool slashes = false;
        while (start < ref_.size() && (ref_[start] == ' ' || ref_[start] == '/' || ref_[start] == '\\')) {
            slashes = slashes || ref_[start] != ' ';
            ++start;
        }
        ref_.erase(0, start);
        // "file:///srv/a.gif" names /srv/a.gif here; "file:///C:/a.gif" C:/a.gif.
        const bool drive = ref_.size() >= 2 && ref_[1] == ':';
        if (slashes && !drive) ref_.insert(0, "/");
        return Class::File;
    }
    // A same-site link holding "://" becomes a web site link. That also stops Web from accepting
    // it unchanged as a same-site name further down.
    if (kind_ == RefLinkTarget && linkType_ == LinkSameSite && ref_.find("://") != std::string::npos) {
        linkType_ = LinkWebSite;
    }
    // An address for e-mail: "mailto:" for the kinds that take e-mail, or a
    // target typed for an e-mail link, whether or not a file of that name
    // exists.
    const bool mailto = StartsNoCase(ref_, "mailto:") &&
                        (kind_ == RefAddressToOpen || kind_ == RefMedia || kind_ == RefLinkTarget);
    const bool emailLink = kind_ == RefLinkTarget && linkType_ == LinkEmail;
    // An existing file outranks the web reading. Web pictures, however, may not be local files,
    // and e-mail readings still go to Email.
    if (NamesFile()) {
        if (kind_ == RefWebPicture) return Class::Invalid;
        return mailto || emailLink ? Class::Email : Class::File;
    }
    // A picked file must name an existing file.
    if (kind_ == RefPickedFile) return Class::Invalid;
    if (mailto || emailLink) return Class::Email;
    if (LooksLikeEmail(ref_)) return EmailForWeb();
    return Class::Web;
}

Class ReferenceCheck::EmailForWeb() {
    if (kind_ == RefLinkTarget) {
        // A link can send e-mail: offered as such (taken so when nobody is asked).
        if (mode_ == RefSilent ||
            ui_.ShowMessage("This is an e-mail address, not a web address:\r\n" + ref_ +
                                "\r\n\r\nDo you want the link to send e-mail to it?",
                            MbYesNo | MbQuestion) == AnswerYes)
            return Class::Email;
        refusal_ = "";
        return Class::Invalid;
    }
    if (kind_ == RefWeb || kind_ == RefWebPicture) {
        refusal_ = "This is an e-mail address, not a web address:\r\n" + ref_ +
                   "\r\n\r\nPlease enter it as an e-mail address instead.";
        return Class::Invalid;
    }
    // Other kinds go on to the web check.
    return Class::Web;
}

bool ReferenceCheck::FileChecks(bool exists) {
    // Only picked files, web pictures and media are tested; every other kind passes.
    if (kind_ != RefMedia && kind_ != RefPickedFile && kind_ != RefWebPicture) return true;
    size_t slash = ref_.find_last_of("\\/");
    size_t dot = ref_.rfind('.');
    // The dot must come after the last slash or backslash, so "dir.v2/readme" has no extension.
    bool ok = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (ok && !rules_.AllowedExtensions.empty()) {
        std::string extensions = "|" + ToUpper(rules_.AllowedExtensions) + "|";
        // AllowedExtensions is a bar-separated list compared in upper case. With "gif|jpg",
        // "a.JPG" is found as "|JPG|" in "|GIF|JPG|".
        ok = extensions.find("|" + ToUpper(ref_.substr(dot + 1)) + "|") != std::string::npos;
    }
    if (!ok) {
        ui_.ShowMessage("You must provide a file that is in " + std::string(rules_.FormatWords) + " format.",
                        MbExclamation, {}, false, 0, AnswerOk);
        return false;
    }
    if (exists && rules_.SizeLimit > 0) {
        std::error_code ec;
        std::uint64_t size = std::filesystem::file_size(PathOnDisk(ref_, base_), ec);
        // A size that cannot be read does not count against the file. A file over the limit is
        // kept only when the user answers Yes.
        if (!ec && size > rules_.SizeLimit) {
            return ui_.ShowMessage(
                       "The file that you have specified is extremely large. It will use a large amount of memory and "
                       "disk space, and will take a very long time to download over a slow Internet connection.\r\n\r\n"
                       "Do you want to use it anyway?",
                       MbYesNo | MbInformation, "Open file", false, AnswerYes, AnswerNo) == AnswerYes;
        }
    }
    return true;
}

std::optional<bool> ReferenceCheck::LocalFile() {
    // The link type becomes same-site before the kind test, so even a refused file leaves it set
    // that way for the caller.
    linkType_ = LinkSameSite;
    if (kind_ == RefAddressToOpen || kind_ == RefEmail || kind_ == RefWeb) return std::nullopt;
    const bool exists = NamesFile();
    // A media file must exist. For the other kinds, a missing file only skips the size test.
    if (kind_ == RefMedia && !exists) return std::nullopt;
    return FileChecks(exists);
}

std::optional<bool> ReferenceCheck::Email() {
    linkType_ = LinkEmail;
    if (kind_ == RefMedia || kind_ == RefWeb) return std::nullopt;
    if (StartsNoCase(ref_, "mailto:")) {
        size_t start = 7;
        while (start < ref_.size() && ref_[start] == ' ') ++start;
        ref_.erase(0, start);
    }
    if (!IsEmailAddress(ref_)) return std::nullopt;
    // Only addresses to open are stored with the "mailto:" prefix.
    if (kind_ == RefAddressToOpen) ref_.insert(0, "mailto:");
    return true;
}

std::optional<bool> ReferenceCheck::Web() {
    auto asWeb = [&](std::string prefix) -> std::optional<bool> {
        ref_.insert(0, prefix);
        linkType_ = LinkWebSite;
        return FileChecks(false);
    };
    size_t colon = ref_.find(':');
    // A listed scheme before the first colon keeps the address unchanged.
    if (colon != std::string::npos && OneOf(std::string_view(ref_).substr(0, colon), kSchemes)) return asWeb("");
    if (StartsNoCase(ref_, "www.")) return asWeb("http://");
    if (kind_ != RefAddressToOpen && kind_ != RefMedia) {
        std::string_view host = ref_;
        host = host.substr(0, host.find('/'));
        host = host.substr(0, host.find('\\'));
        size_t dot = host.rfind('.');
        if (dot != std::string_view::npos) {
            std::string_view ending = host.substr(dot + 1);
            if (OneOf(ending, kHostEndings)) {
                const bool oneDot = host.find('.') == dot;
                return asWeb(oneDot ? "http://www." : "http://");
            }
        }
        // Without a known ending, the text is accepted unchanged unless the link type is web site.
        if (linkType_ != LinkWebSite) return true;
    }
    return std::nullopt;
}

std::optional<bool> ReferenceCheck::Run() {
    // References of four characters or fewer, or holding a quote, "<", ">", "|" or a line break,
    // are invalid before any rewriting.
    if (ref_.size() <= 4 || ref_.find_first_of("\"<>|\r\n") != std::string::npos) return std::nullopt;
    switch (Classify()) {
        case Class::File: return LocalFile();
        case Class::Email: return Email();
        case Class::Web: return Web();
        case Class::Invalid: break;
    }
    return std::nullopt;
}

// Names what the reference should have been: "file name" for picked files, otherwise an e-mail or
// web address, with "or file name" added for media.
std::string InvalidText(int kind, int linkType, const std::string& reference) {
    std::string what;
    if (kind == RefPickedFile) {
        what = "file name";
    } else {
        what = kind == RefEmail || (kind == RefLinkTarget && linkType == LinkEmail) ? "e-mail" : "web";
        what += " address";
        if (kind == RefMedia) what += " or file name";
    }
    return "This does not appear to be a valid " + what + ":\r\n" + reference;
}

// Refuses an address that would run in the visitor's browser, in every
// mode (silently in the silent one).
bool RefuseScriptAddress(Messenger& ui, const std::string& reference, int mode, unsigned* report) {
    const std::string_view scheme = ScriptAddressScheme(reference);
    if (scheme.empty()) return false;
    // The report flag is added whenever a script scheme is found, whether or not a message is
    // shown.
    if (report) *report |= ReportWrongType;
    if (mode != RefSilent)
        ui.ShowMessage("Sorry, addresses beginning with \"" + std::string(scheme) +
                           ":\" cannot be used in a virtual tour, because they could run code in the visitor's web "
                           "browser:\r\n" + reference,
                       MbExclamation, {}, false, 0, AnswerOk);
    return true;
}

}  // namespace

std::string_view ScriptAddressScheme(std::string_view address) {
    static constexpr std::string_view kSchemes[] = {"javascript", "vbscript", "data"};
    char scheme[11];
    size_t length = 0;
    // Up to eleven characters are gathered, enough for the longest listed scheme. A longer run
    // before ":" matches none of them and gives "".
    for (size_t i = 0; i < address.size() && length <= 10;) {
        char ch = address[i];
        size_t size = 1;
        if (ch == '&') std::tie(ch, size) = DecodeReference(address, i);
        i += size;
        // Blanks, control characters and DEL are dropped after references are decoded, so
        // "Java&#x09;Script:" reads as "javascript".
        if (static_cast<unsigned char>(ch) <= ' ' || ch == '\x7f') continue;   // skipped by browsers
        if (ch == ':') {
            for (std::string_view s : kSchemes)
                if (std::string_view(scheme, length) == s) return s;
            return {};
        }
        scheme[length++] = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return {};
}

bool CheckReference(Messenger& ui, std::string& reference, int mode, int kind, int& linkType, const FileRules& rules,
                    std::string_view baseFolder, unsigned* report) {
    // An empty reference is accepted without any check.
    if (reference.empty()) return true;
    if (RefuseScriptAddress(ui, reference, mode, report)) return false;
    ReferenceCheck check(ui, reference, mode, kind, linkType, rules, baseFolder);
    if (std::optional<bool> usable = check.Run()) return *usable;

    if (report) *report |= ReportWrongType;
    // A refusal, even an empty one, ends the check as No without showing the invalid-address text.
    if (const std::optional<std::string>& refusal = check.refusal()) {
        if (mode != RefSilent && !refusal->empty()) ui.ShowMessage(*refusal, MbExclamation, {}, false, 0, AnswerOk);
        return false;
    }
    std::string text = InvalidText(kind, linkType, reference);
    switch (mode) {
        case RefWarn:
            ui.ShowMessage(text, MbExclamation, {}, false, 0, AnswerOk);
            return false;
        case RefWarnAndAsk:
            // Here the user may keep a reference that the check has judged invalid, in whatever
            // form Classify and the rewriting steps left it.
            return ui.ShowMessage(text + "\r\n\r\nDo you want to use it anyway?", MbYesNo | MbExclamation, {}, false,
                                  AnswerNo, AnswerNo) == AnswerYes;
        default:
            return false;
    }
}

std::optional<std::string> CheckAddressToOpen(Messenger& ui, std::string address, int kind) {
    if (RefuseScriptAddress(ui, address, RefWarn, nullptr)) return std::nullopt;
    // A web address must look like one: a bare word is not taken as a file
    // of the same site here.
    int linkType = LinkWebSite;
    if (kind == 1 && !CheckReference(ui, address, RefWarn, RefWeb, linkType)) return std::nullopt;
    if (kind == 2) {
        if (!CheckReference(ui, address, RefWarn, RefEmail, linkType)) return std::nullopt;
        address.insert(0, "mailto:");
    }
    return address;
}

}  // namespace roamlet
