/*
 * Checks the location editor's fields as they lose the focus and writes the edited copy back into
 * the tour. The name and keyword checks and the number boxes all go through CheckTextField with
 * their own forbidden characters. Number boxes add EnterNumber, which either fills a number in
 * range or tells the user "Please enter a number." SaveLocation trims and checks the name, then
 * makes the whole write one document edit, whose scope grows to the whole tour when the name
 * changes. Every failing check returns false after its message, so the caller can keep the field
 * focused.
 */
#include "app/rules/location_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

// Facing order 0 to 7 runs from north clockwise, matching DirectionName; the "&" marks each
// caption's access key.
const char* const ScenePreviewCaptions[8] = {
    "Scene facing &north", "Scene facing n&ortheast", "Scene facing &east", "Scene facing so&utheast",
    "Scene facing &south", "Scene facing sou&thwest", "Scene facing &west", "Scene facing no&rthwest"};
const char* const PanoramicPreviewCaption = "&All scenes (paroramically)";

std::string LocationDescriptionName(const std::string& locationName) {
    return "Description of location \"" + locationName + "\"";
}

bool CheckLocationNameField(Session& session, std::string& text) { return CheckTextField(session, text, "<>|_\""); }

bool CheckKeywordsField(Session& session, std::string& text) {
    // Semicolons become commas before the check, so a typed ";" is never refused here; ":" is in
    // the forbidden set instead.
    std::replace(text.begin(), text.end(), ';', ',');
    return CheckTextField(session, text, "<>|:\"");
}

namespace {

// The number of a number box losing the focus, clamped to its range.
bool EnterNumber(Session& session, std::string& text, double minimum, double maximum, bool decimals,
                 double& value) {
    // No forbidden characters are passed here. EnterNumberText gets the range and whether decimals
    // are allowed, and value is set only when that succeeds and the result parses as a number.
    if (!CheckTextField(session, text, "")) return false;
    if (!EnterNumberText(text, minimum, maximum, decimals) || !IsNumber(text, &value)) {
        session.ui.ShowMessage("Please enter a number.", MbExclamation);
        return false;
    }
    return true;
}

}  // namespace

std::string CoordinateText(float value) {
    char buffer[64];
    // Fixed notation gives the shortest digits that read back to the same float, so 33.333f shows
    // as "33.333"; a conversion failure shows "0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    // A negative zero would print as "-0".
    return text == "-0" ? "0" : text;
}

bool EnterCoordinate(Session& session, std::string& text, bool across, float& value) {
    double number = 0;
    if (!EnterNumber(session, text, 0, 100, true, number)) return false;
    // Rounding comes before snapping. With 8 lines the step is 12.5: 12.34567 becomes 12.346, then
    // 12.346 / 12.5 = 0.98768 rounds to 1, giving 12.5. A tie such as 18.75 / 12.5 = 1.5 goes to
    // the even 2, giving 25.
    number = std::round(number * 1000) / 1000;
    const TourSettings& settings = session.tour().Settings;
    // X snaps to the vertical lines and Y to the horizontal ones; zero lines or snapping off
    // leaves the rounded number.
    const int lines = across ? settings.GridVLines : settings.GridHLines;
    if (settings.SnapToGrid && lines > 0) {
        const double step = 100.0 / lines;
        number = RoundHalfEven(number / step) * step;
    }
    value = static_cast<float>(number);
    text = CoordinateText(value);
    return true;
}

bool EnterSoundRepeats(Session& session, std::string& text, int& value) {
    double number = 0;
    // A blank count is refused here with the same message, before EnterNumber sees it.
    if (Trim(text).empty()) {
        session.ui.ShowMessage("Please enter a number.", MbExclamation);
        return false;
    }
    if (!EnterNumber(session, text, 1, 999, false, number)) return false;
    value = static_cast<int>(number);
    return true;
}

bool SaveLocation(Session& session, int number, const TourLocation& edited) {
    // Passed to CheckItemName as the item the name belongs to.
    const TourNode self{NodeKind::Location, 0, number};
    std::string name = Trim(edited.Name);
    if (name.empty()) {
        session.ui.ShowMessage("You must enter a name.", MbExclamation, {}, false, 0, AnswerOk);
        return false;
    }
    if (!CheckItemName(session, name, self)) return false;

    const Text oldName = session.tour().Location(number).Name;
    const bool renamed = name != oldName;
    // The copy keeps the old name, so the renames inside the edit still find the old name in the
    // tour; the new name is written last.
    TourLocation location = edited;
    location.Name = oldName;
    ValidateMainScene(location);
    // A rename reaches other items' connection texts and pages texts, so the edit covers the whole
    // tour; otherwise only this location.
    const EditScope scope = renamed ? EditScope::Everything() : EditScope::Item(Collection::Locations, number);
    session.document.Edit("Edit location", scope, [&](Tour& tour, ItemMoves&) {
        tour.Location(number) = location;
        if (renamed) {
            // Connection texts and pages texts name the location too.
            RenameConnectionTargets(tour, oldName, name);
            ReplacePageName(tour, oldName, name);
            tour.Location(number).Name = name;
        }
        // Runs on both paths, after the final name is in place.
        UpdateConnections(tour, number);
    });
    return true;
}

bool AcceptLocationWithoutPhotos(Session& session, const TourLocation& location) {
    // One scene is enough; with none the user is asked, and anything but OK keeps the editor open.
    if (SceneCount(location) > 0) return true;
    return session.ui.ShowMessage("You have not provided any photos of this location.\r\nThe location will not show "
                                  "up on your tour unless you provide at least one photo of it.",
                                  MbOkCancel | MbInformation) == AnswerOk;
}

}  // namespace roamlet
