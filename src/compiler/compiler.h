// The run context of the tour compiler: the tour being compiled, where the
// files go, who is told about progress and errors, the run switches and the
// state of one compile or preview. Every builder, page writer and output
// service takes a Compiler&.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/platform/messages.h"
#include "compiler/automatic_links.h"
#include "compiler/compile_date.h"
#include "compiler/font_catalogue.h"
#include "model/tour.h"

namespace roamlet {

// What the compile dialog (or the command-line tool) shows of a run.
// Every member does nothing by default.
class CompileMonitor {
public:
    virtual ~CompileMonitor() = default;
    // One more line for the details box (already without a line ending).
    virtual void LogLine(const std::string& text) { (void)text; }
    virtual void SetProgressMaximum(int maximum) { (void)maximum; }
    virtual void SetProgressValue(int value) { (void)value; }
    virtual void SetProgressVisible(bool visible) { (void)visible; }
    // The dialog's information line.
    virtual void SetInformation(const std::string& text) { (void)text; }
    // A completed run: the OK button is enabled again, with an information beep.
    virtual void RunSucceeded() {}
    // A run that went to its end but left files out after errors (the user
    // answered Abort or Cancel to them): the tour was not compiled
    // completely. The OK button is enabled again, with a warning beep.
    virtual void RunIncomplete(int abandonedFiles) { (void)abandonedFiles; }
    // The end of every run, completed or not: OK reads "View tour now",
    // Cancel reads "Close".
    virtual void RunEnded() {}
};

// The folders of a run, named as the tour names files (Windows-1252, as
// every path of the compiler and every path in its messages); they reach
// the system through SystemPath.
struct CompilerFolders {
    std::string Output;    // destination of the site (may be relative to the working folder)
    std::string Program;   // the program's data folder ("Roamlet.ico", "Roamlet Icon.gif")
    std::string Tour;      // folder of the tour file: base of relative references
};

// NameOrder lists.
enum NameOrderKind : int { OrderLocations = 0, OrderInfoPages = 1, OrderBusinesses = 2, OrderLinks = 3 };

// One picture or sound copied in this run.
struct CopiedAsset {
    std::string Name;   // the name written into pages; empty when the copy failed
    int Width = 0;      // pictures only; 0 when unknown
    int Height = 0;
};

// The items (as 1-based numbers, in NameOrder) that a page's menu lists:
// those set for all pages plus those whose page list names the page, with
// the HTML of each entry made once per run. A page costs one lookup, not a
// scan of every item's page list.
class PageListIndex {
public:
    // allPages[i], pages[i] and entries[i] describe items[i]; items are in
    // the order the menu lists them.
    void Build(std::vector<int> items, const std::vector<bool>& allPages, const std::vector<const Text*>& pages,
               std::vector<std::string> entries, std::string separator);
    // The items shown on the page named `pageName` (compared without
    // regard to case), in menu order.
    std::vector<int> ItemsFor(const std::string& pageName) const;
    // Their entries joined by the separator ("" when none).
    std::string MenuFor(const std::string& pageName) const;
    // Whether the page gets only the items set for all pages, and their menu.
    bool OnlyAllPages(const std::string& pageName) const;
    const std::string& AllPagesMenu() const { return allPagesMenu_; }
    void Clear();

private:
    std::vector<int> PositionsFor(const std::string& pageName) const;

    std::vector<int> items_;
    std::vector<std::string> entries_;
    std::string separator_;
    std::vector<int> allPagePositions_;                             // positions in items_
    std::string allPagesMenu_;                                      // their entries, joined
    std::unordered_map<std::string, std::vector<int>> byPageName_;  // lower-case name -> positions
};

// A text that many pages of a run carry unchanged (the links menu of the
// pages that no link names), kept with its lower-case form and the keywords
// already looked up in it, so that each page does not search it again.
struct SharedPageText {
    bool Ready = false;
    std::string Text;
    std::string Lower;                                     // made on first use
    std::unordered_map<std::string, bool> KeywordHits;     // lower-case keyword -> occurs
    std::vector<uint64_t> Grams;                           // a bit per run of four characters of Lower
    void Clear() {
        Ready = false;
        Text.clear();
        Lower.clear();
        KeywordHits.clear();
        Grams.clear();
    }
};

// What the page frame makes once per run and reuses on every page.
struct FrameCache {
    bool Ready = false;
    std::string Comment;            // the comment at the top of every page
    std::string BodyAttributes;     // the body tag's attributes, style markers unresolved
    std::string LogoElsewhere;      // logo or title of every page but the home page
    std::string PageMenuElsewhere;  // the page menu of a page that has no entry in it
    std::string Icon;               // the product icon of the small print
    FoundPhraseCache::Entry SmallPrintText;   // the small-print text as HTML before automatic links (its Text)
    std::string BackgroundName;     // the background picture's file name in the site
    std::string PhoneRules;         // the rules every page for phones adds to its style sheet
    SharedPageText Links;           // the links paragraph of the pages no link names
    void Clear() {
        Ready = false;
        Comment.clear();
        BodyAttributes.clear();
        LogoElsewhere.clear();
        PageMenuElsewhere.clear();
        Icon.clear();
        SmallPrintText = {};
        BackgroundName.clear();
        PhoneRules.clear();
        Links.Clear();
    }
};

// What the pages of one location (its panoramic page and a page per scene)
// have in common, made when one of them first needs it. Only the location
// whose pages are being written keeps them: its pages come one after the
// other.
struct LocationPageTexts {
    int Location = 0;          // whose texts these are; 0 none
    // The description as HTML before automatic links (its Text), with what
    // the phrases found in it.
    FoundPhraseCache::Entry Description;
    std::string Businesses;    // the "<name> is home to..." paragraph, or ""
};

// The location pages' shared texts of one run, the name of each location as
// used in sentences (many pages name their neighbours), and which businesses
// are at each location; empty until first used.
struct LocationPageCache {
    LocationPageTexts Current;
    std::vector<std::optional<std::string>> NamesInText;   // by location number (0 unused)
    std::vector<std::vector<int>> BusinessesAt;             // by location number: its businesses in name order
    void Clear() {
        Current = {};
        NamesInText.clear();
        BusinessesAt.clear();
    }
};

class PageWorker;
class SharedAssets;
class SiteOutput;

class Compiler {
public:
    Compiler(const Tour& tour, Messenger& ui, CompilerFolders folders, const FontCatalogue& fonts,
             CompileMonitor* monitor = nullptr);
    // The run as prepared so far, for a thread that writes pages: the same
    // state with caches of its own, telling `worker` what the run would
    // tell the host (see page_workers.h).
    Compiler(const Compiler& run, PageWorker& worker);
    Compiler& operator=(const Compiler&) = delete;

    const Tour& tour() const { return tour_; }
    const TourSettings& settings() const { return tour_.Settings; }
    const CompileOptions& options() const { return tour_.Settings.Compile; }
    Messenger& ui() { return ui_; }
    const FontCatalogue& fonts() const { return fonts_; }
    CompileMonitor& monitor() { return *monitor_; }

    // ---- compile options, read from the tour
    int FileNameCase() const { return options().CaseCode / 27; }
    int TagCase() const { return options().CaseCode / 9 % 3; }
    int AttributeCase() const { return options().CaseCode / 3 % 3; }
    int ValueCase() const { return options().CaseCode % 3; }
    bool WidelySpaced() const { return options().WidelySpaced; }
    // Pages for phones always use style sheets.
    bool UseStyleSheets() const { return options().UseStyleSheets || PhonePages(); }
    bool CdVersion() const { return options().CdVersion; }
    // Pages for phones and screen readers: the tour's setting, unless this
    // run overrides it.
    bool PhonePages() const { return PhonePagesOverride >= 0 ? PhonePagesOverride == 1 : settings().PhonePages; }

    // ---- folders (Windows-1252, see CompilerFolders)
    std::string OutputFolder;
    std::string ProgramFolder;
    std::string TourFolder;

    // ---- run switches
    bool PreviewMode = false;
    bool PlainTextMode = false;
    int PhonePagesOverride = -1;   // -1 the tour's setting, 0 classic pages, 1 pages for phones
    // Threads that write the pages of locations, information pages and
    // businesses; 1 writes them on the calling thread. The output is the
    // same whatever the number.
    int Jobs = 1;
    SiteOutput* Output = nullptr;   // where the files go instead of OutputFolder (output.h); null: there
    std::string PreviewBase;   // folder and prefix of preview files ("/tmp/Roamlet Preview ")
    int PreviewCounter = 0;    // number of the last preview file

    // ---- run state (reset by InitialiseCompiler)
    bool CancelRequested = false;
    int IgnoredErrors = 0;
    int AbandonedFiles = 0;     // files left out because the user answered Abort or Cancel
    std::string StageCode;
    // Keyed by the lower-case source reference.
    std::unordered_map<std::string, CopiedAsset> CopiedAssets;
    std::unordered_map<std::string, CopiedAsset> AssetsByReference;   // the same, by reference as written
    std::array<std::vector<int>, 4> NameOrder{};   // by NameOrderKind
    bool LinksPageExists = false;
    bool LocalPageExists = false;
    bool SiteMapExists = false;
    std::array<bool, 7> CategoryHasBusinesses{};
    std::string MainPagePath;
    int PageCount = 0;          // pages counted while NameOrder was built
    int ProgressMaximum = 0;
    int ProgressValue = 0;
    CalendarDate Today;         // the date of the run's pages
    std::string Information;    // the dialog's current information line
    std::string Summary;        // the summary of a completed run
    // OutputFolder as the system names it, and with its links resolved
    // ("" until needed); both made again when OutputFolder changes.
    mutable std::string SystemOutputFolderOf;     // the OutputFolder they were made from
    mutable std::string SystemOutputFolder;
    mutable std::string CanonicalOutputFolder;
    mutable int OutputFileMask = -2;             // what creating a file there takes from its permissions

    // ---- prepared text styles (PrepareTextStyles)
    std::array<std::string, 7> AlignWord{};
    std::array<std::string, 7> StyleOpen{};
    std::array<std::string, 7> StyleClose{};
    std::array<std::string, 7> StyleDeclarations{};
    std::string LineBreak;
    // The colours the pages write: the tour's, made readable on pages for phones.
    std::array<Colour, 9> PageColours{};

    // ---- menus of the page frame, built with NameOrder
    PageListIndex InfoPageMenu;   // information pages in NameOrder
    PageListIndex LinkMenu;       // links in NameOrder
    FrameCache Frame;             // reset whenever the menus are built
    LocationPageCache LocationPages;   // reset by InitialiseCompiler
    LinkPhrases AutoLinkPhrases;       // built by InitialiseCompiler for a compile
    FoundPhraseCache AutoLinkFinds;    // what the phrases found in texts already searched

    // ---- pages written by several threads (page_workers.h); null otherwise
    PageWorker* Worker = nullptr;        // set in a worker's copy of the run
    SharedAssets* Assets = nullptr;      // the pictures and sounds copied so far, for the workers

private:
    Compiler(const Compiler&) = default;

    const Tour& tour_;
    Messenger& ui_;
    const FontCatalogue& fonts_;
    CompileMonitor defaultMonitor_;
    CompileMonitor* monitor_;
};

// How a run ended. Incomplete: the run went to its end, but files were
// left out after errors (AbandonedFiles); the tour was not compiled
// completely.
enum class CompileOutcome { Completed, Incomplete, Cancelled, Aborted };

// Prepares a run (also each preview). checkOnly only sets the optional-page
// indicators (all assumed present) and the local-information flag.
void InitialiseCompiler(Compiler& c, bool checkOnly = false);
// Builds AlignWord, StyleOpen, StyleClose, StyleDeclarations and LineBreak.
void PrepareTextStyles(Compiler& c);
// The whole run into c.OutputFolder.
CompileOutcome CompileTour(Compiler& c);
// The CD-ROM read-me text.
std::string ReadMeText(Compiler& c);

}  // namespace roamlet
