#pragma once

#include "core/tools/TextHook.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vx::db {
class DbError;
class Table;
}  // namespace vx::db

namespace vx::core {

// Counter kinds of MandantNummern.
enum NummernCode {
    NummernMitarbeiter = 0,
    NummernStamm = 1,
    NummernBelege = 2,
    NummernVerbindlichkeiten = 3
};
// What NummerVergeben does with the counter.
enum NummernModus { NummerLesen = 0, NummerZiehen = 1, NummerZurueck = 2, NummerSetzen = 3 };

// The values of the active client the counters depend on.
struct NummernKontext {
    int mandantId = -1;        // Mandant.ID: documents and liabilities
    int adressMandantId = -1;  // Mandant.AdressMandantID: address, debtor and creditor counters
    // Debtor and creditor accounts carry a check digit in the last place (accounting interface 3
    // with FibuVarialKontoInkl): their counters step by 10.
    bool kontenMitPruefziffer = false;
    // The plural name of a document group's documents (the document subsystem's BelegArtName).
    TextHook<int> belegArtName;
};

// The number ranges of MandantNummern: master-data counters per owning client, document and
// liability counters per client and start date. Drawing edits the counter record, which takes
// the engine's record lock, so that two workstations never get the same number. The lock ends
// with the counter's save, so a draw must not run inside an open transaction: another process
// could read the counter before that transaction commits.
class NumberRanges {
public:
    NumberRanges(db::Table& mandantNummern, NummernKontext context);

    void setContext(const NummernKontext& context) { context_ = context; }
    const NummernKontext& context() const { return context_; }
    // The pause between two attempts to lock a counter (100 ms); tests shorten it.
    void setRetryPause(std::function<void()> pause) { pause_ = std::move(pause); }

    // Whether a counter that stays locked asks "Erneut versuchen?" (the default) or fails at
    // once, so that a caller with an open transaction can roll it back and ask after it.
    void setAskWhenLocked(bool ask) { askWhenLocked_ = ask; }
    // The last call failed because its counter stayed locked, or because its store was held by
    // another program while a transaction was open (no box then, whatever the setting).
    bool counterLocked() const { return locked_; }

    // -1 when no counter applies or on failure; peek: the counter; draw: the number drawn;
    // give back and set: 1 when done.
    int NummerVergeben(int mode, int code, int index, const QDate& date, int number = 0);
    // The year of the liability range used by the last call (-1 when none).
    int verbindlichkeitJahr() const { return liabilityYear_; }
    // The step of a counter: 10 for checked debtor and creditor accounts, else 1.
    int NummernSchritt(int code, int index) const;

    // Draws the number of the current document of `belege` (GruppeID, Belegdatum).
    int NaechsteBelegNummer(db::Table& belege);
    // Gives back the number ID of the current document; true when it was the last drawn. Only
    // when the document's date, as stored and as now, lies in one range: after a date change
    // into another range the other range's counter is never stepped back.
    bool BelegNummerZurueckgeben(db::Table& belege);
    // True when both dates lie in the same document range of the client.
    bool GleicherNummernkreis(const QDate& first, const QDate& second);
    // Numbers a liability (LfdNr, Jahr, BelegDatum) that has none; false after the message.
    bool VerbindlichkeitNummer(db::Table& verbindlichkeit);

    // The events of the counter table.
    static void newRecord(db::Table& mandantNummern);
    static void beforePost(db::Table& mandantNummern);

private:
    bool findRange(int owner, int code, const QDate& date);
    bool lockCounter();
    bool busyInTransaction(const db::DbError& e) const;
    int counterStep(int mode, int owner, int code, int index, int number);
    QString missingText(int code, int index) const;
    // A counter whose next number would not fit.
    QString exhaustedText(int code, int index) const;

    db::Table& t_;
    NummernKontext context_;
    std::function<void()> pause_;
    int liabilityYear_ = -1;
    bool askWhenLocked_ = true;
    bool locked_ = false;
};

}  // namespace vx::core
