/*
 * Turns debug messages into single timed lines and passes them to a log file, an in-memory live
 * list and observer callbacks. Log, LogPair and LogValue end in WriteLine, which drops lines until
 * the log has been enabled and once a second has used up its flood limit. Settings, sinks and time
 * sources share one LogState behind a plain mutex. Functions with Locked in their name expect the
 * caller to hold it, while Log and the public VyrDebug functions that use the state take it
 * themselves, so calling those with the lock held would deadlock.
 */
#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// The mutex guards every other field. logFileName holds the full path of the open file, not just
// its name. The -1 seconds match no present-day time, so the first line starts a fresh count and
// formats its own time text.
struct LogState {
    std::mutex lock;
    bool initialised = false;
    bool fileOutput = false;
    bool liveListOn = false;
    QString logFolder;
    QString logFileName;
    std::unique_ptr<QFile> file;
    QStringList liveList;
    qint64 floodSecond = -1;
    int floodCounter = 0;
    qint64 timeTextSecond = -1;
    QString timeText;
    std::int64_t stopwatchStart = 0;
    std::int64_t stopwatchStop = 0;
    std::function<QDateTime()> clock;
    std::function<std::int64_t()> counter;
    VyrDebug::LineObserver observer;
    std::map<int, VyrDebug::LineObserver> liveObservers;
    int nextLiveObserver = 1;
};

// Deliberately never destroyed: objects torn down at exit may still log.
LogState& State() {
    static auto* state = new LogState;
    return *state;
}

// An injected clock runs with the lock held, so it must not log or call the locking functions of
// this module.
QDateTime NowLocked(const LogState& s) {
    return s.clock ? s.clock() : QDateTime::currentDateTime();
}

QDateTime Now() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return NowLocked(s);
}

// The real clock costs a time-zone lookup per call; the epoch second alone is cheap, so the
// time of day is formatted once per second and the flood guard never touches the zone.
struct Moment {
    qint64 second;
    // Left invalid with the real clock, which tells TimeOfDayLocked to build the time from
    // `second` instead.
    QDateTime injected;
};

Moment NowMomentLocked(const LogState& s) {
    if (s.clock) {
        QDateTime now = s.clock();
        return {now.toSecsSinceEpoch(), now};
    }
    return {QDateTime::currentSecsSinceEpoch(), QDateTime()};
}

// The reference points into the shared state, so it may be read only while the lock is held.
const QString& TimeOfDayLocked(LogState& s, const Moment& moment) {
    if (moment.second != s.timeTextSecond) {
        const QDateTime now = moment.injected.isValid()
                                  ? moment.injected
                                  : QDateTime::fromSecsSinceEpoch(moment.second);
        s.timeText = now.time().toString(QStringLiteral("HH:mm:ss"));
        s.timeTextSecond = moment.second;
    }
    return s.timeText;
}

// Needs the lock too, since it reads the replaceable counter. The steady clock does not jump when
// the wall clock is set.
std::int64_t CounterNs(const LogState& s) {
    if (s.counter)
        return s.counter();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Strips the level markers from the front of a part, in this fixed order, one test each.
void TakeLevel(QString& part, QString& prefix) {
    // The order decides what a double marker does: "!#text" loses both characters and ends as a
    // NOTE, while "#!text" loses only the "#", because the test for "!" is already over.
    static const std::pair<QChar, const char*> kLevels[] = {
        {u'!', "WARNING! "}, {u'#', "NOTE: "}, {u'$', "ERROR! "}, {u'@', "REMINDER: "}};
    for (const auto& [marker, levelPrefix] : kLevels) {
        if (!part.isEmpty() && part.front() == marker) {
            prefix = QString::fromLatin1(levelPrefix);
            // A marked part is also cut to the 1024 characters after its marker.
            part = part.mid(1, 1024);
        }
    }
}

// Flushes after each line, so that lines logged before a crash have left the program's buffer.
// WriteLine carries on whatever the result.
bool AppendToFile(QFile& file, const QString& text) {
    const QByteArray bytes = (text + u'\n').toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

// Tests single UTF-16 units. The ranges contain no surrogates, so characters beyond U+FFFF pass
// unchanged. The last two ranges are direction controls, which could make a line display in a
// different order.
bool NeedsEscape(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString EscapeOne(QChar c) {
    switch (c.unicode()) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    const auto code = static_cast<uint>(c.unicode());
    if (code <= 0xFF)
        return QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
}

// The dots come on top of the limit, so a cut text is 8195 characters long.
QString CutToLimit(QString text) {
    if (text.size() > VyrDebug::kMaxTextLength) {
        text.truncate(VyrDebug::kMaxTextLength);
        text += QStringLiteral("...");
    }
    return text;
}

// `value` is outside data: it joins part 2 only after the level markers were read.
void WriteLine(const char* className, QString part1, QString part2, const QString& value = {}) {
    if (className && *className) {
        const QString name = QString::fromLatin1(className);
        part1 = part1.isEmpty() ? name : name + QStringLiteral(" - ") + part1;
    }
    QString prefix;
    TakeLevel(part1, prefix);
    // Both parts share one prefix, so a marker on part 2 replaces the level found on part 1.
    TakeLevel(part2, prefix);
    part1 = VyrDebug::EscapeControls(part1);
    part2 = VyrDebug::EscapeControls(part2 + value);
    const QString body =
        (!part1.isEmpty() && !part2.isEmpty()) ? part1 + QStringLiteral(" - ") + part2 : part2;

    auto& s = State();
    QString line;
    VyrDebug::LineObserver observer;
    std::vector<VyrDebug::LineObserver> live;
    {
        std::lock_guard guard(s.lock);
        // Lines logged before the switch-on are lost, not kept for later.
        if (!s.initialised)
            return;
        const Moment now = NowMomentLocked(s);
        // The whole epoch second, so that lines a minute apart never share one count.
        if (now.second == s.floodSecond) {
            ++s.floodCounter;
        } else {
            s.floodSecond = now.second;
            s.floodCounter = 1;
        }
        // The 101st line of a second is the first to go, and a dropped line reaches no sink and no
        // observer.
        if (s.floodCounter > VyrDebug::kFloodLimit)
            return;
        line = TimeOfDayLocked(s, now) + QStringLiteral(": ") + body;
        // Only the file gets the level prefix; the live list and the observers receive the line
        // without it.
        if (s.fileOutput && s.file)
            AppendToFile(*s.file, prefix + line);
        if (s.liveListOn) {
            s.liveList.append(line);
            // Trims in blocks instead of line by line: the 2001st line removes the oldest 501 and
            // leaves 1500.
            if (s.liveList.size() > VyrDebug::kLiveListMaximum)
                s.liveList.remove(0, VyrDebug::kLiveListTrim);
        }
        // Callbacks are copied under the lock and called after it, so an observer can log or
        // remove itself without a deadlock, and another thread can change the registrations
        // meanwhile.
        observer = s.observer;
        if (s.liveListOn)
            for (const auto& [id, o] : s.liveObservers)
                live.push_back(o);
    }
    if (observer)
        observer(line);
    for (const auto& o : live)
        o(line);
}

// Cuts first, then splits at the first separator only: "A - B - C" gives "A" and "B - C". Text
// without a separator becomes part 2, so its leading marker is still found when a class name goes
// in front.
void LogText(const char* className, const QString& rawText, const QString& value = {}) {
    const QString text = CutToLimit(rawText);
    const qsizetype split = text.indexOf(QStringLiteral(" - "));
    if (split < 0)
        WriteLine(className, QString(), text, value);
    else
        WriteLine(className, text.left(split), text.mid(split + 3), value);
}

const char* ClassNameOf(const QObject* sender) {
    return sender ? sender->metaObject()->className() : nullptr;
}

QString DefaultLogFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return (base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/log");
}

QString ExecutableBaseName() {
    QString name = QCoreApplication::instance()
                       ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                       : QString();
    name = name.section(u'.', 0, 0);
    return name.isEmpty() ? QStringLiteral("VyrentaFM") : name;
}

// Unique without waiting a second: a name already taken gets a counter.
QString NewLogFileName(const QString& folder) {
    const QString stem =
        ExecutableBaseName() + u'_' + Now().toString(QStringLiteral("yyyy-MM-dd_HH_mm_ss"));
    QString name = stem + QStringLiteral(".log");
    // `folder` must end in a slash, which CreateDebugFile makes sure of. Taken names lead to
    // stem_2.log, stem_3.log and so on.
    for (int n = 2; QFileInfo::exists(folder + name); ++n)
        name = stem + u'_' + QString::number(n) + QStringLiteral(".log");
    return name;
}

// Matches by extension alone, not by program name: for "x.log", any .log file in the folder last
// changed more than seven days ago is up for removal. Subfolders are not searched.
void DeleteExpiredLogs(const QString& folder, const QString& name) {
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return; // a bare "*" would age out every file of the folder
    const QDateTime limit = Now().addDays(-VyrDebug::kRetentionDays);
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.") + suffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& info : files) {
        if (info.lastModified() < limit)
            QFile::remove(info.absoluteFilePath());
    }
}

bool Initialised() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.initialised;
}

} // namespace

void Log(const QObject* sender, const QString& text) {
    LogText(ClassNameOf(sender), text);
}
void Log(LogSender sender, const QString& text) {
    LogText(sender.className, text);
}
void Log(const QString& text) {
    LogText(nullptr, text);
}

// Takes both parts as given: there is no cut to kMaxTextLength and no search for a separator.
void LogPair(const QObject* sender, const QString& title, const QString& detail) {
    WriteLine(ClassNameOf(sender), title, detail);
}
void LogPair(LogSender sender, const QString& title, const QString& detail) {
    WriteLine(sender.className, title, detail);
}
void LogPair(const QString& title, const QString& detail) {
    WriteLine(nullptr, title, detail);
}
void LogPair(const QString& title, const QString& detailA, const QString& detailB) {
    // The two details form part 2 together, so a marker at the front of detailA can set the level.
    WriteLine(nullptr, title, detailA + QStringLiteral(" - ") + detailB);
}

// Text and value are cut separately, so a long value cannot push out the program's own words.
void LogValue(const QObject* sender, const QString& text, const QString& value) {
    LogText(ClassNameOf(sender), text, CutToLimit(value));
}
void LogValue(LogSender sender, const QString& text, const QString& value) {
    LogText(sender.className, text, CutToLimit(value));
}
void LogValue(const QString& text, const QString& value) {
    LogText(nullptr, text, CutToLimit(value));
}

namespace VyrDebug {

QString EscapeControls(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), NeedsEscape))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (NeedsEscape(c))
            escaped += EscapeOne(c);
        else
            escaped += c;
    }
    return escaped;
}

void EnableDebugSystem() {
    auto& s = State();
    bool wantFile = false;
    QString folder;
    QString name;
    {
        std::lock_guard guard(s.lock);
        s.floodCounter = 0;
        // Must be set before CreateDebugFile runs below, which would otherwise call back into this
        // function.
        s.initialised = true;
        // The variable can only switch the file on; any other value leaves the earlier setting
        // alone.
        if (qEnvironmentVariable("VYRENTA_LOG_FILE") == QStringLiteral("1"))
            s.fileOutput = true;
        wantFile = s.fileOutput;
        folder = s.logFolder;
        name = s.logFileName;
    }
    if (wantFile) {
        if (name.isEmpty()) {
            CreateDebugFile(folder, QString());
        } else {
            // A remembered path is opened again and starts empty, because CreateDebugFile
            // truncates.
            const QFileInfo info(name);
            if (!CreateDebugFile(info.absolutePath(), info.fileName())) {
                SetFileOutput(false);
                Log(QStringLiteral("Debugfile create failed: ") + name);
            }
        }
    }
    Log(QStringLiteral("Debugsystem enabled"));
}

bool SwitchOnForRun() {
    SetLiveListOn(true); // a closed window switched it off
    if (Initialised())
        return false;
    // Clears any earlier setting, so that the environment variable alone decides about the file.
    SetFileOutput(false);
    EnableDebugSystem();
    return true;
}

bool CreateDebugFile(const QString& folder, const QString& name) {
    // WriteLine drops lines while the log is off, so the report on the new file would be lost
    // without this.
    if (!Initialised())
        EnableDebugSystem();
    QString dir = folder.isEmpty() ? DefaultLogFolder() : folder;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    QDir().mkpath(dir);
    const QString fileName = name.isEmpty() ? NewLogFileName(dir) : name;
    DeleteExpiredLogs(dir, fileName);

    const QString path = dir + fileName;
    auto file = std::make_unique<QFile>(path);
    // Log lines name the listener's folders, stations and account: theirs alone to read.
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The mode given to open covers a new file; setPermissions also narrows one that already
    // existed. If either step fails, the file is not used.
    const bool ok =
        file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, ownerOnly) &&
        file->setPermissions(ownerOnly);
    const QString error = file->errorString();
    {
        auto& s = State();
        std::lock_guard guard(s.lock);
        // Replacing the pointer closes the previous file. After a failure no file is left, even if
        // another log was open before.
        s.file = ok ? std::move(file) : nullptr;
        s.fileOutput = ok;
        s.logFileName = ok ? path : QString();
    }
    if (ok)
        Log(QStringLiteral("CreateDebugFile : ") + path);
    else
        LogPair(QStringLiteral("CreateDebugFile failed : ") + path, error);
    return ok;
}

// Changes the flag only. An open file stays open, so switching on again continues it; with no file
// open, nothing is written.
void SetFileOutput(bool on) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.fileOutput = on;
}

bool FileOutput() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.fileOutput;
}

// Switching off keeps the collected lines and the registered live observers, but those observers
// hear nothing until it is on again.
void SetLiveListOn(bool on) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.liveListOn = on;
}

bool LiveListOn() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.liveListOn;
}

void SetLogFolder(const QString& folder) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.logFolder = folder;
}

QString LogFolder() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.logFolder;
}

QString LogFileName() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.logFileName;
}

// Returns a snapshot that the caller can walk without the lock while other threads go on logging.
QStringList LiveListCopy() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.liveList;
}

void ClearLiveList() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.liveList.clear();
}

void StopwatchStart() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.stopwatchStart = CounterNs(s);
    s.stopwatchStop = 0;
}

QString StopwatchText() {
    auto& s = State();
    std::int64_t elapsedMs = 0;
    {
        std::lock_guard guard(s.lock);
        s.stopwatchStop = CounterNs(s);
        const std::int64_t delta = s.stopwatchStop - s.stopwatchStart;
        // A counter that ran backwards gives 0. Fractions of a millisecond are dropped:
        // 2,045,900,000 ns becomes 2045 ms and reads "[2.045 sec]", with the decimal sign of the
        // locale.
        elapsedMs = delta > 0 ? delta / 1'000'000 : 0;
        // Ends the measurement, so each reading needs its own StopwatchStart first.
        s.stopwatchStart = 0;
    }
    const QString millis = QString::number(elapsedMs % 1000).rightJustified(3, u'0');
    return u'[' + QString::number(elapsedMs / 1000) + QLocale().decimalPoint() + millis +
           QStringLiteral(" sec]");
}

int AddLiveObserver(LineObserver observer) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    // Ids rise from 1 and are not reused after a removal. The map is sorted by id, so observers
    // run in the order they were added.
    const int id = s.nextLiveObserver++;
    s.liveObservers.emplace(id, std::move(observer));
    return id;
}

// An unknown id changes nothing. A line that another thread has already taken past the lock can
// still reach the observer after this returns, so whatever the callback refers to must outlive
// that call.
void RemoveLiveObserver(int id) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.liveObservers.erase(id);
}

// There is one slot, so a new observer replaces the old one. It is called whether or not the live
// list is on.
void SetLineObserver(LineObserver observer) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.observer = std::move(observer);
}

void SetClock(std::function<QDateTime()> clock) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.clock = std::move(clock);
    // Drops the cached text; otherwise a new clock standing at the same second would still show
    // the old time of day.
    s.timeTextSecond = -1;
}

void SetCounter(std::function<std::int64_t()> nanoseconds) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.counter = std::move(nanoseconds);
}

void ResetForTests() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.initialised = false;
    s.fileOutput = false;
    s.liveListOn = false;
    s.logFolder.clear();
    s.logFileName.clear();
    s.file.reset();
    s.liveList.clear();
    s.floodSecond = -1;
    s.floodCounter = 0;
    s.timeTextSecond = -1;
    s.timeText.clear();
    s.stopwatchStart = 0;
    s.stopwatchStop = 0;
    s.clock = nullptr;
    s.counter = nullptr;
    s.observer = nullptr;
}

} // namespace VyrDebug
