/*
 * Holds the window-free rules behind the tour's editing fields. It builds and edits the
 * separator-joined list of pages a feature appears on. It maps location pickers to entries and
 * selection indexes. It guards and limits text fields through Messenger prompts, and breaks text
 * into printed lines using a caller-supplied `fits` test. It also writes printed titles, closing
 * lines and picture information, and offers a link's target as a business address. The user's
 * answer to each prompt decides whether the action goes on. Only OfferLinkAsBusinessAddress
 * changes the tour, as one recorded edit followed by removing the link.
 */
#include "app/rules/field_rules.h"

#include <algorithm>

#include "model/app_info.h"
#include "app/platform/destructive_questions.h"
#include "app/document/item_commands.h"
#include "app/platform/messages.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "model/item_keys.h"
#include "model/tour_change.h"
#include "model/values.h"

namespace roamlet {

// The entries, in order of addition, are: fixed pages, information pages (the 1-based
// `infoPageToLeaveOut` is skipped), business category names, business names and location names.
// The stable sort ignores case, so names equal but for case keep that order. Duplicates are kept.
std::vector<std::string> PagesListEntries(const Tour& tour, bool leaveOutLinksAndSiteMap, int infoPageToLeaveOut) {
    std::vector<std::string> names{"Home Page", "Local information", "Acknowledgements"};
    if (!leaveOutLinksAndSiteMap) {
        names.emplace_back("Links");
        names.emplace_back("Site Map");
    }
    names.emplace_back("Introduction");
    names.emplace_back("Terms and Conditions");
    for (int n = 1; n <= tour.InfoPageCount(); ++n)
        if (n != infoPageToLeaveOut) names.push_back(tour.InfoPage(n).Name);
    for (int category = 0; category < 7; ++category) names.push_back(BusinessCategoryName(category));
    for (const auto& business : tour.Businesses) names.push_back(business.Name);
    for (const auto& location : tour.Locations) names.push_back(location.Name);
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return ToLower(a) < ToLower(b); });
    return names;
}

bool PagesTextHas(std::string_view pagesText, std::string_view pageName) {
    return ListHasEntry(pagesText, PagesSeparator, pageName);
}

// Builds the text that PagesTextHas searches. The separator goes only between names, so an empty
// list gives "".
std::string JoinPages(const std::vector<std::string>& checkedNames) {
    std::string text;
    for (const auto& name : checkedNames) {
        if (!text.empty()) text += PagesSeparator;
        text += name;
    }
    return text;
}

// Passes when something is checked or there is no description to ask about. Otherwise it asks
// OK/Cancel and passes only on OK.
bool AcceptSelectedPages(Messenger& ui, bool anyChecked, std::string_view description) {
    if (anyChecked || description.empty()) return true;
    const std::string prompt =
        "You have not selected any pages in your tour on which to include " + std::string(description) + ".";
    return ui.ShowMessage(prompt, MbOkCancel | MbExclamation) == AnswerOk;
}

// After its message, this returns the text unchanged when the subject is already on all pages or
// on this one. Otherwise it appends the page, with a separator if the text was not empty.
std::string AddPageToList(Messenger& ui, std::string_view pagesText, std::string_view pageName, bool onAllPages,
                          std::string_view subject) {
    if (onAllPages) {
        ui.ShowMessage(std::string(subject) + " is already included on all pages in the tour.", MbInformation);
        return std::string(pagesText);
    }
    if (PagesTextHas(pagesText, pageName)) {
        ui.ShowMessage(std::string(subject) + " is already included on this page.", MbInformation);
        return std::string(pagesText);
    }
    std::string text(pagesText);
    if (!text.empty()) text += PagesSeparator;
    text += pageName;
    return text;
}

// Location numbers are 1-based. A `leaveOut` of 0 or out of range leaves none out, and Number
// keeps each entry's location.
std::vector<LocationEntry> LocationListEntries(const Tour& tour, int leaveOut) {
    std::vector<LocationEntry> entries;
    for (int n = 1; n <= tour.LocationCount(); ++n)
        if (n != leaveOut) entries.push_back({tour.Location(n).Name, n});
    return entries;
}

// Zero or less counts back from the end of the fixed entries. With fixedCount 2, select 0 gives
// index 1, -1 gives 0 and -2 gives -1 (none). A positive select is a location number found after
// the fixed entries: the location at entries[3] gives 5, and a left-out location gives -1.
int LocationListSelection(const std::vector<LocationEntry>& entries, int fixedCount, int select) {
    if (select <= 0) {
        const int index = fixedCount + select - 1;
        return index >= 0 && index < fixedCount ? index : -1;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Number == select) return fixedCount + static_cast<int>(i);
    return -1;
}

// A maxLength of zero or less means DefaultTextFieldLimit.
int TextFieldLimit(int maxLength) { return maxLength > 0 ? maxLength : DefaultTextFieldLimit; }

// The selection is replaced by the paste, so only the unselected text stays. Without a selection
// the whole text counts as replaced, as in TextFieldGuard. For example, limit 100, text 80 and
// selection 30 leave 50 staying, so there is room for 50. The result is never below 0.
int PasteRoom(int limit, int textLength, int selectedLength) {
    const int staying = selectedLength > 0 ? textLength - selectedLength : 0;
    return std::max(0, limit - staying);
}

bool TextFieldGuard(Messenger& ui, int action, std::string_view text, bool hasSelection) {
    const bool overwrites = action == TextClear || action == TextLoad || (action == TextPaste && !hasSelection);
    // The overwrite question is asked only when the text has content after Trim, so
    // whitespace-only text is replaced without asking.
    if (!Trim(text).empty() && overwrites)
        return ui.ShowMessage("The text that you have already entered will be overwritten.",
                              MbOkCancel | MbInformation | MbDestructive) == AnswerOk;
    // Save, copy and print refuse only truly empty text; text that is only spaces passes.
    if (text.empty() && (action == TextSave || action == TextCopy || action == TextPrint)) {
        ui.ShowMessage("You have not entered any text.", MbExclamation);
        return false;
    }
    return true;
}

bool FitPastedText(Messenger& ui, std::string& clipboardText, int room) {
    if (static_cast<int>(clipboardText.size()) <= room) return true;
    // Cancel leaves clipboardText unchanged. OK cuts it to `room` characters, or to empty when
    // room is negative.
    if (ui.ShowMessage("The text on the clipboard is too long.\r\nIt will be truncated.", MbOkCancel | MbInformation) ==
        AnswerCancel)
        return false;
    clipboardText.resize(static_cast<size_t>(std::max(0, room)));
    return true;
}

namespace {

std::string_view DropLeadingSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// The break points of a line: each space, or a tab standing before the
// next space.
std::vector<size_t> BreakPoints(std::string_view line) {
    std::vector<size_t> points;
    size_t from = 0;
    while (from < line.size()) {
        // A break point is found while either a space or a tab remains, and the earlier of the two
        // is used.
        const size_t space = line.find(' ', from);
        const size_t tab = line.find('\t', from);
        const size_t point = std::min(space, tab);
        if (point == std::string_view::npos) break;
        points.push_back(point);
        from = point + 1;
    }
    return points;
}

}  // namespace

// The breaking is greedy. The whole rest is taken if it fits. Otherwise the cut is at the last
// break point whose prefix fits, and that piece ends with the break character. If no break point
// after the start fits, the longest fitting prefix is taken, always at least one character, so the
// loop always moves on. Leading spaces are dropped from the next piece. An empty line yields one
// empty piece.
std::vector<std::string> BreakPrintedLine(std::string_view line, const std::function<bool(std::string_view)>& fits) {
    std::vector<std::string> pieces;
    std::string_view rest = line;
    while (!rest.empty()) {
        if (fits(rest)) {
            pieces.emplace_back(rest);
            break;
        }
        size_t cut = 0;
        for (size_t point : BreakPoints(rest)) {
            // A break point at position 0 is never tested and leaves `cut` at 0, which means no
            // usable cut.
            if (point > 0 && !fits(rest.substr(0, point))) break;
            cut = point;
        }
        if (cut > 0) {
            pieces.emplace_back(rest.substr(0, cut + 1));
            rest = DropLeadingSpaces(rest.substr(cut));
            continue;
        }
        size_t length = 1;
        while (length < rest.size() && fits(rest.substr(0, length + 1))) ++length;
        pieces.emplace_back(rest.substr(0, length));
        rest = DropLeadingSpaces(rest.substr(length));
    }
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

// Lines are split at PagesSeparator, the same separator page lists use, and each line is broken
// separately. Empty text gives one empty piece.
std::vector<std::string> BreakPrintedText(std::string_view text, const std::function<bool(std::string_view)>& fits) {
    std::vector<std::string> pieces;
    size_t from = 0;
    while (true) {
        const size_t end = text.find(PagesSeparator, from);
        const std::string_view line = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        for (auto& piece : BreakPrintedLine(line, fits)) pieces.push_back(std::move(piece));
        if (end == std::string_view::npos) break;
        from = end + PagesSeparator.size();
    }
    return pieces;
}

// The tour name comes first, then "Virtual tour of" the area, else "".
std::string PrintedTourTitle(const TourSettings& settings) {
    if (!settings.TourName.empty()) return settings.TourName;
    if (!settings.AreaName.empty()) return "Virtual tour of " + settings.AreaName;
    return {};
}

// Each line starts with CR LF so that it can be appended after the body. The author line appears
// only with an author name, and prefers the home page to the e-mail address. The "Printed by" line
// is always present.
std::string PrintedClosingLines(const TourSettings& settings, std::string_view time, std::string_view date) {
    std::string lines;
    if (!settings.AuthorName.empty()) {
        lines += "\r\nBy " + settings.AuthorName;
        if (!settings.AuthorHomePage.empty())
            lines += " - " + settings.AuthorHomePage;
        else if (!settings.AuthorEmail.empty())
            lines += " - " + settings.AuthorEmail;
    }
    lines += "\r\nPrinted by " + AppName(3) + " at " + std::string(time) + " on " + std::string(date) + ".";
    return lines;
}

std::string FormatByteCount(std::uint64_t bytes) {
    std::string digits = std::to_string(bytes);
    // Commas are inserted from the right, so the earlier positions stay valid. For example,
    // "1234567" becomes "1234,567" at 4, then "1,234,567" at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

std::string PictureInformation(std::string_view reference, std::string_view time, std::string_view date, int width,
                               int height, std::uint64_t bytes) {
    return std::string(reference) + "\r\nLast modified: " + std::string(time) + " on " + std::string(date) +
           "\r\n\r\n" + std::to_string(width) + " x " + std::to_string(height) + " pixels\r\nFile size: " +
           FormatByteCount(bytes) + " bytes";
}

// Nothing changes and a default offer comes back when the business or link number (1-based) is out
// of range, the link is neither a web site nor an e-mail link, or the user does not answer Yes.
BusinessAddressOffer OfferLinkAsBusinessAddress(Session& session, int business, int link) {
    BusinessAddressOffer offer;
    const Tour& tour = session.tour();
    if (business < 1 || business > tour.BusinessCount() || link < 1 || link > tour.LinkCount()) return offer;
    const TourLink& theLink = tour.Link(link);
    const int type = theLink.LinkType;
    if (type != LinkWebSite && type != LinkEmail) return offer;
    // The target is copied into a string because the link is removed below, and the offer still
    // needs the target afterwards.
    const std::string target = theLink.Target;
    const bool web = type == LinkWebSite;
    const std::string prompt = std::string("Do you want to set the ") + (web ? "home page" : "e-mail") +
                               " of this business to " + target + "?";
    if (session.ui.ShowMessage(prompt, MbYesNo | MbQuestion) != AnswerYes) return offer;
    // The home page or e-mail is set as one "Edit business" step before the link removal. The
    // offer is filled first, so it describes the applied change whatever RemoveItem then does.
    session.document.Edit("Edit business", EditScope::Item(Collection::Businesses, business),
                          [&](Tour& t, ItemMoves&) {
                              TourBusiness& edited = t.Business(business);
                              (web ? edited.HomePage : edited.Email) = target;
                          });
    offer = {true, type, target};
    RemoveItem(session, {NodeKind::Link, 0, link}, RemoveAsk);
    return offer;
}

}  // namespace roamlet
