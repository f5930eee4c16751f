// The rules of the information page, business and scene editor that need
// no window: the credits another picture of the tour gives, the tidying of
// facing phrases and keywords, the choices of a scene button's connection,
// the questions asked before the editor saves, and the moving of an edited
// scene into its location.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/tour.h"

namespace roamlet {

class Messenger;

// What the editor edits: a scene of a location (facing 0..7), an
// information page or a business.
enum class PageEditorKind { Scene, InfoPage, Business };

// The picture being edited, which the credits search leaves out.
struct EditedPicture {
    PageEditorKind Kind = PageEditorKind::InfoPage;
    int Number = 0;   // location, page or business; 0 for a new item
    int Facing = 0;   // scenes only
};

// The credits of the first other picture of the tour with the same
// reference (or the same author), compared without case: scenes of every
// location first, then information pages, then businesses.
struct PictureCredits {
    bool Found = false;
    Text Caption;    // a scene's: its location's name + ", facing " + facing
    Text Author;
    Text HomePage;
};
PictureCredits FindPictureCredits(const Tour& tour, std::string_view text, bool byAuthor, const EditedPicture& edited);

// A facing phrase without a leading "facing " (any case) and the blanks
// after it.
Text FacingPhrase(std::string_view phrase);
// Keywords with every ";" made a ",".
Text KeywordsWithCommas(std::string_view keywords);

// The names of the direction list ("North", "North-east", ...), of a scene
// in a connection's scene list ("Northeast") and in a question ("northeast").
std::string DirectionName(int facing);

// One entry of a list: its text and its item data.
struct Choice {
    std::string Text;
    int Data = 0;
};
// A connection's location list: "(Decide automatically)" -1, "(Nowhere)" 0,
// then every location but `leaveOut` (the forward button leaves out its own
// location).
std::vector<Choice> ConnectionLocationChoices(const Tour& tour, int leaveOut);
// A connection's scene list for a location: "(Decide automatically)" 9 and
// every facing with a photograph but `leaveOutFacing` (-1 for none), named
// "North (out to sea)" when the scene has a facing phrase.
std::vector<Choice> ConnectionSceneChoices(const TourLocation& location, int leaveOutFacing);
// The stored value of a choice: -1 or 0 as chosen, else 10 x location + scene.
int ConnectionValue(int locationData, int sceneData);
// The connection text of a value, as a tour file keeps it.
Text ConnectionText(const Tour& tour, int value);

// The questions before saving; false when the user refuses (Cancel).
// `photograph` names the picture "photograph", otherwise "illustration".
bool AcceptCreditsWithoutAuthor(Messenger& ui, std::string_view author, std::string_view homePage, bool photograph);
bool AcceptEmptyInfoPage(Messenger& ui, const TourInfoPage& page);
bool AcceptEmptyBusiness(Messenger& ui, const TourBusiness& business);
bool AcceptSceneWithoutPhoto(Messenger& ui, const TourScene& scene);
// Asks before a scene takes the place of another scene with a photograph.
bool AcceptReplacingScene(Messenger& ui, const TourLocation& location, int facing);

// The edited scene put into its location: facing `to` takes it; when it
// moved from `from`, the old scene is emptied. A ticked main-scene box
// makes it the main scene; the main scene is then checked.
void PutScene(TourLocation& location, int from, int to, const TourScene& scene, bool mainScene);

// The number of the first link with the name, or of the given type with
// the target, compared without regard to case; 0 for none.
int LinkNamed(const Tour& tour, std::string_view name);
int LinkWithTarget(const Tour& tour, std::string_view target, int linkType);

}  // namespace roamlet
