#pragma once

#include <QString>

namespace vx::ui {

// The folder below the program folder that holds a workstation's own signals.
inline constexpr char kWorkstationSoundFolder[] = "Sounds";

// Path of signal `n`, "Velmarix" + digit + ".wav" (a number outside 0 to 9 gives a blank
// instead of the digit): from the workstation's sound folder when the file is there, else from
// the program folder.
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
