/*
 * Settles the base folder in a fixed order of precedence, command line, then environment, then the
 * platform's default, and answers two questions about the running system. ResolveHomePath relies
 * on DataDirOverride returning an empty string when nothing was chosen.
 */
#include "core/config/DataDir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace {
const QString kOption = QStringLiteral("--data-dir");
const QString kEnvName = QStringLiteral("VYRENTA_DATA_DIR");
} // namespace

QString DataDirOverride(const QStringList& args, const QProcessEnvironment& env) {
    QString dir;
    // args[0] is the program; the last option given wins, as with most tools.
    for (int i = 1; i < args.size(); ++i) {
        // A trailing option without a folder is ignored. The ++i consumes the folder, so it is not
        // examined as an option itself.
        if (args[i] == kOption && i + 1 < args.size())
            dir = args[++i];
        else if (args[i].startsWith(kOption + u'='))
            dir = args[i].mid(kOption.size() + 1);
    }
    if (dir.trimmed().isEmpty())
        dir = env.value(kEnvName);
    if (dir.trimmed().isEmpty())
        return {};
    // A relative folder is resolved against the working directory now: "data/../x" started in
    // /home/u gives /home/u/x.
    return QDir::cleanPath(QDir::current().absoluteFilePath(dir));
}

TDataDirChoice ResolveHomePath(const QStringList& args, const QProcessEnvironment& env) {
    const QString chosen = DataDirOverride(args, env);
    if (!chosen.isEmpty())
        return {chosen, true};
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), false};
}

bool StartedUnderDebugger() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // The label is 10 characters long, hence mid(10); "TracerPid:\t0" yields 0, which means
        // not traced.
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    }
    return false;
}

QString PlatformName() {
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("Windows");
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("macOS");
    if (kernel.isEmpty())
        return QSysInfo::productType();
    return kernel.left(1).toUpper() + kernel.mid(1);
}
