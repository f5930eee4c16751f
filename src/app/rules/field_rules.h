// The rules behind the editors' shared fields that need no window: the
// entries of the pages list and the location list, the pages text, the room
// left for pasted text, the breaking of printed lines, the lines printed
// around a text, and the offer of a dropped link as a business's address.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tour.h"

namespace roamlet {

class Messenger;
struct Session;

// The separator of the names in a pages text.
inline constexpr std::string_view PagesSeparator = "\r\n";

// Every page of the tour as the pages list names it, sorted alphabetically
// without regard to case. `leaveOutLinksAndSiteMap` drops "Links" and
// "Site Map"; `infoPageToLeaveOut` (1-based, 0 for none) drops the
// information page being edited.
std::vector<std::string> PagesListEntries(const Tour& tour, bool leaveOutLinksAndSiteMap, int infoPageToLeaveOut);

// True when `pageName` is a line of the pages text (case ignored).
bool PagesTextHas(std::string_view pagesText, std::string_view pageName);

// The pages text of the checked entries: their names joined by CR LF.
std::string JoinPages(const std::vector<std::string>& checkedNames);

// The end of CollectSelectedPages: with nothing checked and a description,
// asks whether the item is to be kept on no pages. True when the editor
// may close.
bool AcceptSelectedPages(Messenger& ui, bool anyChecked, std::string_view description);

// AddPageToList: the pages text with `pageName` appended, or unchanged
// (after an information message) when the item is on all pages or the page
// is already a line of it.
std::string AddPageToList(Messenger& ui, std::string_view pagesText, std::string_view pageName, bool onAllPages,
                          std::string_view subject);

// An entry of the location list: the location's name and number.
struct LocationEntry {
    std::string Name;
    int Number = 0;
};
// Every location but `leaveOut` (0 for none), in collection order.
std::vector<LocationEntry> LocationListEntries(const Tour& tour, int leaveOut);
// The index of the entry FillLocationList selects: a location's entry
// when `select` is positive (-1 when it is not listed), otherwise the fixed
// entry at fixedCount + select - 1.
int LocationListSelection(const std::vector<LocationEntry>& entries, int fixedCount, int select);

// The length limit of a text field: its maximum length, or 63000
// characters for a field without one (0).
inline constexpr int DefaultTextFieldLimit = 63000;
int TextFieldLimit(int maxLength);
// How many characters a paste may bring: the limit less what stays (the
// text outside the selection; nothing without a selection).
int PasteRoom(int limit, int textLength, int selectedLength);

// The actions of a text field's buttons.
enum TextFieldAction : int { TextClear = 0, TextLoad = 1, TextSave = 2, TextCopy = 3, TextPaste = 4, TextPrint = 5 };
// The guard before an action: asks before overwriting a text with more
// than blanks, warns when there is no text to save, copy or print. True
// when the action may go ahead.
bool TextFieldGuard(Messenger& ui, int action, std::string_view text, bool hasSelection);
// The paste's question when the clipboard text is longer than the room:
// the text cut to the room, or false when the user cancels.
bool FitPastedText(Messenger& ui, std::string& clipboardText, int room);

// One printed line broken into the pieces that fit the printable width.
// `fits` tells whether a piece fits. A piece ends at a space (or at a tab
// before the next space) and includes it; the rest starts at that break
// character with leading spaces removed. A first word too wide is cut
// after the last character that fits (at least one).
std::vector<std::string> BreakPrintedLine(std::string_view line, const std::function<bool(std::string_view)>& fits);
// A text's lines (split at CR LF) broken into pieces; an empty line is one
// empty piece.
std::vector<std::string> BreakPrintedText(std::string_view text, const std::function<bool(std::string_view)>& fits);

// The heading printed above a text: the tour's name, or "Virtual tour of "
// and the area; "" when both are empty.
std::string PrintedTourTitle(const TourSettings& settings);
// The closing lines printed below a text; the time and date come in the
// user's short time and long date formats.
std::string PrintedClosingLines(const TourSettings& settings, std::string_view time, std::string_view date);

// A number of bytes as "#,###,###,##0".
std::string FormatByteCount(std::uint64_t bytes);
// The lines of the "Picture Information" box.
std::string PictureInformation(std::string_view reference, std::string_view time, std::string_view date, int width,
                               int height, std::uint64_t bytes);

// What OfferLinkAsBusinessAddress did to the business.
struct BusinessAddressOffer {
    bool Changed = false;
    int LinkType = 0;       // 1 the home page changed, 2 the e-mail address
    std::string Value;      // the new address
};
// Offers a link's target as the home page (web link) or e-mail address
// (e-mail link) of a business; a yes changes the business as one edit and
// then offers the link for removal. Links to files of the site are ignored.
BusinessAddressOffer OfferLinkAsBusinessAddress(Session& session, int business, int link);

}  // namespace roamlet
