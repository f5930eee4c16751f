/*
 * Finds sets of navigation buttons by their file names, "<Slot> <Name>.gif" in one folder, and
 * tells whether four picture fields form one such set. It also holds the checks the appearance
 * dialog makes before closing: the ordering of font sizes, the completeness of the automatic-link
 * options, and colours equal to the background. The functions are independent of each other; the
 * button functions share the slot order in SlotPrefix, and the checks return message text for the
 * caller to show.
 */
#include "app/rules/appearance_rules.h"

#include <algorithm>
#include <filesystem>

#include "app/platform/system_paths.h"
#include "model/values.h"

namespace roamlet {

namespace fs = std::filesystem;

namespace {

// Slot numbers index this array: 0 Left, 1 Right, 2 Forward, 3 Back. ButtonSetPicture and
// MatchingButtonSet both rely on this order.
constexpr const char* SlotPrefix[4] = {"Left ", "Right ", "Forward ", "Back "};

bool EndsWithNoCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && EqualsNoCase(std::string_view(text).substr(text.size() - end.size()), end);
}
bool StartsWithNoCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && EqualsNoCase(std::string_view(text).substr(0, start.size()), start);
}

// Trailing slashes are stripped so that a folder written with or without one compares equal. At
// least one character is kept, so "/" stays "/".
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

bool FileIn(const std::string& folder, const std::string& name) {
    return IsRegularFile(SystemPath(JoinPath(folder, name)));
}

}  // namespace

std::string ButtonsFolder(const std::string& programFolder) { return JoinPath(programFolder, "Buttons"); }

std::vector<std::string> ButtonSetNames(const std::string& buttonsFolder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(SystemPath(buttonsFolder), error);
    if (error) return names;
    // The error_code increment is used, and the loop stops at the first error, keeping the names
    // found so far.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::string file = TourPathFromSystem(it->path().filename().string());
        // "back " is 5 characters and ".gif" is 4, hence the minimum of 9. For example, "Back
        // Round.gif" (14 characters) yields substr(5, 5), which is "Round".
        if (!EndsWithNoCase(file, ".gif") || !StartsWithNoCase(file, "back ") || file.size() < 9) continue;
        const std::string name = file.substr(5, file.size() - 9);
        // The three sibling names are built with capitalised prefixes and the set name spelled as
        // in the Back file.
        const bool complete = FileIn(buttonsFolder, "Forward " + name + ".gif") &&
                              FileIn(buttonsFolder, "Left " + name + ".gif") &&
                              FileIn(buttonsFolder, "Right " + name + ".gif");
        // The Back entry itself must also be a regular file, not a folder with a matching name.
        if (complete && IsRegularFile(it->path().string())) names.push_back(name);
    }
    // Names are sorted by lowercased copies, so "apple" comes before "Round".
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return ToLower(a) < ToLower(b); });
    return names;
}

std::string ButtonSetPicture(const std::string& buttonsFolder, const std::string& setName, int slot) {
    // `slot` indexes SlotPrefix, so it must be 0 to 3.
    return JoinPath(buttonsFolder, SlotPrefix[slot] + setName + ".gif");
}

// Each picture must lie directly in `buttonsFolder` and carry its slot's prefix. The name from
// slot 0 (Left) is the one returned, and the others must match it ignoring case. For example,
// "Left Round.gif" with "right round.gif" and the rest gives "Round". The files are not checked
// for existence.
std::string MatchingButtonSet(const std::string& buttonsFolder, const std::array<Text, 4>& pictures) {
    std::string setName;
    for (int slot = 0; slot < 4; ++slot) {
        const Text& picture = pictures[static_cast<size_t>(slot)];
        if (!EqualsNoCase(WithoutTrailingSeparators(FolderOf(picture)), WithoutTrailingSeparators(buttonsFolder)))
            return {};
        const std::string file = FileNameOf(picture);
        const std::string prefix = SlotPrefix[slot];
        if (!StartsWithNoCase(file, prefix) || !EndsWithNoCase(file, ".gif") || file.size() < prefix.size() + 4)
            return {};
        const std::string name = file.substr(prefix.size(), file.size() - prefix.size() - 4);
        if (slot == 0)
            setName = name;
        else if (!EqualsNoCase(name, setName))
            return {};
    }
    return setName;
}

// The sizes are compared by style index: 0 normal text, 1 titles, 2 large subheadings, 3 small
// subheadings, 6 smallprint. Styles 4 and 5 are not examined. Each finding is independent, so
// several can be listed.
std::vector<std::string> UnusualFontFindings(const std::array<FontSpec, 7>& fonts) {
    auto s = [&fonts](int style) { return fonts[static_cast<size_t>(style)].Size; };
    std::vector<std::string> findings;
    if (s(1) < s(0)) findings.push_back(" - Titles are smaller than normal text");
    if (s(2) < s(0) || s(3) < s(0)) findings.push_back(" - Subheadings are smaller than normal text");
    if (s(1) < s(2) || s(1) < s(3)) findings.push_back(" - Titles are smaller than subheadings");
    if (s(2) < s(3)) findings.push_back(" - Large subheadings are smaller than small subheadings");
    if (s(0) < s(6)) findings.push_back(" - Smallprint is larger than normal text");
    if (s(0) > 24) findings.push_back(" - Normal text is unusually large");
    return findings;
}

std::string UnusualFontsQuestion(const std::vector<std::string>& findings) {
    std::string question = "Your choice of fonts is unusual in the following way(s)...";
    for (const std::string& finding : findings) question += "\r\n" + finding;
    return question + "\r\n\r\nDo you really want to use these fonts?";
}

std::string AutoLinkOptionsProblem(const CompileOptions& options) {
    // Bit 1 of AutoLinks switches the check on. The checks run in order and return the first
    // problem found.
    if (!(options.AutoLinks & 1)) return {};
    auto none = [](const std::array<bool, 4>& boxes) {
        return std::none_of(boxes.begin(), boxes.end(), [](bool checked) { return checked; });
    };
    if (none(options.AutoLinkFrom)) return "You have not selected any types of page to create automatic links from.";
    if (none(options.AutoLinkTo)) return "You have not selected any types of page to create automatic links to.";
    // The basis needs bit 1 or bit 2 set (titles, keywords); with neither set, the message is
    // returned.
    if (!(options.AutoLinkBasis & 3)) return "Automatic links must be based on either titles, keywords or both.";
    return {};
}

bool ColoursClashWithBackground(const std::array<Colour, 9>& colours) {
    // Colour 0 is the background, and each of colours 1 to 8 is compared with it for equality.
    return std::any_of(colours.begin() + 1, colours.end(), [&colours](Colour c) { return c == colours[0]; });
}

std::string ColourClashWarning() {
    return "Some of the colours used in your tour are the same as the background colour.\r\n"
           "Please select a different colour, otherwise elements of your tour pages will not show up.";
}

}  // namespace roamlet
