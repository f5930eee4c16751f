// The location editor's rules that need no window: the checks of its fields
// when they lose the focus, and the saving of the edited copy of a location
// as one step of the document.
#pragma once

#include <string>

#include "model/tour.h"

namespace roamlet {

struct Session;

// Captions of the location's preview entries, by facing, and of the
// panoramic entry.
extern const char* const ScenePreviewCaptions[8];
extern const char* const PanoramicPreviewCaption;

// The description box's name: Description of location "name".
std::string LocationDescriptionName(const std::string& locationName);

// The checks of the fields; each may tidy the text and returns false after
// telling the user (the field then keeps the focus).
bool CheckLocationNameField(Session& session, std::string& text);
// Every ";" becomes "," before the characters are checked.
bool CheckKeywordsField(Session& session, std::string& text);
// A coordinate 0 to 100, rounded to 3 decimals and, when snapping to the
// grid is on, moved to the nearest grid line across (X) or down (Y). On
// success `value` holds the number and `text` shows it.
bool EnterCoordinate(Session& session, std::string& text, bool across, float& value);
// A repeat count 1 to 999, whole numbers only.
bool EnterSoundRepeats(Session& session, std::string& text, int& value);

// A coordinate as its box shows it.
std::string CoordinateText(float value);

// Writes the edited copy into location `number` as one step named "Edit
// location": renamed by the rules of renaming (an empty name is refused with
// "You must enter a name.", and the name must be free), its connections
// brought up to date. Nothing is recorded when nothing changed. False
// (after a message) when the name was refused; nothing is saved then.
bool SaveLocation(Session& session, int number, const TourLocation& edited);

// The question when a location without photographs is closed; true when
// the editor may close.
bool AcceptLocationWithoutPhotos(Session& session, const TourLocation& location);

}  // namespace roamlet
