/*
 * Turns an imported webshop order into a document with positions. CreateImportDocument has the
 * editor begin the document, gives it number, addresses and payment terms, and then walks the
 * imported positions, handing them one by one to addPosition. That function finds the article,
 * settles price and lot with the user where needed, and posts the row. PositionRun carries the
 * outcome back: a skipped position lets the walk go on, a cleared ok ends it and abandons the
 * document. Much of the work relies on the current record of shared tables, so the order of the
 * calls matters.
 */
#include "shipping/webshop/ImportBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "shipping/webshop/ImportDocument.h"
#include "shipping/webshop/ImportTakeOver.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"

#include <memory>
#include <vector>

namespace vx::shipping::webshop {

namespace {

db::Field& fld(db::Table& t, const char* name) {
    return t.fieldByName(name);
}

QString zeile(int n) {
    return QStringLiteral("Zeile%1").arg(n);
}

// Does nothing on a closed table or one in Browse, so error paths may call it without knowing how
// far the edit had got.
void cancelIfPending(db::Table& t) {
    if (t.isOpen() && t.state() != db::State::Browse)
        t.cancel();
}

// The delivery address into the document: a delivery note carries it as its own address and
// keeps the customer's as its extra address; other kinds keep the customer's and carry the
// delivery address as the extra one.
bool writeDelivery(TDatenModul& dm, ImportBelegEditor& editor, int art) {
    db::Table& b = *dm.TBelege;
    db::Table& ba = editor.belegAdressen();
    // Read from the record TZusatzadressen currently stands on, so the chosen delivery address
    // must be the current one there.
    const LieferZeilen l = LieferZeilenAus(dm, *dm.TZusatzadressen);
    try {
        // An extra address already present is overwritten, so repeating the step does not add a
        // second row.
        if (ba.isEmpty())
            ba.append();
        else
            ba.edit();
        // The key is copied from the document, which may still be unposted; its number therefore
        // has to be assigned before this function runs.
        fld(ba, "BelegGruppeID").setValue(fld(b, "GruppeID").value());
        fld(ba, "BelegID").setValue(fld(b, "ID").value());
        fld(ba, "AdresseID").setValue(fld(b, "AdresseID").value());
        fld(ba, "Matchcode").setValue(fld(b, "MatchCode").value());
        // For kind 3 the two addresses change places. The customer's is copied to the extra record
        // first, because the lines further down overwrite it in the document.
        if (art == 3) {
            fld(ba, "EmpfangsCode").setValue(fld(b, "EmpfangsCode").value());
            for (int i = 1; i <= 6; ++i)
                ba.fieldByName(zeile(i)).setValue(b.fieldByName(zeile(i)).value());
            for (const char* f : {"LandIDa", "LandText"})
                fld(ba, f).setValue(fld(b, f).value());
            for (const char* f : {"AnprechpartnerID", "AnsprechpartnerZeile"}) {
                // The two contact fields are copied where the document table has them; without
                // this test a table lacking them would fail the whole step.
                if (b.findField(f))
                    fld(ba, f).setValue(fld(b, f).value());
            }
            // Posted before the document is touched: if the post fails, the document still shows
            // the customer's address.
            ba.post();
            for (int i = 1; i <= 6; ++i)
                b.fieldByName(zeile(i)).setValue(l.zeilen[i - 1]);
            fld(b, "LandIDa").setValue(l.landIDa);
            fld(b, "LandText").setValue(l.landText);
            fld(b, "ZusatzadressID").setValue(l.zusatzadressId);
        } else {
            for (int i = 1; i <= 6; ++i)
                ba.fieldByName(zeile(i)).setValue(l.zeilen[i - 1]);
            fld(ba, "LandIDa").setValue(l.landIDa);
            fld(ba, "LandText").setValue(l.landText);
            fld(ba, "ZusatzadressID").setValue(l.zusatzadressId);
            ba.post();
        }
    } catch (const db::DbError&) {
        cancelIfPending(ba);
        ui::showError(QStringLiteral("Fehler beim Speichern der Beleg-Zusatzadresse!"));
        return false;
    } catch (const db::Aborted&) {
        cancelIfPending(ba);
        ui::showError(QStringLiteral("Fehler beim Speichern der Beleg-Zusatzadresse!"));
        return false;
    }
    return true;
}

// The free lots of the article, in `ID` order.
std::vector<LosKandidat> freeLots(TDatenModul& dm, const QString& artikel) {
    std::vector<LosKandidat> lose;
    // Without a lot table the list is empty, and the caller goes on as if no lot had enough stock.
    if (!dm.TArtikelLose)
        return lose;
    // Declared ahead of the reference, because the cursor used below may belong to it and has to
    // live until the loop ends.
    std::unique_ptr<db::Table> own;
    db::Table& l = core::ownCursor(own, *dm.TArtikelLose);
    l.setIndexName(QStringLiteral("ArtikelIdx"));
    // Both ends of the range are the same, which limits the walk to rows with exactly "N" and this
    // article.
    l.setRange({QStringLiteral("N"), artikel}, {QStringLiteral("N"), artikel});
    for (l.first(); !l.eof(); l.next())
        lose.push_back({fld(l, "ID").asInteger(), fld(l, "MengeFrei").asFloat()});
    return lose;
}

// Moves the shared lot table to the chosen lot before AddLosText is called. LosID is set even if
// the lot is not found there; just the text is then left out.
void takeLot(TDatenModul& dm, ImportBelegEditor& editor, db::Table& pos, int id) {
    if (dm.TArtikelLose && dm.TArtikelLose->locate(QStringLiteral("ID"), {id}))
        editor.AddLosText();
    fld(pos, "LosID").setValue(id);
}

// State shared by the calls of addPosition during one walk. It holds references, so it must not
// outlive the module, the editor or the imported table.
struct PositionRun {
    TDatenModul& dm;
    ImportBelegEditor& editor;
    db::Table& imported;
    // Cleared to end the walk and give up the document; a position that is merely skipped leaves
    // it true.
    bool ok = true;
    // Counts posted rows, so that skipped positions show up as the difference to the order's
    // total.
    int created = 0;
};

// Works on the record the imported table stands on. Leaving early with ok still true means this
// position is skipped and the next one follows.
void addPosition(PositionRun& run) {
    TDatenModul& dm = run.dm;
    db::Table& ip = run.imported;
    const QString ida = fld(ip, "IDa").asString();
    const QString nummer = CleanArticleNumber(ida);
    if (nummer.isEmpty()) {
        ui::showError(QStringLiteral("Position ohne Artikelnummer (") + ida + QStringLiteral(")!"));
        return;
    }
    db::Table& a = *dm.TArtikel;
    // Searches by the index set on the article table, which the caller has reset beforehand.
    bool found = a.findKey({nummer});
    if (!found) {
        ui::showError(QStringLiteral("Artikel\r") + nummer + QStringLiteral(" - ") +
                      fld(ip, "ArtikelBezeichnung").asString() +
                      QStringLiteral("\rnicht gefunden!"));
        const std::optional<QString> chosen = run.editor.artikelWaehlen(nummer);
        // The user's choice is looked up as well, both to confirm it and to make that article the
        // current record.
        found = chosen && !chosen->isEmpty() && a.findKey({*chosen});
        // The question comes up when no usable article was chosen. Yes ends the import, No drops
        // this one position and carries on.
        if (!found && ui::askYesNo(QStringLiteral("Möchten Sie den Import abbrechen?")))
            run.ok = false;
    }
    if (!found)
        return;
    db::Table& b = *dm.TBelege;
    db::Table& pos = run.editor.positionen();
    try {
        pos.append();
        // A refusal here discards the new row but not the import.
        if (!run.editor.CheckErsatzArtikel()) {
            cancelIfPending(pos);
            return;
        }
        // The check may leave the row in Browse; setting fields then needs a new edit.
        if (pos.state() == db::State::Browse)
            pos.edit();
        const int nkMenge = dm.Mandant.NachKommaMenge;
        const int nkPreis = dm.Mandant.NachKommaPreis;
        fld(pos, "Menge").setValue(core::RundeWert(nkMenge, fld(ip, "Menge").asFloat()));
        db::Field& preis = fld(pos, "EinzelPreis");
        if (!preis.isNull())
            preis.setValue(core::RundeWert(nkPreis, preis.asFloat()));
        // The shop's price is kept apart from p, because p may be turned into a net price while
        // the question below still shows the original one.
        const double shop = core::RundeWert(nkPreis, fld(ip, "Einzelpreis").asFloat());
        double p = shop;
        const bool brutto = fld(b, "Bruttopreise").asBoolean() && fld(b, "MwStfrei").asBoolean();
        if (brutto && !fld(pos, "MwStSatzID").isNull()) {
            const QVariantList satz =
                dm.TMwStSaetze->lookup(QStringLiteral("ID"), {fld(pos, "MwStSatzID").value()},
                                       QStringLiteral("MwStSatzAlt;AbDatum;MwStSatzNeu"));
            // The size is tested first, since a lookup without a match need not return three
            // values to index.
            if (satz.size() < 3 || satz[0].isNull()) {
                ui::showError(QStringLiteral("Der Umsatzsteuersatz zur Kennung ") +
                              fld(pos, "MwStSatzID").asString() +
                              QStringLiteral(" konnte nicht geladen werden!"));
                run.ok = false;
            } else {
                // The record holds an old rate, a date and a new rate; today's date decides which
                // applies, not the date of the order.
                const double rate = MwStSatzAm(satz[0].toDouble(), satz[1].toDate(),
                                               satz[2].toDouble(), core::Clock::today());
                p = NettoAusBrutto(p, rate, nkPreis);
            }
        }
        // Both sides have been brought to the same number of decimals, so comparing doubles with
        // == is meaningful. With two decimals, 9.99 against 9.99 passes without a question, 9.99
        // against 9.49 asks. A position without a price takes the shop's price directly.
        if (preis.isNull() || core::RundeWert(nkPreis, preis.asFloat()) == p) {
            preis.setValue(p);
        } else {
            // Yes stands for the order's price and No for the article's, which is already in the
            // field and needs no change. Any other answer ends the import.
            const ui::DialogResult r = ui::askWithButtons(
                PreisFrageText(ida, fld(ip, "ArtikelBezeichnung").asString(), p,
                               brutto ? std::optional<double>(shop) : std::nullopt,
                               preis.asFloat()),
                ui::MessageKind::Warning,
                {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
                {QStringLiteral("&Bestellung"), QStringLiteral("A&rtikel"), QString()});
            if (r == ui::DialogResult::Yes)
                preis.setValue(p);
            else if (r != ui::DialogResult::No)
                run.ok = false;
        }
        const QString artikel = fld(pos, "ArtikelIDa").asString();
        // Lots concern articles of type 9; other positions go straight to the post.
        if (fld(pos, "ArtikelTyp").asInteger() == 9 && !artikel.isEmpty()) {
            const double menge = fld(pos, "Menge").asFloat();
            if (const std::optional<int> los = WaehleLos(freeLots(dm, artikel), menge)) {
                takeLot(dm, run.editor, pos, *los);
            } else {
                ui::showWarning(
                    QStringLiteral("\"") + artikel + QLatin1Char(' ') +
                    fld(pos, "BezeichnungGrid").asString() + QStringLiteral("\"\rBestellt:  ") +
                    fld(pos, "Menge").asString() + QLatin1Char(' ') +
                    fld(pos, "MengeneinheitIDa").asString() +
                    QStringLiteral("\rKein Los mit ausreichender Restmenge vorhanden!"));
                const std::optional<int> chosen = run.editor.losWaehlen();
                // Closing the choice without a lot is accepted: the position is then posted with
                // no lot taken here.
                if (chosen && *chosen > 0)
                    takeLot(dm, run.editor, pos, *chosen);
            }
        }
        pos.post();
        // Counted after the post, so a row that fails to be written does not pass as created.
        ++run.created;
    } catch (const db::DbError& e) {
        cancelIfPending(pos);
        ui::showError(e.message() + QStringLiteral("\rFehler E175"));
        run.ok = false;
    } catch (const db::Aborted&) {
        cancelIfPending(pos);
        run.ok = false;
    }
}

}  // namespace

// Returns true once the document has been filled; the function itself does not post it. A false
// result with abandon still false means the document could not be set up, while abandon is set
// when the walk over the positions was ended by the user or by an error.
bool CreateImportDocument(TDatenModulImportAuftrag& module, const ImportTakeOver& takeOver,
                          ImportBelegEditor& editor, int art, int bankId, bool zusatzAutomatisch,
                          bool& abandon) {
    abandon = false;
    TDatenModul& dm = module.dm();
    db::Table& o = module.TImportAuftraege;
    db::Table& b = *dm.TBelege;
    if (art < 1 || art > 6) {
        ui::showError(QStringLiteral("Wählen Sie eine Belegart aus!"));
        return false;
    }
    if (!editor.verfuegbar())
        return false;
    editor.TakeOverBeleg(art);
    // TakeOverBeleg reports nothing that is used here, so the Insert state serves as the sign that
    // a new document was really begun.
    if (b.state() != db::State::Insert)
        return false;
    fld(b, "Belegdatum").setValue(core::Clock::today());
    if (takeOver.takeRemark())
        fld(b, "Bemerkung").setValue(fld(o, "Bemerkung").value());
    if (!editor.AssignBelegNummer()) {
        cancelIfPending(b);
        return false;
    }
    try {
        // The address must be in place before writeDelivery, which for kind 3 copies it into the
        // extra record and then replaces it.
        editor.SetBelegAdresse();
        fld(b, "ZahlungsbedingungIDa").setValue(fld(o, "ZahlBedIDa").value());
        if (takeOver.deliveryChosen() && !writeDelivery(dm, editor, art))
            return false;
        // Zero or a negative id means no bank account was chosen, and the field keeps what it has.
        if (bankId > 0)
            fld(b, "BankverbindungID").setValue(bankId);
    } catch (const std::exception&) {
        cancelIfPending(b);
        ui::showError(QStringLiteral("Fehler bei der Anlage des Beleges!"));
        return false;
    }
    if (fld(b, "Bruttopreise").asBoolean() && fld(b, "MwStfrei").asBoolean())
        ui::showInformation(
            QStringLiteral("Der Kunde erhält Bruttopreise ohne Umsatzsteuer.\rAus "
                           "den Shop-Preisen wird die Umsatzsteuer "
                           "herausgerechnet."));
    db::Table& a = *dm.TArtikel;
    const QString artikelIndex = a.indexName();
    // Clearing the index name makes findKey in addPosition search by the primary key. The former
    // index is put back after the walk, whether or not it ran to its end, since the table is
    // shared.
    a.setIndexName(QString());
    PositionRun run{dm, editor, module.TImportPositionen};
    int positionen = 0;
    for (run.imported.first(); !run.imported.eof() && run.ok; run.imported.next()) {
        ++positionen;
        addPosition(run);
    }
    a.setIndexName(artikelIndex);
    if (!run.ok) {
        // The open position is dropped before the document it belongs to.
        cancelIfPending(editor.positionen());
        cancelIfPending(b);
        abandon = true;
        return false;
    }
    // All of the order's positions count, also those after the walk stopped.
    int alle = 0;
    for (run.imported.first(); !run.imported.eof(); run.imported.next())
        ++alle;
    // With five positions in the order and one skipped, the text is built from 4 and 5. An empty
    // text means there is nothing to report.
    const QString fehlen = FehlendePositionenText(run.created, qMax(alle, positionen));
    if (!fehlen.isEmpty())
        ui::showWarning(fehlen);
    // Comes ahead of the totals, so that positions added here are part of the sum.
    if (zusatzAutomatisch)
        editor.zusatzPositionen(false);
    editor.KalkBelegSumme();
    editor.positionen().first();
    return true;
}

}  // namespace vx::shipping::webshop
