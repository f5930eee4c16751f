// Helpers of the tour file tests: fixtures from the data folder, and a tour
// set up as new with a known program folder that a text is read into.
#pragma once

#include <optional>
#include <string>

#include "model/tour_settings.h"
#include "support/temp_folder.h"
#include "tourfile/tour_reader.h"

namespace roamlet::test {

// The program folder the fixtures' button pictures are in.
inline constexpr const char* kFixtureProgramFolder = "/opt/roamlet";

inline std::string DataPath(const std::string& name) {
    return std::string(ROAMLET_TESTS_DIR) + "/tourfile/data/" + name;
}

inline std::string Fixture(const std::string& name) {
    return ReadBytes(DataPath(name));
}

// A tour as a new one starts, before a file is read into it.
inline Tour BlankTour() {
    Tour tour;
    ResetTourValues(tour, kFixtureProgramFolder);
    return tour;
}

struct TourFile {
    Tour& tour() { return tour_; }

    // Reads the text as a tour file; false, keeping the tour, when it holds
    // no tour.
    bool Read(const std::string& text) {
        std::optional<Tour> read = ReadTour(text, BlankTour());
        if (!read) return false;
        tour_ = std::move(*read);
        return true;
    }

private:
    Tour tour_ = BlankTour();
};

}  // namespace roamlet::test
