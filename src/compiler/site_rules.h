// The rules every page writer shares: which items are included, how a page
// key becomes a file name, and the alphabetical order of items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "model/tour_node.h"

namespace roamlet {

// The keywords "//hide//" (compared in lower case) keep an item out of
// menus, lists and counts.
bool IsHiddenKeywords(std::string_view keywords);

// Whether the node's page or part of pages is in the compiled tour.
bool IsIncluded(const Compiler& c, const TourNode& node, bool strict, bool ignoreHidden);

// Per kind, with 1-based item numbers (the same rules as IsIncluded).
bool LocationIncluded(const Tour& tour, int n, bool ignoreHidden);
bool InfoPageIncluded(const Tour& tour, int n, bool ignoreHidden);
bool BusinessIncluded(const Tour& tour, int n, bool strict, bool ignoreHidden);
bool LinkIncluded(const Tour& tour, int n, bool ignoreHidden);

// The pages a compile writes for the tour's items (after BuildNameOrder):
// the scene and panoramic pages of location n, information page n, the
// list page of a business category and business n's own page. The compile
// writes by these, and every link to such a page is made by them. Hidden
// items' pages are written too; menus, lists and automatic links leave
// hidden items out.
bool WritesLocationPages(const Compiler& c, int location);
bool WritesInfoPage(const Compiler& c, int infoPage);
bool WritesBusinessList(const Compiler& c, int category);
bool WritesBusinessPage(const Compiler& c, int business);

// A page list (page names separated by CR LF) holds the name, compared as
// whole lines without regard to case.
bool PageListContains(std::string_view pages, std::string_view pageName);

// Applies the file-name case (not in preview).
std::string CaseFileName(const Compiler& c, std::string_view name);
// The page's file name with extension and case.
std::string PageFileName(const Compiler& c, std::string_view key);
// "Location" + n, + the facing code when facing >= 0.
std::string LocationKey(int location, int facing = -1);
// "n", "ne", .. "nw".
std::string FacingCode(int facing);

// Where a link of the tour leads: the target, with "mailto:" in front for
// an e-mail link; and the window it opens in.
std::string LinkAddress(const TourLink& link);
std::string LinkWindow(const TourLink& link);

// NameOrder of one kind (1-based item numbers, included items only).
const std::vector<int>& NameOrder(const Compiler& c, NameOrderKind kind);
// Fills c.NameOrder, the optional-page indicators and c.PageCount.
void BuildNameOrder(Compiler& c);

}  // namespace roamlet
