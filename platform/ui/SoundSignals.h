#pragma once

#include <QString>

namespace vx::ui {

// Path of signal `n` in the program folder: "Velmarix" + digit + ".wav"; a number outside
// 0 to 9 gives a blank instead of the digit.
QString signalFile(int n);

// Stops a playing signal, then plays signal `n` asynchronously. A missing file is reported
// ("Sounddatei … nicht gefunden!") and gives false.
bool signalAbspielen(int n);
void signalStoppen();
// A signal may still be playing.
bool soundPlaying();

// Hook for tests: while set, signals are handed here instead of being played.
using SoundSink = void (*)(const QString& path);
void setSoundSink(SoundSink sink);

}  // namespace vx::ui
