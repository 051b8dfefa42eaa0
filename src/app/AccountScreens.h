#pragma once

#include "core/account/AccountService.h"

#include <memory>

class TVyrentaApp;
class TfrmMain;

// The listener's account at the front service, over the application's settings and User.sdb.
// Created before the window: the start sequence logs in through it.
std::unique_ptr<Account::TAccountService> CreateAccountService(TVyrentaApp& app);
// The login screen, and the uploads after the library's reorders while logged in.
void RegisterAccountScreens(TVyrentaApp& app, TfrmMain& window);
