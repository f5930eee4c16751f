// A tour at every limit of the program, for benchmarks: 32 levels, 999
// locations with all eight scenes and their connections, 100 information
// pages, 999 links and 999 businesses, with long texts holding characters
// that the tour file writes as entities.
#pragma once

#include <string>

#include "model/tour.h"
#include "model/values.h"

namespace roamlet::bench {

// A text of about `length` characters made of varied sentences.
inline std::string LongText(int seed, size_t length, bool multiLine = true) {
    // The words hold &, <, >, quotes and bytes above 0x7F; "fa\xe7" "ade" is split in two so the
    // hex escape does not swallow the hex digits of "ade".
    static const char* const kWords[] = {
        "harbour", "caf\xe9", "fish & chips", "<quay>", "lighthouse", "M\xfchle", "pier", "sea-wall",
        "na\xefve", "fa\xe7" "ade", "tide > 3m", "gulls", "cobbles", "\"old\" inn", "ferry", "cliffs"};
    std::string text;
    text.reserve(length + 32);
    // The same seed always gives the same text.
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    int words = 0;
    while (text.size() < length) {
        // A linear congruential step; bits 16 and up choose one of the 16 words.
        state = state * 1103515245u + 12345u;
        if (!text.empty()) text += ' ';
        text += kWords[(state >> 16) % (sizeof kWords / sizeof *kWords)];
        // Every 12th word ends a sentence; when multiLine is set, every 48th ends it with ".\r\n".
        if (++words % 12 == 0) text += multiLine && words % 48 == 0 ? ".\r\n" : ".";
    }
    // Cuts to exactly length, possibly in the middle of a word; trailing spaces, CR and LF are
    // then removed, so the text can be a little shorter. A length of 0 gives an empty text.
    text.resize(length);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// programFolder is used only to build the button picture paths.
inline Tour GenerateLimitTour(const std::string& programFolder = "/opt/roamlet") {
    Tour tour;
    TourSettings& s = tour.Settings;
    s.TourName = "Harbour & hills: the complete tour";
    s.TourDescription = LongText(1, 30000);
    s.Acknowledgements = LongText(2, 8000);
    s.AreaName = "Seaview";
    s.RegionDescription = LongText(3, 4000, false);
    // The four Transport texts use seeds 10 to 13, single-line.
    for (int i = 0; i < 4; ++i) s.Transport[static_cast<size_t>(i)] = LongText(10 + i, 2000, false);
    s.SmallPrintText = LongText(4, 1000);
    s.CdIntroduction = LongText(5, 3000);
    s.CdTerms = LongText(6, 3000);
    s.Features[0].FeatureCode = "<img src=\"banner.gif\" alt=\"Banner & more\">";
    s.Features[0].FeaturePages = "Home Page\r\nLinks";
    s.Features[0].FeatureAllPages = false;
    s.Colours = {0xFFFFFF, 0, 0xFF0000, 0x336666, 0xFF0000, 0x999999, 0, 0, 0};
    for (int slot = 0; slot < 4; ++slot) {
        s.ButtonPicture[static_cast<size_t>(slot)] = programFolder + "/Buttons/" + SlotName(slot) + " Blue Plain.gif";
    }
    s.Compile.AutoLinkIgnore = "the, a, an";

    // Map size grows with the level, e.g. level 4 is 10 by 5.
    for (int l = 1; l <= MaxLevels; ++l) {
        TourLevel level;
        level.Name = "Level " + std::to_string(l);
        level.Map = "maps/level" + std::to_string(l) + ".gif";
        level.MapWidth = 2.5 * l;
        level.MapHeight = 1.25 * l;
        tour.Levels.push_back(level);
    }
    auto locationName = [](int n) { return "Location " + std::to_string(n) + " & quay"; };
    for (int n = 1; n <= MaxLocations; ++n) {
        TourLocation location;
        location.Name = locationName(n);
        // Locations go round the levels in turn: location 1 and location MaxLevels + 1 are both on
        // level 1.
        location.Level = (n - 1) % MaxLevels + 1;
        // X and Y fall in 0 to 99.9; for n = 30, X = 1110 % 1000 / 10 = 11.0.
        location.X = static_cast<float>((n * 37) % 1000) / 10.0f;
        location.Y = static_cast<float>((n * 91) % 1000) / 10.0f;
        location.Description = LongText(100 + n, 1500);
        location.Keywords = "harbour, location " + std::to_string(n);
        location.SoundName = "sounds/waves.wav";
        for (int f = 0; f < 8; ++f) {
            TourScene& scene = location.Scenes[static_cast<size_t>(f)];
            scene.ScenePhoto = "photos/location" + std::to_string(n) + "-" + FacingShortName(f) + ".jpg";
            scene.ScenePhotoAuthor = "Ann Walker";
            scene.SceneInfo = LongText(n * 8 + f, 300);
            scene.SceneFacing = "towards the sea";
            // Neighbours wrap around, so the last location's next is 1 and location 1's previous
            // is the last, linking all locations in a ring.
            const int next = n % MaxLocations + 1;
            const int previous = n == 1 ? MaxLocations : n - 1;
            scene.SceneConnection = {10 * next + 2, 0, 10 * previous + 9, -1};
            scene.SceneConnectionName = {locationName(next) + "|E", "_no", locationName(previous), ""};
        }
        tour.Locations.push_back(location);
    }
    // Information page n names location n among its pages.
    for (int n = 1; n <= MaxInfoPages; ++n) {
        TourInfoPage page;
        page.Name = "Information " + std::to_string(n);
        page.Info = LongText(5000 + n, 12000);
        page.Illustration = "pictures/info" + std::to_string(n) + ".jpg";
        page.IllustrationCaption = "In the old days";
        page.Pages = "Home Page\r\n" + locationName(n);
        tour.InfoPages.push_back(page);
    }
    for (int n = 1; n <= MaxLinks; ++n) {
        TourLink link;
        link.Name = "Link " + std::to_string(n);
        link.Target = "http://www.example.com/page" + std::to_string(n) + ".htm";
        link.LinkType = 1;
        // Only links with an even number are set to AllPages.
        link.AllPages = n % 2 == 0;
        link.Pages = "Links";
        tour.Links.push_back(link);
    }
    for (int n = 1; n <= MaxBusinesses; ++n) {
        TourBusiness business;
        business.Name = "Business " + std::to_string(n);
        // Business types cycle through 0 to 6, and business n is placed at location n.
        business.BusinessType = n % 7;
        business.ShortInfo = "Open daily & late";
        business.Description = LongText(9000 + n, 2500);
        business.Location = n;
        business.Address = "1 Quay Street\r\nSeaview";
        business.Telephone = "01234 567890";
        business.Email = "info@business" + std::to_string(n) + ".example.com";
        business.HomePage = "http://www.business" + std::to_string(n) + ".example.com/";
        tour.Businesses.push_back(business);
    }
    tour.FileFormatVersion = 2;
    return tour;
}

}  // namespace roamlet::bench
