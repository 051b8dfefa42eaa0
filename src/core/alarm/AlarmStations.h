#pragma once

#include <QList>
#include <QString>

class TDMUser;

// A station the alarm can ring with, as the list of choices shows it.
struct TAlarmStationChoice {
    QString Name;
    QString Uuid;
    QString Url;
};

// Every station of the library with an address, category by category in the listener's order;
// none while the database is not open (db null).
QList<TAlarmStationChoice> AlarmStationChoices(TDMUser* db);
