/*
 * Runs the account requests as chains of callbacks on one object. Each public call reads the
 * settings afresh, settles on a base address, and hands a TCall to Send, which turns it into an
 * HTTP request for the shared client. ApiLogin fills FUser and FPassword, and SendAuthorized
 * reuses them for the configuration and the uploads, so a login has to come first; CheckAuth
 * starts one from the stored account when none is set. An answer is sorted into transport failure,
 * acceptance or refusal, and a refused login or a 401 clears the credentials again.
 */
#include "core/account/AccountClient.h"

#include "core/account/AccountDocuments.h"
#include "core/log/VyrDebug.h"
#include "core/util/HttpClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>

namespace Account {
namespace {

const LogSender kSender{"TDMUser"};
// 1 << 20 is 1,048,576 bytes; Send passes it as the body limit of every request, so an endless
// answer cannot fill the memory.
constexpr qint64 kMaxAnswerBytes = 1 << 20;
// Counts characters in AnswerText but bytes where the log lines cut the raw body, so a logged text
// may end in the middle of a UTF-8 character.
constexpr int kMaxShownAnswer = 300;

// An address written without a scheme has an empty one and fails here too, just like plain http.
bool IsHttps(const QString& base) {
    return QUrl(base).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

// Why base cannot carry the listener's account, or an empty text when it can. Basic
// authentication over plain http would hand the password to anyone on the way.
QString BaseRefusal(const QString& base) {
    // Tested first because an empty address would also fail the https test and get the wrong
    // explanation.
    if (base.isEmpty())
        return QStringLiteral("No REST BaseURL set");
    if (!IsHttps(base))
        return QStringLiteral("REST Error ") + base +
               QStringLiteral(" = the account service needs an https address");
    return {};
}

// Trailing slashes are dropped so that exactly one separates the parts: "base//" and "login" give
// "base/login".
QString Joined(const QString& base, const QString& resource) {
    QString url = base;
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url + QLatin1Char('/') + resource;
}

// JSON never begins with '<', so the first character after white space is enough to tell markup.
// An empty body is not HTML, which lets Accepted take a 200 without content.
bool LooksLikeHtml(const QByteArray& body) {
    return body.trimmed().startsWith('<');
}

// The service explains a refusal in the "message" member of a JSON object; the listener reads
// that sentence, not the document around it.
QString ServiceMessage(const QByteArray& body) {
    // A body that is not valid JSON gives a null document, which is no object either. A missing or
    // non-text "message" becomes an empty string, so every failure looks the same to AnswerText.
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
    // A text of 301 characters is shown as its first 300 and three dots; one of exactly 300 stays
    // whole.
    return text.size() > kMaxShownAnswer ? text.left(kMaxShownAnswer) + QStringLiteral("...")
                                         : text;
}

// A 200 with a web page comes from a portal or a proxy in between, not from the service.
bool Accepted(const VyrUtil::THttpResult& answer) {
    return answer.Ok() && !LooksLikeHtml(answer.body);
}

QString TransportError(const VyrUtil::THttpResult& answer) {
    // The timeout goes first so that the listener gets the translated sentence even when the HTTP
    // client has filled in an error text as well.
    if (answer.timedOut)
        return QCoreApplication::translate("Account", "the service did not answer in time");
    return answer.errorText.isEmpty() ? VyrUtil::FailureText(answer) : answer.errorText;
}

} // namespace

// Callers fill this by position, so the order of the fields matters: a login passes {} for the
// body to reach user and password. SendAuthorized overwrites the last two, which is why its
// callers leave them empty.
struct TAccountClient::TCall {
    QByteArray method;
    QString resource;
    QByteArray body;
    QString user; // empty: no Authorization header
    QString password;
};

// bounded(n) gives 0 to n - 1, so three servers are picked by index 0, 1 or 2. The empty list is
// handled apart because there is no valid index for it.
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

// The cancel token is shared with each request sent, so it stays valid for a request that outlives
// this object.
TAccountClient::TAccountClient(TSources sources, QObject* parent)
    : QObject(parent), FSources(std::move(sources)),
      FCancel(std::make_shared<VyrUtil::THttpCancel>()) {}

TAccountClient::~TAccountClient() {
    FCancel->Cancel();
}

// Without a settings source the defaults apply, and in those the service is switched off.
TAccountSettings TAccountClient::Settings() const {
    return FSources.Settings ? FSources.Settings() : TAccountSettings();
}

bool TAccountClient::UseFrontApi() const {
    return Settings().UseFrontApi;
}

// Not the same as HasCredentials: after a login that got no answer from the service, the user is
// still set while this is false.
bool TAccountClient::LoggedIn() const {
    return FLoggedIn;
}

bool TAccountClient::HasCredentials() const {
    return !FUser.isEmpty();
}

QString TAccountClient::BaseURL() const {
    return FBaseURL;
}

// Does not stop a login in flight, whose answer sets FLoggedIn again. TAccountService therefore
// counts log-outs and calls this a second time when such a login succeeds.
void TAccountClient::LogOut() {
    ForgetCredentials();
    Log(kSender, QStringLiteral("Logged out"));
}

// The token is never replaced, so the client cannot be used for requests after this.
void TAccountClient::Shutdown() {
    FCancel->Cancel();
}

void TAccountClient::ForgetCredentials() {
    FUser.clear();
    FPassword.clear();
    FLoggedIn = false;
}

// The random choice is made once and kept, so that the login and the requests after it go to the
// same server. An empty result is not kept in effect: the next call tries again, for instance
// after the service was switched on. A later change of the server list does not move a client that
// already has its address.
QString TAccountClient::EnsureBaseURL(const TAccountSettings& settings) {
    if (FBaseURL.isEmpty())
        FBaseURL = GetFrontApiServerURL(settings);
    return FBaseURL;
}

// Does not check the address itself; callers must have made sure that base is https before passing
// a user or a password.
void TAccountClient::Send(const TCall& call, const TAccountSettings& settings, const QString& base,
                          TAnswer<VyrUtil::THttpResult> done) {
    VyrUtil::THttpRequest request;
    request.url = QUrl(Joined(base, call.resource));
    request.method = call.method;
    request.body = call.body;
    if (!call.body.isEmpty())
        request.contentType = "application/json";
    request.accept = "application/json";
    request.userAgent = settings.UserAgent.toUtf8();
    // Zero or a negative setting falls back to 10 seconds; the one value fills all three timeouts.
    const int ms = settings.TimeoutMs > 0 ? settings.TimeoutMs : 10000;
    request.timeouts = VyrUtil::THttpTimeouts{ms, ms, ms};
    request.maxBodyBytes = kMaxAnswerBytes;
    request.cancel = FCancel;
    // User "a" with password "b" is joined to "a:b" and sent as "Basic YTpi". Base64 only encodes,
    // it hides nothing, hence the https rule.
    if (!call.user.isEmpty())
        request.authorization =
            "Basic " + (call.user + QLatin1Char(':') + call.password).toUtf8().toBase64();
    VyrUtil::THttpClient::Shared().Send(std::move(request), this, std::move(done));
}

// Sends no Authorization header, but the password is in the body, so the address has to pass the
// same https test as a login. This neither sets FUser nor logs in; TAccountService::SignUp does
// that with a separate ApiLogin.
void TAccountClient::ApiCreateUser(const QString& username, const QString& password,
                                   TAnswer<TAccountResult> done) {
    const TAccountSettings settings = Settings();
    const QString base = EnsureBaseURL(settings);
    const QString refusal = BaseRefusal(base);
    if (!refusal.isEmpty())
        return done({false, refusal});
    auto answered = [base, done = std::move(done)](const VyrUtil::THttpResult& answer) {
        if (!answer.transportOk) {
            const QString err = QStringLiteral("REST Error ") + base + QStringLiteral(" = ") +
                                TransportError(answer);
            LogValue(kSender, QStringLiteral("!ApiCreateUser failed: "), err);
            return done({false, err});
        }
        if (Accepted(answer)) {
            Log(kSender, QStringLiteral("Account created"));
            return done({true, {}});
        }
        LogValue(kSender,
                 QStringLiteral("RestResponse Status = %1 ").arg(answer.statusCode) +
                     QStringLiteral("- "),
                 QString::fromUtf8(answer.body.left(kMaxShownAnswer)));
        done({false, AnswerText(answer)});
    };
    Send({"POST", QStringLiteral("user"), SignUpBody(username, password), {}, {}}, settings, base,
         std::move(answered));
}

void TAccountClient::ApiLogin(const QString& username, const QString& password,
                              TAnswer<TAccountResult> done) {
    const TAccountSettings settings = Settings();
    // Asked explicitly because FBaseURL may still hold an address from a time when the service was
    // switched on.
    if (!settings.UseFrontApi)
        return done(
            {false, QCoreApplication::translate("Account", "The account service is switched off")});
    const QString base = EnsureBaseURL(settings);
    const QString refusal = BaseRefusal(base);
    if (!refusal.isEmpty()) {
        // With no address at all, the credentials of an earlier login stay as they were.
        if (!base.isEmpty())
            ForgetCredentials(); // refused like a wrong password: nothing is kept to retry
        return done({false, refusal});
    }
    // Set before the answer is known, so that a transport failure leaves them in place for later
    // requests; only a refusal by the service takes them back.
    FUser = username;
    FPassword = password;
    auto answered = [this, base, done = std::move(done)](const VyrUtil::THttpResult& answer) {
        TAccountResult result;
        if (!answer.transportOk) {
            result.Error = QStringLiteral("REST Error ") + base + QStringLiteral(" = ") +
                           TransportError(answer);
            LogValue(kSender, QStringLiteral("!Login failed: "), result.Error);
        } else if (Accepted(answer)) {
            Log(kSender, QStringLiteral("Login ok"));
            result.Ok = true;
        } else {
            LogValue(kSender, QStringLiteral("RestResponse Status = %1 - ").arg(answer.statusCode),
                     QString::fromUtf8(answer.body.left(kMaxShownAnswer)));
            result.Error =
                QStringLiteral("REST Error ") + base + QStringLiteral(" = ") + AnswerText(answer);
            ForgetCredentials();
        }
        // Assigned before done runs, because callbacks read LoggedIn() at once. A transport
        // failure also ends up false here, although the credentials stay.
        FLoggedIn = result.Ok;
        done(result);
    };
    Send({"POST", QStringLiteral("login"), {}, username, password}, settings, base,
         std::move(answered));
}

void TAccountClient::LoginWithStoredAccount(TAnswer<TAccountResult> done) {
    if (!FSources.StoredAccount)
        return done({false, QCoreApplication::translate("Account", "No account stored")});
    // The source may answer later, from the secret store. Half an account, with only a name or
    // only a password, counts as none.
    FSources.StoredAccount([this, done = std::move(done)](const TStoredAccount& stored) {
        if (stored.Account.isEmpty() || stored.Password.isEmpty())
            return done({false, QCoreApplication::translate("Account", "No account stored")});
        ApiLogin(stored.Account, stored.Password, done);
    });
}

void TAccountClient::CheckAuth(TAnswer<bool> done) {
    // Answers before CheckAuth returns and without asking the service; whether the credentials
    // still hold shows only in the next request.
    if (HasCredentials())
        return done(true);
    LoginWithStoredAccount(
        [done = std::move(done)](const TAccountResult& result) { done(result.Ok); });
}

// One request with the credentials of the login; a 401 means the service no longer takes
// them, so they are forgotten and the uploads stop.
void TAccountClient::SendAuthorized(const QString& title, const TCall& request,
                                    TAnswer<bool> done) {
    const TAccountSettings settings = Settings();
    TCall call = request;
    call.user = FUser;
    call.password = FPassword;
    // Read directly instead of through EnsureBaseURL: credentials are set only after ApiLogin has
    // chosen an address, so they go to the server they were meant for.
    const QString base = FBaseURL;
    if (call.user.isEmpty() || base.isEmpty() || !IsHttps(base))
        return done(false);
    auto answered = [this, title, done = std::move(done)](const VyrUtil::THttpResult& answer) {
        if (!answer.transportOk) {
            LogValue(kSender, "#" + title + QStringLiteral(" - RESTRequest failed : "),
                     TransportError(answer));
            return done(false);
        }
        if (Accepted(answer)) {
            Log(kSender, title + QStringLiteral(" ok"));
            return done(true);
        }
        LogValue(kSender,
                 title + QStringLiteral(" RestResponse Status = %1 - ").arg(answer.statusCode),
                 QString::fromUtf8(answer.body.left(kMaxShownAnswer)));
        // Other refusals, such as a 500, say nothing about the password and keep it. Once
        // forgotten, HasCredentials is false and the next CheckAuth turns to the stored account.
        if (answer.statusCode == 401)
            ForgetCredentials();
        done(false);
    };
    Send(call, settings, base, std::move(answered));
}

void TAccountClient::ApiGetConfig(TAnswer<bool> done) {
    if (!UseFrontApi())
        return done(false);
    Log(kSender, QStringLiteral("ApiGetConfig"));
    CheckAuth([this, done = std::move(done)](bool authorized) {
        if (!authorized)
            return done(false);
        SendAuthorized(QStringLiteral("ApiGetConfig"),
                       {"GET", QStringLiteral("user/config"), {}, {}, {}}, done);
    });
}

// The login is checked first, so a refused account never has its library read.
void TAccountClient::Upload(const QString& title, const TCall& request,
                            TDocumentSource readDocument, std::function<void()> done) {
    // Every path has to end in done, whether refused, without a document or sent, because
    // TAccountService starts its next job from it.
    CheckAuth([this, title, request, readDocument = std::move(readDocument),
               done = std::move(done)](bool authorized) {
        if (!authorized || !readDocument)
            return done();
        readDocument([this, title, request, done](const std::optional<QByteArray>& document) {
            if (!document)
                return done(); // the store logged why
            // Copied because the captured request is const inside the lambda; the body is known
            // only now.
            TCall call = request;
            call.body = *document;
            SendAuthorized(title, call, [done](bool) { done(); });
        });
    });
}

void TAccountClient::UpdateCats(TDocumentSource readDocument, std::function<void()> done) {
    Log(kSender, QStringLiteral("ApiUpdateCats"));
    // done still runs when the service is off, so a queued job ends and does not hold up the
    // others.
    if (!UseFrontApi())
        return done();
    Upload(QStringLiteral("ApiUpdateCats"), {"PUT", QStringLiteral("user/categories"), {}, {}, {}},
           std::move(readDocument), std::move(done));
}

void TAccountClient::UpdateStations(const QString& catId, TDocumentSource readDocument,
                                    std::function<void()> done) {
    if (!UseFrontApi())
        return done();
    bool isNumber = false;
    // The path is built from the parsed number, not from the text: "007" becomes "7", and "abc" or
    // an empty text is refused before the login or the library is touched.
    const qint64 id = catId.toLongLong(&isNumber);
    if (!isNumber) {
        LogValue(kSender, QStringLiteral("ApiUpdateStations - $CatID = "),
                 catId.isEmpty() ? QStringLiteral("empty") : catId);
        return done();
    }
    LogPair(kSender, QStringLiteral("ApiUpdateStations"),
            QStringLiteral("CAT_ID = ") + QString::number(id));
    Upload(QStringLiteral("ApiUpdateStations"),
           {"PUT", QStringLiteral("user/stations/") + QString::number(id), {}, {}, {}},
           std::move(readDocument), std::move(done));
}

} // namespace Account
