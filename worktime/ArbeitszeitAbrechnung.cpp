// The settlement run on the tables: read, walk, ask, write in one transaction; the
// flexitime-limit check of a stamp.
#include "worktime/TDatenModulArbeitszeit.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "worktime/FlexitimeLimits.h"
#include "worktime/ModelChecks.h"
#include "worktime/TableValues.h"
#include "worktime/WorktimeTexts.h"

#include <algorithm>

namespace vx::worktime {

using namespace detail;

// Compares the balance as it stood before today with the limits of the contract valid on that day
// and shows a warning if one results. The employee is the current user in mode 0 and the current
// TBenutzer row from mode 2 up; in mode 1, or with that table closed, the id stays 0 and nothing
// is checked.
void TDatenModulArbeitszeit::CheckFlexitimeLimits() {
    try {
        int employee = 0;
        if (EingabeModus == 0)
            employee = core::toolsGlobals().CurrentUserID;
        else if (EingabeModus >= 2 && dm_.TBenutzer && dm_.TBenutzer->isOpen())
            employee = dm_.TBenutzer->fieldByName("ID").asInteger();
        if (employee < 1)
            return;
        const QDate today = core::Clock::today();
        auto records = ownCursor(dm_, TArbeitszeiten);
        records->setRange({employee}, {employee});
        // The newest record before today's first one.
        std::optional<int> g;
        QDate recordDay;
        bool todayFound = false;
        // Walks back from the end of the employee's range and relies on its rows being in date
        // order. With rows on 3 March, 4 March and two on today's 5 March, the two are skipped and
        // the balance of 4 March is taken. If the last row is not from today, the loop breaks at
        // once and g stays empty, so the check needs a record of today.
        for (records->last(); !records->bof(); records->prior()) {
            const QDate d = records->fieldByName("Datum").asDate();
            if (d == today) {
                todayFound = true;
                continue;
            }
            if (d < today && todayFound) {
                g = records->fieldByName("GleitZeit").asInteger();
                recordDay = d;
            }
            break;
        }
        if (!g)
            return;
        const auto report = [](const QString& text) {
            core::ReportError(QStringLiteral("PersonalZeiterfassung"), QStringLiteral("Anmeldung"),
                              QStringLiteral("Prüfung der Gleitzeitgrenzen:\r") + text);
        };
        auto contracts = ownCursor(dm_, TBenutzerAZ);
        contracts->setRange({employee}, {employee});
        QString grenzen;
        bool found = false;
        // There is no early exit: each matching row overwrites the one before, so with rows in
        // ascending DatumAb the latest start on or before recordDay wins. Starts on 1 January and
        // 1 July give the January row for 15 March and the July row for 2 July.
        for (contracts->first(); !contracts->eof(); contracts->next()) {
            const QDate ab = contracts->fieldByName("DatumAb").asDate();
            if (ab.isValid() && ab <= recordDay) {
                grenzen = str(*contracts, "GrenzenIDa");
                found = true;
            }
        }
        if (!found) {
            report(QStringLiteral("Die Mitarbeiterdaten für den ") + DayText(recordDay) +
                   QStringLiteral(" konnten nicht geladen werden!"));
            return;
        }
        // A contract that names no limits is a normal case and ends the check silently, unlike the
        // missing contract above.
        if (grenzen.isEmpty())
            return;
        auto limits = ownCursor(dm_, TAZGrenzen);
        if (!limits->findKey({grenzen})) {
            report(QStringLiteral("Die Grenzwerte ") + grenzen +
                   QStringLiteral(" konnten nicht geladen werden!"));
            return;
        }
        const Limits l{grenzen, opt(*limits, "Verarbeitung"), opt(*limits, "GrenzeUnten"),
                       opt(*limits, "GrenzeOben"), opt(*limits, "VerwertungsEinheit")};
        const QString warning = FlexitimeLimitWarning(*g, l);
        if (!warning.isEmpty())
            ui::showWarning(warning);
    } catch (const std::exception&) {
        // The check never stops a stamp.
    }
}

// Collects the employee's records and contracts, the general records and the master tables as
// plain values, so SettleWalk gets its input without a cursor. Records and balances are pushed in
// the same pass: in.stored[i] belongs to in.records[i], and writeResult relies on that order again
// when it matches rows by position.
SettleInput TDatenModulArbeitszeit::readInput(int employee) {
    SettleInput in;
    auto records = ownCursor(dm_, TArbeitszeiten);
    records->setRange({employee}, {employee});
    for (records->first(); !records->eof(); records->next()) {
        db::Table& r = *records;
        in.records.push_back(WorkRecord{employee, r.fieldByName("Datum").asDate(),
                                        str(r, "MeldeArt"), opt(r, "ZeitVon"), opt(r, "ZeitBis"),
                                        str(r, "MeldeCodeIDa")});
        in.stored.push_back(Balances{
            r.fieldByName("GleitZeit").asInteger(), r.fieldByName("UeberStunden").asInteger(),
            r.fieldByName("Urlaub").asFloat(), r.fieldByName("UrlaubVorjahr").asFloat(),
            r.fieldByName("UrlaubGenommen").asFloat()});
    }
    // Rows with BenutzerID 0 are the ones input mode 1 creates, with MeldeArt 8. They go into
    // in.general and not into in.records, because the positions in in.records must match the
    // employee's own rows.
    records->setRange({0}, {0});
    for (records->first(); !records->eof(); records->next())
        if (str(*records, "MeldeArt") == QLatin1String("8"))
            in.general.push_back(WorkRecord{
                0, records->fieldByName("Datum").asDate(), QStringLiteral("8"),
                opt(*records, "ZeitVon"), opt(*records, "ZeitBis"), str(*records, "MeldeCodeIDa")});
    auto rules = ownCursor(dm_, TAZRundung);
    for (rules->first(); !rules->eof(); rules->next()) {
        db::Table& r = *rules;
        in.rules.push_back(
            RoundingRule{r.fieldByName("DatumAb").asDate(), opt(r, "ZeitVonArt"),
                         opt(r, "ZeitVonWertIG"), opt(r, "ZeitVonWertAG"), opt(r, "ZeitBisArt"),
                         opt(r, "ZeitBisWertIG"), opt(r, "ZeitBisWertAG"), opt(r, "PauseVonArt"),
                         opt(r, "PauseVonWert"), opt(r, "PauseBisArt"), opt(r, "PauseBisWert"),
                         opt(r, "RundenAnfang"), opt(r, "RundenEnde")});
    }
    auto contracts = ownCursor(dm_, TBenutzerAZ);
    contracts->setRange({employee}, {employee});
    for (contracts->first(); !contracts->eof(); contracts->next()) {
        db::Table& c = *contracts;
        in.contracts.push_back(Contract{c.fieldByName("DatumAb").asDate(), opt(c, "JahresUrlaub"),
                                        str(c, "ZeitenIDa"), str(c, "ZuschlagIDa"),
                                        str(c, "GrenzenIDa")});
    }
    auto models = ownCursor(dm_, TAZZeiten);
    for (models->first(); !models->eof(); models->next()) {
        db::Table& m = *models;
        TimeModel t;
        t.ida = str(m, "IDa");
        // Field names count the days from 1, the arrays from 0: for base "Pause1Von" and d = 2 the
        // field is "Pause1Von3" and its value lands in into[2].
        const auto day = [&](std::array<Opt, 7>& into, const char* base) {
            for (int d = 0; d < 7; ++d)
                into[size_t(d)] = opt(m, QString::fromLatin1(base) + QString::number(d + 1));
        };
        day(t.soll, "SollStunden");
        day(t.gleitVon, "GleitZeitVon");
        day(t.gleitBis, "GleitZeitBis");
        day(t.kernVon, "KernZeitVon");
        day(t.kernBis, "KernZeitBis");
        day(t.pause1Von, "Pause1Von");
        day(t.pause1Bis, "Pause1Bis");
        day(t.pause2Von, "Pause2Von");
        day(t.pause2Bis, "Pause2Bis");
        t.pause1Bezahlt = m.fieldByName("Pause1Bezahlt").asBoolean();
        t.pause2Bezahlt = m.fieldByName("Pause2Bezahlt").asBoolean();
        t.halberTag = opt(m, "HalberTag");
        in.models.push_back(t);
    }
    auto limits = ownCursor(dm_, TAZGrenzen);
    for (limits->first(); !limits->eof(); limits->next())
        in.limits.push_back(Limits{str(*limits, "IDa"), opt(*limits, "Verarbeitung"),
                                   opt(*limits, "GrenzeUnten"), opt(*limits, "GrenzeOben"),
                                   opt(*limits, "VerwertungsEinheit")});
    auto surcharges = ownCursor(dm_, TAZZuschlag);
    for (surcharges->first(); !surcharges->eof(); surcharges->next()) {
        db::Table& s = *surcharges;
        SurchargeModel m;
        m.ida = str(s, "IDa");
        for (int c = 0; c < 3; ++c) {
            const QString n = QString::number(c + 1);
            m.zeitBis[size_t(c)] = opt(s, QStringLiteral("ZeitBis") + n);
            m.zeitAb[size_t(c)] = opt(s, QStringLiteral("ZeitAb") + n);
            db::Field& p = s.fieldByName(QStringLiteral("Zuschlag") + n);
            if (!p.isNull())
                m.zuschlag[size_t(c)] = p.asFloat();
        }
        in.surcharges.push_back(m);
    }
    auto codes = ownCursor(dm_, TAZMeldeCode);
    for (codes->first(); !codes->eof(); codes->next())
        in.codes.push_back(
            ReportCode{str(*codes, "IDa"), str(*codes, "Bezeichnung"), opt(*codes, "Verrechnung")});
    in.urlaubsKredit = DatenModulIni() && DatenModulIni()->System.UrlaubsKredit;
    in.pausenStempeln = dm_.TBenutzer && dm_.TBenutzer->isOpen() &&
                        dm_.TBenutzer->findField("AZPausenStempeln") &&
                        dm_.TBenutzer->fieldByName("AZPausenStempeln").asBoolean();
    return in;
}

// Stores the recalculated balances in the employee's rows and appends the settlement record if the
// walk produced one. Failure is reported by throwing; a normal end returns true. An error on any
// row leaves the function before commit(), so the caller has to treat the whole result as not
// written.
bool TDatenModulArbeitszeit::writeResult(int employee, const SettleInput& in,
                                         const SettleResult& r) {
    auto records = ownCursor(dm_, TArbeitszeiten);
    records->setRange({employee}, {employee});
    std::vector<db::Bookmark> marks;
    for (records->first(); !records->eof(); records->next())
        marks.push_back(records->bookmark());
    // The bookmarks were taken in the same range and order as in readInput, so marks[n] is the row
    // of in.records[n]. A different count means that rows were added or removed since then and the
    // positions no longer match. Throwing here, before the transaction starts, keeps balances from
    // landing on the wrong day.
    if (marks.size() != in.records.size())
        throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("Arbeitszeiten"));
    db::Transaction tx(*dm_.database());
    // The records are locked and read in groups, not one by one.
    constexpr std::size_t kGroup = 500;
    for (std::size_t i = 0; i < r.balances.size(); ++i) {
        const RecordBalances& b = r.balances[i];
        // With 1200 balances this runs at i = 0, 500 and 1000 and locks 500, 500 and 200 rows;
        // min() cuts the last group. The group is built from balances[j].index and not from j,
        // because the balances need not cover every row of the employee.
        if (i % kGroup == 0) {
            std::vector<db::Bookmark> group;
            for (std::size_t j = i; j < std::min(r.balances.size(), i + kGroup); ++j)
                group.push_back(marks[r.balances[j].index]);
            records->lockForEdit(group, i == 0);
        }
        records->gotoBookmark(marks[b.index]);
        records->edit();
        records->fieldByName("GleitZeit").setAsInteger(b.balances.gleitZeit);
        records->fieldByName("UeberStunden").setAsInteger(b.balances.ueberStunden);
        records->fieldByName("Urlaub").setAsFloat(b.balances.urlaub);
        records->fieldByName("UrlaubVorjahr").setAsFloat(b.balances.urlaubVorjahr);
        records->fieldByName("UrlaubGenommen").setAsFloat(b.balances.urlaubGenommen);
        records->post();
    }
    if (r.settlement) {
        const SettlementRecord& s = *r.settlement;
        records->append();
        records->fieldByName("BenutzerID").setAsInteger(employee);
        records->fieldByName("Datum").setAsDate(s.datum);
        // MeldeArt 9 marks a settlement record; the beforeEdit rule in installRules recognises
        // such a row by this value and refuses to change it.
        records->fieldByName("MeldeArt").setAsString(QStringLiteral("9"));
        setOpt(*records, "ZeitVon", s.zeitVon);
        setOpt(*records, "ZeitBis", s.zeitBis);
        records->fieldByName("GleitZeit").setAsInteger(s.balances.gleitZeit);
        records->fieldByName("UeberStunden").setAsInteger(s.balances.ueberStunden);
        records->fieldByName("Urlaub").setAsFloat(s.balances.urlaub);
        records->fieldByName("UrlaubVorjahr").setAsFloat(s.balances.urlaubVorjahr);
        records->fieldByName("UrlaubGenommen").setAsFloat(s.balances.urlaubGenommen);
        core::SetAuditFields(*records, true);
        records->post();
    }
    tx.commit();
    // The edit locks are let go after the commit, so the rows stay locked until their new balances
    // are stored.
    records->releaseEditLocks();
    return true;
}

// Recalculates, books (buchen) or prints (drucken) for the employee of the current TArbeitszeiten
// row. A print writes nothing and leaves the pending recalculation date alone. Otherwise the
// balances returned by the walk are written even if it ended with an abort, which is shown
// afterwards. The result is true when the walk did not abort and no needed write failed.
bool TDatenModulArbeitszeit::CalcAbrechnung(bool buchen, bool drucken, const QDate& abDatum,
                                            const QDate& abrDatum) {
    // A print of the settlement just booked leaves its mark.
    if (!drucken)
        AbrechnungGebucht = false;
    const bool current = TArbeitszeiten.isOpen() && !TArbeitszeiten.isEmpty() &&
                         !TArbeitszeiten.fieldByName("BenutzerID").isNull();
    // Without a current row there is no employee to calculate for, so the pending date is cleared
    // here. The failed read further down returns without clearing it, and the recalculation stays
    // due.
    if (!current) {
        ui::showError(SettleAbort{abDatum, QStringLiteral("Kein Datensatz vorhanden")}.message());
        SetRecalcFrom(QDate());
        return false;
    }
    const int employee = TArbeitszeiten.fieldByName("BenutzerID").asInteger();
    const db::Bookmark remembered = TArbeitszeiten.bookmark();
    SettleInput in;
    try {
        in = readInput(employee);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CalcAbrechnung"), QString::number(employee),
                          QString::fromUtf8(e.what()));
        return false;
    }
    in.abDatum = abDatum;
    // A plain recalculation passes an invalid settlement date; the caller's abrDatum counts only
    // when booking or printing.
    in.abrDatum = buchen || drucken ? abrDatum : QDate();
    in.buchen = buchen;
    in.drucken = drucken;
    in.neuBerechnenAb = NeuBerechnenAb;
    in.abrMonat = AbrMonat;
    in.abrJahr = AbrJahr;

    const QString mitarbeiter =
        QString::number(employee) + QStringLiteral(" - ") +
        (dm_.TBenutzer && dm_.TBenutzer->isOpen() ? str(*dm_.TBenutzer, "Name") : QString());
    SettleDialogs dialogs;
    dialogs.error = [](const QString& text) { ui::showError(text); };
    // An empty answer means that nothing is to be booked. It results from a No to the question
    // about missing records, from a missing buchenDialog callback, or from that dialog itself. The
    // question comes first, so a No spares the user the booking dialog.
    dialogs.decide = [&](const BookingPoint& p) -> std::optional<BookingChoice> {
        if (p.datensaetzeFehlen &&
            !ui::askYesNo(QStringLiteral("Es fehlen Datensätze!\rWollen Sie die Abrechnung "
                                         "dennoch buchen?")))
            return std::nullopt;
        if (!buchenDialog)
            return std::nullopt;
        return buchenDialog(mitarbeiter, p.gleitZeit, p.ueberStunden);
    };
    if (drucken) {
        // Druck is reset before the run and then filled before each druckZeile() call, because
        // that callback takes no argument and the line has to be in place by then. Without a
        // druckZeile the lambda returns false.
        Druck = DruckWerte();
        dialogs.print = [this](const DruckWerte& line) {
            Druck = line;
            return druckZeile && druckZeile();
        };
    }
    const SettleResult r = SettleWalk(in, dialogs);
    DatensaetzeFehlen = r.datensaetzeFehlen;

    bool written = true;
    if (!drucken) {
        try {
            writeResult(employee, in, r);
            AbrechnungGebucht = bool(r.settlement);
        } catch (const std::exception& e) {
            written = false;
            core::ReportError(QStringLiteral("CalcAbrechnung"), QString::number(employee),
                              r.settlement ? QStringLiteral("Fehler beim Speichern des "
                                                            "Buchungssatzes!")
                                           : QString::fromUtf8(e.what()),
                              false, QString::fromUtf8(e.what()));
        }
    }
    if (r.abort)
        ui::showError(r.abort->message());
    // Balances that could not be written stay pending.
    if (!drucken && written)
        SetRecalcFrom(QDate());
    // The balances were written through another cursor, so this table is read again before the
    // former row is looked up. The bookmark is tested first because that row may be gone by now.
    TArbeitszeiten.refresh();
    if (TArbeitszeiten.bookmarkValid(remembered))
        TArbeitszeiten.gotoBookmark(remembered);
    return written && !r.abort;
}

}  // namespace vx::worktime
