#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vx::calendar::processes {

// Record kind of a process in record links and tasks.
inline constexpr int kVorgangLink = 100;

// The sort key of a process's deadline: an open one by its deadline, or the latest date
// without one; a done one by the latest date minus its closing, so the last closed comes first.
QDate DatumIndexOf(int status, const QDate& datum, const QDateTime& erledigt);

// The task where the deadline walk of a process stopped, as the rule reads it.
struct FristAufgabe {
    int statusGruppe = 1;
    QDate datum, deadline;
};
// What the deadline recomputation does with a process.
struct FristAenderung {
    bool aendern = false;  // nothing to write when false
    QDate datum;           // the new deadline (empty: cleared)
    bool aktionLoeschen = false;
};
// The deadline of an open process (`datum`, `aktion`) from the task its walk stopped at
// (nullopt: the process has no task in view).
FristAenderung FristAusAufgabe(const QDate& datum, int aktion,
                               const std::optional<FristAufgabe>& aufgabe);

// The values of a process a link to it names.
struct VorgangLinkWerte {
    QString typ, nummer, kennung, zahl, wert, text, beschreibung;
};
// A link's text of a process: "V-" and its type, then number, code, count, value and text where
// they are given, and always its description as one line of at most 50 characters.
QString VorgangLinkText(const VorgangLinkWerte& v);

// "Angebot" ... "Schnell-Brief" for the document groups 1 to 10, empty for any other.
QString BelegGruppenName(int gruppe);
// The input-list kind a type's `FeldKennungListe` chooses.
int KennungListeArt(int feldKennungListe);

// The column-layout file of the process list to load, tried in order: the type's own for the
// screen's digit, the type's with "0", the standard ones likewise; on a screen that is not of
// 120 dpi the "1" files are never tried. Empty when none exists. The type code is cleaned to
// the characters of a file name, and a name that would resolve outside `folder` is not tried.
QString VorColsLaden(const QString& folder, const QString& typIDa, bool dpi120,
                     const std::function<bool(const QString&)>& exists);
// The file a layout is saved to (or, for a type, deleted from): "VorCols" + type + digit +
// ".conf" in `folder`; empty when the cleaned name would leave the folder.
QString VorColsDatei(const QString& folder, const QString& typIDa, bool dpi120);

}  // namespace vx::calendar::processes
