/*
 * Turns a tour file's text into a Tour. The free ReadTour finds the TOUR element, reserves the
 * item vectors and runs a TourReader over its content, whose ReadElement dispatches each top-level
 * element by name to the group readers. In a large text that holds info pages, links or
 * businesses, those three kinds are read by a second TourReader on another thread, writing into
 * the same Tour, while this thread reads the rest. Businesses' LOCATION names are resolved only
 * after both readers finish. Each reader ORs problems into its own report, and the reports are
 * merged into the tour's LoadReport at the end.
 */
#include "tourfile/tour_reader.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "model/app_info.h"
#include "model/new_items.h"
#include "model/scenes.h"
#include "model/tour_settings.h"
#include "model/values.h"
#include "tourfile/page_lines.h"
#include "tourfile/tour_reader_parts.h"

namespace roamlet {

// Rounds ParseNumber's result half to even, so 2.5 gives 2 and 3.5 gives 4. The fallback and range
// are passed through, and any problem found goes into the report.
int TourReader::Int(const Element& e, int fallback, int minimum, int maximum) {
    return RoundHalfEven(ParseNumber(e.Content, fallback, minimum, maximum, &Report()));
}

double TourReader::Number(const Element& e, double fallback, double minimum, double maximum) {
    return ParseNumber(e.Content, fallback, minimum, maximum, &Report());
}

bool TourReader::YesNo(const Element& e, bool fallback) {
    return ParseYesNo(e.Content, fallback, &Report());
}

// Decodes with an empty fallback and PageNameLimit, forbidding no characters.
std::string TourReader::ReadPage(const Element& e) {
    return Decode(e, {}, PageNameLimit, forbidden::None);
}

// Returns false for any other element, so the caller can go on to try its own names. ALLPAGES
// falls back to the current flag when its value can't be read.
bool TourReader::ReadPagesChild(const Element& e, bool& allPages, std::string& pages) {
    if (e.Is("ALLPAGES")) {
        allPages = YesNo(e, allPages);
    } else if (e.Is("PAGE")) {
        AddPage(ReadPage(e), pages);
    } else {
        return false;
    }
    return true;
}

void TourReader::AddPage(std::string page, std::string& pages) {
    // Kept as the file will hold it: a value holding line breaks gives a
    // line for each of its non-empty lines.
    ForEachPageLine(page, [&pages](const std::string& line) {
        // Example: pages "a" plus a page value "b\r\n\r\nc" gives "a\r\nb\r\nc".
        if (!pages.empty()) pages += "\r\n";
        pages += line;
    });
}

void TourReader::NameUnnamedLevels() {
    // A level without a name (a file cut short, an empty NAME) could be
    // neither seen nor chosen in the level list: it gets the name a new
    // level would get.
    for (int n = 1; n <= tour_.LevelCount(); ++n) {
        // Levels are numbered from 1 for NewItemName but stored from index 0.
        Text& name = tour_.Levels[static_cast<size_t>(n - 1)].Name;
        if (!name.empty()) continue;
        name = NewItemName(tour_, {Collection::Levels, n});
    }
}

void TourReader::ReadElement(const Element& e) {
    if (e.Is("VERSION")) {
        // Both the tour's version and version_ change here. Version1() checks for every later
        // element use the new value.
        tour_.FileFormatVersion = FileVersion(e, Report());
        version_ = tour_.FileFormatVersion;
    } else if (e.Is("TOURINFO")) {
        ReadTextGroup(e, fields::TourInfo());
    } else if (e.Is("AUTHOR")) {
        ReadTextGroup(e, fields::Author());
    } else if (e.Is("REGION")) {
        ReadTextGroup(e, fields::Region());
    } else if (e.Is("TRANSPORT")) {
        ReadTextGroup(e, fields::Transport());
    } else if (e.Is("CD")) {
        ReadTextGroup(e, fields::Cd());
    } else if (e.Is("SMALLPRINT")) {
        ReadSmallPrint(e);
    } else if (e.Is("BANNER")) {
        ReadFeature(e, 0);
    } else if (e.Is("COUNTER")) {
        ReadFeature(e, 1);
    } else if (e.Is("XFEATURE")) {
        // Each XFEATURE takes the next slot number. ReadFeature ignores any slot beyond the last.
        ReadFeature(e, nextFeature_++);
    } else if (e.Is("LAYOUT")) {
        ReadLayout(e);
    } else if (e.Is("LANGUAGE")) {
        ReadLanguage(e);
    } else if (e.Is("COLOURS")) {
        ReadColours(e);
    } else if (e.Is("BACKGROUND")) {
        ReadBackground(e);
    } else if (e.Is("BUTTONS")) {
        ReadTextGroup(e, fields::Buttons());
    } else if (e.Is("FONT")) {
        ReadFont(e, 0);
    } else if (e.Is("CREATOR") || e.Is("GRID")) {
        ReadGrid(e);
    } else if (e.Is("COMPILER")) {
        ReadCompiler(e);
    } else if (e.Is("LEVEL")) {
        ReadLevel(e);
    } else if (e.Is("INFOPAGE")) {
        ReadInfoPage(e);
    } else if (e.Is("LINK")) {
        ReadLink(e);
    } else if (e.Is("BUSINESS")) {
        ReadBusiness(e);
    } else if (!e.Is("GENERATOR") && !e.Is("EXTRA")) {
        Unrecognised();
    }
}

// An unreadable value falls back to AppMajor, within the range 1 to 9999. The report is a
// parameter so that the pre-scan in ReadOnTwoThreads can discard what it finds.
int TourReader::FileVersion(const Element& e, unsigned& report) {
    return RoundHalfEven(ParseNumber(e.Content, AppMajor, 1, 9999, &report));
}

// Only these three kinds go to the second reader. Every other element is read on the calling
// thread.
bool TourReader::ReadOnSecondThread(const Element& e) {
    return e.Is("INFOPAGE") || e.Is("LINK") || e.Is("BUSINESS");
}

// Texts shorter than kTwoThreadsFrom are read element by element in file order. Longer ones are
// first collected, and two threads are used only when at least one collected element is of a
// second-thread kind.
void TourReader::ReadElements(std::string_view content) {
    ElementReader children(text_, content);
    if (text_.Text().size() < TourText::kTwoThreadsFrom) {
        while (Element e = children.Next()) ReadElement(e);
        return;
    }
    std::vector<Element> elements;
    bool forSecond = false;
    while (Element e = children.Next()) {
        forSecond = forSecond || ReadOnSecondThread(e);
        elements.push_back(e);
    }
    if (forSecond) {
        ReadOnTwoThreads(elements);
    } else {
        for (const Element& e : elements) ReadElement(e);
    }
}

void TourReader::ReadOnTwoThreads(const std::vector<Element>& elements) {
    // The file format version in force at each element: a VERSION may
    // stand anywhere. Its value is reported when this thread reads it.
    std::vector<int> versions(elements.size());
    // Example: with VERSION 1 as the fourth element, elements 0 to 2 get version_ and elements 3
    // onwards get 1.
    int version = version_;
    for (size_t k = 0; k < elements.size(); ++k) {
        if (elements[k].Is("VERSION")) {
            unsigned unreported = 0;
            version = FileVersion(elements[k], unreported);
        }
        versions[k] = version;
    }

    // The second reader has its own TourText for the same text but writes into the same tour_. The
    // businesses' LOCATION names it meets go into laterLocations and are resolved below, once all
    // locations exist.
    TourText sameText(text_, TourText::ForAnotherThread{});
    TourReader second(tour_, sameText);
    std::vector<NamedLocation> laterLocations;
    second.laterLocations_ = &laterLocations;
    std::exception_ptr secondFailed;
    auto readSecond = [&] {
        try {
            for (size_t k = 0; k < elements.size(); ++k) {
                if (!ReadOnSecondThread(elements[k])) continue;
                // element_ tags each collected location name with its element's position, and
                // locationsBefore is indexed by that position.
                second.element_ = k;
                second.version_ = versions[k];
                second.ReadElement(elements[k]);
            }
        } catch (...) {
            // An exception from the second reader is stored and rethrown on this thread after the
            // join.
            secondFailed = std::current_exception();
        }
    };
    // The locations read before each element, for the businesses' LOCATIONs.
    std::vector<int> locationsBefore(elements.size());
    {
        // The jthread joins when this block ends, so the second reader has finished before
        // secondFailed, its report and laterLocations are used.
        std::jthread thread;
        try {
            // If the thread can't be started, the jthread stays empty and not joinable.
            thread = std::jthread(readSecond);
        } catch (const std::system_error&) {
            // No second thread: this one reads those elements after the rest.
        }
        for (size_t k = 0; k < elements.size(); ++k) {
            // The count is taken before every element in file order. A business's LOCATION is then
            // resolved among only the locations that came before it, as in a read on one thread.
            locationsBefore[k] = tour_.LocationCount();
            if (!ReadOnSecondThread(elements[k])) ReadElement(elements[k]);
        }
        if (!thread.joinable()) readSecond();
    }
    if (secondFailed) std::rethrow_exception(secondFailed);
    // The second reader's problems join this reader's report.
    report_ |= second.report_;
    for (const NamedLocation& named : laterLocations)
        tour_.Businesses[named.Business].Location = LocationByName(named.Name, locationsBefore[named.Element]);
}

void TourReader::ReadTour(std::string_view content) {
    version_ = tour_.FileFormatVersion;
    ReadElements(content);

    TourSettings& s = tour_.Settings;
    // A missing tour name counts as incomplete. Example: an AreaName of "Lakeland" gives "Virtual
    // tour of Lakeland", and no area name gives "My Virtual Tour".
    if (s.TourName.empty()) {
        Report() |= ReportIncomplete;
        s.TourName = s.AreaName.empty() ? "My Virtual Tour" : "Virtual tour of " + s.AreaName;
        // Within the name's limit, as the saved file will be read.
        if (s.TourName.size() > TourNameLimit) s.TourName = Trim(s.TourName.substr(0, TourNameLimit));
    }
    // Naming the levels and updating the connections run only after every element has been read,
    // so they see all the levels and locations.
    NameUnnamedLevels();
    UpdateAllConnections(tour_);
    // Problems found while reading are added to whatever LoadReport the starting tour already
    // holds.
    tour_.LoadReport |= report_;
}

// Skips top-level elements until the first TOUR and returns nullopt when there is none. start
// supplies the values of anything the file doesn't set.
std::optional<Tour> ReadTour(std::string text, Tour start) {
    TourText tourText(std::move(text), true);
    ElementReader top(tourText, tourText.Text());
    Element tour;
    while ((tour = top.Next()) && !tour.Is("TOUR")) {
    }
    if (!tour) return std::nullopt;

    // A file cut short has no end tag: what follows the start tag is read.
    const bool cutShort = !tour.Terminated;
    // With no end tag, Rest() supplies the text after the start tag.
    std::string_view content = cutShort ? top.Rest() : tour.Content;

    Tour loaded = std::move(start);
    if (cutShort) loaded.LoadReport |= ReportIncomplete;
    // Room for as many items as the text may have end tags of (a
    // business's LOCATION counts too), so that reading them moves none.
    constexpr std::string_view kItems[] = {"LEVEL", "LOCATION", "INFOPAGE", "LINK", "BUSINESS"};
    size_t counts[std::size(kItems)] = {};
    tourText.EndTagCountsAtMost(kItems, counts);
    // Each end-tag count is an upper bound and is capped at the maximum number of items of its
    // kind, so an odd text can't make a reservation larger than the tour may hold.
    loaded.Levels.reserve(std::min(counts[0], static_cast<size_t>(MaxLevels)));
    loaded.Locations.reserve(std::min(counts[1], static_cast<size_t>(MaxLocations)));
    loaded.InfoPages.reserve(std::min(counts[2], static_cast<size_t>(MaxInfoPages)));
    loaded.Links.reserve(std::min(counts[3], static_cast<size_t>(MaxLinks)));
    loaded.Businesses.reserve(std::min(counts[4], static_cast<size_t>(MaxBusinesses)));
    TourReader reader(loaded, tourText);
    reader.ReadTour(content);
    return loaded;
}

}  // namespace roamlet
