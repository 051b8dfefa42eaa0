#pragma once

#include "core/directory/WizardBuild.h"
#include "core/util/ServiceSlot.h"
#include "ui/FrameContracts.h"

#include <QList>
#include <QPointer>

class IDesktop;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;
class TSettings;

// Genre buttons; the picked genres become starter categories filled with popular directory
// stations. The first run asks for at least three genres; later runs add any number.
class TFrameRadioWizard : public TWizardFrame {
    Q_OBJECT
public:
    static constexpr int cMinInitialGenres = 3;
    // What the listener reads when the directory gave no answer for these genres.
    static QString UnreachedText(const QStringList& genres);

    // The genres, the country and the banned stations come from the settings, which also keep
    // that the first run was used up; the categories are built through the directory client
    // into the user database, both once the start opened them.
    TFrameRadioWizard(TSettings& settings, const TServiceSlot<TDirectoryService>& directory,
                      const TServiceSlot<TDMUser>& userDb, IDesktop& desktop,
                      QWidget* parent = nullptr);

    void InitWizard(bool initial) override;
    void CreateTags() override;
    bool IsInitialRun() const override { return FInitial; }
    void StopBuild() override;
    bool Building() const { return FBuild && FBuild->Running(); }

    void BtnAllClick();
    void BtnStartClick();
    QList<QPushButton*> GenreButtons() const { return FButtons; }

Q_SIGNALS:
    // The window's busy indicator with its text while the categories fill.
    void BusyShown(const QString& text);
    // The build ended (also when stopped): the library shows the new categories.
    void Ended(bool initial, bool cancelled, const QStringList& genres);

private:
    // Controls, named as their objectName; tests find them by that name.
    QLabel* LabelTitle = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QWidget* PanelTags = nullptr;
    QPushButton* BtnAll = nullptr;
    QPushButton* BtnStart = nullptr;

    void MarkShown();
    void CreateCats(const QList<TWizardGenre>& picked);
    void SetLayoutsVisible(bool on);
    void BuildEnded(bool cancelled, const QStringList& genres);

    TSettings& FSettings;
    const TServiceSlot<TDirectoryService>& FDirectory;
    const TServiceSlot<TDMUser>& FUserDb;
    IDesktop& FDesktop;
    bool FInitial = false;
    bool FAllPressed = false;
    QList<QPushButton*> FButtons;
    QList<TWizardGenre> FGenres;
    QPointer<TWizardBuild> FBuild;
};
