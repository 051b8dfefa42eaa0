#pragma once

// Makes "device" available to the players. The sound output lives in a module of its own
// (libvyrenta-sound.so, with Qt Multimedia behind it) that is loaded the first time a device
// output is made, so a start that shows the stations never loads the sound libraries.
// Without the module "device" fails like a missing sound server: "No sound output available".
void RegisterSoundModule();
