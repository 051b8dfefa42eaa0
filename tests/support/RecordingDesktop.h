#pragma once

#include "ui/Desktop.h"

#include <QStringList>

// The desktop a screen test watches: what the screen opened, told and copied. Pages open unless
// the test says the desktop refuses them.
class TRecordingDesktop final : public IDesktop {
public:
    bool OpenURL(const QString& url) override {
        Opened << url;
        return Opens;
    }
    void ShowMessage(const QString& text) override { Messages << text; }
    void CopyToClipboard(const QString& text) override { Copied << text; }

    bool Opens = true;
    QStringList Opened;
    QStringList Messages;
    QStringList Copied;
};
