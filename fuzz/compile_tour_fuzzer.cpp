// Reads the input as a tour file and compiles it, as the command-line tool
// does, into a scratch folder that this program makes and removes for each
// input. Relative references are taken from the sample tour's folder, so the
// sample's pictures and sounds are copied and measured. The site goes into a
// subfolder of the scratch folder; anything written beside it means the tour
// made the compiler write outside its destination, which stops the run.
#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "app/settings_store.h"
#include "app/tour_session.h"
#include "compiler/compiler.h"
#include "compiler/font_catalogue.h"
#include "quiet_host.h"
#include "app/open_tour.h"

namespace {

namespace fs = std::filesystem;

// The scratch folder of the current input ("" between inputs); removed
// also when a sanitizer stops the program.
std::string scratch;

void RemoveScratch() {
    if (scratch.empty()) return;
    std::error_code ec;
    fs::remove_all(scratch, ec);
    scratch.clear();
}

std::string MakeScratch() {
    std::string pattern = (fs::temp_directory_path() / "roamlet-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_set_death_callback(RemoveScratch);
    std::atexit(RemoveScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    roamlet::fuzz::QuietHost host;
    roamlet::MemorySettingsStore store;
    roamlet::Session session(host, store);
    session.programFolder = ROAMLET_SOURCE_DATA_DIR;
    if (!roamlet::ReadTourText(session, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    roamlet::SetUpTourWindow(session);

    scratch = MakeScratch();
    const fs::path site = fs::path(scratch) / "site";
    fs::create_directory(site);
    {
        roamlet::NoFontCatalogue fonts;
        roamlet::Compiler compiler(
            session.tour(), session.ui,
            roamlet::CompilerFolders{site.string(), ROAMLET_SOURCE_DATA_DIR, ROAMLET_EXAMPLES_DIR "/Harbour Town"},
            fonts);
        roamlet::CompileTour(compiler);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch)) {
        if (entry.path() != site) {
            std::fprintf(stderr, "the compile wrote outside its destination: %s\n", entry.path().c_str());
            std::abort();
        }
    }
    RemoveScratch();
    return 0;
}
