// The browse screen: tabs of genre, country and language buttons and their search boxes.
#include "ui/frames/search/TFrameSearch.h"

#include "core/directory/DirectoryService.h"
#include "core/directory/GenreFilter.h"
#include "core/directory/StationSearch.h"
#include "core/log/VyrDebug.h"
#include "core/store/UserLibrary.h"
#include "core/util/StationNames.h"
#include "core/util/VyrText.h"
#include "ui/frames/search/TFrameSearchResults.h"
#include "ui/widgets/ClearButton.h"
#include "ui/widgets/TWrapButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

constexpr int kButtonsPerRow = 4;
constexpr int kButtonHeight = 45;
// Shorter texts are not searched by the typing timer; Return still searches them.
constexpr int kMinTypedLength = 3;

// The values are tab positions, so they must follow the order of the addTab calls in the
// constructor.
enum ETab { TabTags = 0, TabCountries = 1, TabLanguages = 2 };

// The text a button puts into its search box: lower case, "&&" back to "&".
QString SearchTextOf(const QString& buttonText) {
    // "R&&B" on a button becomes "r&b" in the box: the doubling only keeps a button from reading
    // "&" as a shortcut mark.
    return VyrUtil::UndoDoubleAmp(buttonText).toLower();
}

} // namespace

TFrameSearch::TFrameSearch(const TServiceSlot<TDirectoryService>& directory,
                           const TServiceSlot<TDMUser>& userDb, ISearchScreenHost& host,
                           QWidget* parent)
    : TSearchFrame(parent), FDirectory(directory), FUserDb(userDb), FHost(host) {
    setObjectName(QStringLiteral("FrameSearch"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    TabControl = new QTabWidget(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    // BuildTab creates the box, the scroll area and the check box and stores them through its
    // reference and pointer arguments, so the members can be used only after these calls. Genres
    // pass nullptr because their tab has no order switch.
    TabControl->addTab(
        BuildTab(tr("enter genre"), tr("Top Genres Worldwide"), SearchEditTag, ScrollBox, nullptr),
        tr("Genres"));
    TabControl->addTab(BuildTab(tr("enter country"), tr("All Countries"), SearchEditCountry,
                                ScrollBoxCountries, &SwitchCountry),
                       tr("Countries"));
    TabControl->addTab(BuildTab(tr("enter language"), tr("All Languages"), SearchEditLanguage,
                                ScrollBoxLanguages, &SwitchLang),
                       tr("Languages"));
    layout->addWidget(TabControl);
    // Tab reaches the tab bar itself. Through the tab widget's focus proxy the widget would stay
    // a Tab stop at the end of the window's chain that leads back into the bar.
    TabControl->setFocusProxy(nullptr);
    TabControl->setFocusPolicy(Qt::NoFocus);
    SearchEditTag->setObjectName(QStringLiteral("SearchEditTag"));
    SearchEditCountry->setObjectName(QStringLiteral("SearchEditCountry"));
    SearchEditLanguage->setObjectName(QStringLiteral("SearchEditLanguage"));
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBoxCountries->setObjectName(QStringLiteral("ScrollBoxCountries"));
    ScrollBoxLanguages->setObjectName(QStringLiteral("ScrollBoxLanguages"));
    SwitchCountry->setObjectName(QStringLiteral("SwitchCountry"));
    SwitchLang->setObjectName(QStringLiteral("SwitchLang"));
    TimerInput.setSingleShot(true);
    TimerInput.setInterval(cInputDelayMs);
    connect(&TimerInput, &QTimer::timeout, this, &TFrameSearch::TimerInputTimer);
    // Connected after the tabs are in place: adding the first one moves the current index from -1
    // to 0, and TabChanged would then already call the host and request buttons.
    connect(TabControl, &QTabWidget::currentChanged, this, &TFrameSearch::TabChanged);
    connect(SwitchCountry, &QCheckBox::toggled, this, [this] { CreateCountryButtons(); });
    connect(SwitchLang, &QCheckBox::toggled, this, [this] { CreateLanguageButtons(); });
}

// Builds one tab in two parts: the search box on top, and below it one widget holding heading and
// buttons. ResultsArea measures that second widget, so the search box stays uncovered while
// results show.
QWidget* TFrameSearch::BuildTab(const QString& prompt, const QString& heading, QLineEdit*& edit,
                                QScrollArea*& box, QCheckBox** order) {
    auto* tab = new QWidget(TabControl);
    auto* layout = new QVBoxLayout(tab);
    edit = new QLineEdit(tab);
    edit->setPlaceholderText(prompt);
    edit->setAccessibleName(prompt);
    EnableClearButtonWithFirstText(edit);
    layout->addWidget(edit);
    // The heading and the buttons under it: the result list covers both.
    auto* list = new QWidget(tab);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(heading, list);
    title->setObjectName(QStringLiteral("Heading"));
    title->setAccessibleName(heading);
    head->addWidget(title, 1);
    if (order) {
        *order = new QCheckBox(tr("by stations"), list);
        (*order)->setAccessibleName(tr("by stations"));
        head->addWidget(*order);
    }
    listLayout->addLayout(head);
    box = new QScrollArea(list);
    box->setAccessibleName(heading);
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An empty placeholder, replaced as a whole by FillButtons or ShowTagsProblem.
    box->setWidget(new QWidget(box));
    listLayout->addWidget(box, 1);
    layout->addWidget(list, 1);
    QLineEdit* e = edit;
    // textEdited reports typing but not setText, so a button that fills the box does not start the
    // timer as well.
    connect(e, &QLineEdit::textEdited, this, [this, e] { SearchEditEdited(e); });
    // Return takes the same path as the timer but at once, without the minimum length.
    connect(e, &QLineEdit::returnPressed, this, &TFrameSearch::TimerInputTimer);
    // The clear icon empties the box: the list it started goes away.
    connect(e, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            FHost.HideResults();
    });
    return tab;
}

// Brings the screen back to its starting state: genres tab, empty boxes, no search pending. The
// service is connected first, so that the refresh requested at the end finds its ListsRefreshed
// handler in place.
void TFrameSearch::Init() {
    ConnectService();
    setGeometry(FHost.Area());
    {
        // With signals blocked TabChanged does not run; the genre buttons are requested explicitly
        // below.
        const QSignalBlocker block(TabControl);
        TabControl->setCurrentIndex(TabTags);
    }
    for (QLineEdit* edit : {SearchEditTag, SearchEditCountry, SearchEditLanguage}) {
        // Blocked, because the textChanged handler would ask the host to hide the results for each
        // box that is emptied.
        const QSignalBlocker block(edit);
        edit->clear();
    }
    TimerInput.stop();
    CreateTagButtons();
    if (TDirectoryService* service = FDirectory.Get().get())
        service->RefreshListsIfNeeded();
}

// The heading and the buttons of the open tab, and the small gap below them.
QRect TFrameSearch::ResultsArea() const {
    // The scroll area's parent is the heading-and-buttons widget from BuildTab. Its corner is
    // mapped to this screen's coordinates, which ShowResults expects.
    const QWidget* list = CurrentBox()->parentWidget();
    return {list->mapTo(this, QPoint(0, 0)), list->size() + QSize(0, 4)};
}

// Called from Init and again before genres are requested, since the slot may still be empty the
// first time. FConnected remembers the service already wired up; connecting it twice would run
// each handler twice.
void TFrameSearch::ConnectService() {
    TDirectoryService* service = FDirectory.Get().get();
    if (!service || service == FConnected)
        return;
    FConnected = service;
    connect(service, &TDirectoryService::PopularTagsReady, this,
            [this](quint64 generation, const TRowTable& tags) {
                // Only the answer to the latest request counts: its number was kept in
                // FTagsRequest when CreateTagButtons asked.
                if (generation == FTagsRequest)
                    OnTags(tags);
            });
    connect(service, &TDirectoryService::ListsRefreshed, this, [this] {
        // Only the open tab is rebuilt. The country and language tabs load their lists anew
        // whenever they are opened, so a hidden one needs nothing here.
        if (TabControl->currentIndex() == TabCountries)
            CreateCountryButtons();
        else if (TabControl->currentIndex() == TabLanguages)
            CreateLanguageButtons();
    });
}

void TFrameSearch::CreateTagButtons() {
    if (FInitializedTags)
        return; // built once; a failed fetch leaves it to the next visit of the tab
    ConnectService();
    if (FConnected)
        FTagsRequest = FConnected->GetPopularTags();
}

// Turns the genre answer into buttons. FInitializedTags is set only when there is at least one
// usable text, so after an empty answer CreateTagButtons will ask again.
void TFrameSearch::OnTags(const TRowTable& tags) {
    const QStringList texts = GenreButtonTexts(tags);
    LogPair(this, QString::number(texts.size()), QStringLiteral(" valid Tags detected"));
    if (texts.isEmpty()) {
        ShowTagsProblem();
        return;
    }
    FInitializedTags = true;
    QList<TButtonSpec> specs;
    for (const QString& text : texts)
        specs.append({text, {}});
    FillButtons(ScrollBox, QStringLiteral("TagBtn"), specs, [this](const TButtonSpec& spec) {
        LogPair(this, QStringLiteral("TagBtnClick"), spec.Text);
        SearchEditTag->setText(SearchTextOf(spec.Text));
        // Focus goes to the box before the search starts: StartResults looks at it to decide
        // whether to give it back after disabling the box.
        SearchEditTag->setFocus();
        DoSearchByTag();
    });
}

// No genre came back (no answer, or nothing usable): the tab says so instead of staying blank,
// and the next visit of the tab asks again.
void TFrameSearch::ShowTagsProblem() {
    auto* area = new QWidget(ScrollBox);
    auto* layout = new QVBoxLayout(area);
    auto* label = new QLabel(tr(NoTagsText), area);
    label->setObjectName(QStringLiteral("LabelNoTags"));
    label->setAccessibleName(tr(NoTagsText));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    layout->addStretch(1);
    // takeWidget hands ownership to the caller, so the old content is deleted here.
    delete ScrollBox->takeWidget();
    ScrollBox->setWidget(area);
}

// Replaces the whole content of a scroll area with a new grid of buttons. Object names count from
// 1, for example TagBtn1, and each button passes its own spec to onClick when pressed.
void TFrameSearch::FillButtons(QScrollArea* box, const QString& prefix,
                               const QList<TButtonSpec>& specs,
                               const std::function<void(const TButtonSpec&)>& onClick) {
    auto* area = new QWidget(box);
    auto* grid = new QGridLayout(area);
    for (int i = 0; i < specs.size(); ++i) {
        // A copy, because the click handler keeps it long after the caller's list is gone.
        const TButtonSpec spec = specs.at(i);
        auto* button = new TWrapButton(spec.Text, area);
        button->setObjectName(prefix + QString::number(i + 1));
        button->SetHint(spec.Hint);
        button->setMinimumHeight(kButtonHeight);
        // Four to a row whatever the texts: a long name wraps, and is elided with its whole
        // text in the tool tip rather than widening the grid.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setProperty("class", QStringLiteral("ButtonTagStyle"));
        // Fills row by row: the sixth button, i = 5, goes to row 1, column 1.
        grid->addWidget(button, i / kButtonsPerRow, i % kButtonsPerRow);
        connect(button, &QPushButton::clicked, this, [onClick, spec] { onClick(spec); });
    }
    // An empty row below the buttons takes up the spare height, so they stay at the top. Ten
    // buttons use rows 0 to 2 and row 3 stretches; with eight, rows 0 and 1 are used and the
    // stretch is again on row 3.
    grid->setRowStretch(int(specs.size()) / kButtonsPerRow + 1, 1);
    delete box->takeWidget(); // the previous build goes with its buttons
    box->setWidget(area);
}

void TFrameSearch::CreateCountryButtons() {
    LoadListButtons(true);
}

void TFrameSearch::CreateLanguageButtons() {
    LoadListButtons(false);
}

// The stored lists are read on a worker; a later build replaces an earlier one still on its
// way.
void TFrameSearch::LoadListButtons(bool countries) {
    TDMUser* db = FUserDb.Get().get();
    // Countries and languages share this counter, so starting either build makes any earlier one
    // stale. It goes up even without a database, so that a late worker result cannot replace the
    // empty list shown then.
    const quint64 generation = ++FListGeneration;
    if (!db) {
        ShowListButtons(countries, generation, {});
        return;
    }
    // Read here, before the worker starts, because widgets may be used only on the GUI thread.
    const bool byStations = (countries ? SwitchCountry : SwitchLang)->isChecked();
    // The frame may be destroyed while the worker runs. The worker only carries this pointer
    // along; it is tested and followed back on the application's thread.
    QPointer<TFrameSearch> self(this);
    QThreadPool::globalInstance()->start([self, db, countries, byStations, generation] {
        QList<TButtonSpec> specs;
        const TUserLibrary library(*db);
        if (countries) {
            for (const TUserLibrary::Country& row : library.Countries(byStations))
                specs.append({VyrUtil::TitleCase(row.name), row.shortCode});
        } else {
            // Language names containing a question mark or shorter than three characters get no
            // button.
            for (const TUserLibrary::Language& row : library.Languages(byStations))
                if (!row.name.contains(QLatin1Char('?')) && row.name.size() >= 3)
                    specs.append({VyrUtil::TitleCase(row.name), row.code});
        }
        // Posted to the application object, which outlasts this frame, so the buttons are created
        // on the GUI thread. The frame itself is checked only when the call arrives there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, countries, generation, specs] {
                if (self)
                    self->ShowListButtons(countries, generation, specs);
            },
            Qt::QueuedConnection);
    });
}

void TFrameSearch::ShowListButtons(bool countries, quint64 generation,
                                   const QList<TButtonSpec>& specs) {
    // A newer build has started since, perhaps for the other tab or the other sort order; its
    // result is the one to show.
    if (generation != FListGeneration)
        return;
    if (countries)
        FillButtons(ScrollBoxCountries, QStringLiteral("CountryBtn"), specs,
                    [this](const TButtonSpec& spec) {
                        LogPair(this, QStringLiteral("BtnCountriesClick"), spec.Text);
                        SearchEditCountry->setText(SearchTextOf(spec.Text));
                        SearchEditCountry->setFocus();
                        // The box shows the name, but the search uses the short code when there is
                        // one. For a row with the name Germany and the code DE, the box reads
                        // "germany" and the request carries "DE".
                        DoSearchByCountry(spec.Hint.isEmpty() ? spec.Text : spec.Hint);
                    });
    else
        FillButtons(ScrollBoxLanguages, QStringLiteral("LanguageBtn"), specs,
                    [this](const TButtonSpec& spec) {
                        LogPair(this, QStringLiteral("BtnLanguagesClick"), spec.Text);
                        SearchEditLanguage->setText(SearchTextOf(spec.Text));
                        SearchEditLanguage->setFocus();
                        // Unlike countries, languages are searched by name; the code serves only
                        // as the button's hint.
                        DoSearchByLanguage(spec.Text);
                    });
}

void TFrameSearch::TabChanged(int index) {
    // The results lie over the buttons of the tab just left, so they go before the new tab is
    // filled.
    FHost.HideResults();
    if (index == TabTags)
        CreateTagButtons();
    else if (index == TabCountries)
        CreateCountryButtons();
    else if (index == TabLanguages)
        CreateLanguageButtons();
}

// Each edit restarts the single-shot timer, so a search begins cInputDelayMs (2300 ms) after the
// last one. Falling below three characters cancels the wait: deleting from "jazz" to "ja" within
// that time starts nothing.
void TFrameSearch::SearchEditEdited(QLineEdit* edit) {
    if (edit->text().size() < kMinTypedLength)
        TimerInput.stop();
    else
        TimerInput.start();
}

// Runs the search of the open tab, for the timer as well as for Return.
void TFrameSearch::TimerInputTimer() {
    // After Return the timer may still be running and would start the same search a second time.
    TimerInput.stop();
    switch (TabControl->currentIndex()) {
    case TabTags:
        DoSearchByTag();
        break;
    case TabCountries:
        DoSearchByCountry(SearchEditCountry->text().trimmed());
        break;
    case TabLanguages:
        DoSearchByLanguage(SearchEditLanguage->text().trimmed());
        break;
    default:
        break;
    }
}

QScrollArea* TFrameSearch::CurrentBox() const {
    switch (TabControl->currentIndex()) {
    case TabCountries:
        return ScrollBoxCountries;
    case TabLanguages:
        return ScrollBoxLanguages;
    default:
        return ScrollBox;
    }
}

// The common end of all three searches. Nothing happens without a result list or with an empty
// search text, so Return in an empty box is harmless.
void TFrameSearch::StartResults(const TSearchRequest& request, QLineEdit* edit) {
    TFrameSearchResults* results = FHost.Results();
    if (!results || request.SearchStr.isEmpty())
        return;
    // A disabled box gives its focus away; the listener goes on typing in it afterwards.
    const bool typing = edit->hasFocus();
    edit->setEnabled(false);
    const QRect area = ResultsArea();
    // Init ends the previous search and empties the list before it is shown, so old rows do not
    // appear under the new request.
    results->Init();
    FHost.ShowResults(area);
    results->StartSearch(request);
    edit->setEnabled(true);
    if (typing)
        edit->setFocus();
}

void TFrameSearch::DoSearchByTag() {
    TSearchRequest request;
    request.Mode = TSearchMode::Tag;
    // Lower case like the text a genre button puts in the box, so typing and pressing give the
    // same request.
    request.SearchStr = SearchEditTag->text().trimmed().toLower();
    StartResults(request, SearchEditTag);
}

void TFrameSearch::DoSearchByCountry(const QString& aName) {
    TSearchRequest request;
    request.Mode = TSearchMode::Country;
    request.SearchStr = aName;
    // Country is filled in here because the result list sets it from the user's settings only for
    // Combi and Tag searches.
    request.Country = aName;
    StartResults(request, SearchEditCountry);
}

void TFrameSearch::DoSearchByLanguage(const QString& aName) {
    TSearchRequest request;
    request.Mode = TSearchMode::Language;
    // Put in the same form as the button texts, so a typed name and a pressed button ask alike.
    request.SearchStr = VyrUtil::TitleCase(aName);
    StartResults(request, SearchEditLanguage);
}
