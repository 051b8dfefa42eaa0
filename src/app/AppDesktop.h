#pragma once

#include "ui/Desktop.h"

struct TAppOptions;

// The desktop effects the application was built with, as the screens use them: the browser and
// the message box of the process (tests record both), the system clipboard and its network state.
class TAppDesktop final : public IDesktop {
public:
    explicit TAppDesktop(const TAppOptions& options) : FOptions(options) {}

    bool OpenURL(const QString& url) override;
    void ShowMessage(const QString& text) override;
    void CopyToClipboard(const QString& text) override;
    bool InternetPresent() override;

private:
    const TAppOptions& FOptions;
};
