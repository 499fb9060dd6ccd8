/*
 * Checks an article number typed into a service and either takes the article over or restores the
 * number from before. ArtikelPruefen looks for the article and passes a hit to uebernehmen, which
 * tests the type and calls the editor's callback. The remembered number is the shared state: it
 * tells whether anything changed, it is what a refusal puts back, and it moves on after a
 * successful take-over.
 */
#include "addresses/services/LeistungArtikel.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

namespace {

db::Field& leistungArtikelF(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

LeistungArtikel::LeistungArtikel(TDatenModul& dm, db::Table& service)
    : dm_(dm), service_(service) {}

LeistungArtikel::~LeistungArtikel() = default;

bool LeistungArtikel::typZulaessig(int typ) {
    return typ == 1 || typ == 6 || typ == 7 || typ == 8;
}

// With no number remembered the field becomes null again, not an empty text.
void LeistungArtikel::zurueck() {
    leistungArtikelF(service_, "ArtikelIDa")
        .setValue(gemerkt.isEmpty() ? QVariant() : QVariant(gemerkt));
}

bool LeistungArtikel::uebernehmen(db::Table& artikel) {
    if (!typZulaessig(leistungArtikelF(artikel, "ArtikelTyp").asInteger())) {
        zurueck();
        ui::showError(
            QStringLiteral("Zulässige Artikel-Typen für die Leistungserfassung:\r"
                           "Artikel ohne Bestandsführung, Dienstleistungen und Texte"));
        return false;
    }
    if (!setPositionArtikel) {
        zurueck();
        return false;
    }
    setPositionArtikel(artikel);
    // Read from the service and not from the article, so it is the number the take-over really
    // left there.
    gemerkt = leistungArtikelF(service_, "ArtikelIDa").asString();
    return true;
}

bool LeistungArtikel::ArtikelPruefen() {
    const QString nummer = leistungArtikelF(service_, "ArtikelIDa").asString();
    if (nummer == gemerkt)
        return true;
    db::Table& a = core::ownCursor(artikel_, *dm_.TArtikel);
    // A text such as "4711" is tried as an EAN code first, while "A100" goes straight to the
    // number. An EAN without a hit falls through to the number search.
    if (dm_.Mandant.SucheEANCode && !nummer.isEmpty() && nummer.at(0).isDigit()) {
        a.setIndexName(QStringLiteral("EANCodeIdx"));
        if (a.findKey({nummer})) {
            uebernehmen(a);
            return false;
        }
    }
    // Back to the default index, which both the search by number and the one for the chosen
    // article need.
    a.setIndexName(QString());
    if (!nummer.isEmpty() && a.findKey({nummer})) {
        uebernehmen(a);
        return false;
    }
    const QString gewaehlt = artikelWaehlen ? artikelWaehlen(nummer) : QString();
    if (!gewaehlt.isEmpty() && a.findKey({gewaehlt}))
        uebernehmen(a);
    else
        zurueck();
    return false;
}

}  // namespace vx::addresses
