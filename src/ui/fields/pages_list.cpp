/*
 * A checkable list of page names: Fill builds the entries once and ticks those the pages text
 * names, CheckedPages reads the ticks back, and Collect joins them and asks AcceptSelectedPages
 * whether the choice stands.
 */
#include "ui/fields/pages_list.h"

#include "app/rules/field_rules.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

PagesList::PagesList(QWidget* parent) : QListWidget(parent) {
    setAccessibleName(QStringLiteral("Pages"));
    setUniformItemSizes(true);
}

void PagesList::Fill(const Tour& tour, const std::string& pagesText, bool leaveOutLinksAndSiteMap,
                     int infoPageToLeaveOut) {
    // Entries are made only while the list is empty; a later Fill only resets the ticks, so the
    // leave-out arguments count only on the first call.
    if (count() == 0) {
        for (const std::string& name : PagesListEntries(tour, leaveOutLinksAndSiteMap, infoPageToLeaveOut)) {
            auto* entry = new QListWidgetItem(ToQString(name), this);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* entry = item(i);
        entry->setCheckState(PagesTextHas(pagesText, FromQString(entry->text())) ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<std::string> PagesList::CheckedPages() const {
    std::vector<std::string> names;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked) names.push_back(FromQString(item(i)->text()));
    return names;
}

bool PagesList::Collect(Messenger& ui, std::string& pagesText, const std::string& description) const {
    const auto names = CheckedPages();
    // pagesText is overwritten before the acceptance check, so it holds the joined names even when
    // Collect returns false.
    pagesText = JoinPages(names);
    return AcceptSelectedPages(ui, !names.empty(), description);
}

}  // namespace roamlet
