#pragma once

#include "accounting/openitems/OPListenAnsicht.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace vx::accounting::openitems {

// Where a search text puts the list under a view: the nearest key on the list's index, and
// under the due-date order the text as it is rewritten. No key: the list stays where it is.
struct OPSuchSchluessel {
    std::optional<QVariantList> schluessel;
    std::optional<QString> neuerText;
};

// `heute` gives the year of a payable's number typed without one.
OPSuchSchluessel suchSchluessel(const OPListenAnsicht& a, const QString& text, const QDate& heute);

// A payable's number as year and running number: "27" of this year; "2003/27", "2003-27" and
// "2003 27" of 2003. Nothing for a text that does not begin with a digit or whose rest is no
// number.
struct VerbindlichkeitNummer {
    int jahr = 0;
    int lfdNr = 0;
};
std::optional<VerbindlichkeitNummer> verbindlichkeitNummer(const QString& text, int diesesJahr);

// After a search under "erledigte" or "stornierte" the list goes on to the last item of the
// found account (order 0) or address (orders 1 and 2), the most recent finished one.
bool sucheGehtZumLetztenDesKontos(const OPListenAnsicht& a);
// The field whose equal values that walk follows.
QString kontoFeld(int sortierung);

}  // namespace vx::accounting::openitems
