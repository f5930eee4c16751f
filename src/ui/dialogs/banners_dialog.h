// "Banners and counters": the five page features (banner, counter, extra
// features 1 to 3), one tab each over one shared panel. Each feature is
// saved into the dialog's copy as its tab is left; OK, Escape and the
// close box save the tab shown and take the features over as one step
// (nothing is recorded when nothing changed).
#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <string>
#include <vector>

#include "app/rules/page_feature_rules.h"
#include "model/tour.h"
#include "ui/dialogs/editor_hooks.h"
#include "ui/fields/field_services.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace roamlet {

class PagesList;
class TextField;

class BannersDialog : public QDialog {
    Q_OBJECT
public:
    // `feature` is the feature shown first (0 banner, 1 counter, 2..4 the
    // extra features).
    BannersDialog(Session& session, EditorHooks hooks, int feature, const QIcon& icon, QWidget* parent = nullptr);
    ~BannersDialog() override;

    FieldServices& services() { return services_; }
    // The features as edited so far.
    const std::array<ExtraFeature, 5>& features() const { return features_; }

    // Saves the feature shown and takes the features over; false (the
    // dialog stays on the feature) when the feature was refused.
    bool Commit();
    // Fills the code box with a fixed image banner from the author's answers.
    void AskFixedBanner();

    // The controls, for the tests.
    QTabBar* tabBar() const { return tabBar_; }
    TextField* code() const { return code_; }
    QComboBox* position() const { return position_; }
    QCheckBox* distribution(int index) const { return distribution_[static_cast<size_t>(index)]; }
    QRadioButton* allPages(int index) const { return allPages_[static_cast<size_t>(index)]; }
    PagesList* pages() const { return pages_; }
    QGroupBox* pagesFrame() const { return pagesFrame_; }
    QLabel* explanation() const { return explanation_; }
    QPushButton* fixedBannerButton() const { return fixedBanner_; }
    QPushButton* okButton() const { return ok_; }

public slots:
    void accept() override;
    // Escape and the close box save as OK does.
    void reject() override;

private:
    // What the panel shows.
    struct PanelValues {
        std::string Code;
        int Position = 0;
        int Distribution = 0;
        bool AllPages = true;
        std::vector<std::string> Pages;
        bool operator==(const PanelValues&) const = default;
    };
    PanelValues Panel() const;
    void LoadFeature(int index);
    bool SaveFeature(int index);
    void TabChosen(int index);

    Session& session_;
    EditorHooks hooks_;
    FieldServices services_;
    std::array<ExtraFeature, 5> features_;
    FixedBannerAnswers bannerAnswers_;
    int shown_ = -1;
    PanelValues loaded_;   // the panel as the feature shown was loaded
    bool switching_ = false;

    QTabBar* tabBar_ = nullptr;
    QLabel* explanation_ = nullptr;
    TextField* code_ = nullptr;
    QComboBox* position_ = nullptr;
    std::array<QCheckBox*, 2> distribution_{};
    std::array<QRadioButton*, 2> allPages_{};
    PagesList* pages_ = nullptr;
    QGroupBox* pagesFrame_ = nullptr;
    QPushButton* fixedBanner_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace roamlet
