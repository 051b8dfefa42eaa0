/*
 * Helpers that derive deadlines from one number and build texts fit for log lines.
 */
#include "core/util/Http.h"

#include <QUrlQuery>

namespace VyrUtil {

THttpTimeouts TransferTimeouts(int ms) {
    // For 5000 ms: 5000 to connect, 5000 between bytes, 15000 in all.
    return THttpTimeouts{ms, ms, 3 * ms};
}

QString FailureText(const THttpResult& result) {
    return result.errorText.isEmpty() ? QStringLiteral("HTTP ") + QString::number(result.statusCode)
                                      : result.errorText;
}

QString MaskedUrl(const QUrl& url, const QStringList& secretKeys) {
    QUrl copy = url;
    QUrlQuery query(copy);
    for (const QString& key : secretKeys) {
        // Without this test an absent key would be added; a repeated one ends as a single masked
        // item.
        if (query.hasQueryItem(key)) {
            query.removeAllQueryItems(key);
            query.addQueryItem(key, QStringLiteral("***"));
        }
    }
    copy.setQuery(query);
    return copy.toString(QUrl::RemoveUserInfo);
}

} // namespace VyrUtil
