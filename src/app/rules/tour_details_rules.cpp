/*
 * Checks the tour-detail boxes one at a time as they are left, and takes the edited details over
 * in one recorded edit. Each check works on the caller's string in place, may show a message
 * through session.ui, and returns false to refuse. The keyword, address and name checks hand on to
 * the shared text, reference and item-name checks. CopyTourDetails lists the details fields by
 * name, and ApplyTourDetails runs that copy inside session.document.Edit with the settings as its
 * scope.
 */
#include "app/rules/tour_details_rules.h"

#include <algorithm>

#include "app/document/item_commands.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "model/language_tag.h"
#include "model/values.h"

namespace roamlet {

bool CheckTourKeywords(Session& session, std::string& keywords) {
    // The rewrite runs before the character check, so "harbour;pier" is checked and handed back as
    // "harbour,pier".
    std::replace(keywords.begin(), keywords.end(), ';', ',');
    return CheckTextField(session, keywords, KeywordCharacters);
}

bool CheckAuthorAddress(Session& session, std::string& address, bool email) {
    // An empty address is accepted at once, with no character or reference check.
    if (address.empty()) return true;
    if (!CheckTextField(session, address, DetailsNameCharacters)) return false;
    // The email flag picks both the link type and the kind of reference, so one function serves
    // both boxes.
    int linkType = email ? LinkEmail : LinkWebSite;
    return CheckReference(session.ui, address, RefWarnAndAsk, email ? RefEmail : RefWeb, linkType);
}

bool CheckPageLanguage(Session& session, std::string& language) {
    // Only the trimmed text is tested, and it is written back only on success; a refused entry
    // leaves the caller's string as it was typed.
    const std::string trimmed = Trim(language);
    if (!IsLanguageTag(trimmed)) {
        session.ui.ShowMessage(PageLanguageRefusal(), MbExclamation);
        return false;
    }
    language = trimmed;
    return true;
}

std::string PageLanguageRefusal() {
    return "The language of the pages must be a language tag, such as en, en-GB, de-CH or zh-Hant-TW.";
}

bool CheckTourName(Session& session, std::string& name) {
    // A name made only of spaces counts as empty. The trimmed copy is used only for this test, and
    // CheckItemName gets the name as typed.
    if (Trim(name).empty()) {
        session.ui.ShowMessage("You must enter a name for your virtual tour.", MbExclamation, {}, false, 0, AnswerOk);
        return false;
    }
    return CheckItemName(session, name, TourNode{NodeKind::Tour});
}

void CopyTourDetails(const TourSettings& from, TourSettings& to) {
    // Only the fields listed here reach the tour through ApplyTourDetails; any other member of
    // `to` keeps its value. A new details field must be added here, or its edits are not taken
    // over.
    to.TourName = from.TourName;
    to.TourLogo = from.TourLogo;
    to.Catchphrase = from.Catchphrase;
    to.TourKeywords = from.TourKeywords;
    to.TourDescription = from.TourDescription;
    to.AuthorName = from.AuthorName;
    to.AuthorHomePage = from.AuthorHomePage;
    to.AuthorEmail = from.AuthorEmail;
    to.MapCredits = from.MapCredits;
    to.Acknowledgements = from.Acknowledgements;
    to.AreaName = from.AreaName;
    to.RegionMap = from.RegionMap;
    to.RegionDescription = from.RegionDescription;
    to.Transport = from.Transport;
    to.SmallPrintItems = from.SmallPrintItems;
    to.SmallPrintText = from.SmallPrintText;
    to.CdIntroduction = from.CdIntroduction;
    to.CdTerms = from.CdTerms;
    to.PageLanguage = from.PageLanguage;
}

bool ApplyTourDetails(Session& session, const TourSettings& edited) {
    // Returns whatever Edit returns. The copy is made into the tour that Edit passes to the
    // lambda, under the step name "Tour details".
    return session.document.Edit("Tour details", EditScope::Settings(),
                                 [&](Tour& tour, ItemMoves&) { CopyTourDetails(edited, tour.Settings); });
}

}  // namespace roamlet
