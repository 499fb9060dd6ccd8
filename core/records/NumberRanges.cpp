/*
 * Draws, gives back, sets and reads the counters in the columns Nummer1 to Nummer12.
 * NummerVergeben is the way in: it brings the table to its default index, finds the row by key or
 * by date, and passes every mode but reading to counterStep, which locks the row, changes the
 * counter and posts it. The result -1 means that no number was had or nothing was changed; locked_
 * and liabilityYear_ hold further details of the last call and are reset by the next. The document
 * functions near the end take group, date and number from a record and go through the same path.
 */
#include "core/records/NumberRanges.h"

#include "core/records/AuditStamp.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QThread>
#include <array>
#include <limits>
#include <optional>

namespace vx::core {

namespace {

// The counter columns; an index outside them names no counter.
constexpr std::array<const char*, 12> kCounters = {"Nummer1", "Nummer2",  "Nummer3",  "Nummer4",
                                                   "Nummer5", "Nummer6",  "Nummer7",  "Nummer8",
                                                   "Nummer9", "Nummer10", "Nummer11", "Nummer12"};

constexpr int kAttempts = 5;

// The index counts from 1, so 1 gives Nummer1 and 12 gives Nummer12, while 0 or 13 gives nullptr.
db::Field* counterField(db::Table& t, int index) {
    if (index < 1 || index > int(kCounters.size()))
        return nullptr;
    return &t.fieldByName(QLatin1String(kCounters[size_t(index - 1)]));
}

int intOf(db::Table& t, const char* field) {
    return t.fieldByName(QLatin1String(field)).asInteger();
}

}  // namespace

NumberRanges::NumberRanges(db::Table& mandantNummern, NummernKontext context)
    : t_(mandantNummern), context_(std::move(context)), pause_([] { QThread::msleep(100); }) {}

// A step of 10 leaves the last digit of the number unchanged: with the flag set, a counter at
// 10000 for index 2 goes to 10010. Drawing and giving back must both use this step, or a returned
// number would not match.
int NumberRanges::NummernSchritt(int code, int index) const {
    return code == NummernStamm && (index == 2 || index == 3) && context_.kontenMitPruefziffer ? 10
                                                                                               : 1;
}

// Finds the range with the latest AbDatum not after the date, relying on rows ordered by owner,
// code and AbDatum. With ranges from January and July, a date in March lands on July, which does
// not cover it, and one step back reaches January. A date after the last range can land on a row
// of another code, and the same step back helps.
bool NumberRanges::findRange(int owner, int code, const QDate& date) {
    t_.findNearest({owner, code, date});
    auto covers = [&] {
        if (t_.isEmpty() || intOf(t_, "MandantID") != owner || intOf(t_, "Code") != code)
            return false;
        const QDate from = t_.fieldByName(QStringLiteral("AbDatum")).asDate();
        // A range without AbDatum has no lower limit and covers any date.
        return !from.isValid() || from <= date;
    };
    if (covers())
        return true;
    if (!t_.prior())
        return false;
    return covers();
}

// Inside a transaction a store another program holds cannot be had before it ends: no box and
// no retry here, the transaction's owner rolls back and asks as for a locked counter.
bool NumberRanges::busyInTransaction(const db::DbError& e) const {
    return e.code() == db::ErrorCode::StoreBusy && t_.database().inTransaction();
}

bool NumberRanges::lockCounter() {
    for (;;) {
        // The constant counts the retries after the first try: attempts 0 to 5 make six tries with
        // five pauses, half a second in all with the constructor's 100 ms pause.
        for (int attempt = 0; attempt <= kAttempts; ++attempt) {
            if (attempt > 0)
                pause_();
            try {
                t_.edit();
                locked_ = false;
                return true;
            } catch (const db::DbError& e) {
                // A store another program held past the wait is asked about as a lock is.
                if (e.code() != db::ErrorCode::RecordLocked && e.code() != db::ErrorCode::StoreBusy)
                    throw;
                if (busyInTransaction(e)) {
                    locked_ = true;
                    return false;
                }
            }
        }
        // Set before the question, so that the caller can tell a lock from other failures when
        // asking is off or the answer is No. Yes starts another full round, and a successful edit
        // clears the flag.
        locked_ = true;
        if (!askWhenLocked_)
            return false;
        ui::MessageRequest ask;
        ask.kind = ui::MessageKind::Error;
        ask.text = QStringLiteral("Fehler beim Laden der Nummer!\nErneut versuchen?");
        ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(ask) != ui::DialogResult::Yes)
            return false;
    }
}

QString NumberRanges::missingText(int code, int index) const {
    QString what;
    // Each fragment begins with the ending that "kein" needs: "kein" and "e Adressnummer" give
    // "keine Adressnummer", while " Debitorenkonto" starts with a blank.
    switch (code) {
        case NummernMitarbeiter:
            what = QStringLiteral("e Mitarbeiternummer");
            break;
        case NummernStamm:
            what = index == 1   ? QStringLiteral("e Adressnummer")
                   : index == 2 ? QStringLiteral(" Debitorenkonto")
                   : index == 3 ? QStringLiteral(" Kreditorenkonto")
                                : QStringLiteral(" ERROR");
            break;
        case NummernBelege:
            what = QStringLiteral("e Nummer für ") +
                   (context_.belegArtName ? context_.belegArtName(index) : QString());
            break;
        case NummernVerbindlichkeiten:
            what = QStringLiteral("e Nummer für Verbindlichkeiten");
            break;
        default:
            what = QStringLiteral("ERROR");
    }
    return QStringLiteral("Im Mandantenstamm ist kein") + what + QStringLiteral(" hinterlegt!");
}

QString NumberRanges::exhaustedText(int code, int index) const {
    QString what;
    switch (code) {
        case NummernMitarbeiter:
            what = QStringLiteral("Mitarbeiternummern");
            break;
        case NummernStamm:
            what = index == 1   ? QStringLiteral("Adressnummern")
                   : index == 2 ? QStringLiteral("Debitorenkonten")
                                : QStringLiteral("Kreditorenkonten");
            break;
        case NummernBelege:
            what = context_.belegArtName ? context_.belegArtName(index) : QString();
            break;
        default:
            what = QStringLiteral("Verbindlichkeiten");
    }
    return QStringLiteral("Der Nummernkreis für ") + what +
           QStringLiteral(" ist erschöpft: es kann keine weitere Nummer vergeben werden!");
}

// Returns the drawn number when drawing and 1 after a successful give-back or set. The row must
// already be the current one, as NummerVergeben leaves it.
int NumberRanges::counterStep(int mode, int owner, int code, int index, int number) {
    int result = -1;
    try {
        // An index without a counter is turned away before the record is locked.
        db::Field* counter = counterField(t_, index);
        if (!counter)
            return -1;
        if (!lockCounter())
            return -1;
        counter = counterField(t_, index);
        const int step = NummernSchritt(code, index);
        // Drawing and giving back are no user's edit of the record.
        std::optional<SkipNextEditStamp> skip;
        switch (mode) {
            case NummerZiehen:
                if (counter->isNull()) {
                    // The edit is cancelled before the box opens, so the counter is not held while
                    // the user reads the message.
                    t_.cancel();
                    ui::showError(missingText(code, index));
                    return -1;
                }
                // The value may only be read under the lock; read earlier, two programs could draw
                // the same number.
                result = counter->asInteger();
                // The counter's next value must fit: a wrapped counter would hand out numbers
                // that were drawn long ago.
                if (result > std::numeric_limits<int>::max() - step) {
                    t_.cancel();
                    ui::showError(exhaustedText(code, index));
                    return -1;
                }
                // The counter holds the next number to hand out: at 1000 with step 1, the caller
                // gets 1000 and 1001 is stored.
                counter->setValue(result + step);
                // Declared outside the switch, the guard still holds when post() runs.
                // NummerSetzen leaves it empty, so setting a counter counts as an edit.
                skip.emplace();
                break;
            case NummerZurueck:
                // A number goes back only if it was the last one drawn. For number 1000 and step 1
                // the counter must stand at 1001 and returns to 1000; at 1002 a later number is
                // already out, so the counter stays and the result is -1. The sum is formed in 64
                // bits so that it cannot overflow.
                if (!counter->isNull() && qint64(counter->asInteger()) == qint64(number) + step) {
                    counter->setValue(number);
                    result = 1;
                }
                skip.emplace();
                break;
            case NummerSetzen:
                // Any number below 1 empties the counter, after which drawing reports it as
                // missing.
                if (number < 1)
                    counter->clear();
                else
                    counter->setValue(number);
                result = 1;
                break;
            default:
                t_.cancel();
                return -1;
        }
        t_.post();
    } catch (const std::exception& e) {
        // An edit left open would keep the counter locked for others, so it is cancelled before
        // anything is reported.
        if (t_.state() == db::State::Edit || t_.state() == db::State::Insert)
            t_.cancel();
        if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && busyInTransaction(*d)) {
            locked_ = true;
            return -1;
        }
        const QString message = dynamic_cast<const db::DbError*>(&e)
                                    ? static_cast<const db::DbError&>(e).message()
                                    : QString::fromUtf8(e.what());
        ReportError(QStringLiteral("SatzNummer"),
                    QStringLiteral("M%1:%2-%3-%4-").arg(owner).arg(mode).arg(code).arg(index),
                    message, true);
        return -1;
    }
    return result;
}

// The date matters only for documents and liabilities, and the number only for giving back and
// setting.
int NumberRanges::NummerVergeben(int mode, int code, int index, const QDate& date, int number) {
    liabilityYear_ = -1;
    locked_ = false;
    try {
        if (!t_.isOpen())
            t_.open();
        // The searches below pass their values in the order owner, code, date, which fits the
        // default index only; the refresh then brings in counters changed by other programs.
        if (!t_.indexName().isEmpty() || !t_.indexFieldNames().isEmpty())
            t_.setIndexName(QString());
        t_.refresh();
        // Staff numbers are kept under owner 0 whatever the context says, while the other codes
        // take their owner from it.
        const int owner = code == NummernMitarbeiter ? 0
                          : code == NummernStamm     ? context_.adressMandantId
                                                     : context_.mandantId;
        if (code == NummernMitarbeiter || code == NummernStamm) {
            bool found = t_.findKey({owner, code});
            // Only setting creates a missing row; the other modes return -1 without a message. The
            // second search makes the new row current for counterStep.
            if (!found && mode == NummerSetzen) {
                t_.append();
                t_.fieldByName(QStringLiteral("MandantID")).setValue(owner);
                t_.fieldByName(QStringLiteral("Code")).setValue(code);
                t_.post();
                found = t_.findKey({owner, code});
            }
            if (!found)
                return -1;
        } else if (code == NummernBelege || code == NummernVerbindlichkeiten) {
            if (!findRange(owner, code, date)) {
                // Only drawing tells the user about a missing range; reading, giving back and
                // setting just return -1.
                if (mode == NummerZiehen)
                    ui::showError(QStringLiteral("Für das Beleg-Datum ") +
                                  date.toString(QStringLiteral("dd.MM.yyyy")) +
                                  QStringLiteral(" ist kein Nummernkreis definiert!"));
                return -1;
            }
            if (code == NummernVerbindlichkeiten) {
                // The caller's index is ignored for liabilities: Nummer2 is their counter, and
                // Nummer1 holds the year that VerbindlichkeitNummer picks up afterwards.
                index = 2;
                const db::Field& year = t_.fieldByName(QStringLiteral("Nummer1"));
                if (!year.isNull())
                    liabilityYear_ = year.asInteger();
            }
            // Credit notes, group 5, share the invoice counter of group 4 when the range says so.
            // The switch applies to every mode, so a number is given back to the counter it came
            // from.
            if (index == 5 && intOf(t_, "GutschriftWieRechnung") == 1)
                index = 4;
        } else {
            return -1;
        }
        // Reading takes no lock, so another program may draw the number right after it was read.
        if (mode == NummerLesen) {
            db::Field* counter = counterField(t_, index);
            return counter && !counter->isNull() ? counter->asInteger() : -1;
        }
        return counterStep(mode, owner, code, index, number);
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("SatzNummer"),
                    QStringLiteral("M%1:%2-%3-%4-")
                        .arg(code == NummernStamm ? context_.adressMandantId : context_.mandantId)
                        .arg(mode)
                        .arg(code)
                        .arg(index),
                    e.message(), true);
        return -1;
    }
}

int NumberRanges::NaechsteBelegNummer(db::Table& belege) {
    return NummerVergeben(NummerZiehen, NummernBelege, intOf(belege, "GruppeID"),
                          belege.fieldByName(QStringLiteral("Belegdatum")).asDate());
}

bool NumberRanges::BelegNummerZurueckgeben(db::Table& belege) {
    const db::Field& date = belege.fieldByName(QStringLiteral("Belegdatum"));
    const QDate now = date.asDate();
    // While a record is edited, the old value is the date it was stored with. If that date lies in
    // another range than the present one, the number belongs to a different counter and is not
    // given back.
    const QVariant stored = belege.state() == db::State::Edit ? date.oldValue() : date.value();
    if (stored.isValid() && !stored.isNull() && stored.toDate() != now &&
        !GleicherNummernkreis(stored.toDate(), now))
        return false;
    // The ID of the document is the number that is returned.
    return NummerVergeben(NummerZurueck, NummernBelege, intOf(belege, "GruppeID"), now,
                          intOf(belege, "ID")) == 1;
}

bool NumberRanges::GleicherNummernkreis(const QDate& first, const QDate& second) {
    try {
        if (!t_.isOpen())
            t_.open();
        if (!t_.indexName().isEmpty() || !t_.indexFieldNames().isEmpty())
            t_.setIndexName(QString());
        t_.refresh();
        if (!findRange(context_.mandantId, NummernBelege, first))
            return false;
        // This must be read before the second search, which moves the same table to another row.
        // Two ranges count as one when their AbDatum is equal, and two empty dates are equal too.
        const QDate from = t_.fieldByName(QStringLiteral("AbDatum")).asDate();
        if (!findRange(context_.mandantId, NummernBelege, second))
            return false;
        return t_.fieldByName(QStringLiteral("AbDatum")).asDate() == from;
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("GleicherNummernkreis"), QString(), e.message(), true,
                    e.detail());
        return false;
    }
}

bool NumberRanges::VerbindlichkeitNummer(db::Table& v) {
    db::Field& lfdNr = v.fieldByName(QStringLiteral("LfdNr"));
    // A liability that already has its number draws no other, so saving it again uses up nothing.
    if (!lfdNr.isNull())
        return true;
    const int n = NummerVergeben(NummerZiehen, NummernVerbindlichkeiten, 0,
                                 v.fieldByName(QStringLiteral("BelegDatum")).asDate());
    if (n < 0) {
        ui::showError(QStringLiteral("Die Verbindlichkeit kann nicht gespeichert werden."));
        return false;
    }
    lfdNr.setValue(n);
    // The year stays at -1 when the range has none, and the record's Jahr is then left as it is.
    if (liabilityYear_ > 0)
        v.fieldByName(QStringLiteral("Jahr")).setValue(liabilityYear_);
    return true;
}

void NumberRanges::newRecord(db::Table& t) {
    // With 0 here, credit notes use their own counter until the range is changed.
    t.fieldByName(QStringLiteral("GutschriftWieRechnung")).setValue(0);
    SetAuditFields(t, false);
}

void NumberRanges::beforePost(db::Table& t) {
    // The skip that counterStep sets for drawing and giving back is consumed in this call.
    SetEditUser(t);
}

}  // namespace vx::core
