#pragma once

#include "core/directory/WizardBuild.h"
#include "ui/FrameContracts.h"

#include <QList>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// What the wizard needs from the rest of the program; empty members do nothing.
struct TWizardServices {
    std::function<TDirectoryService*()> Directory; // null until the directory client exists
    TWizardBuild::TUserDbSource UserDb;
    std::function<QList<TWizardGenre>()> Genres;
    std::function<TWizardBuildSettings()> BuildSettings;
    std::function<void(const QString& text)> ShowMessage;
    // The first run has been used up (stored at once).
    std::function<void()> MarkShown;
    // The window's busy indicator with its text while the categories fill.
    std::function<void(const QString& text)> ShowBusy;
    // The build ended (also when stopped): the library shows the new categories.
    std::function<void(bool initial, bool cancelled, const QStringList& genres)> Ended;
};

// Genre buttons; the picked genres become starter categories filled with popular directory
// stations. The first run asks for at least three genres; later runs add any number.
class TFrameRadioWizard : public TWizardFrame {
    Q_OBJECT
public:
    static constexpr int cMinInitialGenres = 3;
    // What the listener reads when the directory gave no answer for these genres.
    static QString UnreachedText(const QStringList& genres);

    explicit TFrameRadioWizard(TWizardServices services, QWidget* parent = nullptr);

    void InitWizard(bool initial) override;
    void CreateTags() override;
    bool IsInitialRun() const override { return FInitial; }
    void StopBuild() override;
    bool Building() const { return FBuild && FBuild->Running(); }

    void BtnAllClick();
    void BtnStartClick();
    QList<QPushButton*> GenreButtons() const { return FButtons; }

    QLabel* LabelTitle = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QWidget* PanelTags = nullptr;
    QPushButton* BtnAll = nullptr;
    QPushButton* BtnStart = nullptr;

private:
    void CreateCats(const QList<TWizardGenre>& picked);
    void SetLayoutsVisible(bool on);
    void BuildEnded(bool cancelled, const QStringList& genres);

    TWizardServices FServices;
    bool FInitial = false;
    bool FAllPressed = false;
    QList<QPushButton*> FButtons;
    QList<TWizardGenre> FGenres;
    QPointer<TWizardBuild> FBuild;
};
