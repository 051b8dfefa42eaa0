/*
 * Shows the stored preferences and writes each change back at once, with no save step. Init and
 * each ListsRefreshed signal from the directory service run FillCountries, which loads the
 * controls while FFilling keeps their handlers from storing what is merely being displayed. The
 * user library and the directory may not be there yet, so both are fetched from their slots when
 * needed and checked for null. Clearing the cache deletes the picture files and then asks the
 * directory for its lists again, which leads back to FillCountries.
 */
#include "ui/frames/side/TFrameSettings.h"

#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/directory/DirectoryService.h"
#include "core/log/VyrDebug.h"
#include "core/store/UserLibrary.h"
#include "ui/Desktop.h"
#include "ui/frames/side/SideScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kCountryMinChars = 12;

// Deletes the files directly in the folder, hidden ones included, and leaves subfolders alone. A
// file that cannot be removed stays and is not counted; a folder that does not exist gives 0.
int RemoveFilesIn(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    return removed;
}

} // namespace

// Only builds and connects the controls. They hold no stored values until Init runs.
TFrameSettings::TFrameSettings(TSettings& settings, const TServiceSlot<TDMUser>& userDb,
                               const TServiceSlot<TDirectoryService>& directory, IDesktop& desktop,
                               QWidget* parent)
    : TFrameBase(parent), FSettings(settings), FUserDb(userDb), FDirectory(directory),
      FDesktop(desktop) {
    setObjectName(QStringLiteral("FrameSettings"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SideScreenHeader(tr("Settings"), this));

    QGroupBox* preferences = SideScreenSection(tr("Preferences"), this);
    auto* form = new QFormLayout(preferences);
    ComboCountry = new QComboBox(preferences);
    ComboCountry->setObjectName(QStringLiteral("ComboCountry"));
    // Sized by the longest country name, the list would push its label out of the narrow
    // window; it takes the room that is left and its open list shows the whole names.
    ComboCountry->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the width hint comes from the character count and not from the entries, so
    // refilling the list does not resize the form.
    ComboCountry->setMinimumContentsLength(kCountryMinChars);
    ComboCountry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    swSearchCountry = new QCheckBox(tr("Show its top matches first"), preferences);
    swSearchCountry->setObjectName(QStringLiteral("swSearchCountry"));
    auto* countryLabel = new QLabel(tr("Your Country"), preferences);
    countryLabel->setObjectName(QStringLiteral("LabelCountry"));
    countryLabel->setBuddy(ComboCountry);
    form->addRow(countryLabel, ComboCountry);
    form->addRow(swSearchCountry);
    layout->addWidget(preferences);

    QGroupBox* library = SideScreenSection(tr("Library"), this);
    auto* libraryLayout = new QVBoxLayout(library);
    swStationHealth =
        new QCheckBox(tr("Check now and then whether my stations still answer"), library);
    swStationHealth->setObjectName(QStringLiteral("swStationHealth"));
    libraryLayout->addWidget(swStationHealth);
    layout->addWidget(library);

    QGroupBox* cache = SideScreenSection(tr("Cache"), this);
    auto* cacheLayout = new QVBoxLayout(cache);
    BtnCacheClear = new QPushButton(tr("Clear Cache"), cache);
    BtnCacheClear->setObjectName(QStringLiteral("BtnCacheClear"));
    cacheLayout->addWidget(BtnCacheClear);
    layout->addWidget(cache);
    layout->addStretch(1);

    // activated: only the listener's own choice, never the list being filled.
    connect(ComboCountry, &QComboBox::activated, this, &TFrameSettings::CountryChosen);
    // Unlike activated, toggled also fires when setChecked changes the box in code, which is why
    // these handlers need the FFilling check.
    connect(swSearchCountry, &QCheckBox::toggled, this, &TFrameSettings::CountryFirstToggled);
    connect(swStationHealth, &QCheckBox::toggled, this, &TFrameSettings::StationHealthToggled);
    connect(BtnCacheClear, &QPushButton::clicked, this, &TFrameSettings::BtnCacheClearClick);
}

// The directory is watched before a refresh is requested, so that its ListsRefreshed signal is not
// missed. FillCountries runs in any case and shows what the library holds by now.
void TFrameSettings::Init() {
    WatchDirectory();
    TDMUser* db = FUserDb.Get().get();
    if (db && TUserLibrary(*db).CountriesMissing() && FWatched)
        FWatched->RefreshListsIfNeeded(); // the list fills when they arrive
    FillCountries();
}

// Can be called repeatedly: a directory already watched is skipped, since a second connection
// would run FillCountries twice for each signal. With no directory yet, a later call picks it up.
void TFrameSettings::WatchDirectory() {
    TDirectoryService* directory = FDirectory.Get().get();
    if (!directory || directory == FWatched)
        return;
    FWatched = directory;
    connect(directory, &TDirectoryService::ListsRefreshed, this, &TFrameSettings::FillCountries);
}

// Without a library the country list is empty, but both check boxes still get their stored values.
void TFrameSettings::FillCountries() {
    FFilling = true;
    TUserCfg user = FSettings.User();
    TDMUser* db = FUserDb.Get().get();
    const QList<TUserLibrary::Country> rows =
        db ? TUserLibrary(*db).Countries(false) : QList<TUserLibrary::Country>();
    ComboCountry->clear();
    QString selected = user.Country;
    for (const TUserLibrary::Country& row : rows) {
        ComboCountry->addItem(row.name, row.shortCode);
        // A stored name takes precedence. With no name and the code "de", a row named Germany with
        // the code "DE" is selected; this only affects the display and stores nothing.
        if (selected.isEmpty() && row.shortCode.compare(user.CountryCode, Qt::CaseInsensitive) == 0)
            selected = row.name; // a country stored by its code alone
    }
    // A name that is not in the list gives index -1, which leaves the box without a choice.
    ComboCountry->setCurrentIndex(ComboCountry->findText(selected));
    swSearchCountry->setChecked(user.CountryFirst);
    swStationHealth->setChecked(user.CheckStationHealth);
    FFilling = false;
}

void TFrameSettings::CountryChosen(int index) {
    if (FFilling || index < 0)
        return;
    // Name and code are taken from the same row and stored in one Update, so the two cannot come
    // to disagree.
    const QString name = ComboCountry->itemText(index);
    const QString code = ComboCountry->itemData(index).toString();
    LogPair(this, QStringLiteral("Country = "), name + QStringLiteral(" ") + code);
    FSettings.Update([name, code](TAppCfg&, TUserCfg& user) {
        user.Country = name;
        user.CountryCode = code;
    });
}

void TFrameSettings::CountryFirstToggled(bool on) {
    if (FFilling)
        return;
    FSettings.Update([on](TAppCfg&, TUserCfg& user) { user.CountryFirst = on; });
}

void TFrameSettings::StationHealthToggled(bool on) {
    if (FFilling)
        return;
    FSettings.Update([on](TAppCfg&, TUserCfg& user) { user.CheckStationHealth = on; });
}

// Deletes the files first, then tries WatchDirectory again in case the directory has become
// available since Init. The lists are requested with RefreshLists, where Init uses
// RefreshListsIfNeeded.
void TFrameSettings::BtnCacheClearClick() {
    int removed = 0;
    for (const QString& folder : PictureCaches())
        removed += RemoveFilesIn(folder);
    LogValue(this, QStringLiteral("Cache files removed: "), QString::number(removed));
    WatchDirectory();
    if (FWatched)
        FWatched->RefreshLists();
    FDesktop.ShowMessage(tr("The cache has been cleared!"));
}

// Both folders come from the configuration module; without it the list is empty and no file is
// deleted.
QStringList TFrameSettings::PictureCaches() const {
    const TDM* dm = FSettings.DM();
    return dm ? QStringList{dm->ImgCachePath, dm->ImgSearchCachePath} : QStringList();
}
