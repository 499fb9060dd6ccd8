#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shell {

// One kind of the shared pick lists kept in EingabeListen.
struct EingabeListeArtInfo {
    int art = 0;
    QString name;  // singular, empty for kinds without a name
    QString plural;
    QString caption;  // the editor's caption; empty: the configured label of the kind
    bool numerisch = false;
    int laenge = 0;  // see checkEingabeListeKennung
    bool mitNullen = false;
};

// The known kinds; nullopt for any other number.
std::optional<EingabeListeArtInfo> eingabeListeArt(int art);

// Name of a kind, with `mehrzahl` its plural; unknown kinds read "- unbekannt - (n)".
QString EingabeListeArtName(int art, bool mehrzahl);

// The editor's kind and length rule and the kind the selection cursor is restricted to.
struct EingabeListenZustand {
    qint16 EingabeListeArt = 0;
    qint16 EingabeListeLaenge = 0;
    int EingabeListeSelectArt = 0;
};
EingabeListenZustand& eingabeListen();

// Restricts TELSelect of the data module to the entries of `art` (when it differs from the
// present restriction and is above 0) and records the kind.
void SetEingabeListeArt(TDatenModul& dm, int art);

// The message refusing a key under length rule `laenge` (n > 0 at most n characters, n < 0
// exactly |n|, 0 none); empty when the key passes. A record with neither key is refused too.
QString checkEingabeListeKennung(const QVariant& id, const QString& ida, int laenge);

// The rules of an input-list table: new records of the editor's kind, permanent entries locked,
// key checks before posting, and the key-violation message.
void installEingabeListenRules(db::Table& table);

// Bezeichnung of the entry of `art` with code `ida` and no number, read through `link`;
// empty for an empty code, "- unbekannt -" when there is none.
QString eingabeListeText(db::Table& link, int art, const QString& ida);

}  // namespace vx::shell
