/*
 * Forwards the screens' desktop requests, links and messages to callbacks in the options, the rest
 * to VyrUtil.
 */
#include "app/AppDesktop.h"

#include "app/VyrentaApp.h"
#include "core/util/VyrSystem.h"

bool TAppDesktop::OpenURL(const QString& url) {
    // With no callback set the result is false, and nothing is opened.
    return FOptions.OpenURL && FOptions.OpenURL(url);
}

void TAppDesktop::ShowMessage(const QString& text) {
    if (FOptions.ShowMessage)
        FOptions.ShowMessage(text);
}

void TAppDesktop::CopyToClipboard(const QString& text) {
    VyrUtil::CopyToClipboard(text);
}

bool TAppDesktop::InternetPresent() {
    return VyrUtil::InternetPresent();
}

IDesktop& TVyrentaApp::Desktop() const {
    return *FDesktop;
}
