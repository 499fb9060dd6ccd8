/*
 * Turns an order's raw values into what a document needs (article number, VAT rate, net price,
 * lot, address lines) and completes the take-over by saving the document and marking the order.
 * The helpers at the top hold no state; LieferZeilenAus also reads the lookup tables of the data
 * module. FinishImport is the outer step: it asks the user first, hands over to MarkImportDone and
 * prints last. MarkImportDone runs the caller's `save` inside its own transaction, so document and
 * mark succeed or fail together, and mails after the commit.
 */
#include "shipping/webshop/ImportDocument.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"

#include <memory>

namespace vx::shipping::webshop {

namespace {

// Finds the row whose `keyField` equals `key` and returns its `resultField` as text. A missing
// table, a blank key and an unknown key all give an empty text, so callers need no check of their
// own.
QString lookupText(const db::Table* like, const char* keyField, const QString& key,
                   const char* resultField) {
    if (!like || key.isEmpty())
        return {};
    std::unique_ptr<db::Table> own;
    db::Table& t = core::ownCursor(own, *like);
    const QVariantList found = t.lookup(QLatin1String(keyField), {key}, QLatin1String(resultField));
    return found.isEmpty() ? QString() : found.first().toString();
}

}  // namespace

QString CleanArticleNumber(const QString& text) {
    QString clean;
    for (const QChar c : core::RemoveBlanks(text)) {
        // Characters below code 32, such as tabs and line breaks, would keep the number from
        // matching an article.
        if (c.unicode() >= 32)
            clean += c;
    }
    return clean;
}

double MwStSatzAm(double satzAlt, const QDate& abDatum, double satzNeu, const QDate& today) {
    // The comparison is strict, so the new rate counts from the change date itself. Without a
    // valid date no change is pending and the new rate applies as well.
    return abDatum.isValid() && today < abDatum ? satzAlt : satzNeu;
}

double NettoAusBrutto(double brutto, double rate, int decimals) {
    // With 19 percent a gross price of 119 is divided by 1.19 and gives 100.
    return core::RundeWert(decimals, brutto / (rate / 100 + 1));
}

QString PreisFrageText(const QString& ida, const QString& bezeichnung, double preis,
                       std::optional<double> brutto, double artikelPreis) {
    QString bestellt = core::FormatAmount(preis, 2);
    if (brutto)
        bestellt +=
            QStringLiteral(" (") + core::FormatAmount(*brutto, 2) + QStringLiteral("brutto)");
    return QStringLiteral("Preisunterschied bei\r") + ida + QStringLiteral(" \"") + bezeichnung +
           QStringLiteral("\"!\rBestellt für: ") + bestellt +
           QStringLiteral("\rPreis in Artikelverwaltung: ") + core::FormatAmount(artikelPreis, 2) +
           QStringLiteral("\rWelchen Preis wollen Sie verwenden?");
}

std::optional<int> WaehleLos(const std::vector<LosKandidat>& lose, double menge) {
    // With free quantities 5, 8 and 3 and a wanted quantity of 4, the 3 is passed over and the 8
    // is taken; the 5 is not looked at.
    for (auto it = lose.rbegin(); it != lose.rend(); ++it) {
        // The margin absorbs rounding in the stored quantities: 1.99995 free still covers 2.
        if (it->mengeFrei + 0.0001 > menge)
            return it->id;
    }
    return std::nullopt;
}

QString FehlendePositionenText(int angelegt, int positionen) {
    const int fehlen = positionen - angelegt;
    if (fehlen <= 0)
        return {};
    return QStringLiteral("%1 von %2 Positionen konnten nicht angelegt werden!")
        .arg(fehlen)
        .arg(positionen);
}

LieferZeilen LieferZeilenAus(TDatenModul& dm, db::Table& z) {
    const auto f = [&](const char* name) { return z.fieldByName(name).asString(); };
    LieferZeilen l;
    l.zeilen[0] = lookupText(dm.TAnreden, "IDa", f("AnredeIDa"), "Anrede");
    l.zeilen[1] = core::JoinNameList(f("Name1"));
    l.zeilen[2] = f("Name2");
    l.zeilen[3] = f("Strasse");
    l.zeilen[5] = f("Plz") + QLatin1Char(' ') + f("Ort");
    l.landIDa = f("LandIDa");
    if (l.landIDa != dm.Mandant.LandIDa)
        l.landText = lookupText(dm.TLaender, "IDa", l.landIDa, "Bezeichnung");
    l.zusatzadressId = z.fieldByName("ID").asInteger();
    return l;
}

ImportDone MarkImportDone(TDatenModulImportAuftrag& module,
                          const std::function<ImportedDocument()>& save, const WebShopMail& mail) {
    db::Table& shown = module.TImportAuftraege;
    // The key and number are taken from the shown record up front; the number is needed for the
    // messages after a rollback too.
    const QVariant id = shown.fieldByName("ID").value();
    const QString nr = shown.fieldByName("Order-ID").asString();
    std::unique_ptr<db::Table> own;
    db::Table& o = core::ownCursor(own, shown);
    o.setIndexName(QString());
    db::Transaction tx(o.database());
    try {
        // Read afresh under its lock: another workstation may have taken it meanwhile.
        if (!o.findKey({id}))
            throw db::recordDeleted(o.tableName());
        o.edit();
        // A filled group means the order is no longer open; that includes the -1 which
        // ChangeImportOrderState writes for a cancelled one.
        if (!o.fieldByName("BelegGruppeID").isNull()) {
            o.cancel();
            tx.rollback();
            ui::showError(QStringLiteral("Der Auftrag Order-DI ") + nr +
                          QStringLiteral(" wurde bereits importiert!"));
            return ImportDone::Taken;
        }
        // Runs while the order is locked and the transaction open. A database error or abort
        // thrown here skips the mark and ends in the handlers below.
        const ImportedDocument doc = save();
        o.fieldByName("BelegGruppeID").setValue(doc.gruppe);
        o.fieldByName("BelegID").setValue(doc.id);
        o.fieldByName("AdresseID").setValue(doc.adresseId);
        o.post();
        tx.commit();
    } catch (const db::DbError& e) {
        // The error may have come before the edit began, so the record is cancelled only when an
        // edit is pending, and before the rollback.
        if (o.state() != db::State::Browse)
            o.cancel();
        tx.rollback();
        core::ReportError(QStringLiteral("ImportAuftrag"), QString(),
                          e.message() +
                              QStringLiteral("|Fehler beim Erledigen des WebShop-Auftrages!|"
                                             "Order-ID: ") +
                              nr);
        return ImportDone::Failed;
    } catch (const db::Aborted&) {
        // An abort is undone like an error, but nothing is reported here.
        if (o.state() != db::State::Browse)
            o.cancel();
        tx.rollback();
        return ImportDone::Failed;
    }
    // The mark was written through a separate cursor, so the shown one has to read it again. The
    // mail follows the commit so that none goes out for an order that was rolled back.
    shown.refresh();
    if (mail.auftragImportiert)
        mail.auftragImportiert(module.dm().Mandant.ID, QStringLiteral("X"));
    return ImportDone::Done;
}

ImportDone FinishImport(TDatenModulImportAuftrag& module,
                        const std::function<std::optional<int>()>& choose,
                        const std::function<ImportedDocument()>& save,
                        const std::function<void(int choice)>& print, const WebShopMail& mail) {
    std::optional<int> choice;
    // Without `choose` the choice stays empty, and then nothing is printed below even when `print`
    // is given.
    if (choose) {
        choice = choose();
        if (!choice)
            return ImportDone::Kept;
    }
    const ImportDone done = MarkImportDone(module, save, mail);
    // Printing waits for Done, so a document that was refused or rolled back is not put on paper.
    if (done == ImportDone::Done && choice && print)
        print(*choice);
    return done;
}

}  // namespace vx::shipping::webshop
