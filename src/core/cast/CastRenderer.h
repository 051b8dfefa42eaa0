#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One UPnP media renderer on the local network, as its device description names it.
struct TCastRenderer {
    QString Udn;          // "uuid:…", the renderer's lasting identity
    QString FriendlyName; // the name its owner gave it
    QString Location;     // the address of its device description
    QString IconUrl;      // the largest icon it offers, absolute; may be empty
    QString Manufacturer;
    QString ModelName;

    bool operator==(const TCastRenderer&) const = default;
};

Q_DECLARE_METATYPE(TCastRenderer)
