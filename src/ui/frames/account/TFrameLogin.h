#pragma once

#include "ui/FrameBase.h"

#include <functional>

class IDesktop;
class QLabel;
class QLineEdit;
class QPushButton;
class TSettings;
namespace Account {
class TAccountService;
}

// The listener's account: log in, sign up, log out. Requests run on the account service's
// worker; while one runs the screen is busy and its buttons wait. An answer that comes after
// the listener left the screen is dropped.
class TFrameLogin : public TFrameBase {
    Q_OBJECT
public:
    // The account service outlives the screen; the fields start with the account the settings
    // keep.
    TFrameLogin(Account::TAccountService& account, const TSettings& settings, IDesktop& desktop,
                QWidget* parent = nullptr);

    void Init() override;
    void BtnLoginClick();
    void BtnSignUpClick();
    void BtnLogoutClick();
    bool Busy() const { return FPending != 0; }

protected:
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Controls, named as their objectName; tests find them by that name.
    QLineEdit* EmailEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QPushButton* BtnLogin = nullptr;
    QPushButton* BtnSignUp = nullptr;
    QPushButton* BtnLogout = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* BtnDeleteAccount = nullptr;
    QLabel* LabelBusy = nullptr;

    void BuildLoginPanel(QWidget* panel);
    bool TakeFields(QString& email, QString& password);
    // Sends the fields with `request` (login or sign-up) unless one is running already.
    void Submit(const std::function<quint64(const QString&, const QString&)>& request);
    void SetBusy(quint64 request);
    bool TakeAnswer(quint64 id, bool ok, const QString& err);
    void LoginFinished(quint64 id, bool ok, const QString& err);
    void SignUpFinished(quint64 id, bool ok, const QString& err);
    void ShowAccountState();
    void Message(const QString& text);
    QString StoredAccount() const;

    Account::TAccountService& FAccount;
    const TSettings& FSettings;
    IDesktop& FDesktop;
    quint64 FPending = 0;
};
