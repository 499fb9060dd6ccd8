#pragma once

#include <QString>

namespace vx::shell::tasks {

// Task kinds (`Art`) and states (`StatusGruppe`) the desk works with.
enum TaskArt { Gruppe = 0, Aufgabe = 1, Ereignis = 2, Wiedervorlage = 3, Nachfassen = 4 };
inline constexpr int kStatusAktiv = 2;
inline constexpr int kStatusErledigt = 8;

// "Gruppe", "Aufgabe", "Ereignis", "Wiedervorlage"; an offer follow-up is an "Aufgabe".
QString TaskKindName(int art);

// A caption stored with doubled ampersands ("Aufgaben && Wiedervorlagen") as shown: one "&".
QString ShownCaption(const QString& stored);

}  // namespace vx::shell::tasks
