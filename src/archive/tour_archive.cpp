/*
 * Writes a tour and its files into a zip archive, and unpacks such an archive into a folder.
 * Export rewrites a copy of the tour so that files from outside its folder carry the names
 * collecting would give them. It stores the tour text and each file once, comparing names without
 * regard to case, and writes to a ".part" file that is renamed into place only after libzip closes
 * it. Unpacking checks every entry first: its name, type, duplicates, sizes, existing files and
 * the folders on the way. Only then does it write, removing everything it made if any write fails.
 */
#include "archive/tour_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <set>

#include "app/document/collect_files.h"
#include "app/platform/file_io.h"
#include "app/platform/system_paths.h"
#include "app/queries/tour_files_in_use.h"
#include "model/cp1252.h"
#include "model/values.h"
#include "tourfile/tour_writer.h"

namespace roamlet {

namespace {

namespace fs = std::filesystem;

// Falls back to a fixed text when there is no archive or libzip gives no message.
std::string ZipError(zip_t* archive) {
    const char* text = archive ? zip_strerror(archive) : nullptr;
    return text ? std::string(text) : std::string("unknown error");
}

// Adds a file of the disk under `name` (UTF-8); false when libzip refused.
bool AddFile(zip_t* archive, const std::string& systemPath, const std::string& name) {
    // libzip reads the disk file when the archive is closed, not at this point.
    zip_source_t* source = zip_source_file(archive, systemPath.c_str(), 0, -1);
    if (!source) return false;
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        // When the add fails, the archive has not taken the source, so it is freed here. On
        // success the archive owns it.
        zip_source_free(source);
        return false;
    }
    return true;
}

}  // namespace

ArchiveExport ExportTourArchive(const Tour& tour, const std::string& zipPath) {
    ArchiveExport result;
    // Unsaved tours are refused, because both the tour entry's name and the local references are
    // worked out from TourPath.
    if (tour.TourPath.empty()) {
        result.Problem = "The tour has not been saved yet. Save it first, then export it.";
        return result;
    }
    // The files from elsewhere are named as collecting would name them; in
    // the archive only.
    const CollectPlan plan = PlanCollect(tour);
    // Only the copy has its references rewritten; the caller's tour keeps its own.
    Tour archived = tour;
    ForEveryFileReference(archived, CollectedReferences(tour.TourPath, plan));
    result.Missing = plan.Missing;

    // Writing under a ".part" name and renaming at the end leaves no half-written archive at
    // zipPath. A leftover ".part" is removed first, because ZIP_EXCL would refuse an existing
    // file.
    const std::string temporary = SystemPath(zipPath) + ".part";
    std::error_code error;
    fs::remove(temporary, error);
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        result.Problem = "The archive " + zipPath + " could not be written.";
        return result;
    }
    // Discards the archive without writing it, removes the temporary file and hands back the
    // result with Problem set.
    auto fail = [&](const std::string& problem) {
        zip_discard(archive);
        fs::remove(temporary, error);
        result.Problem = problem;
        return result;
    };
    // The tour text must live until the archive is closed.
    const std::string text = BuildTourText(archived);
    zip_source_t* tourSource = zip_source_buffer(archive, text.data(), text.size(), 0);
    const std::string tourName = Cp1252ToUtf8(FileNameOf(tour.TourPath));
    // The tour entry is named after the tour file's own name, passed through Cp1252ToUtf8.
    if (!tourSource || zip_file_add(archive, tourName.c_str(), tourSource, ZIP_FL_ENC_UTF_8) < 0) {
        if (tourSource) zip_source_free(tourSource);
        return fail("The tour could not be added to the archive: " + ZipError(archive) + ".");
    }
    // Names are kept in lower case, so two references that differ only in case are stored once and
    // none can shadow the tour file.
    std::set<std::string> stored{ToLower(tourName)};
    auto store = [&](const std::string& source, const Text& name) {
        // The name is normalised (backslashes become slashes, "a/./b" becomes "a/b") before the
        // duplicate test. A name already stored is skipped and still counts as success.
        const std::string entry = Cp1252ToUtf8(fs::path(ForwardSlashes(name)).lexically_normal().generic_string());
        if (!stored.insert(ToLower(entry)).second) return true;
        if (!AddFile(archive, SystemPath(source), entry)) return false;
        ++result.Files;
        return true;
    };
    for (const CollectedFile& file : plan.Files)
        if (!store(file.Source, file.NewReference)) return fail("The file " + file.Source + " could not be added to the archive.");
    // The files in the tour's folder, under the names the tour gives them.
    bool added = true;
    std::string failed;
    // The visitor cannot stop the walk early, so `added` turns every later call into a no-op after
    // a failure, and the first failed path is the one reported.
    ForEveryFileReference(archived, [&](const Text& reference, FileRole) {
        // Non-local and absolute references are skipped here; only relative local ones are looked
        // up in the tour's folder.
        if (!added || !IsLocalFileReference(reference) || IsAbsolutePath(reference)) return;
        const std::string path = ResolveReference(tour.TourPath, reference);
        if (!IsRegularFile(SystemPath(path))) return;   // missing, or collected under its new name
        if (!store(path, reference)) {
            added = false;
            failed = path;
        }
    });
    if (!added) return fail("The file " + failed + " could not be added to the archive.");
    // zip_close is where the file sources are read and the archive is written, so a failure here
    // also goes through fail.
    if (zip_close(archive) < 0) return fail("The archive " + zipPath + " could not be written: " + ZipError(archive) + ".");
    // If the rename fails, the finished ".part" is removed and Problem is set, while Files and
    // Missing stay filled.
    fs::rename(temporary, SystemPath(zipPath), error);
    if (error) {
        fs::remove(temporary, error);
        result.Problem = "The archive " + zipPath + " could not be written.";
    }
    return result;
}

namespace {

// An entry's name made safe to join to the folder, or "" with `why` set.
std::string SafeEntryName(std::string name, std::string& why) {
    // Backslashes count as separators too. Names that are empty, start at the root or carry a
    // drive letter are refused.
    for (char& ch : name)
        if (ch == '\\') ch = '/';
    if (name.empty() || name.front() == '/' || (name.size() > 1 && name[1] == ':')) {
        why = "it holds an entry with a full path (" + name + ")";
        return {};
    }
    std::string clean;
    size_t start = 0;
    // Splits on '/', drops empty and "." parts and refuses any "..". For example, "pics//./a.jpg"
    // becomes "pics/a.jpg" and "pics/../x" is refused. Running until start passes the end means
    // the text after the last slash is handled too.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            why = "it holds an entry that would be written outside the folder (" + name + ")";
            return {};
        }
        if (!part.empty() && part != ".") clean += (clean.empty() ? "" : "/") + part;
        start = end + 1;
    }
    // A name made only of slashes and dots ends up empty, and the caller treats "" as a refusal.
    if (clean.empty()) why = "it holds an entry without a name";
    return clean;
}

// Index is the entry's position in the archive. Size is the declared uncompressed size, or 0 when
// libzip gives none.
struct Entry {
    zip_uint64_t Index = 0;
    std::string Name;     // safe, relative, UTF-8
    bool Folder = false;
    zip_uint64_t Size = 0;
};

// Whether every folder on the way to `relative` below `base` is a real
// folder or not there yet (never a link that would lead elsewhere).
bool PlainWay(const fs::path& base, const std::string& relative) {
    // lstat does not follow links, so a link on the way is not a directory and is refused. The
    // first missing part ends the check with true, since unpacking will make the rest.
    fs::path at = base;
    const fs::path way = fs::path(relative).parent_path();
    for (const fs::path& part : way) {
        at /= part;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) return true;   // made by the unpacking
        if (!S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

// Discards the archive on every return; a read-only archive needs no writing close.
class ZipReader {
public:
    explicit ZipReader(zip_t* archive) : archive_(archive) {}
    ~ZipReader() {
        if (archive_) zip_discard(archive_);
    }
    zip_t* get() const { return archive_; }

private:
    zip_t* archive_;
};

}  // namespace

ArchiveUnpack UnpackTourArchive(const std::string& zipPath, const std::string& folder, const ArchiveLimits& limits) {
    ArchiveUnpack result;
    auto refuse = [&](const std::string& why) {
        result.Problem = "The archive " + zipPath + " was not unpacked: " + why + ".";
        return result;
    };
    if (!IsRegularFile(SystemPath(zipPath))) return refuse("it is not a file that can be read");
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency when it is opened.
    ZipReader reader(zip_open(SystemPath(zipPath).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    zip_t* archive = reader.get();
    if (!archive) return refuse("it is not a zip archive, or it is damaged");
    const fs::path base(SystemPath(folder));
    std::error_code error;
    if (!fs::is_directory(base, error)) return refuse("the folder " + folder + " does not exist");

    // Everything is checked before anything is written.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count is libzip's error value.
    if (count < 0 || count > limits.Entries) return refuse("it holds more entries than a tour could need");
    std::vector<Entry> entries;
    std::set<std::string> names;
    std::uint64_t total = 0;
    std::string tourEntry;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // ZIP_FL_ENC_GUESS lets libzip decode names that are not flagged as UTF-8.
        if (zip_stat_index(archive, i, ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return refuse("it is damaged");
        std::string why;
        Entry entry{i, SafeEntryName(st.name, why), false, st.valid & ZIP_STAT_SIZE ? st.size : 0};
        if (entry.Name.empty()) return refuse(why);
        const std::string raw(st.name);
        // A raw name ending in a slash marks a folder; SafeEntryName has already dropped that
        // slash from Name.
        entry.Folder = !raw.empty() && (raw.back() == '/' || raw.back() == '\\');
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Entries made on Unix carry the file mode in the top 16 bits of the external attributes.
        // Links and other special types are refused, and a directory mode marks a folder even
        // without a trailing slash.
        if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
            const unsigned type = (attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                return refuse("it holds a link or another special entry (" + entry.Name + ")");
            if (type == S_IFDIR) entry.Folder = true;
        }
        // Names are compared in lower case, so "A.jpg" and "a.jpg" clash.
        if (!names.insert(ToLower(entry.Name)).second)
            return refuse("it holds two entries named " + entry.Name);
        // Declared sizes are added up. The write loop later holds each entry to its declared size,
        // so this total also bounds what gets written.
        total += entry.Size;
        if (total > limits.Bytes) return refuse("it would unpack to more than a tour could need");
        // The tour file is the first entry at the top level that is not a folder and whose name
        // ends in ".vtr", in any case.
        if (!entry.Folder && tourEntry.empty() && entry.Name.find('/') == std::string::npos &&
            entry.Name.size() > 4 && EqualsNoCase(entry.Name.substr(entry.Name.size() - 4), ".vtr"))
            tourEntry = entry.Name;
        struct stat there {};
        // Nothing may be overwritten: an existing path is refused unless both it and the entry are
        // folders.
        if (::lstat((base / entry.Name).c_str(), &there) == 0 && !(entry.Folder && S_ISDIR(there.st_mode)))
            return refuse(entry.Name + " is in the folder already");
        if (!PlainWay(base, entry.Name)) return refuse("the way to " + entry.Name + " in the folder is not a plain folder");
        entries.push_back(std::move(entry));
    }
    if (tourEntry.empty()) return refuse("it holds no tour file (.vtr) at its top");

    std::vector<fs::path> made;   // in the order made, removed again on a failure
    auto undo = [&] {
        for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, error);
    };
    // Makes each missing folder on the way and records it for undo. Folders already there are
    // kept; symlink_status makes sure a link is not taken for a folder.
    auto makeFolders = [&](const fs::path& path) {
        fs::path at = base;
        for (const fs::path& part : path) {
            at /= part;
            if (fs::is_directory(fs::symlink_status(at, error))) continue;
            if (::mkdir(at.c_str(), 0755) != 0) return false;
            made.push_back(at);
        }
        return true;
    };
    std::uint64_t written = 0;
    std::vector<char> buffer(1 << 16);
    for (const Entry& entry : entries) {
        if (entry.Folder) {
            if (!makeFolders(entry.Name)) {
                undo();
                return refuse("the folder " + entry.Name + " could not be made");
            }
            continue;
        }
        if (!makeFolders(fs::path(entry.Name).parent_path())) {
            undo();
            return refuse("the folder for " + entry.Name + " could not be made");
        }
        const fs::path target = base / entry.Name;
        // O_EXCL and O_NOFOLLOW refuse a file or link that appeared after the checks.
        const int file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0) {
            undo();
            return refuse(entry.Name + " could not be written");
        }
        // Recorded before writing, so undo also removes a file that was only partly written.
        made.push_back(target);
        zip_file_t* packed = zip_fopen_index(archive, entry.Index, 0);
        std::uint64_t size = 0;
        bool ok = packed != nullptr;
        while (ok) {
            const zip_int64_t got = zip_fread(packed, buffer.data(), buffer.size());
            // 0 means the entry has been read to its end. A negative result fails the test below
            // and ends the loop with ok false.
            if (got == 0) break;
            size += static_cast<std::uint64_t>(got);
            written += static_cast<std::uint64_t>(got);
            // An entry that gives more than it declared is not what it says.
            ok = got > 0 && size <= entry.Size && written <= limits.Bytes &&
                 ::write(file, buffer.data(), static_cast<size_t>(got)) == got;
        }
        if (packed) zip_fclose(packed);
        // A failed close counts as a failed write.
        if (::close(file) != 0) ok = false;
        if (!ok) {
            undo();
            return refuse(entry.Name + " is damaged or larger than the archive says");
        }
    }
    // The folder joined with the tour entry's name, turned back into the program's path form.
    result.TourFile = JoinPath(folder, TourPathFromSystem(tourEntry));
    return result;
}

}  // namespace roamlet
