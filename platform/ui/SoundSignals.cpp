/*
 * Plays one numbered wave file at a time through a single shared player. A start stops the running
 * signal, looks the file up and hands its path to the sink if one is set, otherwise to a sound
 * effect that is kept for later signals.
 */
#include "platform/ui/SoundSignals.h"

#include "platform/os/ProgramFolder.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace vx::ui {

namespace {
struct Player {
    bool playing = false;
    SoundSink sink = nullptr;
    QSoundEffect* effect = nullptr;  // owned by the application object
};

Player& player() {
    static Player p;
    return p;
}

// Created on first use, so no sound object comes into being while a sink takes the signals.
QSoundEffect* effect() {
    Player& p = player();
    if (!p.effect)
        p.effect = new QSoundEffect(QCoreApplication::instance());
    return p.effect;
}
}  // namespace

QString signalFile(int n) {
    const QString digit = (n >= 0 && n <= 9) ? QString::number(n) : QStringLiteral(" ");
    const QString name = QStringLiteral("Velmarix") + digit + QStringLiteral(".wav");
    // Only below the program folder: a sound planted elsewhere is never picked up.
    const QString own =
        vx::os::programPath(QLatin1String(kWorkstationSoundFolder) + QLatin1Char('/') + name);
    return QFileInfo(own).isFile() ? own : vx::os::programPath(name);
}

bool signalAbspielen(int n) {
    // Comes before the file check, so a request for a missing file still silences the previous
    // signal.
    signalStoppen();
    const QString path = signalFile(n);
    if (!QFileInfo(path).isFile()) {
        showError(QStringLiteral("Sounddatei ") + path + QStringLiteral(" nicht gefunden!"));
        return false;
    }
    Player& p = player();
    p.playing = true;
    if (p.sink) {
        p.sink(path);
        return true;
    }
    QSoundEffect* e = effect();
    e->setSource(QUrl::fromLocalFile(path));
    e->play();
    return true;
}

void signalStoppen() {
    Player& p = player();
    if (!p.playing)
        return;
    if (p.effect)
        p.effect->stop();
    // Only a stop clears the flag: a signal that has run to its end still counts as playing until
    // then.
    p.playing = false;
}

bool soundPlaying() {
    return player().playing;
}

void setSoundSink(SoundSink sink) {
    player().sink = sink;
}

}  // namespace vx::ui
