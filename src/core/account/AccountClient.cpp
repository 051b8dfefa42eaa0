#include "core/account/AccountClient.h"

#include "core/account/AccountDocuments.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreUpload.h"
#include "core/util/BlockingHttp.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>

namespace Account {
namespace {

const LogSender kSender{"TDMUser"};
constexpr qint64 kMaxAnswerBytes = 1 << 20;
constexpr int kMaxShownAnswer = 300;

bool IsHttps(const QString& base) {
    return QUrl(base).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

// Why base cannot carry the listener's account, or an empty text when it can. Basic
// authentication over plain http would hand the password to anyone on the way.
QString BaseRefusal(const QString& base) {
    if (base.isEmpty())
        return QStringLiteral("No REST BaseURL set");
    if (!IsHttps(base))
        return QStringLiteral("REST Error ") + base +
               QStringLiteral(" = the account service needs an https address");
    return {};
}

QString Joined(const QString& base, const QString& resource) {
    QString url = base;
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url + QLatin1Char('/') + resource;
}

bool LooksLikeHtml(const QByteArray& body) {
    return body.trimmed().startsWith('<');
}

// The service explains a refusal in the "message" member of a JSON object; the listener reads
// that sentence, not the document around it.
QString ServiceMessage(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return {};
    return doc.object().value(QStringLiteral("message")).toString().trimmed();
}

// What the service said, as the listener can read it: its own short text, else the status.
QString AnswerText(const VyrUtil::THttpResult& answer) {
    const QString status = QStringLiteral("HTTP %1").arg(answer.statusCode);
    const QByteArray body = answer.body.trimmed();
    if (body.isEmpty())
        return status;
    if (LooksLikeHtml(body))
        return status + QStringLiteral(": the service answered with a web page, not as the "
                                       "account service");
    const QString message = ServiceMessage(body);
    const QString text = message.isEmpty() ? QString::fromUtf8(body) : message;
    return text.size() > kMaxShownAnswer ? text.left(kMaxShownAnswer) + QStringLiteral("...")
                                         : text;
}

// A 200 with a web page comes from a portal or a proxy in between, not from the service.
bool Accepted(const VyrUtil::THttpResult& answer) {
    return answer.Ok() && !LooksLikeHtml(answer.body);
}

QString TransportError(const VyrUtil::THttpResult& answer) {
    if (answer.timedOut)
        return QCoreApplication::translate("Account", "the service did not answer in time");
    return answer.errorText.isEmpty() ? VyrUtil::FailureText(answer) : answer.errorText;
}

} // namespace

struct TAccountClient::TCall {
    QByteArray method;
    QString resource;
    QByteArray body;
    QString user; // empty: no Authorization header
    QString password;
};

QString GetFrontApiServerURL(const TAccountSettings& settings) {
    if (!settings.UseFrontApi)
        return {};
    const QStringList& list = settings.FrontApiServerList;
    const QString url =
        list.isEmpty() ? QString()
                       : list.at(static_cast<qsizetype>(
                             QRandomGenerator::global()->bounded(static_cast<int>(list.size()))));
    LogValue(kSender, QStringLiteral("FrontApiServerURL = "), url);
    return url;
}

TAccountClient::TAccountClient(TSources sources)
    : FSources(std::move(sources)), FCancel(std::make_shared<VyrUtil::THttpCancel>()) {}

TAccountClient::~TAccountClient() = default;

TAccountSettings TAccountClient::Settings() const {
    return FSources.Settings ? FSources.Settings() : TAccountSettings();
}

bool TAccountClient::UseFrontApi() const {
    return Settings().UseFrontApi;
}

bool TAccountClient::LoggedIn() const {
    std::lock_guard lock(FStateLock);
    return FLoggedIn;
}

bool TAccountClient::HasCredentials() const {
    std::lock_guard lock(FStateLock);
    return !FUser.isEmpty();
}

QString TAccountClient::BaseURL() const {
    std::lock_guard lock(FStateLock);
    return FBaseURL;
}

void TAccountClient::LogOut() {
    ForgetCredentials();
    Log(kSender, QStringLiteral("Logged out"));
}

void TAccountClient::Shutdown() {
    FCancel->Cancel();
}

void TAccountClient::ForgetCredentials() {
    std::lock_guard lock(FStateLock);
    FUser.clear();
    FPassword.clear();
    FLoggedIn = false;
}

QString TAccountClient::EnsureBaseURL(const TAccountSettings& settings) {
    {
        std::lock_guard lock(FStateLock);
        if (!FBaseURL.isEmpty())
            return FBaseURL;
    }
    const QString base = GetFrontApiServerURL(settings);
    std::lock_guard lock(FStateLock);
    if (FBaseURL.isEmpty())
        FBaseURL = base;
    return FBaseURL;
}

VyrUtil::THttpResult TAccountClient::Send(const TCall& call, const TAccountSettings& settings,
                                          const QString& base) {
    VyrUtil::THttpRequest request;
    request.url = QUrl(Joined(base, call.resource));
    request.method = call.method;
    request.body = call.body;
    if (!call.body.isEmpty())
        request.contentType = "application/json";
    request.accept = "application/json";
    request.userAgent = settings.UserAgent.toUtf8();
    const int ms = settings.TimeoutMs > 0 ? settings.TimeoutMs : 10000;
    request.timeouts = VyrUtil::THttpTimeouts{ms, ms, ms};
    request.maxBodyBytes = kMaxAnswerBytes;
    request.cancel = FCancel;
    if (!call.user.isEmpty())
        request.authorization =
            "Basic " + (call.user + QLatin1Char(':') + call.password).toUtf8().toBase64();
    std::lock_guard serial(FRequestLock);
    return VyrUtil::BlockingHttp(request);
}

bool TAccountClient::ApiCreateUser(const QString& username, const QString& password, QString& err) {
    const TAccountSettings settings = Settings();
    const QString base = EnsureBaseURL(settings);
    err = BaseRefusal(base);
    if (!err.isEmpty())
        return false;
    const VyrUtil::THttpResult answer = Send(
        {"POST", QStringLiteral("user"), SignUpBody(username, password), {}, {}}, settings, base);
    if (!answer.transportOk) {
        err = QStringLiteral("REST Error ") + base + QStringLiteral(" = ") + TransportError(answer);
        LogValue(kSender, QStringLiteral("!ApiCreateUser failed: "), err);
        return false;
    }
    if (Accepted(answer)) {
        Log(kSender, QStringLiteral("Account created"));
        return true;
    }
    LogValue(kSender,
             QStringLiteral("RestResponse Status = %1 ").arg(answer.statusCode) +
                 QStringLiteral("- "),
             QString::fromUtf8(answer.body.left(kMaxShownAnswer)));
    err = AnswerText(answer);
    return false;
}

bool TAccountClient::ApiLogin(const QString& username, const QString& password, QString& err) {
    const TAccountSettings settings = Settings();
    if (!settings.UseFrontApi) {
        err = QCoreApplication::translate("Account", "The account service is switched off");
        return false;
    }
    const QString base = EnsureBaseURL(settings);
    err = BaseRefusal(base);
    if (!err.isEmpty()) {
        if (!base.isEmpty())
            ForgetCredentials(); // refused like a wrong password: nothing is kept to retry
        return false;
    }
    {
        std::lock_guard lock(FStateLock);
        FUser = username;
        FPassword = password;
    }
    const VyrUtil::THttpResult answer =
        Send({"POST", QStringLiteral("login"), {}, username, password}, settings, base);
    bool ok = false;
    if (!answer.transportOk) {
        err = QStringLiteral("REST Error ") + base + QStringLiteral(" = ") + TransportError(answer);
        LogValue(kSender, QStringLiteral("!Login failed: "), err);
    } else if (Accepted(answer)) {
        Log(kSender, QStringLiteral("Login ok"));
        ok = true;
    } else {
        LogValue(kSender, QStringLiteral("RestResponse Status = %1 - ").arg(answer.statusCode),
                 QString::fromUtf8(answer.body.left(kMaxShownAnswer)));
        err = QStringLiteral("REST Error ") + base + QStringLiteral(" = ") + AnswerText(answer);
        ForgetCredentials();
    }
    std::lock_guard lock(FStateLock);
    FLoggedIn = ok;
    return ok;
}

bool TAccountClient::LoginWithStoredAccount(QString& err) {
    const TStoredAccount stored =
        FSources.StoredAccount ? FSources.StoredAccount() : TStoredAccount();
    if (stored.Account.isEmpty() || stored.Password.isEmpty()) {
        err = QCoreApplication::translate("Account", "No account stored");
        return false;
    }
    return ApiLogin(stored.Account, stored.Password, err);
}

bool TAccountClient::CheckAuth() {
    if (HasCredentials())
        return true;
    QString err;
    return LoginWithStoredAccount(err);
}

// One request with the credentials of the login; a 401 means the service no longer takes
// them, so they are forgotten and the uploads stop.
bool TAccountClient::SendAuthorized(const QString& title, const TCall& request) {
    const TAccountSettings settings = Settings();
    TCall call = request;
    QString base;
    {
        std::lock_guard lock(FStateLock);
        call.user = FUser;
        call.password = FPassword;
        base = FBaseURL;
    }
    if (call.user.isEmpty() || base.isEmpty() || !IsHttps(base))
        return false;
    const VyrUtil::THttpResult answer = Send(call, settings, base);
    if (!answer.transportOk) {
        LogValue(kSender, "#" + title + QStringLiteral(" - RESTRequest failed : "),
                 TransportError(answer));
        return false;
    }
    if (Accepted(answer)) {
        Log(kSender, title + QStringLiteral(" ok"));
        return true;
    }
    LogValue(kSender, title + QStringLiteral(" RestResponse Status = %1 - ").arg(answer.statusCode),
             QString::fromUtf8(answer.body.left(kMaxShownAnswer)));
    if (answer.statusCode == 401)
        ForgetCredentials();
    return false;
}

bool TAccountClient::ApiGetConfig() {
    if (!UseFrontApi())
        return false;
    Log(kSender, QStringLiteral("ApiGetConfig"));
    if (!CheckAuth())
        return false;
    return SendAuthorized(QStringLiteral("ApiGetConfig"),
                          {"GET", QStringLiteral("user/config"), {}, {}, {}});
}

void TAccountClient::UpdateCats(TDMUser& db) {
    Log(kSender, QStringLiteral("ApiUpdateCats"));
    if (!UseFrontApi() || !CheckAuth())
        return;
    const auto rows = Store::Upload::Categories(db);
    if (!rows)
        return; // the store logged why
    SendAuthorized(QStringLiteral("ApiUpdateCats"),
                   {"PUT", QStringLiteral("user/categories"), CategoriesDocument(*rows), {}, {}});
}

void TAccountClient::UpdateStations(TDMUser& db, const QString& catId) {
    if (!UseFrontApi())
        return;
    bool isNumber = false;
    const qint64 id = catId.toLongLong(&isNumber);
    if (!isNumber) {
        LogValue(kSender, QStringLiteral("ApiUpdateStations - $CatID = "),
                 catId.isEmpty() ? QStringLiteral("empty") : catId);
        return;
    }
    LogPair(kSender, QStringLiteral("ApiUpdateStations"),
            QStringLiteral("CAT_ID = ") + QString::number(id));
    if (!CheckAuth())
        return;
    const auto rows = Store::Upload::Stations(db, id);
    if (!rows)
        return;
    SendAuthorized(QStringLiteral("ApiUpdateStations"),
                   {"PUT",
                    QStringLiteral("user/stations/") + QString::number(id),
                    StationsDocument(*rows),
                    {},
                    {}});
}

} // namespace Account
