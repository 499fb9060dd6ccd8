/*
 * Sets up a logged-in client with the entry rules installed on its entries table, and gives the
 * tests helpers to write and find rows. schreibe and kostenstelle write directly, without the
 * rules, while auf moves the shared cursor of the data module's table.
 */
#include "worktime/entries/tests/ZeiterfassungFixture.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::worktime::test {

namespace {
// Ends with a line break so that further switches can simply be appended.
const QByteArray kGrund = "Zeiterfassung=1\nAnAbMelden=1\n";
}

ZeiterfassungFixture::ZeiterfassungFixture(const QByteArray& switches)
    : ClientFixture(vx::test::ClientStage::LoggedIn, kGrund + switches) {
    regeln = std::make_unique<ZeiterfassungRegeln>(*dm);
    regeln->install();
}

ZeiterfassungFixture::~ZeiterfassungFixture() {
    // The rules work on dm, which belongs to the base, so they are released before the base goes.
    regeln.reset();
}

void ZeiterfassungFixture::schalter(const QByteArray& lines) {
    // The old rules go before the switches change, and new ones are made only afterwards, so that
    // they start out from the new switches.
    regeln.reset();
    setSystemSwitches(kGrund + lines);
    regeln = std::make_unique<ZeiterfassungRegeln>(*dm);
    regeln->install();
}

void ZeiterfassungFixture::schreibe(const Eintrag& e) {
    // An empty optional becomes an invalid QVariant and so a null field; an entry without an end
    // is open in just this way.
    const auto opt = [](const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); };
    vx::test::addPlain(*dm->TZeiterfassung, {{"BenutzerID", e.benutzer},
                                             {"DatumVon", e.datum},
                                             {"ZeitVon", e.von},
                                             {"ZeitBis", e.ende ? QVariant(*e.ende) : QVariant()},
                                             {"Status", e.status},
                                             {"KostenstelleID", opt(e.kostenstelle)},
                                             {"MandantID", opt(e.mandant)},
                                             {"BelegGruppeID", opt(e.gruppe)},
                                             {"BelegID", opt(e.beleg)}});
}

void ZeiterfassungFixture::kostenstelle(int id, double satz) {
    vx::test::addPlain(
        *dm->TKostenstellen,
        {{"ID", id}, {"Bezeichnung", QStringLiteral("Stelle %1").arg(id)}, {"Satz", satz}});
}

db::Table& ZeiterfassungFixture::auf(const QTime& von, int benutzer, const QDate& datum) {
    db::Table& t = *dm->TZeiterfassung;
    t.refresh();
    // A miss is only recorded as a failure, and the table is returned all the same. The values
    // must follow the key's order: employee, date, start.
    EXPECT_TRUE(t.findKey({benutzer, datum, von})) << von.toString().toStdString();
    return t;
}

}  // namespace vx::worktime::test
