// Helpers of the tour file tests: fixtures from the data folder, a session
// with a known program folder, and reading a text straight into it.
#pragma once

#include <string>

#include "app/tour_session.h"
#include "model/tour_settings.h"
#include "support/temp_folder.h"
#include "support/test_session.h"
#include "tourfile/tour_reader.h"

namespace roamlet::test {

// The program folder the fixtures' button pictures are in.
inline constexpr const char* kFixtureProgramFolder = "/opt/roamlet";

inline std::string DataPath(const std::string& name) {
    return std::string(ROAMLET_TEST_DATA_DIR) + "/" + name;
}

inline std::string Fixture(const std::string& name) {
    return ReadBytes(DataPath(name));
}

struct TourFileSession : TestSession {
    TourFileSession() { session.programFolder = kFixtureProgramFolder; }

    // Reads the text as a tour file; false when it holds no tour.
    bool Read(const std::string& text) { return ReadTourText(session, text); }
};

}  // namespace roamlet::test
