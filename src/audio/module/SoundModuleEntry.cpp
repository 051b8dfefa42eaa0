// The sound output module's entry points. The program loads this module when it first opens
// the sound device, so Qt Multimedia and the sound server's client libraries cost nothing at
// start. Everything else it uses (the log, the sample ring) comes from the program itself.
#include "audio/DeviceAudioOutput.h"
#include "audio/module/SoundModuleAbi.h"

extern "C" __attribute__((visibility("default"))) int VyrentaSoundModuleAbi() {
    return kSoundModuleAbi;
}

extern "C" __attribute__((visibility("default"))) AudioOutput* VyrentaCreateDeviceOutput() {
    return new DeviceAudioOutput();
}
