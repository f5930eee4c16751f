// Finding and replacing text in the fields of a tour.
#include "app/queries/text_search.h"

#include <algorithm>
#include <unordered_map>

#include "app/platform/destructive_questions.h"
#include "app/document/document.h"
#include "app/platform/file_io.h"
#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Lower case of each Windows-1252 character, for comparing without case.
const std::array<unsigned char, 256>& FoldTable() {
    // Built once, on the first call, by lowering each single character; every later call returns
    // the same table.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = static_cast<unsigned char>(ToLower(std::string(1, static_cast<char>(c)))[0]);
        return t;
    }();
    return table;
}

// The letter test behind whole-word matching: an occurrence with a letter on either side is not a
// whole word.
bool IsLetterAt(std::string_view text, size_t i) {
    return IsAnsiLetter(static_cast<unsigned char>(text[i]));
}

// The field as FindText reports it, before any replacement.
TextFind MakeFind(const Tour& tour, const FieldId& field) {
    // Occurrences, Positions and Outcome are left for the caller to set.
    TextFind find;
    find.Field = field;
    find.Node = FieldNode(field);
    find.Place = FieldPlace(tour, field);
    find.Type = FieldType(field);
    return find;
}

// Whether `field` is searched: its type chosen and its text not empty.
bool Searched(const Tour& tour, const SearchOptions& options, const FieldId& field) {
    // Types is indexed by the field's type, so clearing one entry leaves every field of that type
    // unsearched.
    return options.Types[static_cast<size_t>(FieldType(field))] && !FieldText(tour, field).empty();
}

// The scene connection texts of a tour by the lower-case name of the
// location they name, made at the first location a replacement renames:
// renaming many locations then costs no pass over every connection each.
class ConnectionIndex {
public:
    // What RenameConnectionTargets does, for a tour whose connection texts
    // change only through this index.
    void Rename(Tour& tour, const Text& oldName, const Text& newName) {
        // An empty old name renames nothing and does not build the index.
        if (oldName.empty()) return;
        // Built on the first rename only; it holds pointers into this tour's scenes, so one index
        // serves one tour within one edit.
        if (!built_) Build(tour);
        const auto it = byName_.find(ToLower(oldName));
        if (it == byName_.end()) return;
        // The entries are moved out and erased before renaming so that each connection is filed
        // again under the name it targets now: renaming "Quay" to "Pier" moves the entries from
        // "quay" to "pier".
        const std::vector<Text*> connections = std::move(it->second);
        byName_.erase(it);
        for (Text* connection : connections) {
            RenameConnectionTarget(*connection, oldName, newName);
            byName_[ToLower(ConnectionTargetName(*connection))].push_back(connection);
        }
    }

private:
    void Build(Tour& tour) {
        built_ = true;
        for (TourLocation& location : tour.Locations)
            for (TourScene& scene : location.Scenes)
                for (Text& connection : scene.SceneConnectionName)
                    if (!connection.empty()) byName_[ToLower(ConnectionTargetName(connection))].push_back(&connection);
    }

    // Set before the loop runs, so a tour without connections is still built only once.
    bool built_ = false;
    std::unordered_map<std::string, std::vector<Text*>> byName_;
};

// The replacement of one field in the tour being edited.
void ReplaceField(Session& session, Tour& tour, const SearchOptions& options, ConnectionIndex& connections,
                  TextFind& find) {
    // An earlier rename of the item shows in the place.
    find.Place = FieldPlace(tour, find.Field);
    // A reference into the tour, so the assignment below changes the field itself.
    Text& text = FieldText(tour, find.Field);
    TextReplacement r = SearchInText(text, options, true, static_cast<size_t>(FieldLengthLimit(find.Field)));
    find.Occurrences = r.Count;
    find.Positions = std::move(r.Positions);
    // With no occurrence the field stays as it was and its Outcome stays Done.
    if (r.Count == 0) return;
    // TooLong still writes the text: the replacements made before the limit are kept.
    if (r.TooLong) find.Outcome = FindOutcome::TooLong;
    // Nor a character the tour file would drop from this field when read.
    if (ContainsAnyOf(options.Replacement, ForbiddenCharacters(find.Type)) ||
        ContainsAnyOf(options.Replacement, FieldDroppedCharacters(RowOf(find.Field)))) {
        find.Outcome = FindOutcome::Invalid;
        return;
    }
    const TourNode node = find.Node;
    if (!IsNameField(find.Field)) {
        text = std::move(r.Text);
        return;
    }
    // A name field is not written directly: the item it names is renamed, which also changes the
    // texts that refer to it.
    const TourNode target = RenameTarget(node);
    std::string name = std::move(r.Text);
    // An empty name or one the renaming rules refuse marks the find Invalid and leaves the item's
    // name as it was.
    if (name.empty() || !CheckItemName(session, tour, name, target)) {
        find.Outcome = FindOutcome::Invalid;
        return;
    }
    // The connections are renamed before RenameInTour, while ItemName still gives the old name to
    // look up.
    if (target.Kind == NodeKind::Location) connections.Rename(tour, *ItemName(tour, target), name);
    RenameInTour(tour, target, name, false);
    // The place text follows the new name, except for the node DetailsPart 0.
    if (node != TourNode{NodeKind::DetailsPart, 0}) find.Place = name;
}

bool NamesFile(const Tour& tour, std::string_view reference) {
    // The reference is resolved from the tour's path; an empty answer from FileExists means no
    // file has that name.
    return !FileExists(ResolveReference(tour.TourPath, reference)).empty();
}

// The text of the find's field after the replacement.
std::string ReplacedText(const Tour& tour, const SearchOptions& options, const TextFind& find) {
    // Runs the same replacement ReplaceField will make, so the listed new reference is the one
    // that would be written.
    return SearchInText(FieldText(tour, find.Field), options, true, static_cast<size_t>(FieldLengthLimit(find.Field)))
        .Text;
}

// The file references among the finds that name a file now and would name
// none after the replacement.
std::vector<TextFind*> MissingFileFinds(const Tour& tour, const SearchOptions& options, std::vector<TextFind>& finds) {
    // The pointers returned point into `finds` and stay valid only while that vector is not
    // resized.
    std::vector<TextFind*> missing;
    for (TextFind& find : finds) {
        if (find.Type != TypeFile) continue;
        // A reference that names no file now is not listed, since the replacement would lose
        // nothing.
        if (NamesFile(tour, FieldText(tour, find.Field)) && !NamesFile(tour, ReplacedText(tour, options, find)))
            missing.push_back(&find);
    }
    return missing;
}

// With 13 missing references the question lists 10 of them and then a count line for the other 3.
constexpr size_t MaxListedReferences = 10;

bool ChangeMissingFiles(Session& session, const SearchOptions& options, const std::vector<TextFind*>& missing) {
    // Leave returns false and Change true without asking; only Ask shows the question.
    if (options.MissingFiles != MissingFileRule::Ask) return options.MissingFiles == MissingFileRule::Change;
    const Tour& tour = session.tour();
    std::string list;
    for (size_t i = 0; i < missing.size() && i < MaxListedReferences; ++i) {
        const TextFind& find = *missing[i];
        list += "\r\n" + find.Place + ": " + FieldText(tour, find.Field) + " -> " + ReplacedText(tour, options, find);
    }
    if (missing.size() > MaxListedReferences)
        list += "\r\n" + FormatCount(static_cast<int>(missing.size() - MaxListedReferences), "and # other{s}");
    // Only Yes changes them; any other answer leaves every listed reference as it is.
    return session.ui.ShowMessage("After the replacement these file references would name files that do not exist:" +
                                      list + "\r\n\r\nDo you want to change them anyway? (No leaves them as they are.)",
                                  MbYesNo | MbQuestion | MbDestructive, "Replace") == AnswerYes;
}

}  // namespace

TextReplacement SearchInText(std::string_view text, const SearchOptions& options, bool replace, size_t limit) {
    TextReplacement result;
    const std::string_view seek = options.Find;
    const size_t m = seek.size();
    // An empty search text, or a text shorter than it, gives no occurrence; with `replace` the
    // text comes back whole.
    if (m == 0 || text.size() < m) {
        if (replace) result.Text = text;
        return result;
    }
    const auto& fold = FoldTable();
    // Without MatchCase both characters are folded through the table, so "É" and "é" match.
    auto same = [&](char a, char b) {
        return options.MatchCase ? a == b
                                 : fold[static_cast<unsigned char>(a)] == fold[static_cast<unsigned char>(b)];
    };
    const std::string_view replacement = options.Replacement;
    std::string& out = result.Text;
    if (replace) out.reserve(text.size());

    // `out` holds text[0, p) as it is after the replacements so far.
    size_t p = 0;
    // p only moves forward, so each character of the text is copied to `out` once.
    while (p + m <= text.size()) {
        const auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(p), text.end(), seek.begin(),
                                     seek.end(), same);
        if (hit == text.end()) break;
        const size_t q = static_cast<size_t>(hit - text.begin());
        if (options.WholeWord) {
            // Right after a replacement, the character before is its last.
            const bool letterBefore = replace && q == p ? !out.empty() && IsLetterAt(out, out.size() - 1)
                                                        : q > 0 && IsLetterAt(text, q - 1);
            const bool letterAfter = q + m < text.size() && IsLetterAt(text, q + m);
            if (letterBefore || letterAfter) {
                // A match that is not a whole word is kept: the text up to and including its first
                // character is copied, and the scan goes on one character further, so a whole word
                // starting inside the match is still found.
                if (replace) out.append(text, p, q + 1 - p);
                p = q + 1;
                continue;
            }
        }
        ++result.Count;
        // Without a replacement the scan goes on one character further, so overlaps count: "aa"
        // occurs twice in "aaa".
        if (!replace) {
            result.Positions.push_back(q);
            p = q + 1;
            continue;
        }
        // The length the whole text would have if nothing more were replaced: limit 10, "abcabc",
        // "b" to "XXXX" replaces the first "b" (6 + 3 = 9) but not the second (9 + 3 = 12), giving
        // "aXXXXcabc" with Count 2.
        const size_t length = out.size() + (text.size() - p);
        if (!result.TooLong && limit > 0 && length + replacement.size() - m > limit) result.TooLong = true;
        // From the first occurrence past the limit on, each further occurrence is still counted
        // but kept as it was.
        if (result.TooLong) {
            out.append(text, p, q + 1 - p);
            p = q + 1;
            continue;
        }
        out.append(text, p, q - p);
        // The position recorded is where the replacement starts in the new text.
        result.Positions.push_back(out.size());
        out.append(replacement);
        // The scan goes on after the whole match, so the inserted replacement is never searched
        // again.
        p = q + m;
    }
    if (replace) out.append(text, p);
    return result;
}

SearchResult FindText(const Tour& tour, const SearchOptions& options, const std::function<bool()>& stop) {
    SearchResult result;
    ForEachTextField(tour, options.Parts, [&](const FieldId& field) {
        // The stop request is checked before each field; the finds made so far are kept and
        // Stopped is set.
        if (stop && stop()) {
            result.Stopped = true;
            return false;
        }
        if (!Searched(tour, options, field)) return true;
        TextReplacement r = SearchInText(FieldText(tour, field), options, false);
        if (r.Count == 0) return true;
        // When the 1001 finds are full, the next field holding the text sets TooManyFinds and ends
        // the search, so Finds never holds more.
        if (result.Finds.size() == MaxSearchFinds) {
            result.TooManyFinds = true;
            return false;
        }
        TextFind& find = result.Finds.emplace_back(MakeFind(tour, field));
        find.Occurrences = r.Count;
        find.Positions = std::move(r.Positions);
        return true;
    });
    return result;
}

SearchResult ReplaceText(Session& session, const SearchOptions& options, const std::function<bool()>& stop,
                         const FieldId* only, const std::string& stepName) {
    // The fields to change are those holding the text now: replacing one
    // field never puts the text into another (a rename changes only
    // connection and pages texts, which are not searched).
    SearchResult result;
    // Without `only` every field FindText finds is replaced; with it, only that field, and only
    // when it is searched and holds the text.
    if (!only) {
        result = FindText(session.tour(), options, stop);
    } else if (Searched(session.tour(), options, *only) &&
               SearchInText(FieldText(session.tour(), *only), options, false).Count > 0) {
        result.Finds.push_back(MakeFind(session.tour(), *only));
    }
    if (result.Finds.empty()) return result;

    // The missing-file check runs before the edit, so the question comes before anything changes.
    const std::vector<TextFind*> missing = MissingFileFinds(session.tour(), options, result.Finds);
    if (!missing.empty() && !ChangeMissingFiles(session, options, missing)) {
        // The left references are marked NoSuchFile and lose their positions, since nothing is
        // replaced in them; when every find is left, no edit step is made.
        for (TextFind* find : missing) {
            find->Outcome = FindOutcome::NoSuchFile;
            find->Positions.clear();
        }
        result.LeftFileReferences = static_cast<int>(missing.size());
        if (missing.size() == result.Finds.size()) return result;
    }

    EditScope scope;
    for (const TextFind& find : result.Finds) {
        if (find.Outcome == FindOutcome::NoSuchFile) continue;
        const FieldId& f = find.Field;
        // Renaming a location, page or business changes the texts that name it.
        const FieldScope needs = RowOf(f).Scope;
        // One field that needs the whole tour makes the scope Everything, and the other fields
        // need not be looked at.
        if (needs == FieldScope::Everything) {
            scope = EditScope::Everything();
            break;
        }
        if (needs == FieldScope::Settings) scope.AddSettings();
        else scope.AddItem(FieldCollection(f.Area), f.Number);
    }
    // All replacements are one edit step; a new connection index is made inside it, so its
    // pointers refer to the tour of this edit.
    session.document.Edit(stepName, scope, [&](Tour& tour, ItemMoves&) {
        ConnectionIndex connections;
        for (TextFind& find : result.Finds) {
            if (find.Outcome == FindOutcome::NoSuchFile) continue;
            ReplaceField(session, tour, options, connections, find);
            // Both TooLong and Invalid count as failed, although a TooLong field still keeps its
            // first replacements.
            if (find.Outcome != FindOutcome::Done) ++result.FailedReplacements;
        }
    });
    return result;
}

std::string TextTypeWord(TextType type) {
    // Indexed by TextType in declaration order, with TextTypeCount entries.
    static const char* const kWords[TextTypeCount] = {"Name", "Text", "HTML code", "Keywords", "File", "Address"};
    return kWords[static_cast<size_t>(type)];
}

std::string FindPartOfTour(const Tour& tour, const TextFind& find) {
    return Capitalise(DescribeNode(tour, find.Node, DescSingular | DescSection));
}

std::string FindCountText(const TextFind& find) {
    // Any outcome but Done replaces the count with its word.
    switch (find.Outcome) {
        case FindOutcome::Invalid: return "Invalid";
        case FindOutcome::TooLong: return "Too long";
        case FindOutcome::NoSuchFile: return "No such file";
        case FindOutcome::Done: break;
    }
    return std::to_string(find.Occurrences);
}

std::string SearchStatusText(const SearchResult& result, bool replacing) {
    const size_t n = result.Finds.size();
    // With no finds the status says "not found" whether or not replacing was asked.
    if (n == 0) return "The text was not found.";
    return std::string("The text was ") + (replacing ? "replaced" : "found") + " in the following " +
           (n == 1 ? std::string("place:") : std::to_string(n) + " places:");
}

std::string FailedReplacementsWarning(int failed) {
    // Zero or a negative count gives an empty warning.
    if (failed <= 0) return {};
    return std::to_string(failed) + " replacement" + (failed == 1 ? " was" : "s were") +
           " not completed because the result was invalid, or because the text was too long.";
}

}  // namespace roamlet
