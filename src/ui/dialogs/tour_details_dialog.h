// "Details of virtual tour": the tour's title, logo, area, keywords, the
// language of its pages, description, author, acknowledgements, geography, small print and
// CD-ROM texts. The dialog edits a copy of the details; OK, Escape and the
// close box take them over as one step (nothing is recorded when nothing
// changed), once the tour's name and the language of the pages pass their
// checks.
#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "model/tour.h"
#include "ui/dialogs/editor_hooks.h"
#include "ui/fields/field_services.h"
#include "ui/main/platform/desktop.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace roamlet {

class PictureField;
class TextField;

class TourDetailsDialog : public QDialog {
    Q_OBJECT
public:
    enum Tab : int { BasicTab = 0, DescriptionTab, AuthorTab, GeographyTab, SmallprintTab, CdRomTab };
    // The one-line boxes.
    enum LineBox : int { NameLine = 0, AreaLine, CatchphraseLine, KeywordsLine, AuthorLine, HomePageLine, EmailLine,
                      MapCreditsLine, LanguageLine, LineCount };
    // The text boxes (Transport 0..3 are TransportText + index).
    enum TextBox : int { DescriptionText = 0, AcknowledgementsText, RegionText, TransportText,
                      SmallPrintText = TransportText + 4, CdIntroductionText, CdTermsText, TextCount };

    // `tab` is the tab shown first (0 "Basic details" .. 5 "CD-ROM").
    TourDetailsDialog(Session& session, EditorHooks hooks, int tab, const QIcon& icon, QWidget* parent = nullptr);
    ~TourDetailsDialog() override;

    // The main window's Preview menu, popped up under "Preview" once the
    // details were taken over; without one "Preview" is not offered.
    void SetPreviewMenu(QMenu* menu);
    // How the Preview menu is popped up (tests choose an item instead).
    void SetMenuRunner(std::function<void(QMenu&, const QPoint&)> run) { runMenu_ = std::move(run); }
    // How the "Test" buttons hand addresses to the desktop.
    void SetUrlOpener(UrlOpener open) { openUrl_ = std::move(open); }
    FieldServices& services() { return services_; }

    // CommitTourDetails: takes the details over; false (the dialog stays)
    // when a box or the tour's name was refused.
    bool Commit();

    // The controls, for the tests.
    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* line(int which) const { return lines_[static_cast<size_t>(which)]; }
    TextField* text(int which) const { return texts_[static_cast<size_t>(which)]; }
    PictureField* logo() const { return logo_; }
    PictureField* regionMap() const { return regionMap_; }
    QCheckBox* smallPrintBox(int index) const { return smallPrint_[static_cast<size_t>(index)]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* testButton(bool email) const { return email ? testEmail_ : testHomePage_; }

public slots:
    void accept() override;
    // Escape and the close box keep the details as OK does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BasicPage();
    QWidget* DescriptionPage();
    QWidget* AuthorPage();
    QWidget* GeographyPage();
    QWidget* SmallprintPage();
    QWidget* CdRomPage();
    QLineEdit* MakeLine(int which, int maxLength, std::function<bool(std::string&)> check);
    TextField* MakeText(int which, const QString& name, int maxLength, bool buttons);
    void Fill(const TourSettings& settings);
    // The boxes' values as they stand, untidied.
    void Collect(TourSettings& settings) const;
    // The tour's details with the values of the boxes the author changed
    // (tidied); a box left as it was filled keeps the tour's value as it is.
    TourSettings KeepUnchanged(const TourSettings& shown) const;
    // A one-line box's check as it is left; false keeps the focus there.
    bool CheckLine(QLineEdit* edit);
    // As the details are taken over: the box's check, unless it has just
    // refused the same text; false shows the box.
    bool CheckBeforeCommit(QLineEdit* edit);
    void ShowControl(QWidget* control);
    void TestAddress(bool email);
    void Preview();

    Session& session_;
    EditorHooks hooks_;
    FieldServices services_;
    TourSettings loaded_;   // the boxes' values when the dialog opened
    QTabWidget* tabs_ = nullptr;
    std::array<QLineEdit*, LineCount> lines_{};
    std::array<TextField*, TextCount> texts_{};
    std::map<QLineEdit*, std::function<bool(std::string&)>> checks_;
    PictureField* logo_ = nullptr;
    PictureField* regionMap_ = nullptr;
    std::array<QCheckBox*, 4> smallPrint_{};
    QPushButton* ok_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* testHomePage_ = nullptr;
    QPushButton* testEmail_ = nullptr;
    QMenu* previewMenu_ = nullptr;
    std::function<void(QMenu&, const QPoint&)> runMenu_;
    UrlOpener openUrl_ = OpenUrlOnDesktop;
    bool checking_ = false;
    // The box whose check refused its text last, and that text: a commit
    // right after does not tell again.
    QLineEdit* refusedLine_ = nullptr;
    QString refusedText_;
};

}  // namespace roamlet
