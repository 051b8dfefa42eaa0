#include "app/AudioSettings.h"

#include "core/config/Settings.h"
#include "core/session/TRadioSession.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
// A slider drag or a spun wheel is many changes; the file is written once they stop.
constexpr int kSaveDelayMs = 400;

int Percent(double volume) {
    return std::clamp(static_cast<int>(std::lround(volume * 100)), 0, 100);
}
} // namespace

void ConnectAudioSettings(TSettings& settings, TRadioSession& session) {
    auto apply = [&settings, &session] {
        const TAppCfg cfg = settings.App();
        session.SetRecordFolder(cfg.RecordFolder);
        session.SetVolume(cfg.Volume / 100.0);
    };
    apply();
    QObject::connect(&settings, &TSettings::Changed, &session, apply);

    // The record keeps the value at once; the file is written once the changes stop.
    auto* save = new QTimer(&session);
    save->setSingleShot(true);
    save->setInterval(kSaveDelayMs);
    QObject::connect(save, &QTimer::timeout, &session, [&settings] { settings.Save(); });
    QObject::connect(&session, &TRadioSession::VolumeChanged, save, [&settings, save](double v) {
        const int percent = Percent(v);
        settings.Update([percent](TAppCfg& a, TUserCfg&) { a.Volume = percent; }, false);
        save->start();
    });
}
