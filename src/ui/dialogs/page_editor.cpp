// Opening the information page, business and scene editor, and what its OK
// makes of the edited copy: one step of the tour, or the location editor's
// copy of a location.
#include "ui/dialogs/page_editor.h"

#include "app/document/session.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "ui/dialogs/page_editor_dialog.h"

namespace roamlet {

namespace {

// The page or business saved into the tour: a renamed item's name changes
// in every pages text too; an item beyond the last is added.
template <class Item>
bool CommitItem(Session& session, Collection collection, int number, const Item& item, const std::string& word,
                std::vector<Item> Tour::*items) {
    const Tour& tour = session.tour();
    const int count = static_cast<int>((tour.*items).size());
    if (number > count) {
        session.document.Edit("Add " + word, EditScope().AddCollection(collection),
                              [&](Tour& t, ItemMoves& moves) {
                                  (t.*items).push_back(item);
                                  moves.Inserted(collection, count + 1, count);
                              });
        session.window.AddItemNode(NodeOfItem({collection, count + 1}));
        return true;
    }
    const Text oldName = (tour.*items).at(static_cast<size_t>(number - 1)).Name;
    const bool renamed = oldName != item.Name;
    session.document.Edit("Edit " + word, renamed ? EditScope::Everything() : EditScope::Item(collection, number),
                          [&](Tour& t, ItemMoves&) {
                              if (renamed) ReplacePageName(t, oldName, item.Name);
                              (t.*items).at(static_cast<size_t>(number - 1)) = item;
                          });
    return true;
}

}  // namespace

bool EditPageItem(QWidget* parent, Session& session, const EditorHooks& hooks, const TourNode& node) {
    const int number = node.Number;
    const int part = node.Part;
    const Tour& tour = session.tour();
    switch (node.Kind) {
        case NodeKind::InfoPagePart:
        case NodeKind::InfoPage: {
            if (number < 1 || number > std::min(tour.InfoPageCount() + 1, MaxInfoPages)) return false;
            PageEditorDialog dialog(parent, session, hooks, PageEditorKind::InfoPage, number, 0, nullptr,
                                    node.Kind == NodeKind::InfoPagePart ? part : 0);
            dialog.commit = [&session](PageEditorDialog& d) {
                return CommitItem(session, Collection::InfoPages, d.number(), d.page, "information page",
                                  &Tour::InfoPages);
            };
            return dialog.exec() == QDialog::Accepted;
        }
        case NodeKind::BusinessPart:
        case NodeKind::Business: {
            if (number < 1 || number > std::min(tour.BusinessCount() + 1, MaxBusinesses)) return false;
            PageEditorDialog dialog(parent, session, hooks, PageEditorKind::Business, number, 0, nullptr,
                                    node.Kind == NodeKind::BusinessPart ? part : 0);
            dialog.commit = [&session](PageEditorDialog& d) {
                return CommitItem(session, Collection::Businesses, d.number(), d.business, "business",
                                  &Tour::Businesses);
            };
            return dialog.exec() == QDialog::Accepted;
        }
        case NodeKind::Scene: {
            if (number < 1 || number > tour.LocationCount() || part > 7) return false;
            PageEditorDialog dialog(parent, session, hooks, PageEditorKind::Scene, number, part);
            dialog.commit = [&session](PageEditorDialog& d) {
                session.document.Edit("Edit scene", EditScope::Item(Collection::Locations, d.number()),
                                      [&](Tour& t, ItemMoves&) { t.Location(d.number()) = d.location; });
                return true;
            };
            return dialog.exec() == QDialog::Accepted;
        }
        default: return false;
    }
}

bool EditSceneOfLocationCopy(QWidget* parent, Session& session, const EditorHooks& hooks, int number,
                             TourLocation& location, int facing) {
    if (facing < 0 || facing > 7) return false;
    PageEditorDialog dialog(parent, session, hooks, PageEditorKind::Scene, number, facing, &location);
    dialog.commit = [&location](PageEditorDialog& d) {
        location = d.location;
        return true;
    };
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace roamlet
