/*
 * Decides record by record whether an article or a document position stays in its list, from the
 * row's fields and the filter state passed in; nothing is kept between calls. Each filter is a
 * chain of early returns, so a later test can rely on what the earlier ones let through. The
 * positions filter shares the test for stock-moving document kinds with the check of single
 * positions.
 */
#include "articles/ArticleFilters.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

double number(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asFloat();  // empty counts as 0
}

int whole(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

}  // namespace

bool TArtikelFilterRecord(db::Table& t, const ArtikelFilter& f, int nachKommaMenge) {
    if (f.ArtikelDebugging)
        return true;
    if (f.GesperrteAusblenden && t.fieldByName(QStringLiteral("Gesperrt")).asBoolean())
        return false;
    if (!(f.FilterAktiv && f.LagerFilterAktiv))
        return true;
    // 5.1 - 0.1 is not 5 in binary: the comparison is made at the shown decimals.
    const double frei =
        core::RundeWert(nachKommaMenge, number(t, "Bestand") - number(t, "Reserviert"));
    const double wert = f.LagerFilterWert;
    switch (f.LagerFilterOperator) {
        case 1:
            return frei == wert;
        case 2:
            return frei != wert;
        case 3:
            return frei < wert;
        case 4:
            return frei > wert;
        case 5:
            return frei <= wert;
        case 6:
            return frei >= wert;
        // Reached only while a stock condition is active: an operator outside 1 to 6 then hides
        // the record.
        default:
            return false;
    }
}

bool TArtikelBelegPositionenFilterRecord(db::Table& t, const PositionenSeite& s) {
    if (!s.listeVorhanden)
        return true;
    const int gruppe = whole(t, "BelegGruppeID");
    // From here on the group is at least 1, which the index gruppe - 1 below needs.
    if (gruppe <= 0 || whole(t, "BelegID") <= 0)
        return false;
    if (s.keineStornierten && whole(t, "BelegStatus") >= 20)
        return false;
    if (!s.auchElemente && whole(t, "ID2") >= 1)
        return false;
    if (s.AlleGruppen)
        return s.darfLesen && s.darfLesen(gruppe) &&
               (!s.Lagerkontrolle || BelegArtLagerwirksam(whole(t, "BelegArtID")));
    // A chosen group still needs its read right: the choice alone would show any group.
    const QString letters = QStringLiteral("ATLRGPBSEI");
    // The first letter of the choice names the group: group 3 gives index 2, so only an entry
    // starting with L shows it. The size test comes before at(), so group 11 is hidden and not
    // read past the ten letters.
    return s.darfLesen && s.darfLesen(gruppe) && !s.gruppenWahl.isEmpty() &&
           gruppe <= letters.size() && s.gruppenWahl.at(0) == letters.at(gruppe - 1);
}

bool BelegArtLagerwirksam(int belegArt) {
    return belegArt == 3 || belegArt == 5 || belegArt == 6 || belegArt == 7 || belegArt == 12;
}

bool BelegPositionLagerwirksam(int belegArt, int status) {
    return BelegArtLagerwirksam(belegArt) && status > 3 && status != 8 && status < 20;
}

}  // namespace vx::articles
