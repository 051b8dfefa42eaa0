#include "ui/frames/radio/TRadioFrameFactory.h"

#include "core/nowplaying/LazySongStore.h"
#include "core/player/StreamPlayer.h"
#include "core/util/VyrSystem.h"

#include <memory>

namespace {
// A radio screen outside the application: links open in the system's browser and nobody is
// there to be told anything.
class TSystemDesktop final : public IDesktop {
public:
    bool OpenURL(const QString& url) override { return VyrUtil::OpenURL(url); }
    void ShowMessage(const QString&) override {}
    void CopyToClipboard(const QString& text) override { VyrUtil::CopyToClipboard(text); }
    bool InternetPresent() override { return VyrUtil::InternetPresent(); }
};

IDesktop& SystemDesktop() {
    static TSystemDesktop desktop;
    return desktop;
}
} // namespace

TFrameRadio* CreateRadioFrame(QWidget* parent, TRadioSession& session, TLibrarySources library,
                              IDesktop* desktop, std::unique_ptr<IRadioHost> host) {
    TFrameRadio::TServices s;
    s.Session = &session;
    s.Desktop = desktop ? desktop : &SystemDesktop();
    s.Host = std::move(host);
    s.Library = std::move(library);
    return new TFrameRadio(std::move(s), parent);
}

// The session is parented to the frame after the frame's own parts, so it goes after them.
TFrameRadio* CreateStandaloneRadioFrame(QWidget* parent, TLibrarySources library) {
    TDMUser* fixed = library.User;
    const TServiceSlot<TDMUser>* lazy = library.UserDb;
    TRadioSessionParts parts;
    parts.Songs = nowplaying::LazySongStore([fixed, lazy] {
        return fixed ? fixed : lazy ? lazy->Get().get() : nullptr;
    });
    auto* session = new TRadioSession(std::move(parts));
    TFrameRadio* frame = CreateRadioFrame(parent, *session, std::move(library));
    session->setParent(frame);
    return frame;
}

TStreamPlayerFactory MakeEnginePlayers(int timeshiftMinutes, const QString& tempFolder) {
    return [timeshiftMinutes, tempFolder]() -> std::unique_ptr<IStreamPlayer> {
        auto player = std::make_unique<StreamPlayer>();
        player->SetTimeshift(timeshiftMinutes, tempFolder);
        return player;
    };
}
