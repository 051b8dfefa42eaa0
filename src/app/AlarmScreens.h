#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

class TAlarmClock;
class TRadioSession;
class TSettings;
class TVyrentaApp;
class TfrmMain;

// The alarm clock of the run: it rings the plan stored in app.ini, follows every change of it,
// and switches a plan for one ring off once it rang.
// `now` is the application's clock; empty: the local one.
std::unique_ptr<TAlarmClock> CreateAlarmClock(TSettings& settings, TRadioSession& session,
                                              std::function<QDateTime()> now);
// The alarm screen of the side menu; it comes to the front when the alarm rings.
void RegisterAlarmScreen(TVyrentaApp& app, TfrmMain& window);
