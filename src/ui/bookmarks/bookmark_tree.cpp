#include "ui/bookmarks/bookmark_tree.h"

namespace roamlet {

bool BookmarkBudget::Take() {
    if (taken_ >= MaxBookmarkEntries) {
        source_.Truncated = true;
        return false;
    }
    ++taken_;
    return true;
}

bool BookmarkBudget::TooDeep(int depth) {
    if (depth <= MaxBookmarkDepth) return false;
    source_.Truncated = true;
    return true;
}

QString BookmarkBudget::Tidy(const QString& text) {
    QString tidy = text.left(MaxBookmarkText);
    for (QChar& c : tidy)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    return tidy.trimmed();
}

bool BookmarkBudget::Add(BookmarkFolder& folder, const QString& name, const QString& address) {
    if (!Take()) return false;
    folder.Bookmarks.push_back({Tidy(name), Tidy(address)});
    return true;
}

}  // namespace roamlet
