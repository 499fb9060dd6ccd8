#pragma once

#include "accounting/records/OPCodes.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vx::accounting::openitems {

// The sort orders of the open-items list, as the items of its sort choice.
enum class Sortierung : int {
    Konto = 0,
    MatchCode = 1,
    Adresse = 2,
    Belegnummer = 3,
    OPNummer = 4,
    Faelligkeit = 5
};
constexpr int kSortierungen = 6;

// What the list shows: kind, status letter, the debit view with its letter, the address
// filter (0 all addresses) and the sort order.
struct OPListenAnsicht {
    records::OPArt art = records::OPArt::Forderung;
    QChar status = QLatin1Char('O');
    bool einzug = false;
    QChar einzugArt = QLatin1Char('B');
    int adresseFilter = 0;
    int sortierung = 0;
};

// The index of a sort order for a kind; the address filter and the debit view have their own.
QString sortIndex(int sortierung, records::OPArt art);
QString listenIndex(const OPListenAnsicht& a);

// The sort choice's items for a kind.
QStringList sortTexte(records::OPArt art);

// The list's range under a view, the caption of the "all" button (empty: it keeps its own under
// the debit view and the address filter) and whether the status choice applies (not under the
// open-item number, which shows every status).
struct OPBereich {
    QVariantList von, bis;
    QString alleText;
    bool statusWahl = true;
};
OPBereich listenBereich(const OPListenAnsicht& a);

}  // namespace vx::accounting::openitems
