#pragma once

class iPrefs;

// What the sound-effect, music and ambient players share about their volume.
namespace PlayerVolume {

// One of the global user record's volumes.
using Getter = float (iPrefs::*)(int user) const;

// True while every player sounds at volume 0: the setting Sound/mute is on, the window is not
// active or the application is shutting down.
bool isSilenced();
// The value kept in 0..1; NaN gives 0.
float share(float value);
// 0 while silenced; otherwise the global user record's volume as a share, or 1
// without a user-data store.
float current(Getter getter);

} // namespace PlayerVolume
