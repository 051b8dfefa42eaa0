#pragma once

// What the program and its sound output module agree on. Raise it whenever AudioOutput, PcmRing
// or the log functions change shape, so that a module left over from another build is refused
// instead of crashing the player.
inline constexpr int kSoundModuleAbi = 3;

// The module's file name, as the build puts it next to the program.
inline constexpr const char* kSoundModuleFile = "libvyrenta-sound.so";
