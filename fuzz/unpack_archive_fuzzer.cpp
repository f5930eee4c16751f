// Unpacks the input as a tour archive from a stranger into a fresh folder.
// Whatever it holds, nothing may be written outside that folder, nothing
// but plain files and folders may appear in it, and a refused archive
// leaves the folder empty; sanitizer reports and time-outs stop the run.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "archive/tour_archive.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The run's scratch folder, made once and removed at the exit.
const fs::path& Scratch() {
    static const fs::path* folder = [] {
        std::string pattern = (fs::temp_directory_path() / "roamlet-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("no scratch folder");
        auto* path = new fs::path(pattern);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Scratch(), ec);
        });
        return path;
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const fs::path zip = Scratch() / "in.zip";
    const fs::path out = Scratch() / "out";
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out / "inner");
    std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    roamlet::ArchiveLimits limits;
    limits.Bytes = 8 << 20;
    limits.Entries = 200;
    const roamlet::ArchiveUnpack result = roamlet::UnpackTourArchive(zip.string(), (out / "inner").string(), limits);

    // Only the chosen folder changed.
    for (const auto& entry : fs::directory_iterator(Scratch()))
        if (entry.path() != zip && entry.path() != out) Fail("something was written beside the chosen folder");
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path() != out / "inner") Fail("something was written beside the chosen folder");
    bool empty = true;
    for (const auto& entry : fs::recursive_directory_iterator(out / "inner")) {
        empty = false;
        const fs::file_status status = entry.symlink_status();
        if (!fs::is_regular_file(status) && !fs::is_directory(status)) Fail("an entry that is not a plain file or folder");
    }
    if (!result.Problem.empty() && !empty) Fail("a refused archive left files behind");
    if (result.Problem.empty() && result.TourFile.empty()) Fail("unpacked without a tour file");
    return 0;
}
