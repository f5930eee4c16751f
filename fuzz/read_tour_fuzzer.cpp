// Reads the input as a tour file as opening it does, without an editing
// session, saves it, reads the saved text and saves again. Any text the
// reader takes must save the same bytes both times; sanitizer reports and a
// difference stop the run. One input in sixteen is also read after a
// megabyte of an element the reader passes over, which makes it list the
// tags and read the items on two threads: it must save the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <optional>

#include "model/new_items.h"
#include "model/tour_settings.h"
#include "tourfile/tour_reader.h"
#include "tourfile/tour_writer.h"

namespace {

// The text saved after opening `text`; false when it holds no tour.
bool SaveAfterOpening(const std::string& text, std::string& saved) {
    roamlet::Tour blank;
    roamlet::ResetTourValues(blank, ROAMLET_SOURCE_DATA_DIR);
    std::optional<roamlet::Tour> tour = roamlet::ReadTour(text, std::move(blank));
    if (!tour) return false;
    roamlet::AddMissingLevel(*tour);
    saved = roamlet::BuildTourText(*tour);
    return true;
}

void CheckSame(const std::string& first, const std::string& second, const char* what) {
    if (first == second) return;
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    std::fprintf(stderr, "%s at byte %zu:\n%.200s\n---\n%.200s\n", what, at, first.c_str() + (at > 60 ? at - 60 : 0),
                 second.c_str() + (at > 60 ? at - 60 : 0));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string first;
    if (!SaveAfterOpening(text, first)) return 0;
    std::string second;
    if (!SaveAfterOpening(first, second)) {
        std::fprintf(stderr, "the saved tour is not read as a tour\n");
        std::abort();
    }
    CheckSame(first, second, "the second save differs from the first");
    if ((data[0] & 15) == 0) {
        static const std::string megabyte = "<EXTRA>" + std::string(size_t{1} << 20, 'x') + "</EXTRA>";
        std::string padded;
        if (!SaveAfterOpening(megabyte + text, padded)) {
            std::fprintf(stderr, "after a megabyte, the text is not read as a tour\n");
            std::abort();
        }
        CheckSame(first, padded, "the save after a megabyte differs");
    }
    return 0;
}
