// A test session whose program folder is the one of the tour file
// fixtures, reading a text straight into its document.
#pragma once

#include <string>

#include "app/document/open_tour.h"
#include "support/test_session.h"
#include "tourfile/tourfile_test_support.h"

namespace roamlet::test {

struct TourFileSession : TestSession {
    TourFileSession() { session.programFolder = kFixtureProgramFolder; }

    // Reads the text as a tour file; false when it holds no tour.
    bool Read(const std::string& text) { return ReadTourText(session, text); }
};

}  // namespace roamlet::test
