#pragma once

#include <QString>

// What a screen does on the listener's desktop: open a page in the browser, tell the listener
// something, put a text on the clipboard, ask whether the network is up. The application
// implements it once for every screen.
class IDesktop {
public:
    virtual ~IDesktop() = default;
    // False when the desktop had nothing to open the page with.
    virtual bool OpenURL(const QString& url) = 0;
    virtual void ShowMessage(const QString& text) = 0;
    virtual void CopyToClipboard(const QString& text) = 0;
    // False only when the system knows it is offline.
    virtual bool InternetPresent() = 0;
};
