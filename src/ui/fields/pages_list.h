// The pages list: every page of the tour with a check box, sorted
// alphabetically, the checked ones making an item's pages text.
//
//   list->Fill(tour, link.Pages, false, 0);      // when its tab is first shown
//   if (!list->Collect(session.ui, link.Pages, "this link")) return;   // on OK
#pragma once

#include <QListWidget>
#include <string>

#include "model/tour.h"

namespace roamlet {

class Messenger;

class PagesList : public QListWidget {
    Q_OBJECT
public:
    explicit PagesList(QWidget* parent = nullptr);

    // FillPagesList: lists the pages when the list is empty, then checks
    // exactly the entries named in the pages text.
    void Fill(const Tour& tour, const std::string& pagesText, bool leaveOutLinksAndSiteMap, int infoPageToLeaveOut);
    // CollectSelectedPages: the checked names joined by CR LF into
    // `pagesText`. With nothing checked and a description, asks; false when
    // the editor is to stay open.
    bool Collect(Messenger& ui, std::string& pagesText, const std::string& description) const;

    // The checked names in list order.
    std::vector<std::string> CheckedPages() const;
};

}  // namespace roamlet
