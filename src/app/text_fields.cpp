// The table of every text of a tour, in the order find and replace walk it.
#include "app/text_fields.h"


#include "model/values.h"

namespace roamlet {

namespace {

// One field of an area. Repeated settings (the transport texts, the
// buttons, the page features) are one row with Count entries.
template <class Owner>
struct Row {
    // Returns a reference into the owner, so FieldText can write through it. Single fields ignore
    // the index; repeated rows use it as the entry's subscript.
    Text& (*Get)(Owner&, int index);
    TextType Type;
    const char* Place;   // the place text, or what comes before the item's name
    char Letter;         // the key: Letter, Part and (for items) the number
    char Part;
    // 0 means the type's limit from kTypeLimits applies instead (see FieldLengthLimit).
    int Limit = 0;
    // A Count above 1 makes VisitRows produce one field per entry, with the entry number carried
    // in TextField::Index.
    int Count = 1;
    const char* const* Names = nullptr;   // for repeated rows: appended to Place
    bool KeyIndexed = false;              // the key ends in the entry's index
};

// Both macros make lambdas with no captures, which convert to the plain function pointer Get.
// FIELD ignores the index; ENTRY uses it to index the member.
#define ROAMLET_FIELD(Owner, member) [](Owner& o, int) -> Text& { return o.member; }
#define ROAMLET_ENTRY(Owner, member) [](Owner& o, int i) -> Text& { return o.member[static_cast<size_t>(i)]; }

// Each names array must be at least as long as the Count of the row that points to it (4, 4 and
// 5), because FieldPlace indexes it with the field's Index.
constexpr const char* kTransport[] = {"road", "rail", "sea", "air"};
constexpr const char* kButtons[] = {"Left button", "Right button", "Forward button", "Back button"};
constexpr const char* kFeatures[] = {"Banner", "Counter", "Extra feature 1", "Extra feature 2", "Extra feature 3"};

// A row's position in this array is TextField::Row for settings, so reordering rows changes what
// stored fields mean and the order of the walk. IsNameField relies on row 0 being the tour's name.
// The last row is KeyIndexed, so "Extra feature 1" (Index 2) gets the key "X02".
const Row<TourSettings> kSettingsRows[] = {
    {ROAMLET_FIELD(TourSettings, TourName), TypeName, "Name of tour", 'D', '0'},
    {ROAMLET_FIELD(TourSettings, TourLogo), TypeFile, "Tour logo", 'D', '0'},
    {ROAMLET_FIELD(TourSettings, Catchphrase), TypeText, "Catchphrase describing tour", 'D', '0', 200},
    {ROAMLET_FIELD(TourSettings, TourKeywords), TypeKeywords, "Keywords describing tour", 'D', '0'},
    {ROAMLET_FIELD(TourSettings, TourDescription), TypeText, "Tour description", 'D', '1'},
    {ROAMLET_FIELD(TourSettings, AuthorName), TypeName, "Name of tour author", 'D', '2'},
    {ROAMLET_FIELD(TourSettings, AuthorHomePage), TypeAddress, "Home page of tour author", 'D', '2'},
    {ROAMLET_FIELD(TourSettings, AuthorEmail), TypeAddress, "E-mail address of tour author", 'D', '2'},
    {ROAMLET_FIELD(TourSettings, MapCredits), TypeText, "Map acknowledgements", 'D', '2', 200},
    {ROAMLET_FIELD(TourSettings, Acknowledgements), TypeText, "Tour acknowledgements", 'D', '2'},
    {ROAMLET_FIELD(TourSettings, AreaName), TypeName, "Name of place covered by tour", 'D', '3'},
    {ROAMLET_FIELD(TourSettings, RegionMap), TypeFile, "Map showing location of place covered by tour", 'D', '3'},
    {ROAMLET_FIELD(TourSettings, RegionDescription), TypeText, "Information about location of place covered by tour",
     'D', '3'},
    {ROAMLET_ENTRY(TourSettings, Transport), TypeText, "Information about getting to the place by ", 'D', '3', 0, 4,
     kTransport},
    {ROAMLET_FIELD(TourSettings, SmallPrintText), TypeText, "Smallprint", 'D', '4'},
    {ROAMLET_FIELD(TourSettings, CdIntroduction), TypeText, "CD-ROM Introduction", 'D', '5'},
    {ROAMLET_FIELD(TourSettings, CdTerms), TypeText, "CD-ROM Terms and Conditions", 'D', '5'},
    {ROAMLET_FIELD(TourSettings, BackgroundImage), TypeFile, "Page background", 'A', '1'},
    {ROAMLET_ENTRY(TourSettings, ButtonPicture), TypeFile, "", 'A', '2', 0, 4, kButtons},
    {ROAMLET_FIELD(TourSettings, Compile.AutoLinkIgnore), TypeKeywords, "Phrases ignored as automatic links", 'A',
     '4'},
    {[](TourSettings& s, int i) -> Text& { return s.Features[static_cast<size_t>(i)].FeatureCode; }, TypeHtml, "",
     'X', '0', 0, 5, kFeatures, true},
};

// A level's map is placed as "Map", or "Map of " + name when there are more
// levels than one (see FieldPlace).
const Row<TourLevel> kLevelRows[] = {
    {ROAMLET_FIELD(TourLevel, Name), TypeName, "", 'V', '0'},
    {ROAMLET_FIELD(TourLevel, Map), TypeFile, "Map of ", 'V', '0'},
};

// Row 0 is the name, and its empty Place makes FieldPlace give the bare location name. The other
// rows put their Place in front of that name, as in "Sound at " + "Harbour".
const Row<TourLocation> kLocationRows[] = {
    {ROAMLET_FIELD(TourLocation, Name), TypeName, "", 'C', '0'},
    {ROAMLET_FIELD(TourLocation, Keywords), TypeKeywords, "Keywords describing ", 'C', '0'},
    {ROAMLET_FIELD(TourLocation, SoundName), TypeFile, "Sound at ", 'C', '0'},
    {ROAMLET_FIELD(TourLocation, Description), TypeText, "Description of ", 'C', '1'},
};

// The key's part digit of a scene is its facing.
const Row<TourScene> kSceneRows[] = {
    {ROAMLET_FIELD(TourScene, ScenePhoto), TypeFile, "Photo of ", 'S', '0'},
    {ROAMLET_FIELD(TourScene, ScenePhotoAuthor), TypeText, "Author of photo of ", 'S', '0'},
    {ROAMLET_FIELD(TourScene, ScenePhotoHomePage), TypeAddress, "Home page of author of photo of ", 'S', '0'},
    {ROAMLET_FIELD(TourScene, SceneFacing), TypeText, "Where scene is facing: ", 'S', '0', 200},
    {ROAMLET_FIELD(TourScene, SceneInfo), TypeText, "Description of ", 'S', '0'},
};

// The page's current name is added after each Place, so the place text follows renames.
const Row<TourInfoPage> kInfoPageRows[] = {
    {ROAMLET_FIELD(TourInfoPage, Name), TypeName, "", 'I', '0'},
    {ROAMLET_FIELD(TourInfoPage, Keywords), TypeKeywords, "Keywords describing  ", 'I', '0'},
    {ROAMLET_FIELD(TourInfoPage, SoundName), TypeFile, "Sound at ", 'I', '0'},
    {ROAMLET_FIELD(TourInfoPage, Info), TypeText, "Text of ", 'I', '1'},
    {ROAMLET_FIELD(TourInfoPage, Illustration), TypeFile, "Illustration for ", 'I', '2'},
    {ROAMLET_FIELD(TourInfoPage, IllustrationCaption), TypeText, "Caption of illustration for ", 'I', '2', 200},
    {ROAMLET_FIELD(TourInfoPage, IllustrationAuthor), TypeText, "Author of illustration for ", 'I', '2'},
    {ROAMLET_FIELD(TourInfoPage, IllustrationHomePage), TypeAddress, "Home page of author of illustration for ", 'I',
     '2'},
};

// Telephone and fax carry their own limit of 50, which FieldLengthLimit uses instead of the text
// type's 32000. The street address gets 400.
const Row<TourBusiness> kBusinessRows[] = {
    {ROAMLET_FIELD(TourBusiness, Name), TypeName, "Title of business: ", 'B', '0'},
    {ROAMLET_FIELD(TourBusiness, Logo), TypeFile, "Logo of ", 'B', '0'},
    {ROAMLET_FIELD(TourBusiness, Keywords), TypeKeywords, "Keywords describing ", 'B', '0'},
    {ROAMLET_FIELD(TourBusiness, ShortInfo), TypeText, "Short description of ", 'B', '0', 200},
    {ROAMLET_FIELD(TourBusiness, Description), TypeText, "Information about ", 'B', '1'},
    {ROAMLET_FIELD(TourBusiness, Illustration), TypeFile, "Illustration for ", 'B', '2'},
    {ROAMLET_FIELD(TourBusiness, IllustrationCaption), TypeText, "Caption of illustration for ", 'B', '2', 200},
    {ROAMLET_FIELD(TourBusiness, IllustrationAuthor), TypeText, "Author of illustration for ", 'B', '2'},
    {ROAMLET_FIELD(TourBusiness, IllustrationHomePage), TypeAddress, "Home page of author of illustration for ", 'B',
     '2'},
    {ROAMLET_FIELD(TourBusiness, Address), TypeText, "Street address of ", 'B', '3', 400},
    {ROAMLET_FIELD(TourBusiness, Telephone), TypeText, "Telephone number of ", 'B', '3', 50},
    {ROAMLET_FIELD(TourBusiness, Fax), TypeText, "Fax number of ", 'B', '3', 50},
    {ROAMLET_FIELD(TourBusiness, Email), TypeAddress, "E-mail address of ", 'B', '3'},
    {ROAMLET_FIELD(TourBusiness, HomePage), TypeAddress, "Home page of ", 'B', '3'},
};

// The link's name carries its own limit of 1000, which replaces the name type's 100.
const Row<TourLink> kLinkRows[] = {
    {ROAMLET_FIELD(TourLink, Name), TypeName, "", 'L', '0', 1000},
    {ROAMLET_FIELD(TourLink, Target), TypeAddress, "Address of ", 'L', '0'},
};

#undef ROAMLET_FIELD
#undef ROAMLET_ENTRY

// Calls `f` with the field's row; every area is a table of rows.
template <class F>
decltype(auto) WithRow(const TextField& field, F&& f) {
    // Row is used as an index without checking, so the field must fall within its area's table, as
    // every field from ForEachTextField does.
    const auto row = static_cast<size_t>(field.Row);
    switch (field.Area) {
        case FieldArea::Settings: return f(kSettingsRows[row]);
        case FieldArea::Level: return f(kLevelRows[row]);
        case FieldArea::Location: return f(kLocationRows[row]);
        case FieldArea::Scene: return f(kSceneRows[row]);
        case FieldArea::InfoPage: return f(kInfoPageRows[row]);
        case FieldArea::Business: return f(kBusinessRows[row]);
        // Link breaks out of the switch, so the function ends on a return; any area value the
        // switch does not name also falls through to the link rows.
        case FieldArea::Link: break;
    }
    return f(kLinkRows[row]);
}

// Visits each row of one item (and each entry of a repeated row).
template <class Owner, size_t N>
bool VisitRows(const Row<Owner> (&rows)[N], FieldArea area, int number, int index,
               const std::function<bool(const TextField&)>& visit) {
    // Rows are visited in table order. A repeated row gives all its entries before the next row,
    // so transport Index 0 to 3 come before the smallprint text.
    for (size_t r = 0; r < N; ++r) {
        for (int entry = 0; entry < rows[r].Count; ++entry) {
            // A single row keeps the caller's index, which for scenes is the facing. A repeated
            // row replaces it with the entry number.
            const int i = rows[r].Count > 1 ? entry : index;
            // The first false from visit stops the loop and is passed up, so ForEachTextField can
            // end the whole walk.
            if (!visit(TextField{area, static_cast<int>(r), number, i})) return false;
        }
    }
    return true;
}

// Indexed by TextType in enum order: name 100, text 32000, HTML 8000, keywords 2000, file 1000,
// address 1000.
constexpr int kTypeLimits[TextTypeCount] = {100, 32000, 8000, 2000, 1000, 1000};

}  // namespace

// Picks the row's getter by area and passes it the object that owns the field. Items are looked up
// by their 1-based Number through the tour's accessors.
Text& FieldText(Tour& tour, const TextField& field) {
    const int i = field.Index;
    switch (field.Area) {
        case FieldArea::Settings: return kSettingsRows[static_cast<size_t>(field.Row)].Get(tour.Settings, i);
        case FieldArea::Level: return kLevelRows[static_cast<size_t>(field.Row)].Get(tour.Level(field.Number), i);
        case FieldArea::Location:
            return kLocationRows[static_cast<size_t>(field.Row)].Get(tour.Location(field.Number), i);
        case FieldArea::Scene:
            // For a scene, Index (the facing) picks the scene among the location's Scenes and is
            // also passed to the getter.
            return kSceneRows[static_cast<size_t>(field.Row)].Get(
                tour.Location(field.Number).Scenes.at(static_cast<size_t>(i)), i);
        case FieldArea::InfoPage:
            return kInfoPageRows[static_cast<size_t>(field.Row)].Get(tour.InfoPage(field.Number), i);
        case FieldArea::Business:
            return kBusinessRows[static_cast<size_t>(field.Row)].Get(tour.Business(field.Number), i);
        case FieldArea::Link: break;
    }
    return kLinkRows[static_cast<size_t>(field.Row)].Get(tour.Link(field.Number), i);
}

const Text& FieldText(const Tour& tour, const TextField& field) {
    // The rows only hand out references; nothing is written through them here.
    return FieldText(const_cast<Tour&>(tour), field);
}

// Reads only the static row, so no tour is needed; the same holds for FieldLimit.
TextType FieldType(const TextField& field) {
    return WithRow(field, [](const auto& row) { return row.Type; });
}

int FieldLimit(const TextField& field) {
    return WithRow(field, [](const auto& row) { return row.Limit; });
}

// For example, a business telephone (own limit 50) gives 50, and a location description (limit 0,
// TypeText) gives 32000.
int FieldLengthLimit(const TextField& field) {
    const int own = FieldLimit(field);
    return own > 0 ? own : kTypeLimits[FieldType(field)];
}

// Built from the row's Place and the item's current name, read at the time of the call. Settings
// instead add the entry name of a repeated row.
std::string FieldPlace(const Tour& tour, const TextField& field) {
    const int n = field.Number;
    switch (field.Area) {
        case FieldArea::Settings: {
            const Row<TourSettings>& row = kSettingsRows[static_cast<size_t>(field.Row)];
            // Settings use no item name. Transport Index 2 gives "Information about getting to the
            // place by sea", and the button row, whose Place is empty, gives just "Right button"
            // for Index 1.
            return std::string(row.Place) + (row.Names ? row.Names[field.Index] : "");
        }
        case FieldArea::Level:
            // Level places do not come from kLevelRows. The name row is the bare level name. The
            // map reads "Map of Ground Level" only when the tour has more than one level;
            // otherwise it is just "Map".
            if (field.Row == 0) return tour.Level(n).Name;
            return tour.LevelCount() > 1 ? "Map of " + tour.Level(n).Name : "Map";
        case FieldArea::Location:
            return kLocationRows[static_cast<size_t>(field.Row)].Place + tour.Location(n).Name;
        case FieldArea::Scene:
            // The row text, the location's name and FacingName of the Index are joined, with ",
            // facing " between the name and the facing.
            return kSceneRows[static_cast<size_t>(field.Row)].Place + tour.Location(n).Name + ", facing " +
                   FacingName(field.Index);
        case FieldArea::InfoPage:
            return kInfoPageRows[static_cast<size_t>(field.Row)].Place + tour.InfoPage(n).Name;
        case FieldArea::Business:
            return kBusinessRows[static_cast<size_t>(field.Row)].Place + tour.Business(n).Name;
        case FieldArea::Link: break;
    }
    return kLinkRows[static_cast<size_t>(field.Row)].Place + tour.Link(n).Name;
}

// The key is the row's letter, then a part digit, then the item's number (except for settings),
// then the entry index for KeyIndexed rows. For scenes the part digit is '0' plus the facing, so
// location 3 facing 5 gives "S53", and the telephone of business 7 gives "B37".
std::string FieldKey(const TextField& field) {
    return WithRow(field, [&](const auto& row) {
        const char part = field.Area == FieldArea::Scene ? static_cast<char>('0' + field.Index) : row.Part;
        std::string key{row.Letter, part};
        if (field.Area != FieldArea::Settings) key += std::to_string(field.Number);
        if (row.KeyIndexed) key += std::to_string(field.Index);
        return key;
    });
}

// Every table except kSceneRows starts with its name field, with the tour's name as row 0 of
// settings. A scene's row 0 is its photo, so scenes are excluded.
bool IsNameField(const TextField& field) {
    return field.Row == 0 && field.Area != FieldArea::Scene;
}

// Row 1 of kLevelRows is the level's map picture.
bool IsLevelMapField(const TextField& field) {
    return field.Area == FieldArea::Level && field.Row == 1;
}

// Names, keywords and addresses refuse the four characters " < > |, and file names also refuse *
// and ?. Free text and HTML refuse nothing.
std::string_view ForbiddenCharacters(TextType type) {
    switch (type) {
        case TypeName:
        case TypeKeywords:
        case TypeAddress: return "\"<>|";
        case TypeFile: return "\"<>|*?";
        default: return {};
    }
}

// The walk order stays fixed whatever order the dialog's boxes are in: settings and levels, then
// each location followed by its eight facings, then info pages, businesses and links.
bool ForEachTextField(const Tour& tour, const std::array<bool, TourPartCount>& parts,
                      const std::function<bool(const TextField&)>& visit) {
    // parts is indexed by TourPart's values, so the array must follow the enum's order.
    auto chosen = [&](TourPart part) { return parts[static_cast<size_t>(part)]; };
    if (chosen(TourPart::Other)) {
        if (!VisitRows(kSettingsRows, FieldArea::Settings, 0, 0, visit)) return false;
        // Items are numbered from 1 up to the count, so a kind with no items adds nothing.
        for (int n = 1; n <= tour.LevelCount(); ++n)
            if (!VisitRows(kLevelRows, FieldArea::Level, n, 0, visit)) return false;
    }
    if (chosen(TourPart::Locations)) {
        for (int n = 1; n <= tour.LocationCount(); ++n) {
            if (!VisitRows(kLocationRows, FieldArea::Location, n, 0, visit)) return false;
            // For each location, facings 0 to 7 are all walked, with the facing carried as the
            // scene field's Index.
            for (int facing = 0; facing < 8; ++facing)
                if (!VisitRows(kSceneRows, FieldArea::Scene, n, facing, visit)) return false;
        }
    }
    if (chosen(TourPart::InfoPages)) {
        for (int n = 1; n <= tour.InfoPageCount(); ++n)
            if (!VisitRows(kInfoPageRows, FieldArea::InfoPage, n, 0, visit)) return false;
    }
    if (chosen(TourPart::Businesses)) {
        for (int n = 1; n <= tour.BusinessCount(); ++n)
            if (!VisitRows(kBusinessRows, FieldArea::Business, n, 0, visit)) return false;
    }
    if (chosen(TourPart::Links)) {
        for (int n = 1; n <= tour.LinkCount(); ++n)
            if (!VisitRows(kLinkRows, FieldArea::Link, n, 0, visit)) return false;
    }
    // True means visit never stopped the walk.
    return true;
}

}  // namespace roamlet
