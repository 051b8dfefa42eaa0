/*
 * Keeps the alarm clock and the settings in step both ways: the stored plan is loaded at creation
 * and again after a change, and a plan that rang once is written back as disabled. The second half
 * builds the alarm screen and brings it forward on ringing.
 */
#include "app/AlarmScreens.h"

#include "app/VyrentaApp.h"
#include "core/alarm/TAlarmClock.h"
#include "core/config/Settings.h"
#include "ui/FrameStand.h"
#include "ui/frames/side/TFrameAlarm.h"
#include "ui/frmMain.h"

namespace {

TAlarmPlan StoredPlan(const TSettings& settings) {
    return settings.Read([](const TAppCfg& a, const TUserCfg&) { return a.Alarm; });
}

} // namespace

std::unique_ptr<TAlarmClock> CreateAlarmClock(TSettings& settings, TRadioSession& session,
                                              std::function<QDateTime()> now) {
    auto clock = std::make_unique<TAlarmClock>(session);
    TAlarmClock* raw = clock.get();
    // The time source goes in before the plan, so the first plan is already set under the caller's
    // clock.
    if (now)
        raw->SetClock(std::move(now));
    raw->SetPlan(StoredPlan(settings));
    // The clock is the connection's context, so the link ends with it; settings is captured by
    // reference and must outlive the clock.
    QObject::connect(&settings, &TSettings::Changed, raw, [raw, &settings] {
        const TAlarmPlan plan = StoredPlan(settings);
        // Changed also fires for other settings, so an edit elsewhere does not set an equal plan
        // again.
        if (!(plan == raw->Plan()))
            raw->SetPlan(plan);
    });
    QObject::connect(raw, &TAlarmClock::OnceRang, raw, [&settings] {
        settings.Update([](TAppCfg& a, TUserCfg&) { a.Alarm.Enabled = false; });
    });
    return clock;
}

void RegisterAlarmScreen(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    window.FrameStand().SetFactory(TFrameSlot::Alarm, [a](QWidget* parent) {
        return new TFrameAlarm(a->AppSettings(), a->Alarm(), a->UserStoreSlot(), parent);
    });
    // Snooze and stop are on screen the moment it rings, whatever screen was in front.
    TfrmMain* w = &window;
    QObject::connect(&app.Alarm(), &TAlarmClock::RingingChanged, w, [w](bool ringing) {
        if (ringing)
            w->ShowScreen(TFrameSlot::Alarm);
    });
}
