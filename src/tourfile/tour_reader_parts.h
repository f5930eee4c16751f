// The pieces of the tour file reader: one object per load, holding the
// tour being filled, the file text and the load report, with one member
// function per group element. Used only inside the tour file library.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/tour.h"
#include "tourfile/element_scanner.h"
#include "tourfile/tour_fields.h"
#include "tourfile/value_decoding.h"

namespace roamlet {

class TourReader {
public:
    // Reads into `tour`, a tour set up as new.
    TourReader(Tour& tour, const TourText& text) : tour_(tour), text_(text) {}

    // Steps 7 to 10 of loading: the content of the TOUR element into the
    // (already reset) tour.
    void ReadTour(std::string_view content);

private:
    // ---- values
    unsigned& Report() { return tour_.LoadReport; }
    void Unrecognised() { Report() |= ReportUnrecognised; }
    bool Version1() const { return tour_.FileFormatVersion == 1; }
    ElementReader Children(const Element& e) const { return ElementReader(text_, e); }
    int Int(const Element& e, int fallback, int minimum, int maximum);
    double Number(const Element& e, double fallback, double minimum, double maximum);
    bool YesNo(const Element& e, bool fallback);
    std::string Decode(const Element& e, const std::string& previous, int limit, std::string_view set) {
        return DecodeValue(ValueContent{e.Content, e.HoldsTags, text_.Text()}, previous, limit, set, &Report());
    }
    // Reads the element into the record when the table names it.
    template <typename Record>
    bool ReadText(const Element& e, std::span<const TextField<Record>> table, Record& record);
    std::string ReadPage(const Element& e);
    // ALLPAGES and PAGE, the pages part of items and features; false for
    // any other element.
    bool ReadPagesChild(const Element& e, bool& allPages, std::string& pages);
    // Each non-empty line of a page name, trimmed, becomes a further line
    // of `pages`.
    static void AddPage(std::string page, std::string& pages);

    // ---- settings groups (read_settings.cpp)
    void ReadTextGroup(const Element& group, std::span<const TextField<TourSettings>> table);
    void ReadSmallPrint(const Element& group);
    void ReadFeature(const Element& group, int index);
    void ReadLayout(const Element& group);
    void ReadLanguage(const Element& group);
    void ReadColours(const Element& group);
    void ReadBackground(const Element& group);
    void ReadFont(const Element& group, int textType);
    void ReadGrid(const Element& group);
    void ReadCompiler(const Element& group);
    void ReadAutoLinkGroup(const Element& group, std::span<const std::string_view> names,
                           std::array<bool, 4>& values);

    // ---- items (read_items.cpp)
    void ReadLevel(const Element& group);
    void ReadLocation(const Element& group, int level);
    void ReadScene(const Element& group, TourScene& scene);
    void ReadInfoPage(const Element& group);
    void ReadLink(const Element& group);
    void ReadBusiness(const Element& group);
    int LocationByName(const std::string& name);
    void NameUnnamedLevels();

    Tour& tour_;
    const TourText& text_;
    int nextFeature_ = 2;
    // Locations by name folded to lower case (the first of each name).
    std::unordered_map<std::string, int> locationNames_;
    int namedLocations_ = 0;
};

template <typename Record>
bool TourReader::ReadText(const Element& e, std::span<const TextField<Record>> table, Record& record) {
    for (const TextField<Record>& field : table) {
        if (e.Is(field.Name)) {
            Text& value = field.Field(record);
            std::string read = Decode(e, value, field.Limit, field.Forbidden);
            if (field.HasForm && read != value && !field.HasForm(read)) {
                // An empty value is no value: the one before stays unreported.
                if (!read.empty()) Report() |= ReportWrongType;
                return true;
            }
            value = std::move(read);
            return true;
        }
    }
    return false;
}

}  // namespace roamlet
