// The window-less rules of the information page, business and scene editor.
#include "app/rules/page_editor_rules.h"

#include "app/platform/destructive_questions.h"
#include "app/platform/messages.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

// An empty first argument never matches, so a picture without a reference or author is never taken
// as the one searched for.
bool Same(std::string_view a, std::string_view b) { return !a.empty() && EqualsNoCase(a, b); }

}  // namespace

PictureCredits FindPictureCredits(const Tour& tour, std::string_view text, bool byAuthor, const EditedPicture& edited) {
    PictureCredits credits;
    // A blank search text finds nothing; Found stays false.
    if (Trim(text).empty()) return credits;
    // `byAuthor` picks which of the two fields is compared with the text.
    const auto matches = [&](const Text& picture, const Text& author) { return Same(byAuthor ? author : picture, text); };
    for (int n = 1; n <= tour.LocationCount(); ++n) {
        const TourLocation& location = tour.Location(n);
        for (int f = 0; f < 8; ++f) {
            // Only the picture being edited is skipped; a new item has Number 0, which matches no
            // location, so nothing is skipped for it.
            if (edited.Kind == PageEditorKind::Scene && edited.Number == n && edited.Facing == f) continue;
            const TourScene& scene = location.Scenes[static_cast<size_t>(f)];
            // The first match wins, and its caption is built from the location's name and facing.
            if (matches(scene.ScenePhoto, scene.ScenePhotoAuthor))
                return {true, location.Name + ", facing " + FacingName(f), scene.ScenePhotoAuthor, scene.ScenePhotoHomePage};
        }
    }
    for (int n = 1; n <= tour.InfoPageCount(); ++n) {
        if (edited.Kind == PageEditorKind::InfoPage && edited.Number == n) continue;
        const TourInfoPage& page = tour.InfoPage(n);
        if (matches(page.Illustration, page.IllustrationAuthor))
            return {true, page.IllustrationCaption, page.IllustrationAuthor, page.IllustrationHomePage};
    }
    for (int n = 1; n <= tour.BusinessCount(); ++n) {
        if (edited.Kind == PageEditorKind::Business && edited.Number == n) continue;
        const TourBusiness& business = tour.Business(n);
        if (matches(business.Illustration, business.IllustrationAuthor))
            return {true, business.IllustrationCaption, business.IllustrationAuthor, business.IllustrationHomePage};
    }
    return credits;
}

Text FacingPhrase(std::string_view phrase) {
    constexpr std::string_view prefix = "facing ";
    // Text shorter than "facing " or not starting with it comes back unchanged. "Facing  out to
    // sea" becomes "out to sea", since only spaces and tabs after the prefix are dropped.
    if (phrase.size() < prefix.size() || !EqualsNoCase(phrase.substr(0, prefix.size()), prefix)) return Text(phrase);
    phrase.remove_prefix(prefix.size());
    while (!phrase.empty() && (phrase.front() == ' ' || phrase.front() == '\t')) phrase.remove_prefix(1);
    return Text(phrase);
}

Text KeywordsWithCommas(std::string_view keywords) {
    Text result(keywords);
    for (char& c : result)
        if (c == ';') c = ',';
    return result;
}

std::string DirectionName(int facing) {
    static const char* const names[8] = {"North", "North-east", "East", "South-east",
                                         "South", "South-west", "West", "North-west"};
    // Any facing outside 0..7 gives an empty name.
    return facing >= 0 && facing < 8 ? names[facing] : "";
}

std::vector<Choice> ConnectionLocationChoices(const Tour& tour, int leaveOut) {
    // The two fixed entries carry -1 and 0, which ConnectionValue passes through unchanged;
    // locations follow with their 1-based numbers as data.
    std::vector<Choice> choices{{"(Decide automatically)", -1}, {"(Nowhere)", 0}};
    for (int n = 1; n <= tour.LocationCount(); ++n)
        if (n != leaveOut) choices.push_back({tour.Location(n).Name, n});
    return choices;
}

std::vector<Choice> ConnectionSceneChoices(const TourLocation& location, int leaveOutFacing) {
    std::vector<Choice> choices{{"(Decide automatically)", FacingNotSpecified}};
    for (int f = 0; f < 8; ++f) {
        const TourScene& scene = location.Scenes[static_cast<size_t>(f)];
        // Facings without a photograph are skipped, as is `leaveOutFacing`; -1 matches no facing,
        // so nothing more is left out then.
        if (f == leaveOutFacing || scene.ScenePhoto.empty()) continue;
        choices.push_back({FacingName(f) + (scene.SceneFacing.empty() ? "" : " (" + scene.SceneFacing + ")"), f});
    }
    return choices;
}

int ConnectionValue(int locationData, int sceneData) {
    // A chosen -1 or 0 is stored as it is; only a real location number is combined with the
    // scene's data.
    return locationData <= 0 ? locationData : ConnectionCode(locationData, sceneData);
}

Text ConnectionText(const Tour& tour, int value) {
    // "(Nowhere)" gives "_no". A value IsSceneCode rejects, such as -1, gives empty text, as does
    // a location beyond the tour's count.
    if (value == 0) return "_no";
    if (!IsSceneCode(value)) return {};
    const SceneRef scene = SceneOfCode(value);
    if (scene.Location > tour.LocationCount()) return {};
    const Text& name = tour.Location(scene.Location).Name;
    // An automatic scene stores only the location's name; otherwise the name, "|" and the
    // upper-cased short facing name follow.
    return scene.Scene == FacingNotSpecified ? name : name + "|" + ToUpper(FacingShortName(scene.Scene));
}

bool AcceptCreditsWithoutAuthor(Messenger& ui, std::string_view author, std::string_view homePage, bool photograph) {
    // The question comes only for a home page without an author; any answer but Cancel lets the
    // editor save.
    if (!Trim(author).empty() || Trim(homePage).empty()) return true;
    return ui.ShowMessage(std::string("You have provided a home page address for the person that supplied this ") +
                              (photograph ? "photograph" : "illustration") + ", but not the person's name.",
                          MbOkCancel | MbInformation) != AnswerCancel;
}

bool AcceptEmptyInfoPage(Messenger& ui, const TourInfoPage& page) {
    if (!page.Info.empty() || !page.Illustration.empty()) return true;
    return ui.ShowMessage("You have not provided any information to go on this page.\r\n"
                          "It will not be included in your tour unless you provide some text and/or an illustration.",
                          MbOkCancel) != AnswerCancel;
}

bool AcceptEmptyBusiness(Messenger& ui, const TourBusiness& b) {
    // Any one of these eight fields being filled is enough to skip the question.
    for (const Text* field : {&b.Logo, &b.ShortInfo, &b.Illustration, &b.Address, &b.Telephone, &b.Fax, &b.Email,
                              &b.HomePage})
        if (!field->empty()) return true;
    return ui.ShowMessage("You have not provided any useful information about this business.\r\n"
                          "It will not be listed in your tour unless you provide some details.",
                          MbOkCancel) != AnswerCancel;
}

bool AcceptSceneWithoutPhoto(Messenger& ui, const TourScene& scene) {
    if (!scene.ScenePhoto.empty()) return true;
    return ui.ShowMessage("You have not provided a photograph of this scene.\r\n"
                          "It will not show up on your tour unless you provide a photograph of it.",
                          MbOkCancel) != AnswerCancel;
}

bool AcceptReplacingScene(Messenger& ui, const TourLocation& location, int facing) {
    // at() throws for a facing outside 0..7. Only a target facing that already has a photograph
    // needs a Yes.
    if (location.Scenes.at(static_cast<size_t>(facing)).ScenePhoto.empty()) return true;
    return ui.ShowMessage("Are you sure you want to replace the existing scene facing " + ToLower(FacingName(facing)) +
                              "?",
                          MbYesNo | MbQuestion | MbDestructive) == AnswerYes;
}

void PutScene(TourLocation& location, int from, int to, const TourScene& scene, bool mainScene) {
    // A moved scene leaves its old facing empty; when `from` equals `to`, the put alone happens.
    if (from != to) location.Scenes.at(static_cast<size_t>(from)) = TourScene{};
    location.Scenes.at(static_cast<size_t>(to)) = scene;
    // An unticked box leaves MainScene as it was, and ValidateMainScene runs either way, after the
    // move.
    if (mainScene) location.MainScene = to;
    ValidateMainScene(location);
}

int LinkNamed(const Tour& tour, std::string_view name) {
    // Links are numbered from 1. The first match is returned, and 0 means none.
    for (int n = 1; n <= tour.LinkCount(); ++n)
        if (Same(tour.Link(n).Name, name)) return n;
    return 0;
}

int LinkWithTarget(const Tour& tour, std::string_view target, int linkType) {
    for (int n = 1; n <= tour.LinkCount(); ++n)
        if (tour.Link(n).LinkType == linkType && Same(tour.Link(n).Target, target)) return n;
    return 0;
}

}  // namespace roamlet
