// A booked delivery note of 200 positions invoiced in one go: the take-over, each position
// copied and saved on its own with its reference, the totals computed once, the invoice saved
// and the delivery note set done with its positions; against a twin that does the same by hand
// with prepared statements, row by row, taking the same locks. Both sides must leave every
// column of both documents alike.

#include "bench/LieferungCases.h"

#include "articles/pricing/PositionTexts.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "bench/RawInvoice.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/TakeOver.h"
#include "document_editor/conversion/Weiterfuehrung.h"
#include "documents/DocumentModule.h"
#include "documents/PositionWert.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <sqlite3.h>
#include <QDate>
#include <QDir>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace vx::bench {

namespace {

// The source delivery note 3/1 and the invoice 4/500 both sides make of it.
constexpr int kLieferschein = 1, kRechnung = 500;

// Turns delivery note 3/1 into invoice 4/500, once through the program's conversion classes and
// once through prepared statements, and digests both documents afterwards. The singleton holds the
// client database and the chain of editor objects the conversion needs, wired together in its
// constructor. Every round starts with reset(), which deletes the invoice and reopens the note;
// then either RechnungAusLieferschein() or RawDeliveryInvoice::copy() runs. Both sides write the
// same keys in the same tables, so reset() undoes either one's work and one digest function serves
// both.
class LieferungData {
public:
    static LieferungData& instance() {
        static LieferungData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString belege() { return client_.sqlName(dm().TBelege); }
    QString positionen() { return client_.sqlName(dm().TBelegPositionen); }
    QString artikel() { return client_.sqlName(dm().TArtikel); }
    int positions() const { return sizes().quick ? 20 : 200; }

    beleg::Weiterfuehrung& weiterfuehrung() { return *weiterfuehrung_; }

    // Removes the invoice and its positions, and puts TBelege on the order.
    void reset() {
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"BelegGruppeID\" = 4 AND "
                                      "\"BelegID\" = %2")
                           .arg(positionen())
                           .arg(kRechnung));
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
                           .arg(belege())
                           .arg(kRechnung));
        db::Table& b = *dm().TBelege;
        // Undoes the status 13 and group 9 that a finished conversion leaves on the note.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Status\" = 4, \"StatusGruppe\" = 0 WHERE "
                                      "\"GruppeID\" = 3 AND \"ID\" = %2")
                           .arg(belege())
                           .arg(kLieferschein));
        // The note's positions carry its status again, for each run to mark them done anew.
        exec(handle(),
             QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 4 WHERE \"BelegGruppeID\" = 3 "
                            "AND \"BelegID\" = %2")
                 .arg(positionen())
                 .arg(kLieferschein));
        // The statements above went past the table object, so it reads again before the search.
        // RechnungAusLieferschein() takes no number, so TBelege has to stand on the note before it
        // is called.
        b.refresh();
        b.locate(QStringLiteral("GruppeID;ID"), {3, kLieferschein});
    }

private:
    LieferungData() : client_("Leistungen=0\n") {
        // Each object below is constructed from those before it, so the order is fixed; fill()
        // comes last, when the tables and the module are ready.
        module_ = std::make_unique<documents::DocumentModule>(dm());
        module_->install();
        // As the program runs it: the saved head aligns its positions, the status routine
        // marks the note's positions.
        module_->felderPruefungAnbinden();
        kontext_ = std::make_unique<beleg::Kontext>(dm(), *module_);
        nummerierung_ = std::make_unique<beleg::Nummerierung>(*kontext_);
        // Replaces the number search by the fixed 500, so the engine's invoice gets the key that
        // reset() deletes and the digest reads.
        nummerierung_->naechsteNummer = [](db::Table&) { return kRechnung; };
        copier_ = std::make_unique<beleg::PositionCopier>(*kontext_);
        takeOver_ = std::make_unique<beleg::TakeOver>(*kontext_, view_, *nummerierung_);
        weiterfuehrung_ = std::make_unique<beleg::Weiterfuehrung>(*kontext_, *takeOver_,
                                                                  *nummerierung_, *copier_);
        fill();
    }

    void fill() {
        fillSourceDocument(client_, 3, kLieferschein, 4, positions());
        // Brings the new note into the state every round starts from.
        reset();
    }

    // Both sides date the invoice alike, also in a run across midnight.
    core::FixedClock uhr_{QDate(2026, 4, 1)};
    // Answers every box with OK.
    QuietDialogs dialoge_;
    // Declared after the clock and the dialogs, so both are in place while the client is set up
    // and until it is gone.
    BenchClient client_;
    beleg::NullEditorView view_;
    // The later objects are built on references to the earlier ones; destruction runs in reverse,
    // so none outlives what it was given.
    std::unique_ptr<documents::DocumentModule> module_;
    std::unique_ptr<beleg::Kontext> kontext_;
    std::unique_ptr<beleg::Nummerierung> nummerierung_;
    std::unique_ptr<beleg::PositionCopier> copier_;
    std::unique_ptr<beleg::TakeOver> takeOver_;
    std::unique_ptr<beleg::Weiterfuehrung> weiterfuehrung_;
};

LieferungData& data() {
    return LieferungData::instance();
}

// Every stored column of a table's rows that `where` picks, in key order; the row id is no
// result.
quint64 rowsDigest(const db::Table& t, const QString& sqlName, const QString& where,
                   const QString& order) {
    // The column list comes from the table definition, so a field added there later is compared
    // without a change here.
    QStringList names;
    for (const db::FieldDef& f : t.definition().fields)
        names << f.name;
    return digestOf(data().handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                         .arg(quotedList(names), sqlName, where, order));
}

// The invoice as both sides leave it, head and positions column by column, and the delivery
// note with its positions.
quint64 invoiceDigest() {
    LieferungData& d = data();
    const QString beleg = QStringLiteral("\"GruppeID\" = %1 AND \"ID\" = %2");
    const QString positionen = QStringLiteral("\"BelegGruppeID\" = %1 AND \"BelegID\" = %2");
    const QString reihe = QStringLiteral("\"ID\", \"ID2\"");
    quint64 digest = 0;
    // Multiplying by 31 before each addition makes the order count, so the same four digests in
    // other places give another result. Invoice 4/500 goes first, then note 3/1, each with head
    // and positions.
    for (const auto& [gruppe, id] : {std::pair{4, kRechnung}, std::pair{3, kLieferschein}}) {
        digest = digest * 31 + rowsDigest(*d.dm().TBelege, d.belege(), beleg.arg(gruppe).arg(id),
                                          QStringLiteral("\"ID\""));
        digest = digest * 31 + rowsDigest(*d.dm().TBelegPositionen, d.positionen(),
                                          positionen.arg(gruppe).arg(id), reihe);
    }
    return digest;
}

void invoiceEngine(benchmark::State& state) {
    LieferungData& d = data();
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        // Only this call is measured. Whatever it fails to write shows in the digest after the
        // loop.
        d.weiterfuehrung().RechnungAusLieferschein();
    }
    res.set(invoiceDigest());
}

// The take-over by hand, row by row as the program must: the delivery note and each of its
// positions locked before they change, each position read, its article checked and its text's
// placeholders replaced, the copy inserted with the values a new invoice position gets, the
// invoice's totals summed on the way, and the note set done with its positions.
class RawDeliveryInvoice {
public:
    explicit RawDeliveryInvoice(LieferungData& d);
    void copy(int rechnung, int lieferschein);
    qint64 locksLeft() const { return locks_.left(); }

private:
    // The source's own columns the copy looks at, read after the copied ones.
    enum Quelle { Gruppe, Beleg, Id, Id2, Barcode, Datum, Text, Menge, Mult, MultJN, kQuellen };
    // The copied columns the totals and the article check read.
    enum Wert {
        // The order must match the name list `werte` in the constructor, which looks up each
        // column by this index; kWerte sizes the array.
        ArtikelIDa,
        PreisEinheit,
        EinzelPreis,
        Rabatt,
        RabattFaehig,
        SkontoFaehig,
        Einkaufspreis,
        EKRabatt,
        Volumenpunkte,
        Gewicht,
        kWerte
    };

    // The read row's columns as SQLite holds them: a copied column passes to the insert as it
    // is, only what the copy computes with is converted.
    qsizetype spalte(Quelle q) const { return kopiert_.size() + q; }
    // These columns lie among the copied ones at a place found by name, while a Quelle column lies
    // behind them all: with 60 copied columns, Datum (5) is result column 65.
    qsizetype spalte(Wert w) const { return werte_[size_t(w)]; }
    template <typename C>
    double zahl(C c) const {
        // SQLite returns 0 for NULL here, so wherever blank and 0 differ, as with the discounts,
        // leer() has to be asked first.
        return sqlite3_column_double(lesen_->get(), int(spalte(c)));
    }
    template <typename C>
    bool leer(C c) const {
        return sqlite3_column_type(lesen_->get(), int(spalte(c))) == SQLITE_NULL;
    }
    template <typename C>
    QString text(C c) const {
        const int n = int(spalte(c));
        // SQLite's pointer holds only until the row moves on; fromUtf8 makes a copy that may be
        // kept.
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(lesen_->get(), n)),
            sqlite3_column_bytes(lesen_->get(), n));
    }
    void weitergeben(int i, qsizetype c) {
        // Hands the value over with its SQLite type, NULL included, with no conversion in between.
        // Parameters count from 1, result columns from 0.
        sqlite3_bind_value(schreiben_->get(), i, sqlite3_column_value(lesen_->get(), int(c)));
    }
    // A multiplier of the source counts unless it is blank or nearly 0.
    bool mitMultiplikator() const { return !leer(Mult) && std::abs(zahl(Mult)) >= 0.001; }
    void kopieren(int rechnung, const QString& heute, const QVariant& adresse,
                  const QVariant& waehrung, int barcode);
    QString artikel();

    // Belongs to the client; this class only uses it and must be gone before the client is.
    sqlite3* h_;
    RawLocks locks_;
    // Read once at construction. It decides both which columns are copied and how the text is
    // passed on, so it must not change in between.
    bool blockText_;
    QStringList kopiert_;
    std::array<qsizetype, kWerte> werte_{};
    // Optional because their SQL depends on column lists the constructor body works out first;
    // emplace() fills them there, and the other methods use them without asking.
    std::optional<Stmt> lesen_, artikel_, schreiben_, kopf_, summen_, erledigt_, positionen_;
    // Buffers for read rows, kept as members so that they are reused from one position to the
    // next.
    std::vector<QVariant> a_, kopfZeile_;
};

RawDeliveryInvoice::RawDeliveryInvoice(LieferungData& d)
    : h_(d.handle()),
      locks_(QDir(d.dm().NetzwerkOrdner()).filePath(QStringLiteral("SperrenRoh"))),
      blockText_(core::switches().System.BlockText) {
    // What the copy sets itself after copying every column the program copies.
    const QStringList eigene = {
        "UebernahmeGruppeID", "UebernahmeBelID", "UebernahmeID", "UebernahmeID2",
        "UebernahmeBarcode",  "UebernahmeDatum", "Bezeichnung",  "Menge",
        "Multiplikator",      "MultiplikatorJN", "Gebucht",      "ExternAdresseID",
        "BelegGruppeID",      "BelegID",         "ID",           "Barcode",
        "BelegArtID",         "BelegStatus",     "Belegdatum",   "AdresseID",
        "WaehrungIDa",        "Aktion",          "Status",       "AktionInfo",
        "ProduktionsStufe",   "Checked",         "EmpfangsCode", "Auftrag",
        "ErfasstBenutzerID",  "ErfasstDatum"};
    // The program's own rule picks the columns. Those in `eigene` are left out because they are
    // appended separately; a name in both lists would stand twice in the INSERT.
    for (const db::FieldDef& f : d.dm().TBelegPositionen->definition().fields)
        if (beleg::PositionFeldKopieren(f.name, false, blockText_) && !eigene.contains(f.name))
            kopiert_ << f.name;
    const char* const werte[] = {"ArtikelIDa",    "PreisEinheit", "EinzelPreis",   "Rabatt",
                                 "RabattFaehig",  "SkontoFaehig", "Einkaufspreis", "EKRabatt",
                                 "Volumenpunkte", "Gewicht"};
    for (int w = 0; w < kWerte; ++w) {
        werte_[size_t(w)] = kopiert_.indexOf(QLatin1String(werte[w]));
        // Without this stop, an index of -1 would be used later as a column number.
        if (werte_[size_t(w)] < 0)
            throw std::runtime_error(std::string("not copied: ") + werte[w]);
    }
    // Same order as the enum Quelle, whose values are offsets into this list; a new column must go
    // into both at the same place.
    const QStringList quellen = {"BelegGruppeID", "BelegID",        "ID",          "ID2",
                                 "Barcode",       "Belegdatum",     "Bezeichnung", "Menge",
                                 "Multiplikator", "MultiplikatorJN"};
    // The copied columns come first and the source's own behind them, the layout both spalte()
    // functions count on. Sorting by ID makes the last row read the one with the highest ID.
    lesen_.emplace(h_, QStringLiteral("SELECT %1, %2 FROM %3 WHERE \"BelegGruppeID\" = 3 AND "
                                      "\"BelegID\" = ? ORDER BY \"ID\", \"ID2\"")
                           .arg(quotedList(kopiert_), quotedList(quellen), d.positionen()));
    artikel_.emplace(h_, QStringLiteral("SELECT \"ErsatzIDa\", \"Gesperrt\" FROM %1 WHERE "
                                        "\"IDa\" = ?")
                             .arg(d.artikel()));
    QStringList marken;
    // One parameter per column, the copied ones and the 30 set here. kopieren() must bind exactly
    // as many, in the same order.
    for (qsizetype i = 0; i < kopiert_.size() + eigene.size(); ++i)
        marken << QStringLiteral("?");
    schreiben_.emplace(h_, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                               .arg(d.positionen(), quotedList(kopiert_), quotedList(eigene),
                                    marken.join(QStringLiteral(", "))));
    // Copies the head inside SQLite, reading the note and writing the invoice in the same table.
    // RETURNING hands back address and currency, which every position needs, and saves a second
    // query.
    kopf_.emplace(
        h_, QStringLiteral(
                "INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", \"AdresseID\", "
                "\"Belegdatum\", \"WaehrungIDa\", \"Status\", \"StatusExport\", "
                "\"Bruttopreise\", \"MwStfrei\", \"Rabattdruck\", \"MwStSatzID1\", "
                "\"Summendruck\", \"UebernommenAusArtID\", \"UebernommenAusID\", \"Abschlag\", "
                "\"Version\", \"BelegAnEKVB\", \"Postfach\", \"StatusGruppe\", \"PreisStaffel\", "
                "\"VorSummenSkonto\", \"EmpfangsCode\", \"Sammelrechnung\", \"FiBuZone\", "
                "\"Mitarbeiter2ID\", \"TeilLieferung\", \"NachlieferVersand\", "
                "\"NeutralerVersand\", \"ErfasstBenutzerID\", \"ErfasstDatum\") SELECT 4, ?1, 4, "
                "\"Typ\", \"AdresseID\", ?3, \"WaehrungIDa\", 1, 1, \"Bruttopreise\", "
                "\"MwStfrei\", \"Rabattdruck\", \"MwStSatzID1\", 1, \"ArtID\", \"ID\", 0, 1, 0, "
                "0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, ?3 FROM %1 WHERE \"GruppeID\" = 3 AND "
                "\"ID\" = ?2 RETURNING \"AdresseID\", \"WaehrungIDa\"")
                .arg(d.belege()));
    // Several columns share a parameter: ?1 is the net sum in three places, ?4 the discountable
    // sum in two, and ?10 the count of positions, which is also the last barcode number given.
    summen_.emplace(
        h_,
        QStringLiteral("UPDATE %1 SET \"Summe\" = ?1, \"BetragNetto\" = ?1, \"BetragBrutto\" = ?2, "
                       "\"MwStBetrag1\" = ?3, \"MwStPosSumme1\" = ?1, \"MwStProzent1\" = 19, "
                       "\"RabattSumme1\" = ?4, \"SkontoSumme1\" = ?5, \"RabattWert1\" = 0, "
                       "\"RabattfaehigerBetrag\" = ?4, \"EK\" = ?6, \"ErloesBetrag\" = ?7, "
                       "\"Erloesprozent\" = ?8, \"Gewicht\" = ?9, \"VolumenPunkte\" = ?13, "
                       "\"Positionen\" = ?10, \"LetzteID\" = ?11, \"Barcode\" = ?10 WHERE "
                       "\"GruppeID\" = 4 AND \"ID\" = ?12")
            .arg(d.belege()));
    // Sets the two head columns that reset() puts back to 4 and 0.
    erledigt_.emplace(h_, QStringLiteral("UPDATE %1 SET \"Status\" = 13, \"StatusGruppe\" = 9 "
                                         "WHERE \"GruppeID\" = 3 AND \"ID\" = ?")
                              .arg(d.belege()));
    // The note's positions take its status, as the status routine aligns them.
    positionen_.emplace(h_, QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 13 WHERE "
                                           "\"BelegGruppeID\" = 3 AND \"BelegID\" = ? AND "
                                           "\"BelegStatus\" IS NOT 13")
                                .arg(d.positionen()));
}

void RawDeliveryInvoice::copy(int rechnung, int lieferschein) {
    const QString heute = core::Clock::today().toString(Qt::ISODate);
    locks_.begin();
    // The note is locked before the database transaction starts and before anything is read from
    // it.
    locks_.take(QStringLiteral("belege"), QStringLiteral("3;%1").arg(lieferschein));
    locks_.commit();
    exec(h_, QStringLiteral("BEGIN IMMEDIATE"));
    kopf_->bind(1, rechnung).bind(2, lieferschein).bind(3, heute);
    // SQLite has done the whole insert by the time this first step returns its row, so the
    // statement can be reset after a single read.
    kopf_->step();
    kopf_->read(kopfZeile_);
    kopf_->reset();
    const QVariant adresse = kopfZeile_[0], waehrung = kopfZeile_[1];
    double summe = 0, rabattfaehig = 0, skontofaehig = 0, ek = 0, gewicht = 0, volumen = 0;
    int anzahl = 0;
    QVariant letzte;
    // The locks of all positions are taken between one begin and one commit instead of a pair for
    // each row.
    locks_.begin();
    lesen_->bind(1, lieferschein);
    while (lesen_->step()) {
        const int id = int(zahl(Id));
        // Locked before the row is copied, under the key of group, document, ID and ID2, such as
        // 3;1;7;0.
        locks_.take(QStringLiteral("positionen"),
                    QStringLiteral("3;%1;%2;%3").arg(lieferschein).arg(id).arg(int(zahl(Id2))));
        // Raised before the call, so the positions are numbered from 1 and the counter ends as
        // their number.
        kopieren(rechnung, heute, adresse, waehrung, ++anzahl);
        // Keeps the ID of the last row, which becomes LetzteID; without any position it stays
        // NULL.
        letzte = id;
        const bool mitMult = mitMultiplikator();
        // Quantity, multiplier and price unit become the one factor that the value, purchase
        // price, points and weight below all use. A multiplier that doesn't count enters as 1.0
        // with its flag off, just as kopieren() stores it.
        const double f =
            documents::MengenFaktor(zahl(Menge), mitMult ? zahl(Mult) : 1.0,
                                    zahl(MultJN) != 0 && mitMult, zahl(PreisEinheit), 2);
        // A blank discount is passed as no discount at all, which zahl() alone would turn into 0.
        const double v = documents::PositionWert(
            {.preis = zahl(EinzelPreis),
             .rabatt = leer(Rabatt) ? std::nullopt : std::optional<double>(zahl(Rabatt)),
             .faktor = f,
             .rabattdruck = false,
             .preisNachkomma = 2});
        summe += v;
        if (zahl(RabattFaehig) != 0)
            rabattfaehig += v;
        if (zahl(SkontoFaehig) != 0)
            skontofaehig += v;
        const double ekPreis = zahl(Einkaufspreis);
        // The discounted purchase price is rounded before it is multiplied: 19.99 less 10 % is
        // 17.991, so 17.99 goes in. Without a discount the price is used as it stands.
        ek += f *
              (leer(EKRabatt) ? ekPreis : core::RundeWert(2, (1 - zahl(EKRabatt) / 100) * ekPreis));
        volumen += zahl(Volumenpunkte) * f;
        gewicht += zahl(Gewicht) * f;
    }
    // Frees the statement for the next call, which could not bind a new number otherwise.
    lesen_->reset();
    locks_.commit();

    // The sum is rounded once, after the loop, and the tax is worked out from the rounded net:
    // 100.00 gives 19.00 tax and 119.00 gross. The 0.19 belongs to the fixed MwStProzent1 = 19 in
    // the statement, so both must change together.
    const double netto = core::RundeWert(2, summe);
    const double mwst = core::RundeWert(2, netto * 0.19);
    const double einkauf = core::RundeWert(2, ek);
    const double erloes = netto - einkauf;
    // Erloesprozent is the margin as a share of the net: 50 on a net of 200 is 50 / 2 = 25. A net
    // below 0.01 gives 0, which avoids dividing by zero.
    summen_->bind(1, netto)
        .bind(2, core::RundeWert(2, netto + mwst))
        .bind(3, mwst)
        .bind(4, core::RundeWert(2, rabattfaehig))
        .bind(5, core::RundeWert(2, skontofaehig))
        .bind(6, einkauf)
        .bind(7, erloes)
        .bind(8, netto >= 0.01 ? (erloes <= 0.009 ? 100 : erloes / (netto / 100)) : 0)
        .bind(9, core::RundeWert(3, gewicht))
        .bind(10, anzahl)
        .bind(11, letzte)
        .bind(12, rechnung)
        .bind(13, core::RundeWert(2, volumen));
    summen_->step();
    summen_->reset();
    // Note and note positions change in the same transaction as the invoice, so other connections
    // see either all of it or nothing.
    erledigt_->bind(1, lieferschein);
    erledigt_->step();
    erledigt_->reset();
    positionen_->bind(1, lieferschein);
    positionen_->step();
    positionen_->reset();
    exec(h_, QStringLiteral("COMMIT"));
    // The locks go back only after the COMMIT; released sooner, another user could take the note
    // while its old state was still the visible one.
    locks_.begin();
    locks_.giveBack();
    locks_.commit();
}

// The row just read, inserted as the invoice's position number `barcode`.
void RawDeliveryInvoice::kopieren(int rechnung, const QString& heute, const QVariant& adresse,
                                  const QVariant& waehrung, int barcode) {
    // The lookup runs on a statement of its own, so the position row stays current in lesen_.
    const QString nummer = artikel();
    // Runs through all parameters of the INSERT without a jump, first the copied columns, then the
    // 30 own ones. A value left out would shift every one after it.
    int i = 1;
    for (qsizetype k = 0; k < kopiert_.size(); ++k) {
        // Only the article number may change on the way; every other copied column goes through
        // untouched.
        if (k == spalte(ArtikelIDa))
            schreiben_->bind(i++, nummer);
        else
            weitergeben(i++, k);
    }
    // Fills the six Uebernahme columns, which record the position this one was taken from; the
    // sequence is that of `eigene`.
    for (Quelle q : {Gruppe, Beleg, Id, Id2, Barcode, Datum})
        weitergeben(i++, spalte(q));
    // With BlockText on, the stored text is passed on unchanged; otherwise the placeholders are
    // replaced using the invoice's address.
    if (blockText_)
        weitergeben(i++, spalte(Text));
    else
        schreiben_->bind(i++, articles::TextPlatzhalterErsetzen(text(Text), 4, adresse.toInt(),
                                                                false, false, false));
    weitergeben(i++, spalte(Menge));
    const bool mitMult = mitMultiplikator();
    // A blank or tiny multiplier, say 0.0005, is stored as 1.0, and the flag bound next becomes
    // false.
    if (mitMult)
        weitergeben(i++, spalte(Mult));
    else
        schreiben_->bind(i++, 1.0);
    // The last 21 of the 30 own columns, from MultiplikatorJN to ErfasstDatum, in the
    // constructor's order. The position keeps its source ID, while the barcode is the new running
    // number.
    const QVariant eigene[] = {zahl(MultJN) != 0 && mitMult,
                               0,
                               QVariant(),
                               4,
                               rechnung,
                               int(zahl(Id)),
                               barcode,
                               4,
                               1,
                               heute,
                               adresse,
                               waehrung,
                               0,
                               0,
                               QStringLiteral(" "),
                               0,
                               0,
                               1,
                               QStringLiteral("4"),
                               1,
                               heute};
    for (const QVariant& v : eigene)
        schreiben_->bind(i++, v);
    schreiben_->step();
    // Bindings survive a reset, but every parameter is bound again for the next row, so nothing
    // carries over.
    schreiben_->reset();
}

// The row's article, which must still exist and not be blocked; a silent replacement takes
// its place.
QString RawDeliveryInvoice::artikel() {
    QString nummer = text(ArtikelIDa);
    // Looks up the copied number itself, before any replacement; a replacement is not looked up in
    // turn.
    artikel_->bind(1, nummer);
    if (artikel_->step()) {
        artikel_->read(a_);
        const QString ersatz = a_[0].toString();
        const TDatenModulIni* ini = DatenModulIni();
        // The number changes only if the article is found, is not blocked, names a replacement and
        // the setting is on. In every other case, also without an article row, the source's number
        // comes back.
        if (!a_[1].toBool() && !ersatz.isEmpty() && ini && ini->Belege.ArtNeuNrSilent)
            nummer = ersatz;
    }
    // Reached with and without a row, so the next position can always bind.
    artikel_->reset();
    return nummer;
}

void invoiceRaw(benchmark::State& state) {
    LieferungData& d = data();
    // Built before the loop, so preparing the seven statements is not measured; each round only
    // binds and runs them.
    RawDeliveryInvoice invoice(d);
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        invoice.copy(kRechnung, kLieferschein);
    }
    // Asked once after all rounds: copy() must have given back every lock it took, or the run is
    // reported as failed.
    if (invoice.locksLeft() != 0)
        state.SkipWithError("the raw twin left a lock behind");
    res.set(invoiceDigest());
}

}  // namespace

void prepareLieferungData() {
    // Building the data here keeps the fill out of the first case that asks for it.
    data();
}

void registerLieferungCases() {
    using benchmark::kMillisecond;
    // Both sides carry the same name, which ties the engine's run to its raw twin.
    registerPairs({{"60_invoice_of_delivery_note", invoiceEngine, kMillisecond}},
                  {{"60_invoice_of_delivery_note", invoiceRaw, kMillisecond}});
}

}  // namespace vx::bench
