// The kinds of file the file dialog offers, with their filters and default
// extensions, and the dialog step that checks a picked picture or sound.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/messages.h"
#include "app/queries/references.h"

namespace roamlet {

// FileTourOrArchive is the window's Open: a tour, or a zip archive of one.
enum FileKindId : int { FileTour = 0, FileText = 1, FilePicture = 2, FileSound = 3, FileTourOrArchive = 4 };

struct FileKind {
    int Kind;
    // Entries "label|patterns", patterns separated by ";".
    std::string_view Filter;
    std::string_view DefaultExtension;   // "" for none
};

std::span<const FileKind> FileKinds();
// nullptr for a kind not in the table.
const FileKind* FindFileKind(int kind);

struct FilterEntry {
    std::string Label;
    std::vector<std::string> Patterns;   // "*.gif"
};
// "Text files|*.txt|All files|*.*" as its entries.
std::vector<FilterEntry> ParseFilter(std::string_view filter);

// The rules a picked file of the kind must pass (pictures and sounds).
const FileRules* PickedFileRules(int kind);

// The check of a picture or sound the user picked, by the dialog or by
// dragging it from the file manager; false (after telling why) when it is
// refused. Files of other kinds pass.
bool CheckPickedFile(Messenger& ui, std::string& path, int kind);

// Shows the file dialog through the host and, for an opened picture or
// sound, checks the chosen file. "" when cancelled or refused.
std::string ChooseFile(Messenger& ui, bool save, int kind, const std::string& title, const std::string& proposedPath,
                       bool fallBack);

}  // namespace roamlet
