// A CompilerFixture for the page writers, with helpers that build small
// tours and read back the pages written.
//
// By default the code is compact, without style sheets, and every text
// style has the same font and colour, so that paragraphs and cells carry no
// font tags (except normal text) and expected fragments stay short:
// ParagraphBlock(x, 5) is `<P ALIGN="Center">x</P>` + CR LF.
#pragma once

#include <initializer_list>
#include <string>

#include "compiler/compiler.h"
#include "compiler/compiler_fixture.h"
#include "compiler/site_rules.h"
#include "model/tour.h"

namespace roamlet::testing {

class PagesFixture : public CompilerFixture {
protected:
    PagesFixture() {
        auto& s = tour.Settings;
        s.Compile.UseStyleSheets = false;
        s.Compile.WidelySpaced = false;
        for (int i = 1; i < 9; ++i) s.Colours[static_cast<size_t>(i)] = 0;
    }

    // Adds a level; the map (a picture of the tour folder, drawn here at
    // the given size) is optional.
    int AddLevel(const std::string& name, const std::string& map = {}, int width = 0, int height = 0) {
        TourLevel level;
        level.Name = name;
        if (!map.empty()) {
            level.Map = map;
            if (width > 0) AddPicture(map, width, height);
        }
        tour.Levels.push_back(level);
        return tour.LevelCount();
    }

    // Adds a location with a 400 x 300 photograph for each facing given.
    int AddLocation(const std::string& name, int level, float x, float y, std::initializer_list<int> facings,
                    int photoWidth = 400, int photoHeight = 300) {
        TourLocation loc;
        loc.Name = name;
        loc.Level = level;
        loc.X = x;
        loc.Y = y;
        int n = tour.LocationCount() + 1;
        bool first = true;
        for (int f : facings) {
            std::string photo = "photo" + std::to_string(n) + FacingCode(f) + ".gif";
            AddPicture(photo, photoWidth, photoHeight);
            loc.Scenes[static_cast<size_t>(f)].ScenePhoto = photo;
            if (first) loc.MainScene = f;
            first = false;
        }
        tour.Locations.push_back(loc);
        return n;
    }

    TourScene& Scene(int location, int facing) {
        return tour.Location(location).Scenes[static_cast<size_t>(facing)];
    }

    int AddBusiness(const std::string& name, int category) {
        TourBusiness b;
        b.Name = name;
        b.BusinessType = category;
        tour.Businesses.push_back(b);
        return tour.BusinessCount();
    }

    int AddInfoPage(const std::string& name, const std::string& text, const std::string& pages = "Home Page") {
        TourInfoPage p;
        p.Name = name;
        p.Info = text;
        p.Pages = pages;
        tour.InfoPages.push_back(p);
        return tour.InfoPageCount();
    }

    int AddLink(const std::string& name, const std::string& target, int type, const std::string& pages,
                bool allPages = false) {
        TourLink l;
        l.Name = name;
        l.Target = target;
        l.LinkType = type;
        l.Pages = pages;
        l.AllPages = allPages;
        tour.Links.push_back(l);
        return tour.LinkCount();
    }

    // The body of a written page: what lies between the body tag and its
    // closing tag.
    static std::string BodyOf(const std::string& page) {
        size_t open = page.find("<BODY");
        if (open == std::string::npos) return {};
        open = page.find('>', open);
        size_t close = page.rfind("</BODY>");
        if (open == std::string::npos || close == std::string::npos || close < open) return {};
        return page.substr(open + 1, close - open - 1);
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size())) ++n;
        return n;
    }
};

}  // namespace roamlet::testing
