// Find and replace over every text of the tour (see text_fields.h for the
// order). A search yields one find per field that holds the text: the
// field, the key of the editor that shows it, its place text and where the
// text occurs. Replacing changes the tour through the document as one step.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules/text_fields.h"
#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

struct Session;

// What a replacement does to a file reference that names a file now and
// would name none afterwards (the file keeps its name).
enum class MissingFileRule : int { Ask, Leave, Change };

struct SearchOptions {
    std::string Find;
    std::string Replacement;
    bool MatchCase = false;
    bool WholeWord = true;
    std::array<bool, TourPartCount> Parts{true, true, true, true, true};
    std::array<bool, TextTypeCount> Types{true, true, true, true, true, true};
    MissingFileRule MissingFiles = MissingFileRule::Ask;
};

// NoSuchFile: a file reference left as it was, since no file has the new name.
enum class FindOutcome : int { Done = 0, TooLong, Invalid, NoSuchFile };

struct TextFind {
    FieldId Field;
    TourNode Node;       // the node of the editor that shows the field
    std::string Place;
    TextType Type = TypeText;
    int Occurrences = 0;
    // Where each occurrence starts; after a replacement, where each
    // replacement was put.
    std::vector<size_t> Positions;
    FindOutcome Outcome = FindOutcome::Done;
};

// A search stops after this many finds.
inline constexpr size_t MaxSearchFinds = 1001;

struct SearchResult {
    std::vector<TextFind> Finds;
    bool TooManyFinds = false;   // stopped at MaxSearchFinds
    bool Stopped = false;        // stopped on request
    // Fields whose replacement was too long or invalid.
    int FailedReplacements = 0;
    // File references left as they were (NoSuchFile).
    int LeftFileReferences = 0;
};

// The search or replacement within one text. Without a replacement
// (`replace` false) overlapping occurrences all count; with one, the scan
// goes on after each inserted replacement, and from the first occurrence
// that would make the text longer than `limit` nothing more is replaced.
struct TextReplacement {
    std::string Text;
    int Count = 0;
    std::vector<size_t> Positions;
    bool TooLong = false;
};
TextReplacement SearchInText(std::string_view text, const SearchOptions& options, bool replace, size_t limit = 0);

// Every field of the chosen parts and types holding the text, in order.
// `stop` is asked between fields.
SearchResult FindText(const Tour& tour, const SearchOptions& options, const std::function<bool()>& stop = {});

// Replaces the text in every field FindText finds (or only in `only`) as
// one step of the document named `stepName`. Names go through the item
// renaming rules; a replacement holding a character the field's type
// forbids, or a refused name, leaves the field as it was (Invalid); one
// that would pass the field's limit keeps the replacements made before it
// (TooLong). A file reference that names a file and would then name none
// is changed or left as options.MissingFiles says; with Ask they are all
// listed in one question, whose default leaves them (NoSuchFile).
SearchResult ReplaceText(Session& session, const SearchOptions& options, const std::function<bool()>& stop = {},
                         const FieldId* only = nullptr, const std::string& stepName = "Replace all");

// ---- texts of the search's report

// "Name", "Text", "HTML code", "Keywords", "File", "Address".
std::string TextTypeWord(TextType type);
// The part of the tour a find belongs to ("Location", "Tour details").
std::string FindPartOfTour(const Tour& tour, const TextFind& find);
// The last column of a find: "Invalid", "Too long", "No such file" or the count.
std::string FindCountText(const TextFind& find);
// "The text was found in the following 3 places:" / "... not found."
std::string SearchStatusText(const SearchResult& result, bool replacing);
// The warning about replacements not made; "" when there were none.
std::string FailedReplacementsWarning(int failed);
inline constexpr const char* TooManyFindsMessage =
    "The search produced too many results to be displayed.\r\nTry repeating the search using more specific criteria.";

}  // namespace roamlet
