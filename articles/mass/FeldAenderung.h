#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vx::batch {
class JobContext;
}
namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::articles {

inline constexpr int kAktionArtikelFelderAendern = 101;

// One line of a mass field change: "Feld = Inhalt". Only the first " = " separates.
struct FeldAenderung {
    QString feld;
    QString wert;
};
std::optional<FeldAenderung> FeldAenderungLesen(const QString& zeile);

// The line for setting `feld` to `wert` (trailing blanks dropped); nothing for a logical field
// given anything but "0" or "1".
std::optional<QString> BuildChangeLine(const db::Field& feld, const QString& wert);

// How the job reads a logical value: "1", "WAHR", "TRUE", "JA" and "RICHTIG" in any case are
// true, any other text false.
bool LogischWahr(const QString& wert);

// Writes every line into every article `artikel` shows, each article once however the change
// moves it in the list. The first error cancels that article's edit, is reported and ends the
// job. Counter0 counts the changed articles.
void ArtikelFelderAendern(batch::JobContext& job, db::Table& artikel, const QStringList& zeilen);

}  // namespace vx::articles
