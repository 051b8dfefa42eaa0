#pragma once

class TRadioSession;
class TSettings;

// The session's volume and record folder follow app.ini: read at start and after every change
// of the settings; a volume the listener set is saved once it has settled.
void ConnectAudioSettings(TSettings& settings, TRadioSession& session);
