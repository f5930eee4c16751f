// Reads the input as a tour file and compiles it, as the command-line tool
// does, on one thread or two, keeping the site in memory (the compiler's
// MemoryOutput) so that no folder is made and removed for each input.
// Relative references are taken from the sample tour's folder, so the
// sample's pictures and sounds are measured and copied. Every file of the
// site must lie inside it: a name leading outside stops the run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "app/document/tour_session.h"
#include "compiler/compiler.h"
#include "compiler/font_catalogue.h"
#include "compiler/output.h"
#include "quiet_host.h"
#include "app/document/open_tour.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    roamlet::fuzz::QuietHost host;
    roamlet::MemorySettingsStore store;
    roamlet::Session session(host, store);
    session.programFolder = ROAMLET_SOURCE_DATA_DIR;
    if (!roamlet::ReadTourText(session, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    roamlet::SetUpTourWindow(session);

    roamlet::MemoryOutput site;
    {
        roamlet::NoFontCatalogue fonts;
        roamlet::Compiler compiler(
            session.tour(), session.ui,
            roamlet::CompilerFolders{"/roamlet-fuzz-site", ROAMLET_SOURCE_DATA_DIR, ROAMLET_EXAMPLES_DIR "/Harbour Town"},
            fonts);
        compiler.Output = &site;
        // Half the inputs on two threads, half on one.
        compiler.Jobs = 1 + static_cast<int>(size % 2);
        roamlet::CompileTour(compiler);
    }
    for (const auto& [name, file] : site.Files()) {
        const std::filesystem::path path(name);
        if (path.is_absolute() || path.empty() || *path.begin() == "..") {
            std::fprintf(stderr, "the compile wrote outside its destination: %s\n", name.c_str());
            std::abort();
        }
    }
    return 0;
}
