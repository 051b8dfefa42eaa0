#include "ui/frames/radio/TRadioFrameFactory.h"

#include "core/nowplaying/LazySongStore.h"
#include "core/player/StreamPlayer.h"
#include "core/util/VyrSystem.h"

#include <memory>

TFrameRadio* CreateRadioFrame(QWidget* parent, TRadioSession& session, TLibrarySources library) {
    TFrameRadio::TServices s;
    s.Session = &session;
    s.Host.OpenURL = [](const QUrl& url) { VyrUtil::OpenURL(url.toString(QUrl::FullyEncoded)); };
    s.Library = std::move(library);
    return new TFrameRadio(std::move(s), parent);
}

// The session is parented to the frame after the frame's own parts, so it goes after them.
TFrameRadio* CreateStandaloneRadioFrame(QWidget* parent, TLibrarySources library) {
    TDMUser* fixed = library.User;
    std::function<TDMUser*()> lazy = library.UserDb;
    TRadioSessionParts parts;
    parts.Songs = nowplaying::LazySongStore([fixed, lazy] {
        return fixed ? fixed : lazy ? lazy() : nullptr;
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
