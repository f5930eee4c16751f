// The import of bookmarks as links.
#include "app/document/link_import.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/platform/destructive_questions.h"
#include "app/document/item_commands.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr size_t LongestLinkText = 1000;

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The links as the import leaves them, each with its number before the
// import (0 for a new one). The names are also kept by their lower-case
// form, so that telling whether a name is taken does not look through the
// whole list: an import of many bookmarks of one title stays linear.
class WorkingLinks {
public:
    const std::vector<TourLink>& Links() const { return links_; }
    const std::vector<int>& Origin() const { return origin_; }

    void Add(TourLink link, int origin) {
        std::string key = ToLower(link.Name);
        ++count_[key];
        if (origin == 0) imported_.insert(std::move(key));
        links_.push_back(std::move(link));
        origin_.push_back(origin);
    }

    // Only links that were there before the import are removed.
    void Remove(int index) {
        const auto at = static_cast<size_t>(index);
        const auto it = count_.find(ToLower(links_[at].Name));
        if (it != count_.end() && --it->second == 0) count_.erase(it);
        links_.erase(links_.begin() + index);
        origin_.erase(origin_.begin() + index);
    }

    int Find(std::string_view name) const {
        if (!count_.contains(ToLower(name))) return -1;
        for (size_t i = 0; i < links_.size(); ++i)
            if (EqualsNoCase(links_[i].Name, name)) return static_cast<int>(i);
        return -1;
    }

    // A name no link imported earlier in this run has: bookmarks, unlike
    // files of one folder, may share a title. The numbers tried for a
    // title carry on where the last bookmark of that title stopped.
    std::string UniqueInRun(const std::string& name) {
        const std::string key = ToLower(name);
        if (!imported_.contains(key)) return name;
        size_t& next = nextNumber_[key];
        const std::string stem = name.substr(0, LongestLinkText - 6);
        const std::string stemKey = ToLower(stem);
        for (next = std::max<size_t>(next, 2); next <= links_.size() + 1; ++next) {
            const std::string number = " (" + std::to_string(next) + ")";
            if (!imported_.contains(stemKey + number)) return stem + number;
        }
        return name;
    }

private:
    std::vector<TourLink> links_;
    std::vector<int> origin_;
    std::unordered_map<std::string, int> count_;        // lower-case name: links of that name
    std::unordered_set<std::string> imported_;           // lower-case names imported in this run
    std::unordered_map<std::string, size_t> nextNumber_;  // lower-case title: the next number to try
};

enum class Outcome { Imported, Skipped, Stop };

class Importer {
public:
    Importer(Session& session, const LinkImportOptions& options)
        : session_(session), options_(options) {
        for (size_t i = 0; i < session.tour().Links.size(); ++i) {
            working_.Add(session.tour().Links[i], static_cast<int>(i) + 1);
        }
    }

    Outcome Import(const BookmarkLink& bookmark) {
        std::string name = LinkNameOfBookmark(bookmark.Name);
        if (name.empty()) name = LinkNameOfBookmark(bookmark.Address);
        if (name.empty()) return Outcome::Skipped;
        name = working_.UniqueInRun(name);

        if (const int existing = working_.Find(name); existing >= 0) {
            if (!options_.Overwrite) {
                const int answer = Ask("The following link already exists in your tour:\r\n" + name +
                                           "\r\n\r\nDo you want to overwrite it?",
                                       MbYesNoCancel | MbQuestion | MbDestructive);
                if (answer == AnswerCancel) return Outcome::Stop;
                if (answer != AnswerYes) return Outcome::Skipped;
            }
            if (Ask(RemoveQuestion("the link " + working_.Links()[static_cast<size_t>(existing)].Name),
                    MbYesNo | MbQuestion | MbDestructive, "Delete") != AnswerYes)
                return Outcome::Skipped;
            working_.Remove(existing);
        }

        std::string target = Trim(bookmark.Address);
        if (target.empty() || target.size() > LongestLinkText) {
            Ask("The following favourites item does not appear to contain a web address:\r\n" + name, MbExclamation);
            return Outcome::Skipped;
        }
        if (StartsNoCase(target, "file:")) {
            return Ask("The following link cannot be imported into the tour, because it refers to a local file "
                       "stored on this computer, not a web or e-mail address:\r\n" + name,
                       MbOkCancel | MbExclamation) == AnswerCancel
                       ? Outcome::Stop
                       : Outcome::Skipped;
        }
        int linkType = LinkWebSite;
        std::string checked = target;
        if (!CheckReference(session_.ui, checked, RefSilent, RefLinkTarget, linkType)) {
            // An address that would run code in the visitor's browser is
            // never taken; anything else keeps its text as a web address.
            if (!ScriptAddressScheme(target).empty()) {
                int ignored = LinkWebSite;
                CheckReference(session_.ui, target, RefWarn, RefLinkTarget, ignored);
                return Outcome::Skipped;
            }
            checked = target;
            linkType = LinkWebSite;
        }
        if (linkType != LinkEmail) linkType = LinkWebSite;

        if (working_.Links().size() >= static_cast<size_t>(MaxLinks)) {
            Ask("Sorry, you have too many links in your tour.", MbExclamation, "Add Link");
            return Outcome::Stop;
        }
        TourLink link;
        link.Name = name;
        link.Target = checked;
        link.LinkType = linkType;
        link.NewWindow = options_.NewWindow;
        link.AllPages = options_.AllPages;
        link.Pages = options_.AllPages ? std::string() : options_.Pages;
        working_.Add(std::move(link), 0);
        return Outcome::Imported;
    }

    // One step for everything the import changed.
    void Apply() {
        const std::vector<int>& origin = working_.Origin();
        const bool unchanged = origin.size() == session_.tour().Links.size() &&
                               [&] {
                                   for (size_t i = 0; i < origin.size(); ++i)
                                       if (origin[i] != static_cast<int>(i) + 1) return false;
                                   return true;
                               }();
        if (unchanged) return;
        session_.document.Edit("Import links", EditScope().AddCollection(Collection::Links),
                               [&](Tour& tour, ItemMoves& moves) {
                                   tour.Links = working_.Links();
                                   moves.Set(Collection::Links, origin);
                               });
    }

private:
    int Ask(const std::string& prompt, int style, const std::string& title = {}) {
        return session_.ui.ShowMessage(prompt, style, title);
    }

    Session& session_;
    const LinkImportOptions& options_;
    WorkingLinks working_;
};

}  // namespace

std::string LinkNameOfBookmark(std::string_view title) {
    std::string name(title.substr(0, 4 * LongestLinkText));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = ' ';
    name = Trim(name);
    if (name.size() > LongestLinkText) name = Trim(name.substr(0, LongestLinkText));
    return name;
}

int ImportLinks(Session& session, const std::vector<BookmarkLink>& bookmarks, const LinkImportOptions& options) {
    Importer importer(session, options);
    int imported = 0;
    session.ui.SetBusy(Busy, "Importing links...");
    for (const BookmarkLink& bookmark : bookmarks) {
        const Outcome outcome = importer.Import(bookmark);
        if (outcome == Outcome::Stop) break;
        if (outcome == Outcome::Imported) ++imported;
    }
    importer.Apply();
    session.ui.SetBusy(NotBusy);
    return imported;
}

void ReportImportedLinks(Session& session, int count) {
    if (count <= 0) return;
    session.ui.ShowMessage(std::to_string(count) + " link" + (count == 1 ? " was" : "s were") +
                               " imported successfully.",
                           MbInformation);
}

}  // namespace roamlet
