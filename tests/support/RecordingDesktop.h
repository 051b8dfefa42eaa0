#pragma once

#include "ui/Desktop.h"

#include <QStringList>

// The desktop a screen test watches: what the screen opened, told and copied. Pages open and the
// network is up unless the test says otherwise.
class TRecordingDesktop final : public IDesktop {
public:
    bool OpenURL(const QString& url) override {
        Opened << url;
        return Opens;
    }
    void ShowMessage(const QString& text) override { Messages << text; }
    void CopyToClipboard(const QString& text) override { Copied << text; }
    bool InternetPresent() override { return Online; }

    bool Opens = true;
    bool Online = true;
    QStringList Opened;
    QStringList Messages;
    QStringList Copied;
};
