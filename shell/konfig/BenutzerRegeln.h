#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::shell {

// The 13 document kinds of the text-block lists; in the Sorvanta edition the eighth is the
// commission credit note.
QStringList belegArtNamen(bool sorvanta);

// The four text-block rows of a document kind: Kopf 1, Kopf 2, Fuß 1, Fuß 2.
constexpr int kTbsZeilen = 4;
// The field of row `zeile` (0 to 3) of kind `art` (1 to 13): "TBSKopf1" + art and so on.
QString tbsFeld(int art, int zeile);
// The field a row of the window edits: for the quick letter (kind 13) only "Kopf 1" and
// "Fuß 1" are offered, and "Fuß 1" edits its second header field; empty for a hidden row.
QString tbsFeldDerZeile(int art, int zeile);
// The row of the window that edits `field` of kind `art`; -1 when none does.
int tbsZeileDesFelds(int art, const QString& field);

// The kind the employee's text-block dialog starts on: the current document's kind when it has
// one, else the first kind of the document group last chosen in the document list.
int textbausteinVorwahl(int artId, int belegGruppe);

// The read and write rights of one document group go together: clearing "read" clears
// "write", setting "write" sets "read". Run after `field` of `benutzer` changed; only while
// the record is edited.
void belegRechtGeaendert(db::Table& benutzer, const QString& field);

struct TbsStelle {
    int art = 0;
    QString feld;
};

// Checks every text block the record names, kind by kind, against `exists`. Each missing one
// is put to the user: Yes removes the reference (while the record is edited), No goes on,
// Cancel ends the check at that place, which is returned. A check without a missing key says
// so.
std::optional<TbsStelle> pruefeTextbausteine(db::Table& benutzer,
                                             const std::function<bool(const QString&)>& exists,
                                             bool sorvanta);

// Asks, resets the password of the employee `benutzer` stands on and says so; false when the
// user said No.
bool passwortZuruecksetzenFragen(db::Table& benutzer);

// Asks and stores the upper-cased login name of this process as the record's EDVName (only
// while the record is edited); false when nothing was stored.
bool edvNameSetzen(db::Table& benutzer);

}  // namespace vx::shell
