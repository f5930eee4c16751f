// Opening the information page, business and scene editor, and what its OK
// makes of the edited copy: one step of the tour, or the location editor's
// copy of a location.
#include "ui/dialogs/page_editor.h"

#include "app/document/editor_edits.h"
#include "app/document/session.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "ui/dialogs/page_editor_dialog.h"

namespace roamlet {

// The node's kind chooses the editor kind. Part becomes the starting tab only for the *Part kinds.
// Each commit lambda turns the dialog's edited copy into a tour step, and the result is true only
// when the dialog was accepted.
bool EditPageItem(QWidget* parent, Session& session, const EditorHooks& hooks, const TourNode& node) {
    const int number = node.Number;
    const int part = node.Part;
    const Tour& tour = session.tour();
    switch (node.Kind) {
        case NodeKind::InfoPagePart:
        case NodeKind::InfoPage: {
            // A number one past the last page is allowed, up to MaxInfoPages. For example, 3 pages
            // allow 1 to 4, unless 3 is already the maximum.
            if (number < 1 || number > std::min(tour.InfoPageCount() + 1, MaxInfoPages)) return false;
            PageEditorDialog dialog(parent, session, hooks, PageEditorKind::InfoPage, number, 0, nullptr,
                                    node.Kind == NodeKind::InfoPagePart ? part : 0);
            dialog.commit = [&session](PageEditorDialog& d) {
                return StoreInfoPage(session, d.number(), d.page);
            };
            return dialog.exec() == QDialog::Accepted;
        }
        case NodeKind::BusinessPart:
        case NodeKind::Business: {
            if (number < 1 || number > std::min(tour.BusinessCount() + 1, MaxBusinesses)) return false;
            PageEditorDialog dialog(parent, session, hooks, PageEditorKind::Business, number, 0, nullptr,
                                    node.Kind == NodeKind::BusinessPart ? part : 0);
            dialog.commit = [&session](PageEditorDialog& d) {
                return StoreBusiness(session, d.number(), d.business);
            };
            return dialog.exec() == QDialog::Accepted;
        }
        case NodeKind::Scene: {
            // A scene needs an existing location, and part is its facing, where anything above 7
            // is refused.
            if (number < 1 || number > tour.LocationCount() || part > 7) return false;
            PageEditorDialog dialog(parent, session, hooks, PageEditorKind::Scene, number, part);
            dialog.commit = [&session](PageEditorDialog& d) {
                // Storing a scene always reports success, so it cannot keep the dialog open.
                StoreEditedScene(session.document, d.number(), d.location);
                return true;
            };
            return dialog.exec() == QDialog::Accepted;
        }
        default: return false;
    }
}

// The caller's location copy is handed to the dialog. On OK, the dialog's edited copy replaces it,
// and nothing is stored in the session here.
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
