// Reads the input as a tour file and compiles it, as the command-line tool
// does, on one thread or two, keeping the site in memory (the compiler's
// MemoryOutput) so that no folder is made and removed for each input.
// Relative references are taken from the sample tour's folder, so the
// sample's pictures and sounds are measured and copied. Every file of the
// site must lie inside it: a name leading outside stops the run as soon as
// the file is written.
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

namespace {

// The site in memory, checking each file's name as it is written.
class CheckedSite : public roamlet::MemoryOutput {
public:
    bool Write(std::string_view name, std::initializer_list<std::string_view> parts, roamlet::FileError& error,
               std::string& where) override {
        return Inside(MemoryOutput::Write(name, parts, error, where), where);
    }
    bool Copy(const std::string& source, std::string_view name, roamlet::FileError& error, bool& sourceFailed,
              std::string& where) override {
        return Inside(MemoryOutput::Copy(source, name, error, sourceFailed, where), where);
    }

private:
    static bool Inside(bool written, const std::string& where) {
        if (!written) return false;
        const std::filesystem::path path(where);
        if (path.is_absolute() || path.empty() || *path.begin() == "..") {
            std::fprintf(stderr, "the compile wrote outside its destination: %s\n", where.c_str());
            std::abort();
        }
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    roamlet::fuzz::QuietHost host;
    roamlet::MemorySettingsStore store;
    roamlet::Session session(host, store);
    session.programFolder = ROAMLET_SOURCE_DATA_DIR;
    if (!roamlet::ReadTourText(session, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    roamlet::SetUpTourWindow(session);

    CheckedSite site;
    roamlet::NoFontCatalogue fonts;
    roamlet::Compiler compiler(
        session.tour(), session.ui,
        roamlet::CompilerFolders{"/roamlet-fuzz-site", ROAMLET_SOURCE_DATA_DIR, ROAMLET_EXAMPLES_DIR "/Harbour Town"},
        fonts);
    compiler.Output = &site;
    // A quarter of the inputs on two threads: for a small tour, starting
    // them and copying the run for each costs more than its pages.
    compiler.Jobs = size % 4 == 1 ? 2 : 1;
    roamlet::CompileTour(compiler);
    return 0;
}
