/*
 * Holds the table of file kinds for the file dialog and turns a kind's filter string into label
 * and pattern entries. ChooseFile asks the host for a path and, only when opening, runs
 * CheckPickedFile, which checks pictures and sounds against their FileRules through
 * CheckReference.
 */
#include "app/platform/file_kinds.h"

namespace roamlet {

namespace {

constexpr FileKind kKinds[] = {
    {FileTour, "Virtual tours|*.vtr", ".vtr"},
    {FileText, "Text files|*.txt|All files|*.*", ".txt"},
    {FilePicture, "All pictures|*.gif;*.jpg|GIF images|*.gif|JPEG images|*.jpg", ""},
    {FileSound, "All sound files|*.wav;*.au;*.mid;*.midi|WAV sounds|*.wav|AU sounds|*.au|MIDI sounds|*.mid;*.midi", ""},
    {FileTourOrArchive, "Virtual tours and tour archives|*.vtr;*.zip|Virtual tours|*.vtr|Tour archives|*.zip", ".vtr"},
};

// Every separator starts a new part, so "a|b|" gives "a", "b" and "", and an empty text gives one
// empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::span<const FileKind> FileKinds() {
    return kKinds;
}

const FileKind* FindFileKind(int kind) {
    for (const FileKind& k : kKinds) {
        if (k.Kind == kind) return &k;
    }
    return nullptr;
}

std::vector<FilterEntry> ParseFilter(std::string_view filter) {
    std::vector<FilterEntry> entries;
    std::vector<std::string> parts = Split(filter, '|');
    // Parts are taken in label and pattern pairs: "Text files|*.txt|All files|*.*" gives two
    // entries, and a last label without patterns is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        entries.push_back({parts[i], Split(parts[i + 1], ';')});
    }
    return entries;
}

const FileRules* PickedFileRules(int kind) {
    switch (kind) {
        case FilePicture: return &PictureRules;
        case FileSound: return &SoundRules;
        default: return nullptr;
    }
}

std::string ChooseFile(Messenger& ui, bool save, int kind, const std::string& title, const std::string& proposedPath,
                       bool fallBack) {
    std::string path = ui.host().ChooseFile(save, kind, title, proposedPath, fallBack);
    if (path.empty()) return {};
    if (!save && !CheckPickedFile(ui, path, kind)) return {};
    return path;
}

bool CheckPickedFile(Messenger& ui, std::string& path, int kind) {
    const FileRules* rules = PickedFileRules(kind);
    int linkType = 0;
    // Kinds without rules pass unchecked; the link type CheckReference reports is not used here.
    return !rules || CheckReference(ui, path, RefWarn, RefPickedFile, linkType, *rules);
}

}  // namespace roamlet
