// The records behind the settings are reached through TSettings only: code outside the
// configuration folder that touched them directly would bypass the lock and the change signal.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(SettingsPath, NoCodeOutsideTheConfigurationReachesTheRecordsDirectly) {
    const QString src = QStringLiteral(VYRENTA_SOURCE_DIR "/src");
    const QString config = src + QStringLiteral("/core/config/");
    static const QRegularExpression direct(QStringLiteral("\\b(AppCfg|UserCfg)\\(\\)"));
    QStringList offenders;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        if (path.startsWith(config))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(direct))
            offenders << path.mid(src.size() + 1);
    }
    EXPECT_GT(files, 100) << "the source folder was not found";
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u' ').toStdString();
}
