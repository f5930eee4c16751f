// The run context and the preparation of a run.
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "compiler/site_rules.h"

namespace roamlet {

Compiler::Compiler(const Tour& tour, Messenger& ui, CompilerFolders folders, const FontCatalogue& fonts,
                   CompileMonitor* monitor)
    : OutputFolder(std::move(folders.Output)),
      ProgramFolder(std::move(folders.Program)),
      TourFolder(std::move(folders.Tour)),
      tour_(tour),
      ui_(ui),
      fonts_(fonts),
      monitor_(monitor ? monitor : &defaultMonitor_) {
    // Today and the text styles are made here as well as in InitialiseCompiler, so a context that
    // is never initialised still has them. monitor_ falls back to the context's own do-nothing
    // defaultMonitor_, so monitor() is never null.
    Today = CompileDate();
    PrepareTextStyles(*this);
}

void InitialiseCompiler(Compiler& c, bool checkOnly) {
    const TourSettings& s = c.settings();
    // The local-page flag is set before the checkOnly return, so a check gets it too. Either the
    // region map, the region description or any non-empty transport text sets it.
    c.LocalPageExists = !s.RegionMap.empty() || !s.RegionDescription.empty();
    for (const Text& t : s.Transport)
        if (!t.empty()) c.LocalPageExists = true;
    // A check assumes every optional page and every business category exists. It returns before
    // any run state is reset or the phrases are built.
    if (checkOnly) {
        c.LinksPageExists = true;
        c.SiteMapExists = true;
        c.CategoryHasBusinesses.fill(true);
        return;
    }

    c.StageCode = "PC";
    LogProgress(c, "Initialising compiler...");
    c.CopiedAssets.clear();
    c.AssetsByReference.clear();
    c.CancelRequested = false;
    c.IgnoredErrors = 0;
    c.AbandonedFiles = 0;
    c.SystemOutputFolderOf.clear();
    c.SystemOutputFolder.clear();
    c.CanonicalOutputFolder.clear();
    c.MainPagePath.clear();
    c.Summary.clear();
    c.Information.clear();
    c.LocationPages.Clear();
    // The date is read again for each run, so a Compiler used for several compiles dates each at
    // its own start.
    c.Today = CompileDate();
    PrepareTextStyles(c);

    BuildNameOrder(c);
    // Previews get no automatic links, and keep the phrases of the last compile.
    if (!c.PreviewMode) {
        // Bit 1 of AutoLinks turns automatic links on. Without it the phrases are cleared so that
        // no page keeps links from an earlier compile.
        if (c.options().AutoLinks & 1)
            BuildPhraseList(c);
        else
            c.AutoLinkPhrases.Clear();
    }
    c.SiteMapExists = c.PageCount > 0;
    c.ProgressValue = 0;
    // The maximum is one step per page counted by BuildNameOrder, one for the site map, two fixed,
    // two for a CD version and three more. For example, 10 pages with a site map and no CD give
    // 10+1+1+1+3 = 16.
    c.ProgressMaximum = c.PageCount + (c.SiteMapExists ? 1 : 0) + 1 + 1 + (c.CdVersion() ? 2 : 0) + 3;
    if (!c.PreviewMode) {
        c.monitor().SetProgressMaximum(c.ProgressMaximum);
        c.monitor().SetProgressValue(0);
    }
}

}  // namespace roamlet
