// The main window's page preview: one page of the tour written in preview
// mode into the private preview folder and opened in the browser.
#include "compiler/font_catalogue.h"
#include "model/values.h"
#include "ui/main/main_window.h"

namespace roamlet {

bool MainWindow::PreviewItem(const std::string& key, bool checkOnly) {
    if (!CommitPendingEdits()) return false;
    // Preview pages name no generic font families: no fonts are asked about.
    const NoFontCatalogue fonts;
    Compiler compiler(tour(), session_->ui, CompilerFolders{"", session_->programFolder, FolderOf(tour().TourPath)},
                      fonts);
    // A key that names no node has no page, as the picture files have none.
    const TourNode node = NodeOfKey(key).value_or(TourNode{NodeKind::Pictures});
    return roamlet::PreviewItem(compiler, previewFiles_, node, checkOnly, [this](const std::string& page) {
        return OpenPage(*session_, page, urlOpener_);
    });
}

void MainWindow::PreviewPage(const std::string& key) { PreviewItem(key, false); }

}  // namespace roamlet
