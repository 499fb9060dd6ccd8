/*
 * Provides the warehouse tables with their data sources, calculated columns and rules to the rest
 * of the program. The constructor binds each table either to one of the base module or to one kept
 * in Tabellen, links masters and details, adds the columns and installs LagerRegeln last. The
 * switch read into multi_ decides whether assignments and bookings are opened or the articles
 * lying directly at a place. CheckDMLager hands out the module and FreeDMLager gives it up.
 */
#include "stock/warehouse/TDatenModulLager.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/warehouse/LagerRegeln.h"

#include <QLocale>

namespace vx::stock {

namespace {

// The name under which the calculation handlers of this module are registered on the tables.
const QString kLagerRegel = QStringLiteral("DatenModulLager");

db::Field& f(db::Table& t, const char* name) {
    return t.fieldByName(name);
}

// Whole numbers without decimals, others with as many as they have.
QString lagerZahl(double v) {
    // The decimal comma does not depend on the system's settings. Fifteen significant digits keep
    // 1234.5 as "1234,5" and hide binary residue, so 0.1 + 0.2 reads "0,3".
    QLocale de(QLocale::German);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'g', 15);
}

QString lagerZahl(db::Field& feld) {
    return lagerZahl(feld.asFloat());
}

// Only creates and names the table; folder and opening are left to the caller.
std::unique_ptr<db::Table> tabelle(TDatenModul& dm, const char* name, const char* objekt) {
    auto t = std::make_unique<db::Table>(*dm.database(), QString::fromLatin1(objekt));
    t->setTableName(QString::fromLatin1(name));
    return t;
}

// The quantity decimals of the client, trailing zeros and a bare comma cut; empty when empty.
QString mengeText(db::Field& feld, int nachkomma) {
    // The null test keeps "no value" apart from 0, which would otherwise look the same to the
    // formatter.
    return feld.isNull() ? QString() : core::FormatNumber(feld.asFloat(), nachkomma, false, true);
}

}  // namespace

QString lagerPlatzText(const QString& ort, const QString& regal, const QString& boden,
                       const QString& platz) {
    // The padding of stored keys is removed: "HL", "  1", "  A", "  3" gives "HL-1-A-3". A free
    // level has no place and ends in a dash, as in "1-A-".
    QString text =
        regal.trimmed() + QLatin1Char('-') + boden.trimmed() + QLatin1Char('-') + platz.trimmed();
    return ort.isEmpty() ? text : ort + QLatin1Char('-') + text;
}

// Owns what the public reference members are bound to, so it has to exist before them and live as
// long as they do.
struct TDatenModulLager::Tabellen {
    // In simple mode the frame makes no assignment and transfer tables: these stay closed.
    std::unique_ptr<db::Table> lagerArtikel, lagerBuchung, link, imLager;
    db::DataSource orte, lager, artikel, linkQuelle, buchung, imLagerQuelle;
};

// The tables for assignments and transfers come from the base module if it has them and are made
// here otherwise, so the references are bound in both modes. The second cursors on assignments and
// on articles are made here in every case.
TDatenModulLager::TDatenModulLager(TDatenModul& dm, std::function<QString(int)> adresseText)
    : TDatenModulOptional(dm, core::OptionalModule::Lager),
      own_(std::make_unique<Tabellen>()),
      TLagerOrte(*table(QStringLiteral("LagerOrte"))),
      TLager(*table(QStringLiteral("Lager"))),
      TLagerArtikel(table(QStringLiteral("LagerArtikel"))
                        ? *table(QStringLiteral("LagerArtikel"))
                        : *(own_->lagerArtikel = tabelle(dm, "LagerArtikel", "TLagerArtikel"))),
      TLagerArtikelLink(*(own_->link = tabelle(dm, "LagerArtikel", "TLagerArtikelLink"))),
      TLagerBuchung(table(QStringLiteral("LagerBuchung"))
                        ? *table(QStringLiteral("LagerBuchung"))
                        : *(own_->lagerBuchung = tabelle(dm, "LagerBuchung", "TLagerBuchung"))),
      TArtikelImLager(*(own_->imLager = tabelle(dm, "Artikel", "TArtikelImLager"))),
      DSLagerOrte(own_->orte),
      DSLager(own_->lager),
      DSLagerArtikel(own_->artikel),
      DSLagerArtikelLink(own_->linkQuelle),
      DSLagerBuchung(own_->buchung),
      DSArtikelImLager(own_->imLagerQuelle),
      dm_(dm),
      adresseText_(std::move(adresseText)),
      multi_(core::switches().System.MultiLager) {
    // Pairs each source with its table in one place; a new table needs a reference member, a data
    // source and an entry here.
    const std::pair<db::DataSource*, db::Table*> quellen[] = {
        {&DSLagerOrte, &TLagerOrte},       {&DSLager, &TLager},
        {&DSLagerArtikel, &TLagerArtikel}, {&DSLagerArtikelLink, &TLagerArtikelLink},
        {&DSLagerBuchung, &TLagerBuchung}, {&DSArtikelImLager, &TArtikelImLager}};
    for (const auto& [quelle, t] : quellen) {
        quelle->setDataSet(t);
        // Typing into a bound control does not start an edit by itself; the code has to call edit
        // or append first, as the place functions do.
        quelle->setAutoEdit(false);
    }
    TLager.setIndexName(QString());
    // TLager shows only the places of the warehouse TLagerOrte stands on. Code that moves
    // TLagerOrte therefore also moves TLager.
    TLager.setMasterSource(&DSLagerOrte);
    TLager.setMasterFields(QStringLiteral("IDa"));
    TLagerArtikel.setIndexName(QStringLiteral("ArtikelIdx"));
    TLagerArtikelLink.setIndexName(QString());
    TLagerBuchung.setIndexName(QStringLiteral("ZuLagerIdx"));
    TArtikelImLager.setIndexName(QStringLiteral("LagerOrtIdx"));
    // A second link in the chain: warehouse, place, then the articles whose four key fields equal
    // those of the place.
    TArtikelImLager.setMasterSource(&DSLager);
    TArtikelImLager.setMasterFields(QStringLiteral("LagerOrtIDa;Regal;Boden;Platz"));
    // Articles without a place belong to none, also not to the blank key of a warehouse
    // without places.
    TArtikelImLager.setFilter(QStringLiteral("LagerOrtIDa<>Null"));
    TArtikelImLager.setFiltered(true);
    // Columns are added while the tables are still closed; OpenTables opens them later.
    felderAnlegen();
    // No table opens before the folders are set.
    for (db::Table* t : {&TLagerOrte, &TLager, &TLagerArtikel, &TLagerArtikelLink, &TLagerBuchung,
                         &TArtikelImLager})
        t->setFolder(QString());
    // Comes last, because the rules receive this module and need its tables bound and its columns
    // present.
    regeln_ = std::make_unique<LagerRegeln>(*this, dm_);
    regeln_->install();
}

TDatenModulLager::~TDatenModulLager() {
    // The rules hold a reference to this module and the reading cursor was made from TLager, so
    // both go before anything they use.
    regeln_.reset();
    lagerLesen_.reset();
    // The links are cut before closing, so that closing a master cannot act on its details any
    // more.
    for (db::Table* t : {&TArtikelImLager, &TLager})
        t->setMasterSource(nullptr);
    CloseTables();
}

void TDatenModulLager::felderAnlegen() {
    using db::FieldType;
    // The user table is optional. Without it the name columns do not exist, so code using them has
    // to allow for that.
    if (dm_.TBenutzerLink) {
        for (db::Table* t : {&TLager, &TLagerOrte, &TLagerArtikel})
            for (const char* wer : {"Erfasst", "Geaendert"})
                t->addLookupField(
                    QString::fromLatin1(wer) + QStringLiteral("BenutzerName"), FieldType::String,
                    30,
                    {dm_.TBenutzerLink, QString::fromLatin1(wer) + QStringLiteral("BenutzerID"),
                     QStringLiteral("ID"), QStringLiteral("Name")});
    }
    // 11 characters hold three parts of 3 and the two dashes between them; the warehouse code is
    // left out here.
    TLager.addCalculatedField(QStringLiteral("LagerPlatz"), FieldType::String, 11);
    TLager.onCalcFields.add(kLagerRegel, db::RulePhase::Check, [](db::Table& t) {
        f(t, "LagerPlatz")
            .setValue(lagerPlatzText({}, f(t, "Regal").asString(), f(t, "Boden").asString(),
                                     f(t, "Platz").asString()));
    });
    TLagerOrte.addCalculatedField(QStringLiteral("Adresse"), FieldType::String, 120);
    TLagerOrte.onCalcFields.add(kLagerRegel, db::RulePhase::Check, [this](db::Table& t) {
        const db::Field& adresse = f(t, "AdresseID");
        // The address text comes from a function given to the constructor. If that function is
        // empty or no address is set, the column stays unset.
        if (!adresse.isNull() && adresseText_)
            f(t, "Adresse").setValue(adresseText_(adresse.asInteger()));
    });

    // The link table gets the same columns except place and demand. The handler for both is
    // written once, so a change to it affects both.
    for (db::Table* t : {&TLagerArtikel, &TLagerArtikelLink}) {
        const bool voll = t == &TLagerArtikel;
        t->addCalculatedField(QStringLiteral("Bevorratung"), FieldType::Float);
        t->addCalculatedField(QStringLiteral("Verpackt"), FieldType::String, 30)
            .setDisplayLabel(QStringLiteral("Bevorratung"));
        t->addCalculatedField(QStringLiteral("EANCode"), FieldType::String, 15);
        t->addCalculatedField(QStringLiteral("Suchbegriff"), FieldType::String, 30)
            .setDisplayLabel(QStringLiteral("Artikel"));
        t->addCalculatedField(QStringLiteral("Format"), FieldType::String, 15);
        if (voll) {
            t->addCalculatedField(QStringLiteral("LagerPlatz"), FieldType::String, 11)
                .setDisplayLabel(QStringLiteral("Lager-Platz"));
            t->addCalculatedField(QStringLiteral("Bedarf2WoJahr"), FieldType::String, 40)
                .setDisplayLabel(QStringLiteral("Bedarf 2Wo/Jahr"));
        }
        // voll is captured by value because the handler runs long after the loop has ended.
        // Capturing this ties the handler to the module's lifetime.
        t->onCalcFields.add(kLagerRegel, db::RulePhase::Check, [this, voll](db::Table& r) {
            // Only rows without stock keeping carry a fixed stocking: 4 units of 25 give 100 and
            // the text "100: 4 x 25". For others both columns remain unset.
            if (f(r, "KeinBestand").asInteger() == 1) {
                const double vorrat =
                    f(r, "BedarfEinheiten").asFloat() * f(r, "BedarfMenge").asFloat();
                f(r, "Bevorratung").setValue(vorrat);
                f(r, "Verpackt")
                    .setValue(QString(lagerZahl(vorrat) + QStringLiteral(": ") +
                                      lagerZahl(f(r, "BedarfEinheiten")) + QStringLiteral(" x ") +
                                      lagerZahl(f(r, "BedarfMenge"))));
            }
            artikelTexte(r, "ArtikelIDa");
            f(r, "Format")
                .setValue(QString(lagerZahl(f(r, "Laenge")) + QStringLiteral(" x ") +
                                  lagerZahl(f(r, "Breite"))));
            // The link table has no columns for what follows, so the handler must stop before it
            // looks them up.
            if (!voll)
                return;
            f(r, "LagerPlatz")
                .setValue(lagerPlatzText(f(r, "LagerOrtIDa").asString(), f(r, "Regal").asString(),
                                         f(r, "Boden").asString(), f(r, "Platz").asString()));
            const int nk = dm_.Mandant.NachKommaMenge;
            QString bedarf = mengeText(f(r, "Bedarf"), nk);
            // The slash is added only together with a yearly value, so a row without one shows the
            // demand alone.
            if (!f(r, "BedarfJahr").isNull())
                bedarf += QStringLiteral(" / ") + mengeText(f(r, "BedarfJahr"), nk);
            f(r, "Bedarf2WoJahr").setValue(bedarf);
        });
    }

    db::Table& b = TLagerBuchung;
    b.addCalculatedField(QStringLiteral("EANCode"), FieldType::String, 15);
    b.addCalculatedField(QStringLiteral("Suchbegriff"), FieldType::String, 30);
    b.addCalculatedField(QStringLiteral("AbLager"), FieldType::String, 16)
        .setDisplayLabel(QStringLiteral("Lager Ausgang"));
    b.addCalculatedField(QStringLiteral("ZuLager"), FieldType::String, 16)
        .setDisplayLabel(QStringLiteral("Lager Eingang"));
    // The stock shown is that of the assignment the goods leave, found by its ID.
    // TLagerArtikelLink serves this lookup, so the position of TLagerArtikel does not matter.
    b.addLookupField(QStringLiteral("Bestand"), FieldType::Float, 0,
                     {&TLagerArtikelLink, QStringLiteral("AbLagerArtikelID"), QStringLiteral("ID"),
                      QStringLiteral("Bestand")});
    b.onCalcFields.add(kLagerRegel, db::RulePhase::Check, [this](db::Table& r) {
        artikelTexte(r, "ArtikelIDa");
        // Field names are put together from the side: "Ab" and "LagerRegal" give AbLagerRegal, and
        // the result goes to AbLager or ZuLager.
        for (const char* seite : {"Ab", "Zu"}) {
            const auto teil = [&](const char* name) {
                return r.fieldByName(QLatin1String(seite) + QLatin1String(name)).asString();
            };
            const QString ort = teil("LagerOrtIDa");
            // A booking can have one side without a warehouse. It shows empty there instead of the
            // bare dashes lagerPlatzText would return.
            r.fieldByName(QLatin1String(seite) + QStringLiteral("Lager"))
                .setValue(ort.isEmpty() ? QString()
                                        : lagerPlatzText(ort, teil("LagerRegal"),
                                                         teil("LagerBoden"), teil("LagerPlatz")));
        }
    });
}

void TDatenModulLager::artikelTexte(db::Table& r, const char* artikelFeld) {
    db::Table* artikel = dm_.TArtikelLink;
    // Looking up by IDa is done only while the article table is open with no named index set; in
    // any other state the two columns are left unset rather than filled from a different order.
    if (!artikel || !artikel->isOpen() || !artikel->indexName().isEmpty())
        return;
    const QVariantList werte = artikel->lookup(QStringLiteral("IDa"), {f(r, artikelFeld).value()},
                                               QStringLiteral("EANCode;SuchBegriff"));
    // Fewer than two values means the article was not found.
    if (werte.size() < 2)
        return;
    f(r, "EANCode").setValue(werte.at(0));
    f(r, "Suchbegriff").setValue(werte.at(1));
}

void TDatenModulLager::SetDatabaseNames() {
    TDatenModulOptional::SetDatabaseNames();
    const core::schema::TableFolders folders = dm_.tableFolders();
    const core::schema::SwitchSet sw = core::schemaSwitches();
    // The folder follows from the table name, so both cursors on LagerArtikel end up in the same
    // one. The order item table is not listed; OpenLagerBelPos places it when it opens.
    for (db::Table* t : {&TLagerArtikel, &TLagerArtikelLink, &TLagerBuchung, &TArtikelImLager})
        core::pointAtFolder(*t, core::catalogueFolder(t->tableName(), sw, folders));
}

void TDatenModulLager::OpenTables() {
    // Masters open before their details, CloseTables goes the other way round.
    TLagerOrte.open();
    TLager.open();
    // multi_ is fixed in the constructor, so opening and closing take the same branch even if the
    // switch changes in between.
    if (multi_) {
        TLagerArtikel.open();
        TLagerArtikelLink.open();
        TLagerBuchung.open();
    } else {
        TArtikelImLager.open();
    }
    f(TLagerOrte, "IDa").setRequired(true);
    f(TLagerOrte, "IDa").setDisplayLabel(QStringLiteral("Kennung"));
    f(TLagerOrte, "Bezeichnung").setRequired(true);
    f(TLagerOrte, "AdresseID").setDisplayLabel(QStringLiteral("Adresse"));
    f(TLager, "LagerOrtIDa").setRequired(true);
    f(TLager, "LagerOrtIDa").setDisplayLabel(QStringLiteral("Lager-Ort"));
    // The formats below belong to TLagerArtikel, which stays closed in simple mode.
    if (!multi_)
        return;
    db::Table& a = TLagerArtikel;
    for (const char* name : {"Bestand", "Bedarf", "BedarfMenge", "BedarfJahr"})
        f(a, name).setDisplayFormat(QStringLiteral("#,###.###"));
    f(a, "BedarfEinheiten").setDisplayFormat(QStringLiteral("#,###"));
    f(a, "LagerOrtIDa").setDisplayLabel(QStringLiteral("Lager-Ort"));
    f(a, "ArtikelIDa").setDisplayLabel(QStringLiteral("Nummer"));
    f(a, "BedarfJahr").setDisplayLabel(QStringLiteral("pro Jahr"));
}

void TDatenModulLager::CloseTables() {
    // This table exists only after a first OpenLagerBelPos. It is closed but kept, and the next
    // call opens it again.
    if (belPos_)
        belPos_->close();
    if (multi_) {
        TLagerBuchung.close();
        TLagerArtikelLink.close();
        TLagerArtikel.close();
    } else {
        TArtikelImLager.close();
    }
    TLager.close();
    TLagerOrte.close();
}

db::Table& TDatenModulLager::LagerLesen() {
    // One reading cursor is shared by all callers. Each sets the index or range it needs, and two
    // uses must not overlap, because the second would move the first one's position.
    return core::ownCursor(lagerLesen_, TLager);
}

db::Table& TDatenModulLager::OpenLagerBelPos() {
    // Column, handler and index are set up once per module, while the part below runs at every
    // opening.
    if (!belPos_) {
        belPos_ = tabelle(dm_, "BelegPositionen", "TLagerBelPos");
        belPos_->addCalculatedField(QStringLiteral("BezeichnungGrid"), db::FieldType::String, 50)
            .setDisplayLabel(QStringLiteral("Bezeichnung"));
        belPos_->onCalcFields.add(kLagerRegel, db::RulePhase::Check, [](db::Table& r) {
            const int gruppe = f(r, "BelegGruppeID").asInteger();
            const QString beschriftung = f(r, "Beschriftung").asString();
            f(r, "BezeichnungGrid")
                .setValue(core::switches().System.AufTypen && (gruppe == 2 || gruppe == 10)
                              ? beschriftung
                              : core::TextToOneLine(f(r, "Bezeichnung").asString(), 50));
        });
        belPos_->setIndexName(QStringLiteral("AuftragArtikelIdx"));
    }
    if (!belPos_->isOpen()) {
        // The folder is read anew at each opening, so the table follows TBelegPositionen when that
        // one has been moved.
        core::pointAtFolder(*belPos_, dm_.TBelegPositionen->folder());
        belPos_->open();
        for (const char* name : {"Menge", "Geliefert"})
            f(*belPos_, name).setDisplayFormat(QStringLiteral("#,##0.000"));
        f(*belPos_, "Belegdatum").setDisplayLabel(QStringLiteral("Datum"));
    }
    return *belPos_;
}

TDatenModulLager* CheckDMLager(core::OptionalModules& modules,
                               std::function<QString(int)> adresseText) {
    using core::OptionalModule;
    // The maker keeps its own copy of adresseText, since it can run after this call has returned.
    // The function passed later has no effect on a module that already exists.
    modules.registerModule(OptionalModule::Lager, [adresseText](TDatenModul& dm) {
        return std::make_unique<TDatenModulLager>(dm, adresseText);
    });
    // A module made earlier follows the active client.
    if (core::TDatenModulOptional* m = modules.module(OptionalModule::Lager))
        m->SetDatabaseNames();
    // CheckDM has to succeed before the module is handed out; a null result tells the caller to do
    // without the warehouse functions.
    if (!modules.CheckDM(OptionalModule::Lager))
        return nullptr;
    // The module stays owned by modules. The pointer must not be deleted and must not be used
    // after FreeDMLager.
    return dynamic_cast<TDatenModulLager*>(modules.module(OptionalModule::Lager));
}

void FreeDMLager(core::OptionalModules& modules) {
    modules.FreeDM(core::OptionalModule::Lager);
}

}  // namespace vx::stock
