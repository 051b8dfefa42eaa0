#pragma once

#include "ui/FrameBase.h"

#include <QRect>
#include <QString>

// What the window needs of particular screens beyond the common frame contract. A screen of
// that kind derives from its contract; the window never reaches into a frame's children.

class TWizardFrame : public TFrameBase {
    Q_OBJECT
public:
    using TFrameBase::TFrameBase;
    // initial: the first-run wizard of a new installation (versus opened from the library).
    virtual void InitWizard(bool initial) = 0;
    virtual void CreateTags() = 0;
    // The first run needs its categories: back does not leave it.
    virtual bool IsInitialRun() const = 0;
    // Leaving the wizard stops a build in progress; whole categories stay.
    virtual void StopBuild() = 0;
};

class TCatEditorFrame : public TFrameBase {
    Q_OBJECT
public:
    using TFrameBase::TFrameBase;
    // Stores the order the listener arranged.
    virtual void CatUpdatePos() = 0;
    // The category the listener had selected in the editor; empty for none.
    virtual QString SelectedCategory() const = 0;
};

class TSearchFrame : public TFrameBase {
    Q_OBJECT
public:
    using TFrameBase::TFrameBase;
    // The area the results list covers while both are shown, in this frame's coordinates.
    virtual QRect ResultsArea() const = 0;
};

class TSearchResultsFrame : public TFrameBase {
    Q_OBJECT
public:
    using TFrameBase::TFrameBase;
    // Results of the search edit on the radio screen (versus those of the search screen).
    virtual bool IsCombiSearch() const = 0;
};

class TSlideFrame : public TFrameBase {
    Q_OBJECT
public:
    using TFrameBase::TFrameBase;
    // The menu counts taps on its logo to unlock the debug entry; hiding it starts over.
    virtual void ResetTaps() = 0;
};
