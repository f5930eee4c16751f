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
    return roamlet::PreviewItem(compiler, previewFiles_, key, checkOnly, [this](const std::string& page) {
        return OpenPage(*session_, page, urlOpener_);
    });
}

void MainWindow::PreviewPage(const std::string& key) { PreviewItem(key, false); }

}  // namespace roamlet
