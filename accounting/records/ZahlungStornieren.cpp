/*
 * Takes a payment back in one transaction. ZahlungStornieren checks the archive links, opens the
 * transaction and shows or logs the outcome once it has ended. The step inside it re-reads the
 * payment, returns each open allocation to its item through postenZurueck, and then deletes the
 * payment or marks it reversed. Failures travel as exceptions, refusals as a false result with a
 * text, and both end in a rollback. The three cursors carry the tables' save rules, so each post
 * also runs what a save from the lists would.
 */
#include "accounting/records/ZahlungStornieren.h"

#include "accounting/records/RegelCursor.h"
#include "accounting/records/StornoPruefung.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <QLocale>
#include <stdexcept>
#include <vector>

namespace vx::accounting::records {

namespace {

// Amounts up to this size count as nothing, which keeps rounding remainders of doubles from being
// booked.
constexpr double kCent = 0.0009;
// Just under one cent, so a difference of a whole cent is noticed while remainders of the
// floating-point sums are not.
constexpr double kSummenToleranz = 0.009;
// The archive's record kind of a payment.
constexpr int kArchivZahlung = 41;

db::Field& zfeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Up to 15 significant digits, no trailing zeros, German decimal comma.
QString allgemeineZahl(double v) {
    QLocale de(QLocale::German);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'g', 15);
}

// A failed write of one step, with the text and context the error log gets.
class StornoFehler : public std::runtime_error {
public:
    // `text` becomes what() and ends up as the logged report; `kontext` is the number of the open
    // item concerned.
    StornoFehler(const QString& text, QString kontext)
        : std::runtime_error(text.toStdString()), kontext_(std::move(kontext)) {}
    const QString& kontext() const { return kontext_; }

private:
    QString kontext_;
};

// Gives one allocation back to its item; the fees go to the first item only.
void postenZurueck(db::Table& op, db::Table& buchung, const ZahlungStorno& s, double& gebuehren) {
    // Read before the try, because the handler below needs the number for its message.
    const QString nr = zfeld(buchung, "OffenePostenID").asString();
    op.edit();
    try {
        // The fees are a reference shared by all calls for one payment, and -1 marks them as used
        // up. With fees of 5.00 and two items, the first item gets 5.00 and the second finds -1
        // and gets nothing.
        if (gebuehren > 0) {
            zfeld(op, "Gebuehren").setValue(zfeld(op, "Gebuehren").asFloat() + gebuehren);
            gebuehren = -1;
        }
        const double betrag = zfeld(buchung, "Betrag").asFloat();
        const double skonto = zfeld(buchung, "BetragSkonto").asFloat();
        if (betrag > kCent)
            zfeld(op, "BisherBezahlt").setValue(zfeld(op, "BisherBezahlt").asFloat() - betrag);
        if (skonto > kCent)
            zfeld(op, "BisherBezahltSkonto")
                .setValue(zfeld(op, "BisherBezahltSkonto").asFloat() - skonto);
        if (s.ClearBankeinzug)
            zfeld(op, "Bankeinzug").setValue(0);
        if (s.ClearSkonto)
            zfeld(op, "SkontoProzent").clear();
        // The save rule reopens the item.
        op.post();
    } catch (const db::Aborted&) {
        // Leaves edit mode, so that no half-changed item stays in the cursor when the exception
        // passes on.
        op.cancel();
        // Goes on unchanged: the outer handler tells a rule's refusal from a failure by this type
        // and logs only the failure.
        throw;
    } catch (const std::exception& e) {
        op.cancel();
        throw StornoFehler(QString::fromUtf8(e.what()) +
                               QStringLiteral("|Fehler bei der Buchung des Offenen Posten Nr. ") +
                               nr + QStringLiteral("!"),
                           nr);
    }
}

}  // namespace

// The three tables of `dm` are dereferenced here, so they must exist before a cursor set is made.
StornoCursor::StornoCursor(TDatenModul& dm)
    : zahlungen(regelCursor(*dm.TZahlungen)),
      buchungen(regelCursor(*dm.TZahlungBuchungen)),
      posten(regelCursor(*dm.TOffenePosten)) {}

// Defined here because the header only declares db::Table, and unique_ptr needs the complete type
// to delete it.
StornoCursor::~StornoCursor() = default;

bool ZahlungStornierenSchritt(TDatenModul& dm, int zahlungId, const ZahlungStorno& s,
                              QString& fehler) {
    // These cursors live for this one call; a run over many payments uses the other overload and
    // keeps its own.
    StornoCursor cursor(dm);
    return ZahlungStornierenSchritt(cursor, zahlungId, s, fehler);
}

bool ZahlungStornierenSchritt(StornoCursor& cursor, int zahlungId, const ZahlungStorno& s,
                              QString& fehler) {
    db::Table* z = cursor.zahlungen.get();
    db::Table* buchungen = cursor.buchungen.get();
    db::Table* op = cursor.posten.get();
    // A payment that is gone is reported like one already reversed: state 2 selects that text.
    if (!z->locate(QStringLiteral("ID"), {zahlungId})) {
        fehler = StornoVerweigerung(2, s.Text, false);
        return false;
    }
    z->edit();  // re-reads the payment inside the transaction
    // The payment stays in edit mode from here through the whole loop, so each way out below has
    // to cancel or post it.
    if (!StornoNachpruefen(s.GefragterExport, zfeld(*z, "FiBuExport").asInteger(), s.Text,
                           fehler)) {
        z->cancel();
        return false;
    }
    // A credit payment carries its document and is exported with it, never by itself.
    const bool exportiert =
        zfeld(*z, "BelegID").isNull() && zfeld(*z, "FiBuExport").asInteger() == 1;
    const double betrag = zfeld(*z, "Betrag").asFloat();
    // Starts with the part that was never allocated, and each allocation given back adds its
    // amount. A payment of 100 with 20 free and allocations of 50 and 30 arrives at 100 again.
    double frei = zfeld(*z, "BetragFrei").asFloat();
    double gebuehren = s.Gebuehren;

    buchungen->setIndexName({});
    buchungen->setRange({zahlungId}, {zahlungId});
    // Collected first, because the second loop deletes and changes rows of this very range, which
    // would disturb a walk with next(). Allocations already reversed (2 and above) are left out,
    // so they are not given back twice.
    std::vector<db::Bookmark> offen;
    for (buchungen->first(); !buchungen->eof(); buchungen->next())
        if (zfeld(*buchungen, "FiBuExport").asInteger() < 2)
            offen.push_back(buchungen->bookmark());
    for (const db::Bookmark& m : offen) {
        buchungen->gotoBookmark(m);
        const QString nr = zfeld(*buchungen, "OffenePostenID").asString();
        try {
            const db::Field& opId = zfeld(*buchungen, "OffenePostenID");
            const double b = zfeld(*buchungen, "Betrag").asFloat();
            if (opId.isNull() || opId.asInteger() < 0) {
                // A pay-out, dunning fees or an overpayment: the money is free again.
                frei += b;
            } else if (b > kCent || zfeld(*buchungen, "BetragSkonto").asFloat() > kCent ||
                       gebuehren > 0 || s.ClearBankeinzug || s.ClearSkonto) {
                // An allocation without amount or discount gets here only when fees or one of the
                // two clear flags still have to reach its item.
                if (op->locate(QStringLiteral("ID"), {opId.asInteger()})) {
                    postenZurueck(*op, *buchungen, s, gebuehren);
                    frei += b;
                } else {
                    // A missing item does not stop the cancellation: the allocation is still
                    // reversed or deleted, but its amount is not counted in `frei`.
                    ui::showError(QStringLiteral("Offenen Posten Nr. ") + opId.asString() +
                                  QStringLiteral(" zum stornieren der zahlung nicht gefunden!"));
                }
            }
            // An exported allocation stays as reversed, so that accounting sees the reversal.
            if (zfeld(*buchungen, "FiBuExport").asInteger() == 1) {
                buchungen->edit();
                zfeld(*buchungen, "FiBuExport").setValue(2);
                buchungen->post();
            } else {
                // State 2 was filtered out and 1 is handled above, so this row was not handed to
                // accounting and can go entirely.
                buchungen->deleteRecord();
            }
        } catch (const StornoFehler&) {
            // Already carries its text and item number. As a std::exception it would otherwise be
            // wrapped a second time by the last handler.
            throw;
        } catch (const db::Aborted&) {
            throw;
        } catch (const std::exception& e) {
            // Named after the allocation's open item in the error log.
            throw StornoFehler(QString::fromUtf8(e.what()) +
                                   QStringLiteral("|Fehler bei der Stornierung der Zahlung!"),
                               nr);
        }
    }
    // Lifts the range, since a caller's cursor set may be used for further payments.
    buchungen->cancelRange();

    // Only tells and does not stop the step. With 100.00 paid, 100.01 released is above 100.009
    // and is reported; releasing less than was paid is not.
    if (betrag + kSummenToleranz < frei)
        ui::showError(QStringLiteral("Summendifferenz: Zahlung ") + allgemeineZahl(betrag) +
                      QStringLiteral(", freigegeben ") + allgemeineZahl(frei) +
                      QStringLiteral("!"));
    if (!exportiert) {
        // Ends the edit mode opened above before the record is deleted.
        z->cancel();
        z->deleteRecord();
        return true;
    }
    // Uses the payment's own amount and not the sum `frei`, so an item that was not found leaves
    // no part of it missing.
    zfeld(*z, "BetragFrei").setValue(betrag);
    zfeld(*z, "FiBuExport").setValue(2);
    z->post();
    return true;
}

bool ZahlungStornieren(TDatenModul& dm, int zahlungId, const ZahlungStorno& s) {
    // Links in the file archive keep the payment: nothing is taken back then.
    const auto& checkLinks = dm.hooks().checkLinks;
    // The hook is optional; when none is set, the payment is cancelled without this check.
    if (checkLinks && checkLinks(kArchivZahlung, zahlungId))
        return false;
    // Declared outside the block because they are filled inside the transaction and used after it
    // has ended.
    QString fehler, bericht, kontext;
    // Boxes of the step wait for the commit or the rollback.
    ui::MessagesAfterwards danach;
    {
        db::Transaction tx(*dm.database());
        try {
            // A false result skips the commit and leaves the block like a caught exception does,
            // so both are rolled back.
            if (ZahlungStornierenSchritt(dm, zahlungId, s, fehler)) {
                tx.commit();
                return true;
            }
        } catch (const db::Aborted&) {
            // A rule refused and said why.
        } catch (const StornoFehler& e) {
            bericht = QString::fromUtf8(e.what());
            kontext = e.kontext();
        } catch (const std::exception& e) {
            bericht = QString::fromUtf8(e.what()) +
                      QStringLiteral("|Fehler bei der Stornierung der Zahlung!");
        }
        danach.forget();
    }  // rolled back here, before anything is shown
    // A failure goes to the error report, a refusal into a box. After db::Aborted both texts are
    // empty and nothing more is shown here.
    if (!bericht.isEmpty())
        core::ReportError(QStringLiteral("ZahlungStornieren"), kontext, bericht);
    else if (!fehler.isEmpty())
        ui::showError(fehler);
    return false;
}

}  // namespace vx::accounting::records
