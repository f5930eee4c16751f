// The import of bookmarks as links.
#include "app/link_import.h"

#include <utility>

#include "app/destructive_questions.h"
#include "app/item_commands.h"
#include "app/references.h"
#include "app/session.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Longest link name or address in bytes. Bookmark titles are first cut to four times this before
// cleaning.
constexpr size_t LongestLinkText = 1000;

// Case-insensitive prefix test; false when text is shorter than prefix.
bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The links as the import leaves them, each with its number before the
// import (0 for a new one).
struct WorkingLinks {
    // Starts as a copy of the tour's links and is edited in place during the run; the tour itself
    // stays untouched until Apply.
    std::vector<TourLink> Links;
    // Parallel to Links: the 1-based position the link had in the tour, or 0 if this run added it.
    // Every push and erase must touch both vectors.
    std::vector<int> Origin;

    // Linear, case-insensitive scan returning the first match or -1.
    int Find(std::string_view name) const {
        for (size_t i = 0; i < Links.size(); ++i)
            if (EqualsNoCase(Links[i].Name, name)) return static_cast<int>(i);
        return -1;
    }
};

// A name no link imported earlier in this run has: bookmarks, unlike
// files of one folder, may share a title.
std::string UniqueInRun(const std::string& name, const WorkingLinks& working) {
    // Only names of links added in this run count as taken. A clash with a link already in the
    // tour is left to the overwrite question in Import.
    auto takenInRun = [&](const std::string& candidate) {
        const int i = working.Find(candidate);
        return i >= 0 && working.Origin[static_cast<size_t>(i)] == 0;
    };
    if (!takenInRun(name)) return name;
    // Candidates run " (2)", " (3)" and so on, up to one more than the current link count. If all
    // of them are taken the name comes back unchanged.
    for (size_t i = 2; i <= working.Links.size() + 1; ++i) {
        // Cutting the base to 994 bytes keeps even a three-digit suffix such as " (100)" within
        // the 1000-byte limit.
        std::string candidate = name.substr(0, LongestLinkText - 6) + " (" + std::to_string(i) + ")";
        if (!takenInRun(candidate)) return candidate;
    }
    return name;
}

enum class Outcome { Imported, Skipped, Stop };

class Importer {
public:
    // Origin starts as 1..N, the identity order that Apply treats as no change.
    Importer(Session& session, const LinkImportOptions& options)
        : session_(session), options_(options) {
        for (size_t i = 0; i < session.tour().Links.size(); ++i) {
            working_.Links.push_back(session.tour().Links[i]);
            working_.Origin.push_back(static_cast<int>(i) + 1);
        }
    }

    // Takes the name from the title, or else from the address, and makes it unique within the run.
    // An existing link of that name needs confirming before it is removed. The address is then
    // checked, the link limit enforced, and the new link appended.
    Outcome Import(const BookmarkLink& bookmark) {
        std::string name = LinkNameOfBookmark(bookmark.Name);
        if (name.empty()) name = LinkNameOfBookmark(bookmark.Address);
        if (name.empty()) return Outcome::Skipped;
        name = UniqueInRun(name, working_);

        if (const int existing = working_.Find(name); existing >= 0) {
            if (!options_.Overwrite) {
                const int answer = Ask("The following link already exists in your tour:\r\n" + name +
                                           "\r\n\r\nDo you want to overwrite it?",
                                       MbYesNoCancel | MbQuestion | MbDestructive);
                // Cancel ends the whole import, while any other answer except Yes skips only this
                // bookmark.
                if (answer == AnswerCancel) return Outcome::Stop;
                if (answer != AnswerYes) return Outcome::Skipped;
            }
            if (Ask(RemoveQuestion("the link " + working_.Links[static_cast<size_t>(existing)].Name),
                    MbYesNo | MbQuestion | MbDestructive, "Delete") != AnswerYes)
                return Outcome::Skipped;
            // Dropping the Origin entry with the link is how Apply learns the old link was
            // removed.
            working_.Links.erase(working_.Links.begin() + existing);
            working_.Origin.erase(working_.Origin.begin() + existing);
        }

        std::string target = Trim(bookmark.Address);
        if (target.empty() || target.size() > LongestLinkText) {
            Ask("The following favourites item does not appear to contain a web address:\r\n" + name, MbExclamation);
            return Outcome::Skipped;
        }
        // By this point a confirmed overwrite has already removed the old link, so a bookmark
        // refused here still leaves that removal in place.
        if (StartsNoCase(target, "file:")) {
            return Ask("The following link cannot be imported into the tour, because it refers to a local file "
                       "stored on this computer, not a web or e-mail address:\r\n" + name,
                       MbOkCancel | MbExclamation) == AnswerCancel
                       ? Outcome::Stop
                       : Outcome::Skipped;
        }
        int linkType = LinkWebSite;
        std::string checked = target;
        // The silent check works on a copy, which it may rewrite while setting linkType. If the
        // check fails, the trimmed text is kept as a web address, unless it has a script scheme.
        if (!CheckReference(session_.ui, checked, RefSilent, RefLinkTarget, linkType)) {
            // An address that would run code in the visitor's browser is
            // never taken; anything else keeps its text as a web address.
            if (!ScriptAddressScheme(target).empty()) {
                int ignored = LinkWebSite;
                // Repeats the check with a warning so the user sees why the address was refused.
                CheckReference(session_.ui, target, RefWarn, RefLinkTarget, ignored);
                return Outcome::Skipped;
            }
            checked = target;
            linkType = LinkWebSite;
        }
        // Any type other than e-mail that the check returned is stored as a web site.
        if (linkType != LinkEmail) linkType = LinkWebSite;

        // The count includes this run's additions, so reaching MaxLinks stops the run rather than
        // skipping.
        if (working_.Links.size() >= static_cast<size_t>(MaxLinks)) {
            Ask("Sorry, you have too many links in your tour.", MbExclamation, "Add Link");
            return Outcome::Stop;
        }
        TourLink link;
        link.Name = name;
        link.Target = checked;
        link.LinkType = linkType;
        link.NewWindow = options_.NewWindow;
        link.AllPages = options_.AllPages;
        // Pages is stored only when the link is limited to certain pages.
        link.Pages = options_.AllPages ? std::string() : options_.Pages;
        working_.Links.push_back(std::move(link));
        working_.Origin.push_back(0);
        return Outcome::Imported;
    }

    // One step for everything the import changed.
    void Apply() {
        // Unchanged means Origin is exactly 1..N for the tour's N links: nothing added, removed or
        // reordered. In that case no edit step is recorded.
        const bool unchanged = working_.Origin.size() == session_.tour().Links.size() &&
                               [&] {
                                   for (size_t i = 0; i < working_.Origin.size(); ++i)
                                       if (working_.Origin[i] != static_cast<int>(i) + 1) return false;
                                   return true;
                               }();
        if (unchanged) return;
        // Replaces the whole Links collection in one edit and hands Origin over as its record of
        // moves.
        session_.document.Edit("Import links", EditScope().AddCollection(Collection::Links),
                               [&](Tour& tour, ItemMoves& moves) {
                                   tour.Links = working_.Links;
                                   moves.Set(Collection::Links, working_.Origin);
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

// Control characters and DEL become spaces before trimming. The result is cut to 1000 bytes and
// trimmed again, so "\tNews\n" gives "News".
std::string LinkNameOfBookmark(std::string_view title) {
    std::string name(title.substr(0, 4 * LongestLinkText));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = ' ';
    name = Trim(name);
    if (name.size() > LongestLinkText) name = Trim(name.substr(0, LongestLinkText));
    return name;
}

// Apply runs after the loop even when it stopped early, so links accepted before a Cancel are
// kept. The return value counts Imported outcomes only.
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

// Shows nothing for zero or fewer. Otherwise 1 gives "1 link was imported successfully." and 3
// gives "3 links were imported successfully."
void ReportImportedLinks(Session& session, int count) {
    if (count <= 0) return;
    session.ui.ShowMessage(std::to_string(count) + " link" + (count == 1 ? " was" : "s were") +
                               " imported successfully.",
                           MbInformation);
}

}  // namespace roamlet
