// The radio session's cast mode: the station plays on a network renderer, while the session's
// own connection, muted, keeps the titles coming.
#include "core/log/VyrDebug.h"
#include "core/session/TRadioSession.h"

#include <QCoreApplication>
#include <cmath>

void TRadioSession::CastTo(IRemotePlayer* remote) {
    if (remote == FRemote)
        return;
    if (!remote) {
        CastToThisComputer();
        return;
    }
    if (FRemote) {
        StopRemote();
        FRemote->disconnect(this);
    }
    FRemote = remote;
    ConnectRemote(*remote);
    ApplyLocalVolume();
    remote->SetVolume(int(std::lround(FVolume * 100)));
    if (FState == IStreamPlayer::EState::Playing || FState == IStreamPlayer::EState::Reconnecting)
        CastCurrent();
    Q_EMIT CastChanged();
}

void TRadioSession::CastToThisComputer() {
    if (!FRemote)
        return;
    StopRemote();
    FRemote->disconnect(this);
    ForgetRemote();
}

void TRadioSession::ForgetRemote() {
    FRemote = nullptr;
    FRemoteActive = false;
    ApplyLocalVolume();
    Q_EMIT CastChanged();
}

void TRadioSession::ConnectRemote(IRemotePlayer& remote) {
    connect(&remote, &IRemotePlayer::Stopped, this, [this] {
        // Only a renderer that stops by itself gets here: Stop and a new start drop their
        // stretch first.
        if (!std::exchange(FRemoteActive, false))
            return;
        Log(this, QStringLiteral("#The renderer stopped by itself"));
        Stop();
        Q_EMIT RemoteEnded(
            QCoreApplication::translate("TRadioSession", "The renderer stopped by itself."));
    });
    connect(&remote, &IRemotePlayer::Failed, this,
            [this](const QString& reason) { EndRemote(reason); });
    connect(&remote, &IRemotePlayer::Lost, this, [this] {
        EndRemote(QCoreApplication::translate("TRadioSession", "The renderer is gone."));
    });
    connect(&remote, &QObject::destroyed, this, [this] { ForgetRemote(); });
}

// Nothing plays anywhere any more: the stretch ends as a failure with the renderer's reason,
// and the listener chooses where to go on.
void TRadioSession::EndRemote(const QString& reason) {
    if (!std::exchange(FRemoteActive, false))
        return;
    LogValue(this, QStringLiteral("!Cast ended: "), reason);
    EndStretch();
    FFailReason = reason;
    SetState(IStreamPlayer::EState::Failed);
    Q_EMIT RemoteEnded(reason);
}

// A playlist's address means nothing to most renderers: they get the stream the engine plays.
void TRadioSession::CastCurrent() {
    QString address = FPlayer ? FPlayer->PlayedAddress() : QString();
    const QString mime = FPlayer ? FPlayer->PlayedContentType() : QString();
    if (address.isEmpty())
        address = FUrl;
    FRemoteActive = true;
    FRemote->Cast(FStation, address, mime, FStation.Picture);
}

void TRadioSession::StopRemote() {
    if (FRemote && std::exchange(FRemoteActive, false))
        FRemote->Stop();
}

void TRadioSession::ApplyLocalVolume() {
    if (FPlayer)
        FPlayer->SetVolume(FRemote ? 0.0 : FVolume);
}
