// The preview folder, the writing of one preview page and the clean-up of
// preview files.
#include "compiler/preview.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/platform/system_paths.h"
#include "compiler/output.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"
#include "model/tour_node.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Together with a number and ".htm" this makes each preview file name, so the names are
// predictable.
constexpr std::string_view kPreviewPrefix = "Roamlet Preview ";
// The limit on numbers that DeletePreviewFiles tries when clearing all files.
constexpr int kMostPreviewFiles = 32767;

// Only absolute values count; an unset, empty or relative variable reads as not known.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Makes the folders above `path` that are missing (owner-only, as ours).
bool MakeParents(const std::string& path, int& error) {
    // The search starts at 1 to skip the root's slash; for "/a/b/c" it makes "/a" and "/a/b", and
    // the last name is left to the caller.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        // A folder that already exists is accepted as it is; only the final folder is checked, by
        // MakePrivateFolder.
        if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    return true;
}

// What is at the path, without following a link: 0 nothing, 1 a file or a
// link (removable), 2 anything else.
int EntryAt(const std::string& systemPath) {
    struct stat st {};
    // lstat does not follow a link, so a link is reported as itself and unlink later removes only
    // the link.
    if (::lstat(systemPath.c_str(), &st) != 0) return 0;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? 1 : 2;
}

// Which item's inclusion decides whether the node's page can be shown: the
// parts of a location, information page or business ask for the item.
TourNode InclusionNode(const TourNode& node) {
    switch (node.Kind) {
    case NodeKind::LocationPart:
    case NodeKind::InfoPagePart:
    case NodeKind::BusinessPart:
        // A part with no item found stands for itself.
        if (const auto item = ItemOfNode(node)) return NodeOfItem(*item);
        return node;
    default: return node;
    }
}

// The page of the node, written in preview mode (false when cancelled).
bool WriteNodePage(Compiler& c, const TourNode& node) {
    const int n = node.Number;
    switch (node.Kind) {
    case NodeKind::BusinessPart:
    case NodeKind::Business: return WriteBusinessPage(c, n);
    case NodeKind::InfoPagePart:
    case NodeKind::InfoPage: return WriteInfoPage(c, n);
    case NodeKind::BusinessCategory: return WriteBusinessListPage(c, n);
    case NodeKind::LocationPart:
    case NodeKind::Location: {
        const TourLocation& location = c.tour().Location(n);
        // A location with more than one scene gets the panoramic page when the setting is on;
        // otherwise it shows its main scene.
        if (c.settings().Panoramas && SceneCount(location) > 1) return WritePanoramicPage(c, n);
        return WriteScenePage(c, n, location.MainScene);
    }
    case NodeKind::Scene: return WriteScenePage(c, n, node.Part);
    case NodeKind::DetailsPart:
        if (node.Part == 0 || node.Part == 1) return WriteHomePage(c);
        if (node.Part == 2) return WriteAcknowledgementsPage(c);
        if (node.Part == 3) return WriteLocalPage(c);
        return true;
    case NodeKind::TourDetails:
    case NodeKind::Map:
    case NodeKind::Level:
    case NodeKind::Tour: return WriteHomePage(c);
    case NodeKind::Link:
    case NodeKind::Links: return WriteLinksPage(c);
    case NodeKind::SiteMap: return WriteSiteMap(c);
    default: return true;   // no page of its own
    }
}

// The page writer under the error reporter: Retry writes it again, Ignore
// goes on (the page may then be missing), anything else ends the preview.
bool WriteUnderReporter(Compiler& c, const TourNode& node) {
    for (;;) {
        FileError error;
        try {
            // A cancel that arrives during the write counts as failure even when the page was
            // written.
            return WriteNodePage(c, node) && !c.CancelRequested;
        } catch (const std::exception&) {
            error = FileErrorOfException(std::current_exception());
        }
        const int answer = ReportFileError(c, error, "", false);
        // A retry asked after a cancel ends the preview instead.
        if (answer == AnswerRetry && !c.CancelRequested) continue;
        return answer == AnswerIgnore && !c.CancelRequested;
    }
}

// The preview folder again before a page goes into it: it may have been
// cleaned away since the start (a temporary folder is tidied now and then).
bool CheckPreviewFolder(Compiler& c, PreviewFiles& files) {
    for (;;) {
        int error = 0;
        // With no folder yet, preparation starts from scratch and clears old files; otherwise the
        // known folder is made again and checked.
        if (files.Folder.empty() ? PreparePreviewFolder(files) : MakePrivateFolder(SystemPath(files.Folder), error))
            return true;
        // Preparation gives no errno, so EACCES is what gets reported.
        if (files.Folder.empty()) error = EACCES;
        const int answer = ReportFileError(c, FileErrorFromErrno(error), files.Folder, true);
        // Only Retry loops; any other answer ends the preview.
        if (answer != AnswerRetry) return false;
    }
}

}  // namespace

PreviewPlaces PreviewPlacesFromEnvironment() {
    PreviewPlaces places;
    places.RuntimeFolder = Environment("XDG_RUNTIME_DIR");
    places.CacheFolder = Environment("XDG_CACHE_HOME");
    if (places.CacheFolder.empty()) {
        const std::string home = Environment("HOME");
        // The cache folder falls back to ~/.cache only when HOME is absolute.
        if (!home.empty()) places.CacheFolder = JoinPath(home, ".cache");
    }
    places.TempFolder = Environment("TMPDIR");
    if (places.TempFolder.empty()) places.TempFolder = "/tmp";
    return places;
}

std::vector<std::string> PreviewFolderCandidates(const PreviewPlaces& places) {
    std::vector<std::string> candidates;
    if (!places.RuntimeFolder.empty()) candidates.push_back(JoinPath(places.RuntimeFolder, "roamlet"));
    if (!places.CacheFolder.empty()) candidates.push_back(JoinPath(places.CacheFolder, "roamlet/preview"));
    if (!places.TempFolder.empty())
        candidates.push_back(JoinPath(places.TempFolder, "roamlet-" + std::to_string(::geteuid())));
    return candidates;
}

bool MakePrivateFolder(const std::string& systemPath, int& error) {
    if (systemPath.empty() || systemPath[0] != '/') {
        error = ENOENT;
        return false;
    }
    std::string path = systemPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!MakeParents(path, error)) return false;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        error = errno;
        return false;
    }
    // A link, or a folder of someone else, could lead the files anywhere.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        // A link or another user's folder gives EPERM, and any other kind of entry gives ENOTDIR.
        error = S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode) ? EPERM : ENOTDIR;
        return false;
    }
    // chmod runs only when group or other bits are set, and only on a folder already checked to be
    // ours.
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) {
        error = errno;
        return false;
    }
    return true;
}

std::string PreviewFileName(const PreviewFiles& files, int number) {
    // For example, Base ".../Roamlet Preview " and number 3 give ".../Roamlet Preview 3.htm".
    return files.Base + std::to_string(number) + ".htm";
}

bool PreparePreviewFolder(PreviewFiles& files, const PreviewPlaces& places) {
    // Cleared first, so a failure leaves both fields empty.
    files.Folder.clear();
    files.Base.clear();
    for (const std::string& candidate : PreviewFolderCandidates(places)) {
        int error = 0;
        if (!MakePrivateFolder(candidate, error)) continue;
        files.Folder = TourPathFromSystem(candidate);
        files.Base = JoinPath(files.Folder, kPreviewPrefix);
        // Deletes the files an earlier run left in the chosen folder.
        DeletePreviewFiles(files, true);
        return true;
    }
    return false;
}

void DeletePreviewFiles(const PreviewFiles& files, bool all) {
    if (files.Base.empty()) return;
    const int last = all ? kMostPreviewFiles : files.Counter;
    for (int number = 1; number <= last; ++number) {
        const std::string path = SystemPath(PreviewFileName(files, number));
        const int entry = EntryAt(path);
        // With files 1 and 2 and nothing at 3, the sweep stops at 3; an entry of another kind
        // neither stops it nor is removed.
        if (entry == 0 && all) return;
        if (entry == 1) ::unlink(path.c_str());
    }
}

std::string EmptyPreviewMessage(const TourNode& node) {
    const bool links = node.Kind == NodeKind::Link || node.Kind == NodeKind::Links;
    return std::string(links ? "The Links" : "This") + " page in your tour is currently empty.";
}

bool PreviewItem(Compiler& c, PreviewFiles& files, const TourNode& node, bool checkOnly, const PreviewOpener& open) {
    c.StageCode = "Pv";
    c.PreviewMode = true;
    InitialiseCompiler(c, checkOnly);
    // The inclusion is asked of the owning item, so a part is shown only when its item is
    // included.
    if (!IsIncluded(c, InclusionNode(node), true, false)) {
        if (!checkOnly) {
            c.ui().SetBusy(NotBusy);
            c.ui().ShowMessage(EmptyPreviewMessage(node), MbInformation, "Preview");
        }
        return false;
    }
    if (checkOnly) return true;

    // Clears the busy state on every return from here on.
    struct NotBusyAtEnd {
        Compiler& c;
        ~NotBusyAtEnd() { c.ui().SetBusy(NotBusy); }
    } notBusyAtEnd{c};
    if (!CheckPreviewFolder(c, files)) return false;
    c.PreviewBase = files.Base;
    // The compiler takes the next number from here and raises PreviewCounter when it writes a
    // page.
    c.PreviewCounter = files.Counter;
    const bool written = WriteUnderReporter(c, node);
    const bool newFile = c.PreviewCounter != files.Counter;
    // The counter is copied back even when writing failed, so DeletePreviewFiles, which goes up to
    // Counter, still covers any file written.
    files.Counter = c.PreviewCounter;
    // An unchanged counter means no page was written, as for a node with no page of its own.
    if (!written || !newFile) return false;
    const std::string page = PreviewFileName(files, files.Counter);
    struct stat st {};
    // The page is handed over only when it is a regular file, not a link put in its place.
    if (::lstat(SystemPath(page).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    c.ui().SetBusy(NotBusy);
    // With no opener set the page is not handed over, and the result is false.
    return open && open(page);
}

}  // namespace roamlet
