// Reads the input as a bookmarks file the user named (told apart by what it
// holds: a places database, a Chromium JSON file or an HTML export) and
// imports every bookmark into a new tour as the link import does. What the
// readers keep must stay within their caps and be tidy; sanitizer reports,
// time-outs and a broken cap stop the run.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/document/link_import.h"
#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "app/document/tour_session.h"
#include "bookmarks/bookmark_links.h"
#include "bookmarks/bookmark_readers.h"
#include "quiet_host.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The file the inputs are written to, in a folder made once per run and
// removed at the exit (kept on the heap: the exit's handlers run after the
// statics are gone).
const std::string& InputFile() {
    static const std::string* file = [] {
        std::string pattern = (fs::temp_directory_path() / "roamlet-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("no scratch folder");
        auto* path = new std::string(pattern + "/bookmarks");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::path(InputFile()).parent_path(), ec);
        });
        return path;
    }();
    return *file;
}

size_t Characters(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool Tidy(const std::string& text) {
    if (Characters(text) > roamlet::MaxBookmarkText) return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return false;
    return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

// Entries of the folder and below; stops the run on a text that is not tidy
// or a folder deeper than the cap.
size_t Check(const roamlet::BookmarkFolder& folder, int depth) {
    if (depth > roamlet::MaxBookmarkDepth + 1) Fail("a folder deeper than the cap");
    size_t entries = folder.Bookmarks.size();
    for (const roamlet::Bookmark& bookmark : folder.Bookmarks)
        if (!Tidy(bookmark.Name) || !Tidy(bookmark.Address)) Fail("an untidy bookmark text");
    for (const roamlet::BookmarkFolder& sub : folder.Folders) {
        if (!Tidy(sub.Name)) Fail("an untidy folder name");
        entries += 1 + Check(sub, depth + 1);
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string& file = InputFile();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) Fail("the input was not written");

    roamlet::BookmarkSource source;
    std::string error;
    if (!roamlet::ReadBookmarksAt(file, source, error)) {
        if (error.empty()) Fail("a refusal without a message");
        return 0;
    }
    if (Check(source.Root, 0) > static_cast<size_t>(roamlet::MaxBookmarkEntries)) Fail("more entries than the cap");

    roamlet::fuzz::QuietHost host;
    roamlet::MemorySettingsStore store;
    roamlet::Session session(host, store);
    session.programFolder = ROAMLET_SOURCE_DATA_DIR;
    roamlet::ResetTour(session);
    const std::vector<roamlet::BookmarkLink> links = roamlet::LinksInFolder(source.Root);
    const int imported = roamlet::ImportLinks(session, links, roamlet::LinkImportOptions{});
    if (imported < 0 || static_cast<size_t>(imported) > links.size() ||
        static_cast<size_t>(imported) > session.tour().Links.size())
        Fail("more links imported than bookmarks read");
    return 0;
}
