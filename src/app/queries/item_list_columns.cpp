/*
 * Maps each list mode of the file list window to its columns, its tour section, its item nodes,
 * its item count and its row texts. Each mode's column titles and widths come from one constant
 * specification string, which ListColumns parses. ItemRowTexts fills one text per column, with the
 * name first. The picture and sound modes have columns, but ListItemCount gives them no items.
 */
#include "app/queries/item_list_columns.h"

#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

namespace {

std::string_view ColumnSpecification(char mode) {
    switch (mode) {
        case ListLinks: return "Title,3500|Address,3200";
        case ListBusinesses:
            return "Name,3500|Description,4000|Location,2000|Address,2000|Telephone,1400|Fax,1400|E-mail,2500|"
                   "Home page,3200";
        case ListInfoPages: return "Title,3500|Text,4000|Illustration,2000";
        case ListPictures:
        case ListSounds: return "Filename,2800|Used for,2800|File location,2800|Size,900|Modified,1400";
        // An unknown mode gets no columns.
        default: return {};
    }
}

// A postal address on one line: trailing line breaks and blanks dropped,
// each line break turned into ", ".
std::string AddressOnOneLine(std::string_view address) {
    // Example: "1 High St\r\nTown\r\n" is cut to "1 High St\r\nTown" and becomes "1 High St,
    // Town". A lone "\n" or "\r" inside is kept as it is.
    size_t end = address.size();
    while (end > 0 && (address[end - 1] == '\r' || address[end - 1] == '\n' || address[end - 1] == ' ')) --end;
    std::string line;
    for (size_t i = 0; i < end; ++i) {
        if (address.compare(i, 2, "\r\n") == 0) {
            line += ", ";
            ++i;
        } else {
            line += address[i];
        }
    }
    return line;
}

}  // namespace

bool IsFileListMode(char mode) { return mode == ListPictures || mode == ListSounds; }

std::vector<ListColumn> ListColumns(char mode) {
    std::vector<ListColumn> columns;
    std::string_view spec = ColumnSpecification(mode);
    while (!spec.empty()) {
        const size_t bar = spec.find('|');
        const std::string_view column = spec.substr(0, bar);
        const size_t comma = column.rfind(',');
        // The last comma splits the title from the width, so a title may hold commas: "Title,3500"
        // gives {"Title", 3500}.
        columns.push_back({std::string(column.substr(0, comma)), std::stoi(std::string(column.substr(comma + 1)))});
        spec = bar == std::string_view::npos ? std::string_view() : spec.substr(bar + 1);
    }
    return columns;
}

TourNode ListSection(char mode) {
    switch (mode) {
        case ListLinks: return {NodeKind::Links};
        case ListBusinesses: return {NodeKind::Businesses};
        case ListInfoPages: return {NodeKind::InfoPages};
        case ListPictures: return {NodeKind::Pictures};
        // Every mode not listed above, including unknown ones, falls to the sounds section.
        default: return {NodeKind::Sounds};
    }
}

TourNode ListItemNode(char mode, int number) {
    switch (mode) {
        case ListLinks: return {NodeKind::Link, 0, number};
        case ListBusinesses: return {NodeKind::Business, 0, number};
        // Any mode other than links and businesses gives an information page node.
        default: return {NodeKind::InfoPage, 0, number};
    }
}

int ListItemCount(const Tour& tour, char mode) {
    switch (mode) {
        case ListLinks: return tour.LinkCount();
        case ListBusinesses: return tour.BusinessCount();
        case ListInfoPages: return tour.InfoPageCount();
        default: return 0;
    }
}

std::vector<std::string> ItemRowTexts(const Tour& tour, char mode, int number) {
    std::vector<std::string> texts{DescribeNode(tour, ListItemNode(mode, number), DescOwnName)};
    if (mode == ListLinks) {
        const TourLink& link = tour.Link(number);
        // A link of type 2 shows "e-mail " before its target.
        texts.push_back((link.LinkType == 2 ? "e-mail " : "") + link.Target);
    } else if (mode == ListBusinesses) {
        const TourBusiness& business = tour.Business(number);
        // A business whose location number lies outside 1..LocationCount shows an empty location
        // rather than reading a location that is not there.
        const bool located = business.Location >= 1 && business.Location <= tour.LocationCount();
        texts.insert(texts.end(), {business.ShortInfo, located ? tour.Location(business.Location).Name : std::string(),
                                   AddressOnOneLine(business.Address), business.Telephone, business.Fax,
                                   business.Email, business.HomePage});
    } else if (mode == ListInfoPages) {
        const TourInfoPage& page = tour.InfoPage(number);
        // Information pages fill the text and illustration columns, so each item mode yields as
        // many texts as ListColumns gives it columns.
        texts.insert(texts.end(), {Shorten(page.Info, 80), FileNameOf(page.Illustration)});
    }
    return texts;
}

}  // namespace roamlet
