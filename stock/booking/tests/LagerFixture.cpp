#include "stock/booking/tests/LagerFixture.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/BelegRegeln.h"
#include "documents/booking/tests/JaDialoge.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"

#include <memory>

namespace vx::test {

namespace {

documents::BuchungsDienste mitLager(BuchungsFakes& fakes, documents::LagerDienst& lager) {
    documents::BuchungsDienste d = fakes.dienste();
    d.lager = &lager;
    return d;
}

std::unique_ptr<db::Table> eigener(TDatenModul& dm, const db::Table& like) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

}  // namespace

LagerFixture::LagerFixture(const QByteArray& systemSwitches)
    : ClientFixture(ClientStage::LoggedIn, systemSwitches),
      fakes(*dm),
      lager(*dm),
      buchung(*dm, mitLager(fakes, lager)) {
    regeln.install();
    losRegeln.install();
    lager.setSperrPause([this] { ++pausen; });
    for (int i = 1; i <= 3; ++i)
        add(*dm->TArtikel,
            {{"IDa", QStringLiteral("A%1").arg(i)}, {"ArtikelTyp", 2}, {"Bestand", 100.0}});
}

void LagerFixture::beleg(int belegArt, int st, const std::vector<TestPosition>& positionen,
                         std::vector<std::pair<const char*, QVariant>> kopf) {
    ++nr;
    art = belegArt;
    gruppe = documents::BelegArtGruppe(belegArt);
    addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                            {"ID", nr},
                            {"ArtID", belegArt},
                            {"Status", st},
                            {"AdresseID", 1000},
                            {"BetragBrutto", 119.0},
                            {"BetragNetto", 100.0},
                            {"Summe", 100.0},
                            {"EmpfangsCode", 1},
                            {"Belegdatum", QDate(2026, 4, 1)}});
    const auto kp = eigener(*dm, *dm->TBelege);
    db::Table& k = *kp;
    ASSERT_TRUE(k.locate("GruppeID;ID", {gruppe, nr}));
    k.edit();
    for (const auto& [f, v] : kopf)
        k.fieldByName(QString::fromLatin1(f)).setValue(v);
    k.post();

    const auto pp = eigener(*dm, *dm->TBelegPositionen);
    db::Table& p = *pp;
    int id = 0, barcode = 0;
    for (const TestPosition& tp : positionen) {
        bool element = false;
        for (const auto& [f, v] : tp.felder)
            element = element || QLatin1String(f) == QLatin1String("ID2");
        if (!element)
            ++id;
        p.append();
        p.fieldByName(QStringLiteral("BelegGruppeID")).setValue(gruppe);
        p.fieldByName(QStringLiteral("BelegID")).setValue(nr);
        p.fieldByName(QStringLiteral("ID")).setValue(id);
        p.fieldByName(QStringLiteral("Barcode")).setValue(100 * nr + ++barcode);
        p.fieldByName(QStringLiteral("ArtikelIDa")).setValue(tp.artikel);
        p.fieldByName(QStringLiteral("ArtikelTyp"))
            .setValue(
                artikel(tp.artikel, "ArtikelTyp").isNull() ? 2 : artikel(tp.artikel, "ArtikelTyp"));
        p.fieldByName(QStringLiteral("Menge")).setValue(tp.menge);
        p.fieldByName(QStringLiteral("Belegdatum")).setValue(QDate(2026, 4, 1));
        for (const auto& [f, v] : tp.felder)
            p.fieldByName(QString::fromLatin1(f)).setValue(v);
        p.post();
    }
    stehen();
}

void LagerFixture::stehen() {
    dm->TBelege->refresh();
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, nr}));
}

int LagerFixture::status() {
    stehen();
    return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
}

documents::BelegDaten LagerFixture::daten() const {
    documents::BelegDaten b;
    b.GruppeID = gruppe;
    b.ID = nr;
    b.ArtID = art;
    return b;
}

QVariant LagerFixture::artikel(const QString& ida, const char* field) {
    const auto tp = eigener(*dm, *dm->TArtikel);
    db::Table& t = *tp;
    if (!t.locate("IDa", {ida}))
        return {};
    return t.fieldByName(QString::fromLatin1(field)).value();
}

void LagerFixture::artikelSetzen(const QString& ida, const char* field, const QVariant& value) {
    const auto tp = eigener(*dm, *dm->TArtikel);
    db::Table& t = *tp;
    ASSERT_TRUE(t.locate("IDa", {ida}));
    t.edit();
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
    t.post();
}

QString LagerFixture::filialMandant(int id, bool eigeneArtikel) {
    dm->TMandanten->locate("ID", {dm->Mandant.ID});
    const QVariant daten = dm->TMandanten->fieldByName(QStringLiteral("DatenVerzeichnis")).value();
    addPlain(*dm->TMandanten, {{"ID", id},
                               {"Bezeichnung", QStringLiteral("Filiale")},
                               {"DatenVerzeichnis", daten},
                               {"EigeneArtikel", eigeneArtikel},
                               {"HauptMandantID", dm->Mandant.ID}});
    core::MandantOrdnerDaten m;
    m.ID = id;
    m.DatenVerzeichnis = daten;
    m.EigeneArtikel = eigeneArtikel;
    dm->CheckTables(m, false);
    return core::computeMandantVerzeichnisse(dm->programDir(), m, false).clientFolder();
}

QVariant LagerFixture::umsatz(const QString& ida, const char* field, int monat) {
    const auto tp = eigener(*dm, *dm->TArtikelUmsatz);
    db::Table& t = *tp;
    if (!t.locate("MandantID;ArtikelIDa;Jahr;Monat", {dm->Mandant.ID, ida, 2026, monat}))
        return {};
    return t.fieldByName(QString::fromLatin1(field)).value();
}

QVariant LagerFixture::kundenUmsatz(const char* field) {
    const auto tp = eigener(*dm, *dm->TUmsatz);
    db::Table& t = *tp;
    if (!t.locate("Code;AdresseID;Jahr", {1, 1000, 2026}))
        return {};
    return t.fieldByName(QString::fromLatin1(field)).value();
}

std::string LagerFixture::tabellenStand(const QStringList& tabellen) {
    QStringList out;
    for (const QString& name : tabellen) {
        const db::Table* like = dm->table(QStringLiteral("T") + name);
        db::Table t(*dm->database());
        t.setFolder((like ? like : dm->TBelege)->folder());
        t.setTableName(name);
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            QString row = name + QLatin1Char(':');
            for (const db::Field* f : t.fields())
                row += f->asString() + QLatin1Char('|');
            out << row;
        }
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

void LagerFixture::bisSchrittDurchgeht(const QStringList& tabellen, int status, bool storno, int& n,
                                       const std::deque<std::optional<int>>& wahlen,
                                       const std::function<void(const QStringList&)>& gefragt) {
    SchreibFehler fehler(*dm, tabellen);
    const std::string vorher = tabellenStand(tabellen);
    for (n = 1;; ++n) {
        ASSERT_LT(n, 100);
        fehler.arm(n);
        fakes.wahlen = wahlen;
        JaDialoge ja;
        storno ? buchung.BelegStornieren() : buchung.BelegBuchen(true);
        if (!fehler.fired())
            break;
        if (gefragt) {
            ASSERT_NO_FATAL_FAILURE(gefragt(ja.texte));
        }
        ASSERT_EQ(this->status(), status) << "write " << n;
        ASSERT_EQ(tabellenStand(tabellen), vorher) << "write " << n;
    }
}

}  // namespace vx::test
