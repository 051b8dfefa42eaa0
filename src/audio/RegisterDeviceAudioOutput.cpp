/*
 * Makes the "device" output available by name; its string argument is ignored.
 */
#include "audio/DeviceAudioOutput.h"

void RegisterDeviceAudioOutput() {
    RegisterAudioOutput(QStringLiteral("device"),
                        [](const QString&) { return std::make_unique<DeviceAudioOutput>(); });
}
