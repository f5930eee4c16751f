// The page of one scene: the photograph inside a table of up to four
// navigation buttons (Left, Right, Forward, Back), each a picture and a
// sentence saying where it leads.
#include <algorithm>
#include <array>

#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Used only by MoveDirection to turn the bearing into eighths of a turn.
constexpr double Pi = 3.14159265359;

// One per button slot; a default one (Shown false) is a slot without a button. PictureWidth stays
// 0 when no picture was made, so NavigationTable can size the forward and back picture columns
// from the wider one.
struct NavButton {
    bool Shown = false;
    std::string Picture;   // the button picture linked to the target, or ""
    int PictureWidth = 0;
    std::string Text;      // "<A ...>Go north</A> 120&nbsp;metres to the Old Harbour"
};

// The compass direction of the move from one location to another, as an
// index into the facings (0 north).
int MoveDirection(const TourLocation& from, const TourLocation& to, int previous) {
    // Two locations at the same place have no bearing, so the move keeps the direction of the
    // previous button.
    if (from.X == to.X && from.Y == to.Y) return previous;
    // Bearing times 4/Pi counts eighths of a turn and is subtracted from 10, with ties rounded to
    // even. A bearing of Pi/2 gives 10 - 2 = 8, and 8 % 8 = 0; a bearing of 0 gives 10 % 8 = 2.
    // C++ keeps the sign of a negative remainder, so 10 - 12 = -2 gives -2, which the next line
    // moves to 6.
    int index = RoundHalfEven(10 - Bearing(from, to) * 4 / Pi) % 8;
    return index < 0 ? index + 8 : index;
}

// Builds the button for one slot. lastDirection is read and then overwritten, so buttons made in
// slot order pass their direction on to a later move between locations at the same place.
NavButton MakeButton(Compiler& c, int n, int slot, SceneRef target, int& lastDirection) {
    const Tour& tour = c.tour();
    const TourLocation& here = tour.Location(n);
    const TourLocation& there = tour.Location(target.Location);
    // A target at the same location is a turn, and its direction is simply the target's facing.
    bool turn = target.Location == n;
    int direction = turn ? target.Scene : MoveDirection(here, there, lastDirection);
    lastDirection = direction;

    std::string label;
    // A change of level wins over any direction: the label is then "Go up" or "Go down" with no
    // direction at all.
    if (there.Level > here.Level) {
        label = "Go up";
    } else if (there.Level < here.Level) {
        label = "Go down";
    } else {
        label = turn ? "Turn " : "Go ";
        // With navigation type 2 the label names the compass direction; otherwise it uses the
        // slot's own name in lower case.
        label += c.settings().NavigationType == 2 ? LowerDirectionName(direction) : ToLower(SlotName(slot));
    }
    std::string address = PageFileName(c, LocationKey(target.Location, target.Scene));

    NavButton button;
    button.Shown = true;
    ImageSpec spec = PictureSpec(c.settings().ButtonPicture[static_cast<size_t>(slot)], SlotName(slot), label);
    spec.MaxWidth = 80;
    spec.MaxHeight = 80;
    spec.Link = address;
    ImageTagResult picture = ImageTag(c, spec);
    // A width of 0 means no picture was made; the button then has only its text and keeps
    // PictureWidth 0.
    if (picture.Width > 0) {
        button.Picture = picture.Html;
        button.PictureWidth = picture.Width;
    }

    button.Text = LinkTo(c, label, address);
    // A turn names the facing it leads to; a move gives the distance, when there is one, and the
    // name of the target location.
    if (turn) {
        const Text& phrase = there.Scenes[static_cast<size_t>(target.Scene)].SceneFacing;
        if (!phrase.empty()) button.Text += " to face " + TextToHtml(c, LowerLeadingArticle(phrase), -1);
    } else {
        std::string distance = DistanceText(tour, n, target.Location);
        if (!distance.empty()) button.Text += " " + distance;
        button.Text += " to ";
        button.Text += LocationNameInText(c, target.Location);
    }
    return button;
}

// Where each button leads, with the buttons that would only repeat another
// one left out.
std::array<SceneRef, 4> ButtonTargets(const Tour& tour, int n, int f) {
    std::array<SceneRef, 4> targets{};
    for (int slot = 0; slot < 4; ++slot) targets[static_cast<size_t>(slot)] = ResolveConnection(tour, n, f, slot);
    const TourScene& scene = tour.Location(n).Scenes[static_cast<size_t>(f)];
    const SceneRef none{};
    const SceneRef forward = targets[SlotForward];
    for (int slot : {SlotLeft, SlotRight, SlotBack}) {
        auto& t = targets[static_cast<size_t>(slot)];
        // Left, Right or Back is dropped when it leads where Forward leads and the scene has no
        // connection of its own for that slot (-1).
        if (forward != none && t == forward && scene.SceneConnection[static_cast<size_t>(slot)] == -1) t = none;
    }
    auto& back = targets[SlotBack];
    // Runs after the first pass, so Back is compared with Left and Right as they stand after
    // clearing; any match drops Back.
    if (back != none && (back == targets[SlotLeft] || back == targets[SlotRight])) back = none;
    return targets;
}

// The table of the photograph and its buttons.
std::string NavigationTable(Compiler& c, const std::array<NavButton, 4>& b, const ImageTagResult& photo) {
    const NavButton& left = b[SlotLeft];
    const NavButton& right = b[SlotRight];
    const NavButton& forward = b[SlotForward];
    const NavButton& back = b[SlotBack];
    bool hasL = left.Shown;
    bool hasR = right.Shown;
    // The 2 extra columns are the forward and back pictures on each side of their text cell.
    int columns = 1 + (hasL ? 1 : 0) + (hasR ? 1 : 0) + (forward.Shown || back.Shown ? 2 : 0);
    int fbWidth = std::max(forward.PictureWidth, back.PictureWidth);
    std::string fbWidthText = fbWidth > 0 ? std::to_string(fbWidth) : std::string();

    // Empty cells under the side columns keep the forward and back rows as wide as the others.
    auto endRow = [&](const NavButton& button, std::string_view valign) {
        std::string cells;
        if (hasL) cells += TableCell(c, "");
        cells += TableCell(c, button.Picture, "Right", -1, 1, 1, fbWidthText);
        cells += TableCell(c, button.Text, "Center", 5);
        cells += TableCell(c, button.Picture, "Left", -1, 1, 1, fbWidthText);
        if (hasR) cells += TableCell(c, "");
        return TableRow(c, cells, valign);
    };
    auto sidePictures = [&](std::string middle) {
        std::string cells;
        if (hasL) cells += TableCell(c, left.Picture, "Right", -1, 1, 1, "100");
        cells += middle;
        if (hasR) cells += TableCell(c, right.Picture, "Left", -1, 1, 1, "100");
        return cells;
    };

    std::string rows;
    if (forward.Shown) rows += endRow(forward, "Bottom");
    // The photograph takes every column except the side ones. When there are side columns it spans
    // the three rows of picture, text and picture.
    std::string photoCell = TableCell(c, photo.Html, "Center", -1, columns - (hasL ? 1 : 0) - (hasR ? 1 : 0),
                                      hasL || hasR ? 3 : 1, photo.Width > 0 ? std::to_string(photo.Width) : "");
    rows += TableRow(c, sidePictures(photoCell), "Top");
    if (hasL || hasR) {
        std::string texts;
        if (hasL) texts += TableCell(c, left.Text, "Right", 5, 1, 1, "100");
        if (hasR) texts += TableCell(c, right.Text, "Left", 5, 1, 1, "100");
        rows += TableRow(c, texts, "Center");
        rows += TableRow(c, sidePictures(""), "Bottom");
    }
    if (back.Shown) rows += endRow(back, "Top");
    // The same gap the phone rules use; a PageSpacing of 2 gives 10.
    int padding = c.settings().PageSpacing * 3 + 4;
    return TableBlock(c, rows, columns, padding, 0);
}

// The photograph with its buttons around it for pages for phones: one
// grid that puts each button beside, above or below the photograph at
// every width.
std::string NavigationGrid(Compiler& c, const std::array<NavButton, 4>& b, const ImageTagResult& photo) {
    auto area = [&](std::string_view name, std::string_view content) {
        if (content.empty()) return std::string();
        return WriteTag(c, "Div", WriteAttribute(c, "Class", name, false), content) + "\r\n";
    };
    auto caption = [&](std::string_view text) { return ParagraphBlock(c, text, 5, {}, "P"); };
    auto ends = [&](std::string_view name, const NavButton& button) {
        if (!button.Shown) return std::string();
        return area(name, button.Picture + caption(button.Text));
    };
    std::string grid = "\r\n";
    grid += ends("f", b[SlotForward]);
    // Not checked against Shown: the picture of a missing button is "" and so is skipped by
    // area().
    grid += area("lp", b[SlotLeft].Picture);
    grid += area("p", photo.Html);
    grid += area("rp", b[SlotRight].Picture);
    if (b[SlotLeft].Shown) grid += area("lt", caption(b[SlotLeft].Text));
    if (b[SlotRight].Shown) grid += area("rt", caption(b[SlotRight].Text));
    grid += ends("b", b[SlotBack]);
    return WriteTag(c, "Nav",
                    WriteAttribute(c, "Class", "scene", false) + WriteAttribute(c, "Aria-Label", "Where to go", false),
                    grid) +
           "\r\n";
}

}  // namespace

bool WriteScenePage(Compiler& c, int n, int f) {
    // A negative facing means the whole location: the panoramic page is written instead.
    if (f < 0) return WritePanoramicPage(c, n);
    c.StageCode = "Sc";
    const Tour& tour = c.tour();
    const TourSettings& s = c.settings();
    const TourLocation& loc = tour.Location(n);
    const TourScene& scene = loc.Scenes[static_cast<size_t>(f)];
    std::string key = LocationKey(n, f);

    std::array<SceneRef, 4> targets = ButtonTargets(tour, n, f);
    std::array<NavButton, 4> buttons;
    int lastDirection = 0;
    bool anyButton = false;
    for (int slot = 0; slot < 4; ++slot) {
        SceneRef t = targets[static_cast<size_t>(slot)];
        // A target location of 0 or below means the slot has no button.
        if (t.Location <= 0) continue;
        buttons[static_cast<size_t>(slot)] = MakeButton(c, n, slot, t, lastDirection);
        anyButton = true;
    }

    ImageSpec spec = ScenePhotoSpec(loc, n, f);
    spec.MaxWidth = 700;
    spec.MaxHeight = 700;
    ImageTagResult photo = ImageTag(c, spec);
    // Without any button the photograph stands alone, with no table or grid.
    std::string picture = !anyButton       ? photo.Html
                          : c.PhonePages() ? NavigationGrid(c, buttons, photo)
                                           : NavigationTable(c, buttons, photo);

    std::string file = PageFileName(c, key);
    std::string text = TextToHtml(c, scene.SceneInfo, 0, file);
    AppendLocationDescription(c, text, n, file);
    // The link to the panoramic page appears only when panoramas are on and the location has more
    // than one scene.
    if (s.Panoramas && SceneCount(loc) > 1) {
        std::string all = "View " + LocationNameInText(c, n) + " from all angles";
        text += ParagraphBlock(c, LinkTo(c, all, PageFileName(c, LocationKey(n))), 0);
    }
    text += BusinessesAtLocation(c, n);
    // Set again before the frame is written, as the calls that build the text may have changed the
    // stage code.
    c.StageCode = "Sc";

    PageContent page = LocationPageContent(loc, key);
    page.Body = PictureWithText(c, picture, text, "", false);
    page.ExtraSmallPrint = PictureCredit(c, "Photograph by ", scene.ScenePhotoAuthor, scene.ScenePhotoHomePage);
    return WritePageFrame(c, std::move(page));
}

}  // namespace roamlet
