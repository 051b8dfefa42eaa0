/*
 * Checks how app.ini and app_update.ini turn into the settings that the rest of the program reads.
 * Each test writes the files it needs, creates a TDM, which reads them, and then looks at the
 * global AppCfg() and UserCfg(); where reading also has to change the file, it is opened again
 * from disk. The files must be written before CreateDM, since that is when they are read. Much of
 * what is tested is the difference between a missing file, a missing key and an unreadable value,
 * which can each lead to another default.
 */
#include "DMFixture.h"
#include "core/config/IniFile.h"

#include <atomic>
#include <thread>

using VyrUtil::DateTimeToText;
using VyrUtil::NullDate;

using DMReadCfg = DMFixture;

TEST_F(DMReadCfg, FreshInstallationGetsDefaultsAndAnIdentity) {
    const auto dm = CreateDM();
    const TAppCfg& a = AppCfg();
    const TUserCfg& u = UserCfg();
    EXPECT_TRUE(a.InitialStart);
    EXPECT_FALSE(a.WizardShown);
    // With no stored date the last check counts as 10 days ago. Text that is no date gives 3 days
    // instead, as ReadsStoredValues shows.
    EXPECT_EQ(DaysAgo(a.LastUpdateCheck), 10);
    EXPECT_EQ(a.SleepTimer, 60);
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters in all; braces
    // would make it 38.
    EXPECT_EQ(a.InstID.size(), 36);
    EXPECT_FALSE(a.InstID.contains('{'));
    EXPECT_TRUE(u.CountryFirst);
    EXPECT_TRUE(u.SongNotifications);
    EXPECT_FALSE(u.KeepPlayingInTray); // closing the window quits
    EXPECT_TRUE(u.CheckStationHealth);
    // Only the length is checked, so the test holds no particular country as the right one.
    EXPECT_EQ(u.CountryCode.size(), 2);
    EXPECT_EQ(u.AdFreeUntil, NullDate());
    EXPECT_EQ(u.HintXMAS_ShownDate, NullDate());
    // No app_update.ini: built-in values stay.
    EXPECT_FALSE(a.ShowUpdateHint);
    EXPECT_TRUE(a.UseBackApi);
    EXPECT_EQ(a.BackApiURL, a.DefaultBackApiURL);
    // The value without app_update.ini. If that file exists but lacks a usable entry, the default
    // is 50, and an entry of 0x40 gives 64.
    EXPECT_EQ(a.GestureSensitivity, 75);
    EXPECT_TRUE(a.RadioServerList().isEmpty());
    EXPECT_EQ(a.DiscogsURL, "https://api.discogs.com");
    EXPECT_TRUE(a.DiscogsKey.isEmpty());
    EXPECT_TRUE(a.DiscogsSecret.isEmpty());
    // The identity is written at once.
    const TIniFile ini(LocalFile("app.ini"));
    EXPECT_EQ(ini.ReadString("User", "InstID", ""), a.InstID);
    // Compared as text because the file keeps whole seconds, while the date in memory may be
    // finer.
    EXPECT_EQ(ini.ReadString("User", "InstDate", ""), DateTimeToText(a.InstDate));
}

TEST_F(DMReadCfg, ReadsStoredValues) {
    // The lower-case [user] and initialstart are deliberate input: section and key names must
    // match whatever their case.
    WriteLocal("app.ini", "[user]\n"
                          "initialstart=0\nWizardShown=1\nInstID=abc\n"
                          "InstDate=2024-07-18 09:05:03\nSleepTimer=0x3C\n"
                          "Account=bob\nCountryCode=de\nCountry=Germany\nCountryFirst=0\n"
                          "Use_Wakelock=1\nLastVacuum=2024-01-02 03:04:05\n"
                          "SongNotifications=0\nKeepPlayingInTray=1\nCheckStationHealth=0\n"
                          "HintBatteryShown=1\nHintRatingShown=1\nHintRatingRemind=1\n"
                          "HintRatingShownDate=2023-05-06 07:08:09\n"
                          "[System]\nLastUpdateCheck=not a date\nLastStopBySaveState=1\n"
                          "[Metric]\nTotalStarts=12\nTotalPlays=oops\n"
                          "[Custom]\nShowSpectrum=0\nUseDiscogs=0\n"
                          "[Ad]\nLastInterShown=garbage\nCountInter=3\nCountRadioStart=4\n"
                          "CountFeature=5\nFreeUseUntil=2030-01-01 00:00:00\n");
    const auto dm = CreateDM();
    const TAppCfg& a = AppCfg();
    const TUserCfg& u = UserCfg();
    EXPECT_FALSE(a.InitialStart);
    EXPECT_TRUE(a.WizardShown);
    EXPECT_EQ(a.InstID, "abc");
    EXPECT_EQ(DateTimeToText(a.InstDate), "2024-07-18 09:05:03");
    EXPECT_EQ(a.SleepTimer, 60);
    EXPECT_EQ(DaysAgo(a.LastUpdateCheck), 3); // unreadable text
    EXPECT_TRUE(a.LastStopBySaveState);
    EXPECT_FALSE(a.ShowSpectrum);
    // The file has a [Custom] section without this key, so the built-in value stays while its
    // neighbours change.
    EXPECT_TRUE(a.ShowStationThumbs);
    EXPECT_FALSE(a.UseDiscogs);
    EXPECT_EQ(u.Account, "bob");
    EXPECT_EQ(u.CountryCode, "de");
    EXPECT_EQ(u.Country, "Germany");
    EXPECT_FALSE(u.CountryFirst);
    EXPECT_TRUE(u.UseWakeLock);
    EXPECT_FALSE(u.SongNotifications);
    EXPECT_TRUE(u.KeepPlayingInTray);
    EXPECT_FALSE(u.CheckStationHealth);
    EXPECT_EQ(DateTimeToText(u.LastVacuum), "2024-01-02 03:04:05");
    EXPECT_TRUE(u.HintBatteryShown);
    EXPECT_TRUE(u.HintRating_Shown);
    EXPECT_TRUE(u.HintRating_Remind);
    EXPECT_EQ(DateTimeToText(u.HintRating_ShownDate), "2023-05-06 07:08:09");
    EXPECT_EQ(u.Metric_TotalStarts, 12);
    // A number that cannot be read becomes 0, and TotalStarts in the same section is still taken.
    EXPECT_EQ(u.Metric_TotalPlays, 0);
    // The [Ad] counters are kept by the TDM, while FreeUseUntil from the same section ends up in
    // UserCfg() as AdFreeUntil.
    const TAdCounters ad = dm->AdCounters();
    // An unreadable date here falls back to one day ago, unlike the three days of the update
    // check.
    EXPECT_EQ(DaysAgo(ad.FDateLastInter), 1);
    EXPECT_EQ(ad.cAdInter24, 3);
    EXPECT_EQ(ad.cAdRadioStarts, 4);
    EXPECT_EQ(ad.cAdFeatureClick, 5);
    EXPECT_EQ(DateTimeToText(u.AdFreeUntil), "2030-01-01 00:00:00");
}

TEST_F(DMReadCfg, SleepTimerReadsHexadecimal) {
    // 0x1E is 1 * 16 + 14 = 30. That differs from the built-in 60, so the value can only have come
    // from the file.
    WriteLocal("app.ini", "[User]\nInstID=x\nInstDate=2024-01-01 00:00:00\nSleepTimer=0x1E\n");
    const auto dm = CreateDM();
    EXPECT_EQ(AppCfg().SleepTimer, 30);
}

TEST_F(DMReadCfg, ChristmasHintReturnsOnceAYear) {
    // The dates are built from the current year, so the test holds in any year. The calendar year
    // decides, not the days passed: last year's 24 December clears the flag even when read in
    // January, and 2 January of this year keeps it even in December.
    const int year = QDate::currentDate().year();
    struct Case {
        QString date;
        bool shownAfterRead;
    } const cases[] = {
        {QString::number(year - 1) + "-12-24 10:00:00", false},
        {QString::number(year) + "-01-02 10:00:00", true},
        {"24.12." + QString::number(year - 1) + " 10:00:00", true}, // locale form: kept
        {"", false},
    };
    for (const Case& c : cases) {
        // Each case needs fresh global settings, or the flag read in the previous case could
        // remain.
        AppInit();
        WriteLocal("app.ini", ("[User]\nInstID=x\nInstDate=2024-01-01 00:00:00\n"
                               "HintXmasShown=1\nHintXmasShownDate=" +
                               c.date + "\n")
                                  .toUtf8());
        const auto dm = CreateDM();
        EXPECT_EQ(UserCfg().HintXMAS_Shown, c.shownAfterRead) << c.date.toStdString();
    }
}

TEST_F(DMReadCfg, FirstTagsMoveToMetric) {
    WriteLocal("app.ini", "[User]\nInstID=x\nInstDate=2024-01-01 00:00:00\nFirstTags=rock,pop\n"
                          "[Metric]\nTotalStarts=2\n");
    const auto dm = CreateDM();
    EXPECT_EQ(UserCfg().Metric_FirstTags, "rock,pop");
    // The move has to reach the file too: the key is gone from [User] and stands in [Metric],
    // where TotalStarts is still 2.
    const TIniFile ini(LocalFile("app.ini"));
    EXPECT_FALSE(ini.ValueExists("User", "FirstTags"));
    EXPECT_EQ(ini.ReadString("Metric", "FirstTags", ""), "rock,pop");
    EXPECT_EQ(ini.ReadInteger("Metric", "TotalStarts", 0), 2);
}

TEST_F(DMReadCfg, UpdateFileOverlaysBuiltInValues) {
    // The gaps in the numbered keys are part of the test, as the lists treat them differently.
    // InfoURL passes over the missing URL2 and still takes URL11, but not URL12. The software and
    // wizard lists leave out URL3 and Tag4, which follow a gap.
    WriteLocal("app_update.ini", "[Config]\n"
                                 "Homepage=https://mirror.test\nGestureSensitivity=0x40\n"
                                 "UseBackApi=1\nUseAdmob=1\nAdmob_Interval=notanumber\n"
                                 "DiscogsURL=http://127.0.0.1:9/discogs\nDiscogsKey=k\n"
                                 "DiscogsSecret=s\n"
                                 "[Software_Linux]\nURL1=http://s1\nURL3=http://s3\n"
                                 "[Software_Windows]\nURL1=http://win\n"
                                 "[InfoURL]\nURL1=http://i1\nURL3=http://i3\nURL11=http://i11\n"
                                 "URL12=http://i12\n"
                                 "[BackApiServer_v2]\nURL1=http://b1\n"
                                 "[RadioServer]\nURL1=http://r1\nURL2=http://r2\n"
                                 "[Wizard]\nTag1=Rock\nTag2=Pop\nTag4=Jazz\n"
                                 "[Banlist]\nBan1=Some Station\nBan2=ÄRGER FM\n");
    const auto dm = CreateDM();
    const TAppCfg& a = AppCfg();
    EXPECT_EQ(a.Homepage, "https://mirror.test");
    EXPECT_TRUE(a.DefaultInfoURL.startsWith("https://www.vyrenta.fm/")); // built-in only
    // The file does not name this key. Its mere presence changes the default from the false of a
    // fresh installation to true.
    EXPECT_TRUE(a.ShowUpdateHint);
    EXPECT_EQ(a.GestureSensitivity, 64);
    EXPECT_TRUE(a.UseAd);
    // "notanumber" falls back to the default of 600 and not to 0, unlike the unreadable counter in
    // app.ini.
    EXPECT_EQ(a.Admob_Interval, 600);
    EXPECT_EQ(a.Ad_FeatureTrigger, 5);
    EXPECT_EQ(a.Admob_HeightBig, 110);
    EXPECT_EQ(a.DiscogsURL, "http://127.0.0.1:9/discogs");
    EXPECT_EQ(a.DiscogsKey, "k");
    EXPECT_EQ(a.DiscogsSecret, "s");
    // URL1 of [Software_Windows] must not appear: the list comes from the Linux section alone.
    EXPECT_EQ(a.SoftwareURL(), QStringList({"http://s1"}));
    EXPECT_EQ(a.InfoURL(), QStringList({"http://i1", "http://i3", "http://i11"}));
    EXPECT_EQ(a.RadioServerList(), QStringList({"http://r1", "http://r2"}));
    EXPECT_EQ(a.WizardList(), QStringList({"Rock", "Pop"}));
    // Names are stored in lower case, and Ä becomes ä, so the conversion has to cover more than
    // ASCII.
    EXPECT_EQ(a.BannList(), QStringList({"some station", "ärger fm"}));
    EXPECT_TRUE(a.UseBackApi);
    EXPECT_EQ(a.BackApiURL, "http://b1");
    EXPECT_FALSE(a.UseFrontApi);
    // The file has nothing on the front API, so it stays off and keeps its built-in address.
    EXPECT_EQ(a.FrontApiURL, a.DefaultFrontApiURL);
}

TEST_F(DMReadCfg, BrokenFilesReadAsDefaults) {
    QByteArray junk(4096, '\0');
    // 7919 is odd, so the remainders run through all 256 byte values before they repeat, 16 times
    // over the 4096 bytes. The junk therefore holds zeros, control characters and line breaks, and
    // it is the same in each run.
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919) % 256);
    WriteLocal("app.ini", junk);
    WriteLocal("app_update.ini", junk);
    const auto dm = CreateDM();
    // The program still gets an identity to work with in memory, although the damaged file is not
    // rewritten.
    EXPECT_EQ(AppCfg().InstID.size(), 36);
    EXPECT_EQ(AppCfg().GestureSensitivity, 50); // file present: its default applies
    // A broken app.ini is damaged, not new: it stays as it is for the listener to mend.
    EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Unreadable);
    EXPECT_EQ(ReadLocal("app.ini"), junk);
}

TEST_F(DMReadCfg, ReReadingRefillsListsWhileReadersSeeWholeLists) {
    // Three entries give the reader a fixed size to expect: a list seen while being cleared and
    // refilled would show fewer, one refilled without clearing would show more.
    WriteLocal("app_update.ini", "[RadioServer]\nURL1=http://r1\nURL2=http://r2\nURL3=http://r3\n");
    const auto dm = CreateDM();
    std::atomic<bool> stop = false;
    std::atomic<int> partial = 0;
    // The reader asks without a pause, so that its reads overlap as many of the 50 re-reads as
    // possible. Both variables shared with it are atomic.
    std::thread reader([&] {
        while (!stop) {
            const qsizetype n = AppCfg().RadioServerList().size();
            if (n != 3)
                ++partial;
        }
    });
    for (int i = 0; i < 50; ++i)
        dm->ReadCfg();
    stop = true;
    // The join comes before the count is checked, so no late read is missed. It is also required
    // because destroying a thread that is still joinable ends the program.
    reader.join();
    EXPECT_EQ(partial, 0);
}
