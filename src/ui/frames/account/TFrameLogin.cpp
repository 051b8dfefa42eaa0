/*
 * Shows the account form, hands login and sign-up to the account service and waits for the answer
 * by its request number. FPending holds that number, 0 meaning none; it blocks a second request
 * and picks out the right answer. A click goes through Submit, which checks the fields and calls
 * the service; the answer comes back as a signal, and both handlers pass it through TakeAnswer
 * first. Success ends in Cancel, while a failure leaves the fields as typed for another try.
 */
#include "ui/frames/account/TFrameLogin.h"

#include "core/account/AccountService.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "ui/Desktop.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* Panel(const QString& name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setProperty("skinCard", true); // a rounded panel of the skin
    panel->setAttribute(Qt::WA_StyledBackground);
    return panel;
}

QLabel* Title(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    // A 10 point font becomes 13 points; the font is a copy, so only this label changes.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    label->setFont(f);
    return label;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(36);
    return button;
}

// A panel with a line of text and a button the service offers no action for yet.
QPushButton* AskPanel(QVBoxLayout* layout, QWidget* parent, const QString& name,
                      const QString& question, const QString& buttonName,
                      const QString& buttonText) {
    QWidget* panel = Panel(name, parent);
    auto* box = new QVBoxLayout(panel);
    box->addWidget(Title(question, panel));
    QPushButton* button = Button(buttonName, buttonText, panel);
    button->setEnabled(false);
    // A free function has no tr of its own, so the context is named by hand; it must stay equal to
    // the class name for the text to be found with the others.
    button->setToolTip(
        QCoreApplication::translate("TFrameLogin", "Not offered by the account service yet"));
    box->addWidget(button);
    layout->addWidget(panel);
    return button;
}

} // namespace

TFrameLogin::TFrameLogin(Account::TAccountService& account, const TSettings& settings,
                         IDesktop& desktop, QWidget* parent)
    : TFrameBase(parent), FAccount(account), FSettings(settings), FDesktop(desktop) {
    setObjectName(QStringLiteral("FrameLogin"));
    setAutoFillBackground(true); // the window's own dark page

    auto* layout = new QVBoxLayout(this);
    QWidget* login = Panel(QStringLiteral("PanelLogin"), this);
    BuildLoginPanel(login);
    layout->addWidget(login);
    BtnReset = AskPanel(layout, this, QStringLiteral("PanelReset"), tr("Forgot your passwort?"),
                        QStringLiteral("BtnReset"), tr("Reset"));
    BtnDeleteAccount = AskPanel(layout, this, QStringLiteral("PanelLeave"), tr("Want to leave?"),
                                QStringLiteral("BtnDeleteAccount"), tr("Delete Account"));
    layout->addStretch(1);

    // The signals carry a request number, and an answer this screen does not wait for is sorted
    // out in TakeAnswer.
    connect(&FAccount, &Account::TAccountService::LoginFinished, this, &TFrameLogin::LoginFinished);
    connect(&FAccount, &Account::TAccountService::SignUpFinished, this,
            &TFrameLogin::SignUpFinished);
}

void TFrameLogin::BuildLoginPanel(QWidget* panel) {
    auto* box = new QVBoxLayout(panel);
    box->addWidget(Title(tr("Login"), panel));
    EmailEdit = new QLineEdit(panel);
    EmailEdit->setObjectName(QStringLiteral("EmailEdit"));
    EmailEdit->setPlaceholderText(tr("E-mail address"));
    // The limit also cuts text that Init puts in, not just what is typed.
    EmailEdit->setMaxLength(254);
    PasswordEdit = new QLineEdit(panel);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setPlaceholderText(tr("Password"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setMaxLength(256);
    BtnLogin = Button(QStringLiteral("BtnLogin"), tr("Login"), panel);
    BtnSignUp = Button(QStringLiteral("BtnSignUp"), tr("Sign up"), panel);
    BtnLogout = Button(QStringLiteral("BtnLogout"), tr("Log Out"), panel);
    LabelBusy = new QLabel(tr("Please wait..."), panel);
    LabelBusy->setObjectName(QStringLiteral("LabelBusy"));
    LabelBusy->hide();
    // This list sets the order on screen: the busy line stands between "Sign up" and "Log Out",
    // although it is created last.
    for (QWidget* w : {static_cast<QWidget*>(EmailEdit), static_cast<QWidget*>(PasswordEdit),
                       static_cast<QWidget*>(BtnLogin), static_cast<QWidget*>(BtnSignUp),
                       static_cast<QWidget*>(LabelBusy), static_cast<QWidget*>(BtnLogout)})
        box->addWidget(w);
    connect(BtnLogin, &QPushButton::clicked, this, &TFrameLogin::BtnLoginClick);
    connect(BtnSignUp, &QPushButton::clicked, this, &TFrameLogin::BtnSignUpClick);
    connect(BtnLogout, &QPushButton::clicked, this, &TFrameLogin::BtnLogoutClick);
    // Enter in the password field takes the same path as the button, with the same checks in
    // Submit.
    connect(PasswordEdit, &QLineEdit::returnPressed, this, &TFrameLogin::BtnLoginClick);
}

// Puts the screen back to its start: no answer is awaited, and the stored account replaces
// whatever was typed before. SetBusy comes before setFocus because a disabled field cannot take
// the focus.
void TFrameLogin::Init() {
    FPending = 0;
    SetBusy(0);
    EmailEdit->setText(StoredAccount());
    PasswordEdit->setText(
        FSettings.Read([](const TAppCfg&, const TUserCfg& u) { return u.Password; }));
    ShowAccountState();
    EmailEdit->setFocus();
}

// The screen shown takes the focus: typing starts in the address. The frame hands it on itself
// rather than through a focus proxy, which would make the frame a Tab stop that leads back here.
void TFrameLogin::focusInEvent(QFocusEvent* event) {
    TFrameBase::focusInEvent(event);
    EmailEdit->setFocus();
}

void TFrameLogin::hideEvent(QHideEvent* event) {
    FPending = 0; // the answer of a request still running no longer concerns this screen
    // The dropped answer can no longer enable the controls, so it is done here; otherwise they
    // would stay disabled.
    SetBusy(0);
    TFrameBase::hideEvent(event);
}

void TFrameLogin::ShowAccountState() {
    const bool loggedIn = FAccount.LoggedIn();
    const bool stored = !StoredAccount().isEmpty();
    // An address in the settings is enough to show the button, even when no login is active.
    BtnLogout->setVisible(loggedIn || stored);
}

void TFrameLogin::Message(const QString& text) {
    FDesktop.ShowMessage(text);
}

QString TFrameLogin::StoredAccount() const {
    return FSettings.Read([](const TAppCfg&, const TUserCfg& u) { return u.Account; });
}

bool TFrameLogin::TakeFields(QString& email, QString& password) {
    // Spaces around an address are dropped, but a password is taken exactly as typed, since spaces
    // may belong to it. So an address of spaces counts as empty and a password of spaces does not.
    email = EmailEdit->text().trimmed();
    password = PasswordEdit->text();
    if (!email.isEmpty() && !password.isEmpty())
        return true;
    Message(tr("Please enter your e-mail address and your password."));
    return false;
}

// Sets the awaited number and the controls together, so the two cannot drift apart: 7 shows the
// busy line and disables the five controls, 0 undoes both. BtnReset and BtnDeleteAccount are left
// out, as AskPanel has disabled them already.
void TFrameLogin::SetBusy(quint64 request) {
    FPending = request;
    const bool busy = request != 0;
    LabelBusy->setVisible(busy);
    for (QWidget* w : {static_cast<QWidget*>(BtnLogin), static_cast<QWidget*>(BtnSignUp),
                       static_cast<QWidget*>(BtnLogout), static_cast<QWidget*>(EmailEdit),
                       static_cast<QWidget*>(PasswordEdit)})
        w->setEnabled(!busy);
}

void TFrameLogin::Submit(const std::function<quint64(const QString&, const QString&)>& request) {
    QString email, password;
    // Busy is tested first, so a repeated call while a request runs neither sends again nor
    // complains about the fields.
    if (Busy() || !TakeFields(email, password))
        return;
    // The number is known only once the call returns, so the answer has to arrive after this line;
    // during the call FPending is still 0 and TakeAnswer would drop it. A returned 0 leaves the
    // screen idle.
    SetBusy(request(email, password));
}

void TFrameLogin::BtnLoginClick() {
    Log(this, QStringLiteral("BtnLoginClick"));
    Submit([this](const QString& e, const QString& p) { return FAccount.Login(e, p); });
}

void TFrameLogin::BtnSignUpClick() {
    Log(this, QStringLiteral("BtnSignUpClick"));
    Submit([this](const QString& e, const QString& p) { return FAccount.SignUp(e, p); });
}

void TFrameLogin::BtnLogoutClick() {
    Log(this, QStringLiteral("BtnLogoutClick"));
    // BtnLogout is disabled while busy, but this method is public and can be called without the
    // button.
    if (Busy())
        return;
    FAccount.LogOut();
    EmailEdit->clear();
    PasswordEdit->clear();
    ShowAccountState();
    Message(tr("You are logged out."));
}

// An answer to the request this screen waits for ends the wait; a failure is shown. True when
// it is that answer and it succeeded.
bool TFrameLogin::TakeAnswer(quint64 id, bool ok, const QString& err) {
    // While 8 is awaited, an answer for 7 is dropped. The test for 0 is needed because an idle
    // screen has FPending 0, which such an id would match.
    if (id == 0 || id != FPending)
        return false;
    // The wait ends before the message, so the controls work again by the time the listener reads
    // it.
    SetBusy(0);
    if (!ok)
        Message(err);
    return ok;
}

void TFrameLogin::LoginFinished(quint64 id, bool ok, const QString& err) {
    if (TakeAnswer(id, ok, err))
        Cancel();
}

void TFrameLogin::SignUpFinished(quint64 id, bool ok, const QString& err) {
    if (!TakeAnswer(id, ok, err))
        return;
    // Success with an error text is a case of its own: the account exists, but the login after it
    // failed. TakeAnswer shows nothing when ok is true, so the text is shown here, and the screen
    // is left in both cases.
    Message(err.isEmpty() ? tr("Login ok")
                          : tr("Your account was created, but the login failed:\r\n%1").arg(err));
    Cancel();
}
