#pragma once

#include "core/store/TDMUser.h"

#include <QDateTime>
#include <QString>
#include <memory>

// A User.sdb in a test's folder, opened as the program opens it. Compaction counts as just done,
// so opening stays quick, and nothing about it is saved.
inline std::unique_ptr<TDMUser> OpenTestUserDb(const QString& folder) {
    TDMUserOptions options;
    options.localFilesPath = folder;
    options.lastVacuum = [] { return QDateTime::currentDateTime(); };
    options.saveLastVacuum = [](const QDateTime&) {};
    auto user = std::make_unique<TDMUser>(options);
    user->DataModuleCreate();
    return user;
}
