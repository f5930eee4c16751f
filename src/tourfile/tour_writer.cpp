/*
 * Builds a tour's file text in one string: Writer appends the TOUR element's groups in a fixed
 * order (header values, settings groups, levels with their locations and scenes, then info pages,
 * links and businesses). Texts pass through AppendEscaped, while numbers, y/n values and colours
 * are appended raw. Many elements are left out when they hold their default value or are unset.
 * Links from scenes and businesses to locations are written as location names rather than numbers.
 * Build reserves the whole length up front from SizeHint and moves the text out, so each Writer
 * builds once.
 */
#include "tourfile/tour_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>

#include "model/app_info.h"
#include "model/scenes.h"
#include "model/values.h"
#include "tourfile/page_lines.h"
#include "tourfile/tour_fields.h"
#include "tourfile/value_decoding.h"

namespace roamlet {

namespace {

// For an int, to_chars gives plain decimal text. For float and double with no format given, it
// gives the shortest text that reads back to the same value. 64 bytes is more than any of these
// needs.
template <typename T>
std::string ShortestText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Appends the value with "&", "<" and ">" escaped. For "a<b&c", lt is 1 and amp is 3: "a" is
// appended, then "&lt;", then "b", then "&amp;", then "c". After that all three positions equal n,
// so the loop returns. Each memchr starts past the last hit, so every byte is scanned at most once
// per character.
void AppendEscaped(std::string& out, std::string_view value) {
    // The next place of each of the three characters, found with memchr and
    // looked for again only once passed.
    const char* data = value.data();
    const size_t n = value.size();
    auto find = [&](char c, size_t from) {
        const void* hit = from < n ? std::memchr(data + from, c, n - from) : nullptr;
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : n;
    };
    size_t amp = find('&', 0), lt = find('<', 0), gt = find('>', 0);
    size_t start = 0;
    for (;;) {
        // The nearest of the three is the next byte to escape. It is n when none remain, so the
        // rest of the value is appended as is.
        const size_t at = std::min({amp, lt, gt});
        out.append(data + start, at - start);
        if (at == n) return;
        if (at == amp) {
            out.append("&amp;");
            amp = find('&', at + 1);
        } else if (at == lt) {
            out.append("&lt;");
            lt = find('<', at + 1);
        } else {
            out.append("&gt;");
            gt = find('>', at + 1);
        }
        start = at + 1;
    }
}

// Holds the tour and its settings by reference, so both must outlive the Writer. Output
// accumulates in out_.
class Writer {
public:
    explicit Writer(const Tour& tour) : tour_(tour), s_(tour.Settings) {}

    std::string Build();

private:
    // Group tags start a new line with CRLF. Their child elements (Raw, Simple) are indented by
    // one space.
    void Open(std::string_view name) { Tag("\r\n<", name); }
    void Close(std::string_view name) { Tag("\r\n</", name); }
    void Tag(std::string_view before, std::string_view name) {
        out_ += before;
        out_ += name;
        out_ += '>';
    }
    // A simple element whose value needs no escaping (numbers, y/n, colours).
    void Raw(std::string_view name, std::string_view value) {
        Tag("\r\n <", name);
        out_ += value;
        Tag("</", name);
    }
    void Simple(std::string_view name, std::string_view value) {
        Tag("\r\n <", name);
        AppendEscaped(out_, value);
        Tag("</", name);
    }
    void Int(std::string_view name, int value) { Raw(name, ShortestText(value)); }
    void YesNo(std::string_view name, bool value) { Raw(name, value ? "y" : "n"); }

    template <typename Record>
    void Fields(std::span<const TextField<Record>> table, const Record& record) {
        for (const TextField<Record>& f : table) {
            const Text& value = f.Get(record);
            if (f.When == WhenWritten::Always || f.IsSet(record)) Simple(f.Name, value);
        }
    }
    // A group of text fields written only when one of them is set.
    void FieldGroup(std::string_view name, std::span<const TextField<TourSettings>> table) {
        bool any = false;
        // One set field is enough to write the whole group, unset fields included where their
        // table marks them Always.
        for (const auto& f : table) any = any || f.IsSet(s_);
        if (!any) return;
        Open(name);
        Fields(table, s_);
        Close(name);
    }
    void Pages(bool allPages, std::string_view pages);

    void Features();
    void Appearance();
    void Buttons();
    void Fonts();
    void Compiler();
    void Levels();
    void Location(const TourLocation& location);
    void Scene(int facing, const TourScene& scene);
    void Items();
    size_t SizeHint() const;

    const Tour& tour_;
    const TourSettings& s_;
    std::string out_;
};

// ALLPAGES is written only when true. Each line that ForEachPageLine gives becomes its own PAGE
// element.
void Writer::Pages(bool allPages, std::string_view pages) {
    if (allPages) YesNo("ALLPAGES", true);
    ForEachPageLine(pages, [this](const std::string& line) { Simple("PAGE", line); });
}

// Five extra features, each with default position 0 except index 1, the counter, whose default is
// 1.
void Writer::Features() {
    for (int i = 0; i < 5; ++i) {
        const ExtraFeature& f = s_.Features[static_cast<size_t>(i)];
        const bool counter = i == 1;
        const int defaultPosition = counter ? 1 : 0;
        // A feature still at every default (no code, default position, distribution 3, no pages)
        // is left out entirely.
        if (f.FeatureCode.empty() && f.FeaturePosition == defaultPosition && f.FeatureDistribution == 3 &&
            f.FeaturePages.empty()) {
            continue;
        }
        std::string_view name = FeatureElement[i];
        Open(name);
        if (!f.FeatureCode.empty()) Simple("CODE", f.FeatureCode);
        Int("POSITION", f.FeaturePosition);
        if (f.FeatureDistribution != 3) Int("DISTRIBUTION", f.FeatureDistribution);
        // The counter has no pages part.
        if (!counter) Pages(f.FeatureAllPages, f.FeaturePages);
        Close(name);
    }
}

void Writer::Appearance() {
    Open("LAYOUT");
    Int("PICTUREPOS", s_.PicturePosition);
    Int("CAPTIONPOS", s_.CaptionPosition);
    Int("SPACING", s_.PageSpacing);
    Int("NAVTYPE", s_.NavigationType);
    YesNo("PANORAMAS", s_.Panoramas);
    YesNo("DISTANCE", s_.ShowDistances);
    Int("DISTSMALLUNIT", s_.DistanceSmallUnit);
    Int("DISTLARGEUNIT", s_.DistanceLargeUnit);
    // PHONEPAGES, LANGUAGE's BRITISH and BACKGROUND's FIXED are written only when true.
    if (s_.PhonePages) YesNo("PHONEPAGES", true);
    Close("LAYOUT");

    if (s_.BritishSpelling) {
        Open("LANGUAGE");
        YesNo("BRITISH", true);
        Close("LANGUAGE");
    }

    Open("COLOURS");
    // Nine colours, each written as "#" and six hex digits by FormatColour.
    for (size_t i = 0; i < 9; ++i) Raw(ColourElement[i], FormatColour(s_.Colours[i]));
    Close("COLOURS");

    // The background group appears only when an image is named.
    if (!s_.BackgroundImage.empty()) {
        Open("BACKGROUND");
        Fields(fields::BackgroundImage(), s_);
        if (s_.BackgroundFixed) YesNo("FIXED", true);
        Close("BACKGROUND");
    }
    Buttons();
    Fonts();
}

void Writer::Buttons() {
    // All four, a cleared picture as an empty element, so that reading the
    // file does not bring back the default picture.
    Open("BUTTONS");
    for (const auto& f : fields::Buttons()) Simple(f.Name, f.Get(s_));
    Close("BUTTONS");
}

// Font 0 is the base and is written in full. Each of the six further text types writes only what
// differs from the base, so an empty element means "as the base". The grid settings follow in
// CREATOR.
void Writer::Fonts() {
    const FontSpec& base = s_.Fonts[0];
    Open("FONT");
    Simple("FACE", base.Face);
    Int("SIZE", base.Size);
    Int("STYLE", base.Style);
    Int("ALIGN", base.Alignment);
    for (size_t t = 1; t < 7; ++t) {
        const FontSpec& font = s_.Fonts[t];
        Open(FontElement[t]);
        if (font.Face != base.Face) Simple("FACE", font.Face);
        if (font.Size != base.Size) Int("SIZE", font.Size);
        if (font.Style != base.Style) Int("STYLE", font.Style);
        if (font.Alignment != base.Alignment) Int("ALIGN", font.Alignment);
        Close(FontElement[t]);
    }
    Close("FONT");

    Open("CREATOR");
    YesNo("SNAPTOGRID", s_.SnapToGrid);
    YesNo("SHOWGRID", s_.ShowGrid);
    Int("GRIDHLINES", s_.GridHLines);
    Int("GRIDVLINES", s_.GridVLines);
    Close("CREATOR");
}

void Writer::Compiler() {
    const CompileOptions& c = s_.Compile;
    Open("COMPILER");
    Fields(fields::CompilerFolder(), s_);
    Fields(fields::CompilerFiles(), s_);
    Int("CASE", c.CaseCode);
    // SPACING and CSS are written only when off, and CD only when on.
    if (!c.WidelySpaced) YesNo("SPACING", false);
    if (!c.UseStyleSheets) YesNo("CSS", false);
    Int("SEARCHLISTING", c.SearchListing);
    if (c.CdVersion) YesNo("CD", true);
    Int("AUTOLINKS", c.AutoLinks);
    Open("AUTOLINKFROM");
    for (size_t i = 0; i < 4; ++i) YesNo(AutoLinkFromElement[i], c.AutoLinkFrom[i]);
    Close("AUTOLINKFROM");
    Open("AUTOLINKTO");
    for (size_t i = 0; i < 4; ++i) YesNo(AutoLinkToElement[i], c.AutoLinkTo[i]);
    Close("AUTOLINKTO");
    Int("AUTOLINKBASIS", c.AutoLinkBasis);
    Fields(fields::CompilerIgnore(), s_);
    Close("COMPILER");
}

// A scene none of whose fields is set is not written at all. Its four connection slots are written
// only when it has a photo.
void Writer::Scene(int facing, const TourScene& scene) {
    const bool hasPhoto = !scene.ScenePhoto.empty();
    bool any = false;
    for (const auto& f : fields::Scene()) any = any || f.IsSet(scene);
    if (!any) return;
    std::string_view name = FacingElement[facing];
    Open(name);
    Fields(fields::Scene(), scene);
    for (size_t slot = 0; hasPhoto && slot < 4; ++slot) {
        const int value = scene.SceneConnection[slot];
        // A negative slot writes nothing, while 0 is written as "_no".
        if (value < 0) continue;
        if (value == 0) {
            Simple(SlotElement[slot], "_no");
            continue;
        }
        // A positive value is split by SceneOfCode into a target location and facing. A target
        // above LocationCount is skipped.
        const int target = SceneOfCode(value).Location;
        const int targetFacing = SceneOfCode(value).Scene;
        if (target > tour_.LocationCount()) continue;
        std::string connection = tour_.Location(target).Name;
        // A facing of 9 writes the location name alone. Any other facing appends "|" and the
        // upper-cased short name of that facing.
        if (targetFacing != 9) connection += "|" + ToUpper(FacingShortName(targetFacing));
        Simple(SlotElement[slot], connection);
    }
    Close(name);
}

void Writer::Location(const TourLocation& location) {
    Open("LOCATION");
    Fields(fields::LocationHead(), location);
    Raw("X", FormatShortest(location.X));
    Raw("Y", FormatShortest(location.Y));
    Fields(fields::LocationTexts(), location);
    // The sound fields and SOUNDREPEATS are written only when a sound is named.
    if (!location.SoundName.empty()) {
        Fields(fields::LocationSound(), location);
        Int("SOUNDREPEATS", location.SoundRepeats);
    }
    Int("MAINSCENE", location.MainScene);
    // All eight facings are tried; Scene itself drops the empty ones.
    for (int facing = 0; facing < 8; ++facing) Scene(facing, location.Scenes[static_cast<size_t>(facing)]);
    Close("LOCATION");
}

// One pass sorts the locations into their levels, so each LEVEL element holds its own locations. A
// location whose level is outside 1 to LevelCount goes into no list and is not written.
void Writer::Levels() {
    // The locations of each level, in collection order.
    std::vector<std::vector<const TourLocation*>> byLevel(tour_.Levels.size());
    for (const TourLocation& location : tour_.Locations) {
        if (location.Level >= 1 && location.Level <= tour_.LevelCount()) {
            byLevel[static_cast<size_t>(location.Level - 1)].push_back(&location);
        }
    }
    for (size_t i = 0; i < tour_.Levels.size(); ++i) {
        const TourLevel& level = tour_.Levels[i];
        Open("LEVEL");
        Fields(fields::Level(), level);
        Int("MAPORIENTATION", level.MapOrientation);
        Raw("MAPWIDTH", FormatShortest(level.MapWidth));
        Int("MAPWIDTHUNITS", level.MapWidthUnits);
        Raw("MAPHEIGHT", FormatShortest(level.MapHeight));
        Int("MAPHEIGHTUNITS", level.MapHeightUnits);
        for (const TourLocation* location : byLevel[i]) Location(*location);
        Close("LEVEL");
    }
}

void Writer::Items() {
    for (const TourInfoPage& page : tour_.InfoPages) {
        Open("INFOPAGE");
        Fields(fields::InfoPage(), page);
        Int("SOUNDREPEATS", page.SoundRepeats);
        Pages(page.AllPages, page.Pages);
        Close("INFOPAGE");
    }
    for (const TourLink& link : tour_.Links) {
        Open("LINK");
        Fields(fields::Link(), link);
        Int("TYPE", link.LinkType);
        if (link.NewWindow) YesNo("NEWWINDOW", true);
        Pages(link.AllPages, link.Pages);
        Close("LINK");
    }
    for (const TourBusiness& business : tour_.Businesses) {
        Open("BUSINESS");
        Fields(fields::BusinessHead(), business);
        Int("TYPE", business.BusinessType);
        Fields(fields::BusinessTexts(), business);
        // A business location of 0, or one above LocationCount, writes no LOCATION element. A
        // valid one is written as that location's name.
        if (business.Location > 0 && business.Location <= tour_.LocationCount()) {
            Simple("LOCATION", tour_.Location(business.Location).Name);
        }
        Fields(fields::BusinessTail(), business);
        Close("BUSINESS");
    }
}

// Roughly the length of the file: its texts and their tags.
size_t Writer::SizeHint() const {
    constexpr size_t kTags = 40;   // a simple element's tags and line break, about
    size_t size = 8192;
    auto texts = [&](std::initializer_list<const Text*> values) {
        for (const Text* t : values) size += t->size() + kTags;
    };
    texts({&s_.TourDescription, &s_.Acknowledgements, &s_.RegionDescription, &s_.SmallPrintText, &s_.CdIntroduction,
           &s_.CdTerms, &s_.Transport[0], &s_.Transport[1], &s_.Transport[2], &s_.Transport[3]});
    for (const TourLocation& l : tour_.Locations) {
        size += 12 * kTags;
        texts({&l.Name, &l.Description, &l.Keywords, &l.SoundName});
        for (const TourScene& scene : l.Scenes) {
            // Up to four connections per scene each name another location; this location's name
            // length stands in for theirs.
            size += 6 * kTags + 4 * l.Name.size();
            texts({&scene.ScenePhoto, &scene.ScenePhotoAuthor, &scene.ScenePhotoHomePage, &scene.SceneInfo,
                   &scene.SceneFacing});
        }
    }
    for (const TourInfoPage& p : tour_.InfoPages) {
        size += 4 * kTags;
        texts({&p.Name, &p.Info, &p.Keywords, &p.Illustration, &p.IllustrationCaption, &p.Pages});
    }
    for (const TourLink& l : tour_.Links) texts({&l.Name, &l.Target, &l.Pages});
    for (const TourBusiness& b : tour_.Businesses) {
        size += 10 * kTags;
        texts({&b.Name, &b.Description, &b.Address, &b.ShortInfo, &b.Keywords, &b.Email, &b.HomePage});
    }
    // Escaping makes texts a little longer.
    return size + size / 16;
}

std::string Writer::Build() {
    out_.reserve(SizeHint());
    // GENERATOR and VERSION come first, ahead of every group.
    out_ += "<TOUR>";
    Simple("GENERATOR", AppName(3));
    Int("VERSION", AppMajor);
    FieldGroup("TOURINFO", fields::TourInfo());
    FieldGroup("AUTHOR", fields::Author());
    FieldGroup("REGION", fields::Region());
    FieldGroup("TRANSPORT", fields::Transport());
    // SMALLPRINT is always written, with its item count, unlike the FieldGroup groups.
    Open("SMALLPRINT");
    Int("ITEMS", s_.SmallPrintItems);
    Fields(fields::SmallPrintText(), s_);
    Close("SMALLPRINT");
    FieldGroup("CD", fields::Cd());
    Features();
    Appearance();
    Compiler();
    Levels();
    Items();
    Close("TOUR");
    // Moves the text out, leaving out_ empty: a second Build would start from nothing reserved.
    return std::move(out_);
}

}  // namespace

// A temporary Writer per call, so nothing is kept between tours.
std::string BuildTourText(const Tour& tour) {
    return Writer(tour).Build();
}

std::string WriteElement(std::string_view value) {
    std::string out;
    // Escaping only lengthens the value, so its own size is a lower bound for the reservation.
    out.reserve(value.size());
    AppendEscaped(out, value);
    return out;
}

// Used for coordinates and map sizes, so that reading the file back gives the same number.
std::string FormatShortest(float value) {
    return ShortestText(value);
}

std::string FormatShortest(double value) {
    return ShortestText(value);
}

}  // namespace roamlet
