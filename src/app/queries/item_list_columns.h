// The columns of the file list window: their titles and widths for each
// list mode, and the texts of an item's row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

// List modes of the file list window.
enum ListMode : char {
    ListInfoPages = 'i',
    ListBusinesses = 'b',
    ListLinks = 'L',
    ListPictures = 'p',
    ListSounds = '#',
};

bool IsFileListMode(char mode);

struct ListColumn {
    std::string Title;
    int WidthTwips = 0;
};
// The columns of a mode ("Title,3500|Address,3200" for links).
std::vector<ListColumn> ListColumns(char mode);

// The section of the tour a mode lists (the links, the picture files).
TourNode ListSection(char mode);
// Item `number` of an item mode (information page 3).
TourNode ListItemNode(char mode, int number);
// The number of items of the mode's kind.
int ListItemCount(const Tour& tour, char mode);

// The texts of an item row: its name first, then one text for each
// further column of the mode.
std::vector<std::string> ItemRowTexts(const Tour& tour, char mode, int number);

}  // namespace roamlet
