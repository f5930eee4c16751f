// Automatic links: which names and keywords become link phrases, and where
// the phrases and the web and e-mail addresses of a text become links.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "compiler/automatic_links.h"
#include "compiler/html_writer.h"
#include "compiler/pages_fixture.h"

namespace roamlet::testing {
namespace {

// A phrase to add. When Keywords is true, Text is a comma-separated list that is split into
// several phrases.
struct Phrase {
    std::string Text;
    std::string Address;
    std::string Window = {};
    bool Keywords = false;
};

class AutomaticLinksTest : public PagesFixture {
protected:
    AutomaticLinksTest() { tour.Settings.Compile.AutoLinks = 3; }

    // A compiler whose phrase list holds exactly these phrases.
    Compiler& CompilerWith(const std::vector<Phrase>& phrases) {
        Compiler& c = MakeCompiler();
        for (const Phrase& p : phrases) AddLinkPhrase(c, p.Text, p.Address, p.Window, p.Keywords);
        return c;
    }

    // Each entry is written as "phrase>address", in the order the list keeps.
    static std::vector<std::string> Listed(const Compiler& c) {
        std::vector<std::string> listed;
        for (const LinkPhrase& p : c.AutoLinkPhrases.PhraseList()) listed.push_back(p.Phrase + ">" + p.Address);
        return listed;
    }
};

TEST_F(AutomaticLinksTest, PhraseListKeepsLongestFirstAndLaterAddedFirst) {
    Compiler& c = CompilerWith({{"Harbour", "a.htm"},
                                {"Old Harbour", "b.htm"},
                                {"Market", "c.htm"},
                                {"Station, Quay, X, Old Market", "d.htm", "", true},
                                {"Caf\xE9", "e.htm"}});
    // Lengths are taken from the stored HTML form. "caf&eacute;" (11 bytes) comes before "old
    // harbour" (11) because it was added later, and "station" (7) comes before "harbour" (7) for
    // the same reason. The one-letter keyword "X" is dropped.
    EXPECT_EQ(Listed(c), (std::vector<std::string>{"caf&eacute;>e.htm", "old harbour>b.htm", "old market>d.htm",
                                                   "station>d.htm", "harbour>a.htm", "market>c.htm", "quay>d.htm"}));
}

TEST_F(AutomaticLinksTest, PhraseShapes) {
    struct Case {
        std::string text;
        bool keywords;
        std::vector<std::string> listed;
    };
    // The cases show what happens to a phrase as it is stored. Closing and opening punctuation is
    // removed, and text is lower-cased. Windows-1252 letters become references. A one-letter
    // phrase is dropped, and so is each one-letter or empty entry of a keyword list.
    const std::vector<Case> cases = {
        {"Harbour!?", false, {"harbour"}},
        {"Harbour . . .", false, {"harbour"}},
        {"'Quoted'", false, {"quoted"}},
        {"\xBFQu\xE9 tal?", false, {"qu&eacute; tal"}},
        {"\xA1 Ol\xE9!", false, {"ol&eacute;"}},
        {"X", false, {}},
        {"X.", false, {}},
        {"  a ,Pier,,  b", true, {"pier"}},
        {"Fish & Chips", false, {"fish &amp; chips"}},
    };
    for (const Case& k : cases) {
        Compiler& c = CompilerWith({{k.text, "a.htm", "", k.keywords}});
        std::vector<std::string> phrases;
        for (const LinkPhrase& p : c.AutoLinkPhrases.PhraseList()) phrases.push_back(p.Phrase);
        EXPECT_EQ(phrases, k.listed) << k.text;
    }
}

TEST_F(AutomaticLinksTest, PhraseOfTwoAddressesIsNeverLinked) {
    Compiler& c = CompilerWith({{"Harbour", "Location1.htm"},
                                {"HARBOUR", "location1.HTM"},   // the same address: kept once
                                {"Pier", "Location2.htm"},
                                {"pier, quay", "Info1.htm", "", true},
                                {"Pier", "Location3.htm"}});     // still ambiguous
    // Addresses are compared ignoring case, and the spelling first added is kept. "pier" has three
    // different addresses, one of them from a keyword list, so it leaves the list.
    EXPECT_EQ(Listed(c), (std::vector<std::string>{"harbour>Location1.htm", "quay>Info1.htm"}));
    EXPECT_EQ(c.AutoLinkPhrases.AmbiguousPhrases().count("pier"), 1u);
    // An ambiguous phrase gets no link at all, while "Quay" beside it still does.
    EXPECT_EQ(InsertPageLinks(c, "Pier and Quay", "index.htm"), "Pier and <A HREF=\"Info1.htm\">Quay</A>");
}

TEST_F(AutomaticLinksTest, IgnoreListEntriesAreComparedAsStored) {
    struct Case {
        std::string ignore;
        std::vector<std::string> listed;
    };
    // Entries are split at commas but keep their spaces. So " old town", with its leading space,
    // ignores nothing, while "harbour" and "HARBOUR" both ignore "Harbour", ignoring case.
    const std::vector<Case> cases = {
        {"harbour, old town", {"old town>b.htm"}},
        {"harbour,old town", {}},
        {"HARBOUR", {"old town>b.htm"}},
        {"oldtown", {"harbour>a.htm"}},   // found with the phrase's commas removed
    };
    for (const Case& k : cases) {
        tour.Settings.Compile.AutoLinkIgnore = k.ignore;
        std::vector<Phrase> phrases = {{"Harbour", "a.htm"}, {"Old Town", "b.htm"}};
        // Only the last case adds the name with a comma, to show that the ignore list is compared
        // with the commas removed.
        if (k.ignore == "oldtown") phrases[1].Text = "Old,Town";
        Compiler& c = CompilerWith(phrases);
        EXPECT_EQ(Listed(c), k.listed) << k.ignore;
    }
}

TEST_F(AutomaticLinksTest, PageLinks) {
    struct Case {
        std::string html;
        std::string page;
        std::string expected;
    };
    const std::vector<Phrase> phrases = {{"Harbour", "Location1.htm"},
                                         {"The Old Harbour", "Location2.htm"},
                                         {"Bed &", "Info1.htm"},
                                         {"Breakfast", "Info2.htm"},
                                         {"Ferry", "http://ferry.example/", "_blank"}};
    // In "harbours, harbour2", the first find is followed by a letter and is left alone. The
    // second is followed by a digit, which is no letter, so it is linked.
    const std::vector<Case> cases = {
        {"The Old Harbour and the harbour", "index.htm",
         "<A HREF=\"Location2.htm\">The Old Harbour</A> and the <A HREF=\"Location1.htm\">harbour</A>"},
        // Without "the " once the whole name is found no more.
        {"By old harbour.", "index.htm", "By <A HREF=\"Location2.htm\">old harbour</A>."},
        // Never a link to the page being written, but a shorter phrase inside.
        {"The Old Harbour", "location2.HTM", "The Old <A HREF=\"Location1.htm\">Harbour</A>"},
        {"harbours, harbour2", "index.htm", "harbours, <A HREF=\"Location1.htm\">harbour</A>2"},
        {"<A HREF=\"x.htm\">harbour</A> harbour", "index.htm",
         "<A HREF=\"x.htm\">harbour</A> <A HREF=\"Location1.htm\">harbour</A>"},
        {"<IMG ALT=\"harbour\"> ferry", "index.htm",
         "<IMG ALT=\"harbour\"> <A HREF=\"http://ferry.example/\" TARGET=\"_blank\">ferry</A>"},
        // A link made before changes the letters beside a later phrase.
        {"bed &amp;breakfast", "index.htm",
         "<A HREF=\"Info1.htm\">bed &amp;</A><A HREF=\"Info2.htm\">breakfast</A>"},
        {"xbed &amp;breakfast", "index.htm", "xbed &amp;<A HREF=\"Info2.htm\">breakfast</A>"},
    };
    Compiler& c = CompilerWith(phrases);
    for (const Case& k : cases) {
        EXPECT_EQ(InsertPageLinks(c, k.html, k.page), k.expected) << k.html;
        // The fourth argument asks for the one-search-per-phrase way, named in the message; both
        // ways must give the same links.
        EXPECT_EQ(InsertPageLinks(c, k.html, k.page, true), k.expected) << k.html << " (one search per phrase)";
    }
}

// The finds and links of a text are kept for the next page with the same
// text: each page still gets its own links, in the tag case then asked for.
TEST_F(AutomaticLinksTest, ATextLinkedBeforeGetsTheLinksOfEachPage) {
    Compiler& c = CompilerWith({{"Harbour", "Location1.htm"}, {"Pier", "Info1.htm"}});
    const std::string text = "The harbour and the pier";
    const std::string both = "The <A HREF=\"Location1.htm\">harbour</A> and the <A HREF=\"Info1.htm\">pier</A>";
    const std::string pierOnly = "The harbour and the <A HREF=\"Info1.htm\">pier</A>";
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"index.htm", both}, {"Location1.htm", pierOnly}, {"Location2.htm", both}, {"location1.HTM", pierOnly}};
    for (const auto& [page, expected] : pages) EXPECT_EQ(InsertPageLinks(c, text, page), expected) << page;
    // The text was linked in the old case. After the change, the kept result must match a fresh
    // search and no longer equal the links made before.
    tour.Settings.Compile.CaseCode = 13;   // tags and attributes in another case
    EXPECT_EQ(InsertPageLinks(c, text, "index.htm"), InsertPageLinks(c, text, "index.htm", true));
    EXPECT_NE(InsertPageLinks(c, text, "index.htm"), both);
}

TEST_F(AutomaticLinksTest, PageLinksTakeCharacterReferencesWhole) {
    struct Case {
        std::string html;
        std::string expected;
    };
    const std::vector<Phrase> phrases = {{"amp", "Info1.htm"}, {"caf", "Info2.htm"},   {"eacute", "Info3.htm"},
                                         {"cole", "Info4.htm"}, {"fish", "Info5.htm"}};
    const std::vector<Case> cases = {
        // Never cut.
        {"market &amp; everyone", "market &amp; everyone"},
        {"caf&eacute;", "caf&eacute;"},
        // One character for the whole-word test: a letter, or not.
        {"caf&eacute; or caf", "caf&eacute; or <A HREF=\"Info2.htm\">caf</A>"},
        {"&Eacute;cole", "&Eacute;cole"},
        {"fish&#233; fish&#xE9;", "fish&#233; fish&#xE9;"},
        {"&amp;amp", "&amp;<A HREF=\"Info1.htm\">amp</A>"},
        {"&quot;fish&quot;", "&quot;<A HREF=\"Info5.htm\">fish</A>&quot;"},
        // A lone ampersand begins no reference.
        {"fish&cole", "<A HREF=\"Info5.htm\">fish</A>&<A HREF=\"Info4.htm\">cole</A>"},
    };
    // In "caf&eacute; or caf", the reference stands for a letter, so the first "caf" is not a
    // whole word. In "&amp;amp", the "amp" inside the reference is never cut, and the "amp" after
    // it follows a reference for a character that is no letter.
    Compiler& c = CompilerWith(phrases);
    for (const Case& k : cases) {
        EXPECT_EQ(InsertPageLinks(c, k.html, "index.htm"), k.expected) << k.html;
        EXPECT_EQ(InsertPageLinks(c, k.html, "index.htm", true), k.expected) << k.html << " (one search per phrase)";
    }
}

TEST_F(AutomaticLinksTest, PageLinksNeverLandInsideAddresses) {
    // Addresses the address links leave (switched off, or not valid for
    // them) are still addresses.
    const std::vector<std::string> texts = {
        "info@harbour-town.example.net,",
        "(www.harbour-town.example.net)",
        "see http://ferry.example/harbour.",
        "mailto:harbour@ferry.example",
        "harbour+quay@ferry.example",
        "&quot;WWW.Harbour.example&quot;",
    };
    // Each text holds "harbour" or "quay" inside an address. Only the "harbour" before the colon
    // may be linked.
    Compiler& c = CompilerWith({{"Harbour", "Location1.htm"}, {"Quay", "Location2.htm"}});
    for (const std::string& text : texts) {
        const std::string html = "The harbour: " + text;
        const std::string expected = "The <A HREF=\"Location1.htm\">harbour</A>: " + text;
        EXPECT_EQ(InsertPageLinks(c, html, "index.htm"), expected) << html;
        EXPECT_EQ(InsertPageLinks(c, html, "index.htm", true), expected) << html << " (one search per phrase)";
    }
    // Words with a colon or an "@" that are no addresses.
    EXPECT_EQ(InsertPageLinks(c, "Harbour:quay @harbour", "index.htm"),
              "<A HREF=\"Location1.htm\">Harbour</A>:<A HREF=\"Location2.htm\">quay</A> "
              "@<A HREF=\"Location1.htm\">harbour</A>");
}

TEST_F(AutomaticLinksTest, AddressesLeaveTheSentenceItsPunctuation) {
    struct Case {
        std::string html;
        std::string before;    // text before the address
        std::string address;   // as written and linked
        std::string after;     // text after the address
        std::string target;
    };
    const std::vector<Case> cases = {
        {"www.fish-market.example.net.", "", "www.fish-market.example.net", ".", "http://www.fish-market.example.net"},
        {"Mail info@harbour-town.example.net, or", "Mail ", "info@harbour-town.example.net", ", or",
         "mailto:info@harbour-town.example.net"},
        {"(www.harbour-town.example.net)", "(", "www.harbour-town.example.net", ")",
         "http://www.harbour-town.example.net"},
        {"[http://quay.example/a?b];", "[", "http://quay.example/a?b", "];", "http://quay.example/a?b"},
        {"&quot;www.quay.example!&quot;", "&quot;", "www.quay.example", "!&quot;", "http://www.quay.example"},
        {"'me@quay.example':", "'", "me@quay.example", "':", "mailto:me@quay.example"},
        // A bracket opened inside the address is closed inside it.
        {"(see http://wiki.example/Quay_(north)).", "(see ", "http://wiki.example/Quay_(north)", ").",
         "http://wiki.example/Quay_(north)"},
        // A reference at its end is part of it.
        {"http://quay.example/?a=1&amp;b=2.", "", "http://quay.example/?a=1&amp;b=2", ".",
         "http://quay.example/?a=1&amp;b=2"},
    };
    Compiler& c = MakeCompiler();
    for (const Case& k : cases) {
        // Mail targets get no TARGET attribute; web targets open in "_blank".
        const std::string window = k.target.rfind("mailto:", 0) == 0 ? "" : " TARGET=\"_blank\"";
        EXPECT_EQ(InsertAddressLinks(c, k.html),
                  k.before + "<A HREF=\"" + k.target + "\"" + window + ">" + k.address + "</A>" + k.after)
            << k.html;
    }
    // Neither "Open:" nor "quay:" forms an address.
    EXPECT_EQ(InsertAddressLinks(c, "Open: 9 to 5 (quay:)."), "Open: 9 to 5 (quay:).");
}

TEST_F(AutomaticLinksTest, LinksLeadOnlyToPagesTheCompileWrites) {
    // A location page that names a business of category 2, alone in it.
    struct Case {
        const char* name;
        std::function<void(TourBusiness&)> business;
        std::string link;   // where "Boat Trips" leads; empty: nowhere
    };
    const std::vector<Case> cases = {
        {"OwnPage", [](TourBusiness& b) { b.Address = "1 Quay"; }, "business1.htm"},
        {"ListPage", [](TourBusiness& b) { b.Telephone = "0123"; }, "blist2.htm"},
        {"HomePage", [](TourBusiness& b) { b.HomePage = "http://boats.example/"; }, "http://boats.example/"},
        // Not included: no page, no list.
        {"DescriptionOnly", [](TourBusiness& b) { b.Description = "Round the bay."; }, ""},
        // Its own page is written, but it is hidden, and no list is.
        {"HiddenWithAddress",
         [](TourBusiness& b) {
             b.Address = "1 Quay";
             b.Keywords = "//hide//";
         },
         ""},
        {"HiddenWithHomePage",
         [](TourBusiness& b) {
             b.HomePage = "http://boats.example/";
             b.Keywords = "//hide//";
         },
         "http://boats.example/"},
    };
    // Each case compiles its own tour into an emptied output folder, so files written by an
    // earlier case cannot satisfy OutputExists.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetPlainTour(tour);
        // 1 gives page links only, so the business name is the only phrase that can be linked on
        // the location page.
        tour.Settings.Compile.AutoLinks = 1;
        AddLevel("Ground");
        AddLocation("Quay", 1, 10, 10, {North});
        tour.Location(1).Description = "Boat Trips leave from here.";
        k.business(tour.Business(AddBusiness("Boat Trips", 2)));
        std::filesystem::remove_all(outputFolder);
        std::filesystem::create_directories(outputFolder);
        ASSERT_EQ(CompileTour(MakeCompiler()), CompileOutcome::Completed);

        const std::string body = BodyOf(ReadOutput("location1n.htm"));
        if (k.link.empty()) {
            EXPECT_NE(body.find("Boat Trips leave"), std::string::npos);
        } else {
            const size_t link = body.find("<A HREF=\"" + k.link + "\"");
            // The link's text must be exactly "Boat Trips", right after the '>' that closes its
            // opening tag.
            EXPECT_EQ(body.find("Boat Trips</A> leave", link), body.find('>', link) + 1);
        }
        // Every page link of the page leads to a page written.
        for (size_t at = body.find("HREF=\""); at != std::string::npos; at = body.find("HREF=\"", at + 1)) {
            const std::string target = body.substr(at + 6, body.find('"', at + 6) - at - 6);
            if (target.find(':') == std::string::npos) {
                EXPECT_TRUE(OutputExists(target)) << target;
            }
        }
    }
}

TEST_F(AutomaticLinksTest, AddressLinks) {
    struct Case {
        std::string html;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"See www.harbour.example now",
         "See <A HREF=\"http://www.harbour.example\" TARGET=\"_blank\">www.harbour.example</A> now"},
        {"Mail<BR>\r\nme@harbour.example", "Mail<BR>\r\n<A HREF=\"mailto:me@harbour.example\">me@harbour.example</A>"},
        {"at http://harbour.example/a", "at <A HREF=\"http://harbour.example/a\" TARGET=\"_blank\">http://harbour.example/a</A>"},
        {"<A HREF=\"http://x.example\">www.x.example</A>", "<A HREF=\"http://x.example\">www.x.example</A>"},
        {"Open: 9 to 5, a@b@c", "Open: 9 to 5, a@b@c"},
    };
    Compiler& c = MakeCompiler();
    for (const Case& k : cases) EXPECT_EQ(InsertAddressLinks(c, k.html), k.expected) << k.html;

    // Files are looked for beside the tour, whatever the working folder.
    WriteBytes(tourFolder + "/www.quay.example", "a file");
    // A file of that name in the tour folder keeps the word from becoming an address link.
    EXPECT_EQ(InsertAddressLinks(c, "See www.quay.example now"), "See www.quay.example now");
}

TEST_F(AutomaticLinksTest, TourItemsAndTheirPages) {
    AddLevel("Ground");
    AddLocation("Harbour", 1, 10, 10, {North});
    AddLocation("Market Square", 1, 20, 20, {North});
    tour.Location(2).Keywords = "market, stalls";
    AddLocation("Hidden Yard", 1, 30, 30, {North});
    tour.Location(3).Keywords = "//hide//";
    AddInfoPage("History", "Old times.");
    tour.InfoPage(1).Keywords = "harbour";
    AddLink("Ferry Company", "ferry.example", 1, "Home Page");
    Compiler& c = MakeInitialisedCompiler();
    EXPECT_TRUE(monitor.Logged("Linking locations..."));
    EXPECT_TRUE(monitor.Logged("Linking other sites..."));
    // "Harbour" is missing because it names both a location and the history page's keyword, and
    // "Hidden Yard" is hidden. "ferry company" comes before "market square", which has the same
    // length, so it was added later.
    EXPECT_EQ(Listed(c), (std::vector<std::string>{"roamlet virtual tour creator>https://roamlet.example/",
                                                   "ferry company>ferry.example", "market square>location2n.htm",
                                                   "history>info1.htm", "stalls>location2n.htm",
                                                   "market>location2n.htm"}));
    const std::string text = "History of the harbour, the market and the stalls";
    // A location's page is the page of its main scene: its other scene pages
    // link to it.
    EXPECT_EQ(InsertAutomaticLinks(c, text, "Location2N.htm"),
              "<A HREF=\"info1.htm\">History</A> of the harbour, the market and the stalls");
    // Another scene page of location 2 links to the main scene page, "location2n.htm".
    EXPECT_EQ(InsertAutomaticLinks(c, "the market", "Location2e.htm"),
              "the <A HREF=\"location2n.htm\">market</A>");

    struct Case {
        int from = -1;   // AutoLinkFrom entry switched off
        int to = -1;     // AutoLinkTo entry switched off
        std::string page;
        bool linked;     // whether "History" is linked
    };
    // From the cases, AutoLinkFrom index 0 covers location pages, 1 info pages, 2 business and
    // business list pages, and 3 the index page. AutoLinkTo index 1 covers links to info pages,
    // which is where "History" leads.
    const std::vector<Case> cases = {{-1, -1, "Info2.htm", true},      {1, -1, "INFO2.htm", false},
                                     {1, -1, "Location1ne.htm", true}, {0, -1, "location1ne.htm", false},
                                     {2, -1, "BList3.htm", false},     {2, -1, "Business3.htm", false},
                                     {3, -1, "index.htm", false},      {3, -1, "Info3.htm", true},
                                     {-1, 1, "index.htm", false},      {-1, 0, "index.htm", true}};
    for (const Case& k : cases) {
        tour.Settings.Compile.AutoLinkFrom = {true, true, true, true};
        tour.Settings.Compile.AutoLinkTo = {true, true, true, true};
        if (k.from >= 0) tour.Settings.Compile.AutoLinkFrom[static_cast<size_t>(k.from)] = false;
        if (k.to >= 0) tour.Settings.Compile.AutoLinkTo[static_cast<size_t>(k.to)] = false;
        // A new compiler is made after the switches are set, for each case.
        Compiler& again = MakeInitialisedCompiler();
        const bool linked = InsertAutomaticLinks(again, "History", k.page) != "History";
        EXPECT_EQ(linked, k.linked) << k.page << " from " << k.from << " to " << k.to;
    }
}

TEST_F(AutomaticLinksTest, SwitchesAndPreviews) {
    AddLevel("Ground");
    AddLocation("Harbour", 1, 10, 10, {North});
    const std::string text = "Harbour at www.harbour.example";
    const std::string harbour = "<A HREF=\"location1n.htm\">Harbour</A>";
    const std::string address = "<A HREF=\"http://www.harbour.example\" TARGET=\"_blank\">www.harbour.example</A>";
    struct Case {
        int autoLinks;
        int basis;
        std::string expected;
        std::string alone;   // "Harbour", with nothing that could be an address
        std::string own;     // on the page "Harbour" leads to
    };
    // From these cases: 3 with basis 3 gives both links, and 1 gives phrase links only. 2 with
    // basis 3, or 3 with basis 2, gives address links only, and 0 gives none.
    const std::vector<Case> cases = {{3, 3, harbour + " at " + address, harbour, "Harbour at " + address},
                                     // Without address links, the address is still no place for a link.
                                     {1, 1, harbour + " at www.harbour.example", harbour, text},
                                     {2, 3, "Harbour at " + address, "Harbour", "Harbour at " + address},
                                     {3, 2, "Harbour at " + address, "Harbour", "Harbour at " + address},
                                     {0, 3, text, "Harbour", text}};
    for (const Case& k : cases) {
        tour.Settings.Compile.AutoLinks = k.autoLinks;
        tour.Settings.Compile.AutoLinkBasis = k.basis;
        Compiler& c = MakeInitialisedCompiler();
        // Each text again and again, as the next pages bring it: searched
        // the first time, kept the second, taken from what was kept after;
        // and the same text kept by its owner.
        FoundPhraseCache::Entry kept;
        kept.Text = text;
        for (int page = 1; page <= 3; ++page) {
            for (const std::string file : {"index.htm", "location1n.htm"}) {
                const bool own = file == "location1n.htm";
                EXPECT_EQ(TextToHtml(c, text, -1, file), own ? k.own : k.expected)
                    << k.autoLinks << " " << k.basis << " " << file << " " << page;
                std::string fromKept;
                AppendHtmlForPage(c, fromKept, kept, file);
                EXPECT_EQ(fromKept, own ? k.own : k.expected) << k.autoLinks << " " << k.basis << " " << file << " kept";
                std::string linked;
                // A short text is passed as a plain string and gets the same page links. Its own
                // page gets none.
                AppendHtmlForPage(c, linked, "Harbour", file);
                EXPECT_EQ(linked, own ? "Harbour" : k.alone) << k.autoLinks << " " << k.basis << " " << file << " " << page;
            }
        }
        // Without a page file name, no links are made.
        EXPECT_EQ(TextToHtml(c, text, -1), text) << "no page, no links";
        c.PreviewMode = true;
        // In preview mode, no links are made, even with a page given.
        EXPECT_EQ(TextToHtml(c, text, -1, "index.htm"), text) << "preview";
    }
}

}  // namespace
}  // namespace roamlet::testing
