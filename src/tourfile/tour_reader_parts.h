// The pieces of the tour file reader: one object per load, holding the
// tour being filled, the file text and the load report, with one member
// function per group element. Used only inside the tour file library.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/tour.h"
#include "tourfile/element_scanner.h"
#include "tourfile/tour_fields.h"
#include "tourfile/value_decoding.h"

namespace roamlet {

class TourReader {
public:
    // Reads into `tour`, a tour set up as new.
    TourReader(Tour& tour, const TourText& text) : tour_(tour), text_(text) {}

    // The content of the TOUR element into the (already reset) tour.
    void ReadTour(std::string_view content);

private:
    // ---- the elements of the tour, in turn or on two threads
    // (tour_reader.cpp)
    void ReadElement(const Element& e);
    // Whether the element is an item that the second thread may read: the
    // items of one kind are read in turn, and read nothing of other kinds.
    static bool ReadOnSecondThread(const Element& e);
    // The file format version a VERSION element gives.
    static int FileVersion(const Element& e, unsigned& report);
    // Reads the elements: all in turn, or those that ReadOnSecondThread
    // names on a second thread while this one reads the rest.
    void ReadElements(std::string_view content);
    void ReadOnTwoThreads(const std::vector<Element>& elements);

    // ---- values
    unsigned& Report() { return report_; }
    void Unrecognised() { Report() |= ReportUnrecognised; }
    bool Version1() const { return version_ == 1; }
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
    // The number of the first location of the name among the first `before`
    // locations; 0 for none.
    int LocationByName(const std::string& name, int before);
    // The location a business's LOCATION names: found at once, or (on the
    // second thread, as the locations before it may not be read yet) noted
    // for later and 0 for now.
    int BusinessLocation(std::string name);
    void NameUnnamedLevels();

    Tour& tour_;
    const TourText& text_;
    unsigned report_ = 0;
    int version_ = 0;   // the file format version read so far
    int nextFeature_ = 2;
    // Locations by name folded to lower case (the first of each name).
    std::unordered_map<std::string, int> locationNames_;
    int namedLocations_ = 0;
    // On the second thread: where the element read stands among the
    // tour's, and the LOCATIONs of businesses, to be found when all
    // locations are read.
    struct NamedLocation {
        size_t Business;   // its index
        size_t Element;    // the place of its element among the tour's
        std::string Name;
    };
    std::vector<NamedLocation>* laterLocations_ = nullptr;
    size_t element_ = 0;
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
