/*
 * Replays an employee's working-time records day by day and carries flexitime, overtime and leave
 * forward from a stored start balance. Walk::run opens each day with its general records, rounding
 * rule, contract and year, then passes the day's records to record, or the empty day to
 * dayWithoutRecords. Both can reach book, which settles once on the settlement date; record also
 * feeds the printed sheet. The state lives in the members of one Walk, so records must be in
 * ascending date order and a day must be opened before it is used. An abort keeps its first
 * message and ends the walk.
 */
#include "worktime/SettleWalk.h"

#include "core/tools/DateTools.h"
#include "worktime/RoundClockTime.h"

#include <algorithm>
#include <cmath>

namespace vx::worktime {

QString DayText(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString SettleAbort::message() const {
    return DayText(day) + QStringLiteral(": ") + text + QStringLiteral(".\rBuchen nicht möglich!");
}

namespace {

const QDate kOpenEnd{9999, 12, 31};

// Half to even, for den > 0.
long long roundHalfEvenDiv(long long num, long long den) {
    long long q = num / den;
    long long r = num % den;
    // C++ division truncates toward zero, so a negative remainder is shifted to give the floor.
    // Then 5 / 2 stays at 2, 7 / 2 goes to 4, and -5 / 2, taken as -3 with remainder 1, goes to
    // -2.
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        ++q;
    return q;
}

int val(const Opt& v) {
    return v.value_or(0);
}

// The last entry whose key matches, ignoring case; later entries win.
template <typename List>
auto lastWithIda(const List& list, const QString& ida) -> const typename List::value_type* {
    const typename List::value_type* found = nullptr;
    for (const auto& e : list)
        if (e.ida.compare(ida, Qt::CaseInsensitive) == 0)
            found = &e;
    return found;
}

// One run over one input. The object keeps references to the input and pointers into its vectors,
// so the input must outlive it unchanged, and another run needs a new object because balances,
// caches and print state carry on.
class Walk {
public:
    Walk(const SettleInput& in, const SettleDialogs& dialogs) : in_(in), dialogs_(dialogs) {}

    SettleResult run();

private:
    const SettleInput& in_;
    const SettleDialogs& dialogs_;
    SettleResult out_;
    bool cont_ = true;

    // Flexitime and overtime balance, both in minutes and both able to go negative.
    int g_ = 0, u_ = 0;
    // Leave in days: what is left of this year, what is left of the year before, and what was
    // taken this year.
    double urlaub_ = 0, vorjahr_ = 0, genommen_ = 0;
    int lastYear_ = 0;
    int aktJahresUrlaub_ = 0;
    QDate day_;
    QDate monthStart_, monthEnd_;
    // Last day that already has a line or was checked for a missing record; gaps are looked for
    // from the day after it.
    QDate lastLineDay_;
    QDate abDatum_;

    // The time sheet of a printing run.
    bool print_ = false;
    bool jobOk_ = true;
    bool carryPrinted_ = false;
    QString lastPrinted_;
    // Overtime since the last settlement, plain and weighted; a settlement record of another date
    // sets it to the overtime balance.
    int carryOver_ = 0;
    DruckWerte pv_;
    // What the day's absence took from overtime and from flexitime, kept for its printed line.
    int ueAbgezogen_ = 0, gzAbgezogen_ = 0;
    // The current work record as its line shows it: rounded times, net, overtime split.
    struct WorkLine {
        bool valid = false;
        int start = 0, end = 0, net = 0, plain = 0, surcharge = 0, weighted = 0;
        double prozent = 0;
    } line_;
    // The overlaps of the two unpaid breaks of the last net computation.
    std::array<int, 2> overlap_{0, 0};

    // Day state.
    int w_ = 1;
    // Billing kind of the day's general record; 0 when there is none or a record of the employee
    // has taken its place.
    int generalKind_ = 0;
    bool firstWork_ = true, paidDay_ = false, holiday_ = false, absenceBooked_ = false;
    bool break1Worked_ = false, break2Worked_ = false;
    // Target, half-day value and credited time of the day in minutes. Records change soll_ and
    // ist_ as they go, and the difference reaches the flexitime balance at the day's end.
    int soll_ = 0, half_ = 0, ist_ = 0;
    // False when the boundary chosen by the rounding rule is missing for the weekday; all work of
    // the day then counts as overtime.
    bool windowKnown_ = true;

    // Caches.
    const RoundingRule* rule_ = nullptr;
    QDate ruleUntil_;
    const Contract* contract_ = nullptr;
    QDate contractUntil_;
    const TimeModel* model_ = nullptr;
    const Limits* limits_ = nullptr;
    QString surchargeId_;
    bool surchargeKnown_ = false;
    const SurchargeModel* surcharge_ = nullptr;
    // Grows over the whole run, across contracts, and holds at most three different values.
    std::vector<long long> factors_;  // percent × 10000
    // Per day class the 1-based place in factors_; 0 means no surcharge.
    std::array<int, 3> classPos_{0, 0, 0};

    void abort(const QString& text) {
        if (!cont_)
            return;
        setAbort(day_.isValid() ? day_ : in_.abDatum, text);
        cont_ = false;
    }
    // Built in place: the compiler cannot follow a moved-in temporary through the optional.
    void setAbort(const QDate& day, const QString& text) {
        SettleAbort& a = out_.abort.emplace();
        a.day = day;
        a.text = text;
    }

    int idx() const { return w_ - 1; }
    int sollOf(int weekday) const { return model_ ? val(model_->soll[weekday - 1]) : 0; }

    void dayStart(const QDate& d);
    void applyGeneral(const QDate& d);
    int generalKindOf(const QDate& d) const;
    void loadRule(const QDate& d);
    void loadEmployee(const QDate& d);
    void yearChange(const QDate& d);
    bool openDay(const QDate& d, bool withRule);
    void takeLeave(double days, bool counted);
    void deduct(int minutes, bool fromOvertime);
    int netWorkMinutes(int start, int end);
    void split(int from, int to, int cls, int& plain, int& surcharge) const;
    void record(std::size_t i);
    void work(const WorkRecord& r, bool last);
    bool sameDayHalfAbsence(const QDate& d) const;
    void dayWithoutRecords(const QDate& d);
    void missingCheck(const QDate& d);
    void book(const QDate& d);

    int sollOn(const QDate& d) const;
    const ReportCode* generalCodeOn(const QDate& d) const;
    void emitLine();
    void dayTexts(const QDate& d);
    void printDays(const QDate& from, const QDate& to);
    void printRecord(std::size_t i, bool last);
};

// Starts a day: its general records, the rounding rule when asked, the contract, the year and
// the day's target; false when the walk stopped.
bool Walk::openDay(const QDate& d, bool withRule) {
    // The order matters: the date must be set before a step can abort with it, and the contract
    // must be loaded before the year change, which credits its annual leave, and before the
    // target, which comes from its model.
    dayStart(d);
    applyGeneral(d);
    // Days after the last record have no clock times to round and do without a rule.
    if (cont_ && withRule)
        loadRule(d);
    if (cont_)
        loadEmployee(d);
    if (!cont_)
        return false;
    yearChange(d);
    soll_ = sollOf(w_);
    return true;
}

void Walk::dayStart(const QDate& d) {
    day_ = d;
    w_ = core::IsoWeekday(d);
    generalKind_ = 0;
    firstWork_ = true;
    paidDay_ = holiday_ = absenceBooked_ = break1Worked_ = break2Worked_ = false;
}

int Walk::generalKindOf(const QDate& d) const {
    for (const WorkRecord& g : in_.general) {
        if (g.datum != d)
            continue;
        for (const ReportCode& c : in_.codes)
            if (c.ida.compare(g.meldeCodeIDa, Qt::CaseInsensitive) == 0)
                return val(c.verrechnung);
        // An unknown code gives 0, which applyGeneral refuses, while -1 means that the day has no
        // general record at all.
        return 0;
    }
    return -1;
}

bool Walk::sameDayHalfAbsence(const QDate& d) const {
    // An absence is a half day when its zeitBis is 1; any other value, also an unset one, means a
    // full day.
    for (const WorkRecord& r : in_.records)
        if (r.datum == d && r.meldeArt == QLatin1String("3") && r.zeitBis == 1)
            return true;
    return false;
}

void Walk::applyGeneral(const QDate& d) {
    const int kind = generalKindOf(d);
    if (kind < 0)
        return;
    generalKind_ = kind;
    switch (kind) {
        case 2:
            // The half-day mark is taken from the employee's absence of the same day only.
            if (sameDayHalfAbsence(d))
                abort(QStringLiteral("Keine halben Fehltage des Typs \"bezahlt\" erlaubt"));
            else
                paidDay_ = true;
            break;
        case 4:
            holiday_ = true;
            break;
        // These kinds take effect only when the day's balance is drawn, because the employee's own
        // absence can still replace them.
        case 3:
        case 5:
            break;
        case 6:
            abort(QStringLiteral("Meldecodes mit Überstunden können noch nicht verrechnet werden"));
            break;
        default:
            abort(QStringLiteral("Ungültiger Melde-Code im Allgemeinen Urlaub"));
    }
}

void Walk::loadRule(const QDate& d) {
    if (rule_ && ruleUntil_ > d)
        return;
    rule_ = nullptr;
    std::size_t found = in_.rules.size();
    for (std::size_t i = 0; i < in_.rules.size(); ++i) {
        const QDate ab = in_.rules[i].datumAb;
        // Latest start up to the day; of equal starts the first in the list stays. With rules from
        // 1 March and 1 June, a day in April gets the March rule, and 1 June reloads.
        if (ab.isValid() && ab <= d && (found == in_.rules.size() || ab > in_.rules[found].datumAb))
            found = i;
    }
    if (found == in_.rules.size()) {
        abort(QStringLiteral("Die Rundungswerte für den ") + DayText(d) +
              QStringLiteral(" konnten nicht geladen werden"));
        return;
    }
    rule_ = &in_.rules[found];
    ruleUntil_ = kOpenEnd;
    for (const RoundingRule& r : in_.rules)
        if (r.datumAb.isValid() && r.datumAb > rule_->datumAb && r.datumAb < ruleUntil_)
            ruleUntil_ = r.datumAb;
}

void Walk::loadEmployee(const QDate& d) {
    if (contract_ && contractUntil_ > d)
        return;
    contract_ = nullptr;
    for (const Contract& c : in_.contracts)
        if (c.datumAb.isValid() && c.datumAb <= d && (!contract_ || c.datumAb > contract_->datumAb))
            contract_ = &c;
    if (!contract_) {
        abort(QStringLiteral("Die Mitarbeiterdaten für den ") + DayText(d) +
              QStringLiteral(" konnten nicht geladen werden"));
        return;
    }
    // A contract that changes within the year leaves the current leave balance alone; its annual
    // leave is credited at the next year change.
    aktJahresUrlaub_ = val(contract_->jahresUrlaub);
    pv_.urlaub = aktJahresUrlaub_;
    contractUntil_ = kOpenEnd;
    for (const Contract& c : in_.contracts)
        if (c.datumAb.isValid() && c.datumAb > contract_->datumAb && c.datumAb < contractUntil_)
            contractUntil_ = c.datumAb;

    const auto quoted = [](const QString& key) -> QString {
        return QLatin1Char('"') + key + QLatin1Char('"');
    };
    model_ = lastWithIda(in_.models, contract_->zeitenIDa);
    if (!model_) {
        abort(QStringLiteral("Die Arbeitszeiten ") + quoted(contract_->zeitenIDa) +
              QStringLiteral(" konnten nicht geladen werden"));
        return;
    }
    limits_ = lastWithIda(in_.limits, contract_->grenzenIDa);
    if (!limits_) {
        abort(QStringLiteral("Die Gleitzeit-Grenzen ") + quoted(contract_->grenzenIDa) +
              QStringLiteral(" konnten nicht geladen werden"));
        return;
    }
    const SurchargeModel* surcharge = lastWithIda(in_.surcharges, contract_->zuschlagIDa);
    if (!surcharge) {
        abort(QStringLiteral("Die Zuschläge ") + quoted(contract_->zuschlagIDa) +
              QStringLiteral(" konnten nicht geladen werden"));
        return;
    }
    surcharge_ = surcharge;
    // The places worked out for the same surcharge model still hold, as factors_ only grows.
    if (surchargeKnown_ && surchargeId_ == contract_->zuschlagIDa)
        return;
    for (int c = 0; c < 3; ++c) {
        // A class without a percentage, or without a time before or after which it applies, earns
        // no surcharge.
        const bool none =
            !surcharge->zuschlag[c] || (val(surcharge->zeitBis[c]) < 1 && !surcharge->zeitAb[c]);
        if (none) {
            classPos_[c] = 0;
            continue;
        }
        // Whole numbers let equal percentages compare equal. Surcharges of 25, 50 and 50 percent
        // store 250000 and 500000 and give the places 1, 2 and 2.
        const long long p = std::llround(*surcharge->zuschlag[c] * 10000.0);
        const auto at = std::find(factors_.begin(), factors_.end(), p);
        if (at != factors_.end()) {
            classPos_[c] = int(at - factors_.begin()) + 1;
            continue;
        }
        if (factors_.size() >= 3) {
            abort(
                QStringLiteral("Es können maximal 3 unterschiedliche "
                               "Überstunden-Zuschlagswerte verarbeitet werden"));
            return;
        }
        factors_.push_back(p);
        classPos_[c] = int(factors_.size());
    }
    surchargeId_ = contract_->zuschlagIDa;
    surchargeKnown_ = true;
}

void Walk::yearChange(const QDate& d) {
    if (d.year() <= lastYear_)
        return;
    // Unused leave becomes the previous year's leave, replacing what was left there; overdrawn
    // leave is taken off the new year. With 30 days a year, 5 left gives 30 and 5, while -2 gives
    // 28 and 0.
    if (urlaub_ >= 0) {
        vorjahr_ = urlaub_;
        urlaub_ = aktJahresUrlaub_;
    } else {
        urlaub_ = aktJahresUrlaub_ + urlaub_;
        vorjahr_ = 0;
    }
    genommen_ = 0;
    lastYear_ = d.year();
}

void Walk::takeLeave(double days, bool counted) {
    const double asked = days;
    double d = days;
    // The previous year's leave goes first. For 2 days with 1.5 left from last year, that falls to
    // 0 and 0.5 comes off this year's.
    if (vorjahr_ < d && vorjahr_ > 0) {
        d -= vorjahr_;
        vorjahr_ = 0;
    } else if (vorjahr_ >= d) {
        vorjahr_ -= d;
        d = 0;
    }
    if (d > 0) {
        // Only with leave credit may this year's balance go below zero.
        if (d <= urlaub_ || in_.urlaubsKredit) {
            urlaub_ -= d;
        } else {
            abort(QStringLiteral("Kein ausreichender Urlaub zum Abbuchen vorhanden"));
            return;
        }
    }
    // Absences count as leave taken, manual bookings do not.
    if (counted)
        genommen_ += asked;
}

void Walk::deduct(int m, bool fromOvertime) {
    // The absence is credited like worked time, so the day's end does not charge the same minutes
    // to flexitime a second time.
    ist_ = m;
    if (fromOvertime) {
        // Overtime is used up first and flexitime gives the rest: 240 minutes against 100 of
        // overtime take 100 there and 140 from flexitime.
        if (m < u_) {
            u_ -= m;
            ueAbgezogen_ = m;
            m = 0;
        } else if (u_ > 0) {
            ueAbgezogen_ = u_;
            m -= u_;
            u_ = 0;
        }
    }
    if (m > 0) {
        g_ -= m;
        gzAbgezogen_ = m;
    }
}

int Walk::netWorkMinutes(int start, int end) {
    overlap_ = {0, 0};
    if (!holiday_ && !in_.pausenStempeln) {
        // A worked-through break is shown but not deducted.
        const auto overlap = [&](const Opt& von, const Opt& bis, bool paid) {
            if (!von || !bis || paid)
                return 0;
            // Only the part of the break inside the span counts: a break from 720 to 750 takes 30
            // minutes off work from 480 to 1020, leaving 510, but only 15 off work that starts at
            // 735.
            return std::max(0, std::min(end, *bis) - std::max(start, *von));
        };
        overlap_[0] =
            overlap(model_->pause1Von[idx()], model_->pause1Bis[idx()], model_->pause1Bezahlt);
        overlap_[1] =
            overlap(model_->pause2Von[idx()], model_->pause2Bis[idx()], model_->pause2Bezahlt);
    }
    return end - start - (break1Worked_ ? 0 : overlap_[0]) - (break2Worked_ ? 0 : overlap_[1]);
}

void Walk::split(int from, int to, int cls, int& plain, int& surcharge) const {
    // Time before zeitBis and time from zeitAb on earns the surcharge; what lies between is plain.
    // With limits 360 and 1200, work from 330 to 1260 gives 30 + 60 with surcharge and 840 plain.
    // The results are added to the sums passed in, so one record can be split in several calls.
    if (classPos_[cls] > 0) {
        const Opt& bis = surcharge_->zeitBis[cls];
        const Opt& ab = surcharge_->zeitAb[cls];
        if (val(bis) > 0 && from < *bis) {
            const int e = std::min(to, *bis);
            surcharge += e - from;
            from = e;
        }
        if (ab && *ab < to) {
            const int s = std::max(from, *ab);
            surcharge += to - s;
            to = s;
        }
    }
    plain += to - from;
}

void Walk::work(const WorkRecord& r, bool last) {
    // Emptied first, so that a record without a valid span does not print the figures of the one
    // before.
    line_ = WorkLine{};
    if (!r.zeitVon || !r.zeitBis || *r.zeitVon >= *r.zeitBis)
        return;
    const int i = idx();
    const int startBoundary =
        val(rule_->rundenAnfang) == 1 ? val(model_->kernVon[i]) : val(model_->gleitVon[i]);
    // The model holds minutes of the day, the record seconds, hence the factor 60. A clock-in
    // exactly on the boundary is still inside.
    const bool startInside = startBoundary * 60 <= *r.zeitVon;
    // Only the day's first clock-in and last clock-out follow the work rule; the edges between
    // them are rounded as break edges. From here on start and end are minutes.
    int start = RoundClockTime(*rule_, *r.zeitVon, true, firstWork_, windowKnown_ && startInside);
    const int endBoundary =
        val(rule_->rundenEnde) == 1 ? val(model_->kernBis[i]) : val(model_->gleitBis[i]);
    const bool endInside = endBoundary * 60 >= *r.zeitBis;
    int end = RoundClockTime(*rule_, *r.zeitBis, false, last, windowKnown_ && endInside);
    line_.valid = true;
    line_.start = start;
    line_.end = end;
    line_.net = netWorkMinutes(start, end);
    if (start < end) {
        const int cls = holiday_ ? 2 : (w_ <= 5 ? 0 : (w_ == 6 ? 1 : 2));
        int plain = 0;
        int surcharge = 0;
        // Work outside the flexitime window is overtime; work inside it, less breaks, counts
        // toward the target. With a window from 360 to 1140, work from 330 to 1200 gives 30 and 60
        // minutes of overtime and 780 for ist_ before breaks. On a holiday or without a known
        // window all of it is overtime.
        if (windowKnown_ && !holiday_) {
            const int ws = val(model_->gleitVon[i]);
            const int we = val(model_->gleitBis[i]);
            if (start < ws) {
                if (ws < end) {
                    split(start, ws, cls, plain, surcharge);
                    start = ws;
                } else {
                    // The work lies wholly before the window: start moves to end, so the net
                    // computation below adds 0.
                    split(start, end, cls, plain, surcharge);
                    start = end;
                }
            }
            if (end > we) {
                if (we > start) {
                    split(we, end, cls, plain, surcharge);
                    end = we;
                } else {
                    split(start, end, cls, plain, surcharge);
                    end = start;
                }
            }
            ist_ += netWorkMinutes(start, end);
        } else {
            split(start, end, cls, plain, surcharge);
        }
        long long weighted = 0;
        if (classPos_[cls] > 0) {
            const long long p = factors_[classPos_[cls] - 1];
            // Whole-number arithmetic with p as percent × 10000: 50 minutes at 25 percent give
            // 62.5 and go to the even 62, 54 minutes give 67.5 and go to 68.
            weighted = roundHalfEvenDiv(surcharge * (1000000 + p), 1000000);
            line_.prozent = double(p) / 10000.0;
        }
        u_ += plain + int(weighted);
        line_.plain = plain;
        line_.surcharge = surcharge;
        line_.weighted = int(weighted);
        firstWork_ = false;
    }
    // Work takes the place of a general flexitime day, while kinds 3 and 4 are still needed when
    // the day's balance is drawn.
    if (generalKind_ != 3 && generalKind_ != 4)
        generalKind_ = 0;
}

void Walk::record(std::size_t i) {
    const WorkRecord& r = in_.records[i];
    const WorkRecord* next = i + 1 < in_.records.size() ? &in_.records[i + 1] : nullptr;
    // Kinds above 4 are bookings and do not put off the closing of the day. With records of kinds
    // 3, 4 and 6 in this order, the one of kind 4 closes the day's balance.
    const bool last = !(next && next->datum <= day_ && !next->meldeArt.isEmpty() &&
                        next->meldeArt.at(0) <= QLatin1Char('4'));
    const bool lastAny = !(next && next->datum == day_);
    // Has to come before at(0), which needs a character.
    if (r.meldeArt.isEmpty()) {
        abort(QString());
        return;
    }
    const QChar kind = r.meldeArt.at(0);
    // Bookings stand outside the day's target, so their line must not show it as paid time.
    if (kind > QLatin1Char('4'))
        soll_ = 0;
    const int zv = val(r.zeitVon);
    // zeitBis is a mark here, not a time: for absences 1 means half a day, for bookings a credit
    // instead of a debit.
    const bool plus = r.zeitBis == 1;
    switch (kind.unicode()) {
        case '1':
            abort(QStringLiteral("Eröffnungs-Satz im Buchungszeitraum gefunden"));
            break;
        case '2':
            // Has to come before the day's work, whose net time reads these marks.
            if (zv > 0)
                break1Worked_ = true;
            if (val(r.zeitBis) > 0)
                break2Worked_ = true;
            break;
        case '3': {
            if (absenceBooked_) {
                abort(QStringLiteral("Nur eine Fehltags-Buchung je Kalendertag erlaubt"));
                break;
            }
            ueAbgezogen_ = gzAbgezogen_ = 0;
            const ReportCode* code = nullptr;
            for (const ReportCode& c : in_.codes)
                if (c.ida.compare(r.meldeCodeIDa, Qt::CaseInsensitive) == 0)
                    code = &c;
            if (!code) {
                abort(QStringLiteral(" Fehltage  Melde-Code \"") + r.meldeCodeIDa +
                      QStringLiteral("\" nicht gefunden"));
                break;
            }
            switch (val(code->verrechnung)) {
                case 1:
                    // zeitVon counts half days: 1 is 0.5 and 2 is a whole day. The time is
                    // credited as worked, so leave costs no flexitime.
                    takeLeave(zv / 2.0, true);
                    ist_ = plus ? half_ : soll_;
                    break;
                case 2:
                    if (plus)
                        abort(QStringLiteral("Keine halben Fehltage des Typs \"bezahlt\" erlaubt"));
                    else
                        paidDay_ = true;
                    break;
                case 3:
                    // Unpaid time lowers the target instead of crediting work: half a day of 240
                    // leaves 240 of 480.
                    soll_ = plus ? sollOf(w_) - half_ : 0;
                    break;
                case 4:
                    abort(QStringLiteral("Feiertage können nicht auf Mitarbeiter gebucht werden"));
                    break;
                case 5:
                case 6:
                    deduct(plus ? half_ : soll_, val(code->verrechnung) == 6);
                    break;
                default:
                    break;
            }
            // The employee's own absence takes the place of the day's general record.
            generalKind_ = 0;
            absenceBooked_ = true;
            break;
        }
        case '4':
            work(r, last);
            break;
        case '5':
            if (plus)
                urlaub_ += zv / 2.0;
            else
                takeLeave(zv / 2.0, false);
            break;
        case '6':
            g_ += plus ? zv : -zv;
            break;
        case '7':
            u_ += plus ? zv : -zv;
            break;
        case '8':
            abort(QStringLiteral("Allgemeiner Satz auf Mitarbeiter gebucht"));
            break;
        case '9':
            // When booking, a settlement already stored for the same date is left out because book
            // decides it anew. Stored amounts carry their sign, so they are simply added.
            if (!(in_.buchen && r.datum == in_.abrDatum)) {
                g_ += zv;
                u_ += val(r.zeitBis);
            }
            break;
        default:
            break;
    }
    if (!cont_)
        return;
    const bool validWork =
        kind == QLatin1Char('4') && r.zeitVon && r.zeitBis && *r.zeitVon < *r.zeitBis;
    // Draws the day's balance. A paid day is raised to the target, a holiday or flexitime day gets
    // the target on top of the work, and a general unpaid day drops it, or keeps half_ beside a
    // half-day absence. A target of 480 with 510 worked adds 30 to flexitime.
    if (last && (kind < QLatin1Char('4') || validWork)) {
        if (paidDay_ && ist_ < soll_)
            ist_ = soll_;
        else if (generalKind_ == 4 || generalKind_ == 5)
            ist_ += soll_;
        else if (generalKind_ == 3 && soll_ > 0)
            soll_ = sameDayHalfAbsence(day_) ? half_ : 0;
        g_ += ist_ - soll_;
    }
    // The target credited above is taken off flexitime again, so the day is paid for out of the
    // balance.
    if (last && generalKind_ == 5)
        deduct(soll_, false);
    if (last)
        generalKind_ = 0;
    // Stored before book runs, so the entry shows the balances before a settlement made on this
    // day.
    out_.balances.push_back({i, Balances{g_, u_, urlaub_, vorjahr_, genommen_}});
    if (kind == QLatin1Char('3') || kind == QLatin1Char('4'))
        lastLineDay_ = std::max(lastLineDay_, r.datum);
    // Waits for the day's last record of whatever kind, so that its bookings are in the balance
    // being settled.
    if (lastAny)
        book(r.datum);
    printRecord(i, last);
}

void Walk::missingCheck(const QDate& d) {
    if (!in_.buchen || d < monthStart_ || d > monthEnd_)
        return;
    const int t = sollOf(core::IsoWeekday(d));
    const int kind = generalKindOf(d);
    if (t >= 1 && !out_.settled && kind != 2 && kind != 3 && kind != 4 && kind != 5) {
        // Only the first gap opens a message; the flag also goes to the booking dialog and into
        // the result.
        if (!out_.datensaetzeFehlen && dialogs_.error)
            dialogs_.error(DayText(d) + QStringLiteral(" Datensatz fehlt!"));
        out_.datensaetzeFehlen = true;
    }
    // Moved on even when nothing was missing, so that the day is not checked again.
    lastLineDay_ = std::max(lastLineDay_, d);
}

void Walk::dayWithoutRecords(const QDate& d) {
    // A general flexitime day takes its target from flexitime also without an employee record.
    if (generalKind_ == 5 && soll_ > 0)
        deduct(soll_, false);
    if (in_.buchen && d >= monthStart_) {
        // Days that only carry bookings count as days without records.
        for (QDate m = lastLineDay_.addDays(1); m <= d; m = m.addDays(1))
            missingCheck(m);
        book(d);
    }
}

void Walk::book(const QDate& d) {
    if (!in_.buchen || out_.settled || d != in_.abrDatum || !cont_)
        return;
    // Set before the dialog, so that a declined choice is not asked for again; the walk then ends
    // without a settlement record.
    out_.settled = true;
    std::optional<BookingChoice> choice;
    if (dialogs_.decide)
        choice = dialogs_.decide(BookingPoint{d, g_, u_, out_.datensaetzeFehlen});
    if (!choice)
        return;
    Opt zv;
    Opt zb;
    bool cleared = true;
    switch (choice->art) {
        case Verrechnung::StandardNachGrenzen: {
            const int unit = limits_ ? val(limits_->verwertungsEinheit) : 0;
            const int oben = limits_ ? val(limits_->grenzeOben) * 60 : 0;
            // Above the upper limit, whole units are cut as long as the balance does not fall
            // under it. With a limit of 600, units of 60 and a balance of 750, two units go, 630
            // stays and zv is -120.
            if (unit > 0 && oben <= g_ - unit) {
                int cut = 0;
                while (oben <= g_ - unit) {
                    g_ -= unit;
                    cut += unit;
                }
                zv = -cut;
            } else if (unit > 0) {
                const int limit =
                    val(limits_->verarbeitung) == 2 ? oben : val(limits_->grenzeUnten) * 60;
                // Below the limit, overtime fills the gap as far as it reaches. With limit 0,
                // flexitime -90 and 60 of overtime, zv is 60 and -30 remains; with 200 of
                // overtime, zv is 90 and flexitime ends at 0.
                if (g_ < limit && u_ > 0) {
                    const int gap = limit - g_;
                    if (gap <= u_) {
                        zv = gap;
                        g_ = limit;
                    } else {
                        zv = u_;
                        g_ += u_;
                    }
                }
            } else if (!limits_ || (!limits_->grenzeOben && !limits_->grenzeUnten)) {
                cleared = false;
            } else if (dialogs_.error) {
                dialogs_.error(
                    QStringLiteral("Arbeitszeit-Grenzen: Keine Verwertungseinheit angegeben!"));
            }
            break;
        }
        case Verrechnung::GrenzenIgnorieren:
            break;
        case Verrechnung::GleitzeitAusbezahlen:
            g_ -= choice->minutes;
            zv = -choice->minutes;
            break;
        case Verrechnung::UeberstundenAufGleitzeit:
            g_ += choice->minutes;
            zv = choice->minutes;
            break;
        case Verrechnung::KeineAenderung:
            cleared = false;
            break;
    }
    if (cleared) {
        // The whole overtime is cleared, also the part not moved to flexitime. zb has the opposite
        // sign, so that adding the stored record in a later walk brings overtime to 0.
        zb = -u_;
        u_ = 0;
    }
    out_.settlement = SettlementRecord{d, zv, zb, Balances{g_, u_, urlaub_, vorjahr_, genommen_}};
}

// The target of a day by the contract valid on it; the sheet's day lines run ahead of the walk.
int Walk::sollOn(const QDate& d) const {
    const Contract* c = nullptr;
    for (const Contract& k : in_.contracts)
        if (k.datumAb.isValid() && k.datumAb <= d && (!c || k.datumAb > c->datumAb))
            c = &k;
    // Without a contract for the day, the model now loaded stands in.
    const TimeModel* m = c ? lastWithIda(in_.models, c->zeitenIDa) : model_;
    return m ? val(m->soll[core::IsoWeekday(d) - 1]) : 0;
}

const ReportCode* Walk::generalCodeOn(const QDate& d) const {
    for (const WorkRecord& g : in_.general) {
        if (g.datum != d)
            continue;
        const ReportCode* found = nullptr;
        for (const ReportCode& c : in_.codes)
            if (c.ida.compare(g.meldeCodeIDa, Qt::CaseInsensitive) == 0)
                found = &c;
        return found;
    }
    return nullptr;
}

void Walk::emitLine() {
    jobOk_ = dialogs_.print ? dialogs_.print(pv_) : true;
}

void Walk::dayTexts(const QDate& d) {
    pv_.setText("DATUM", DayText(d));
    // Qt numbers Sunday 7; the remainder maps it to index 0 and leaves Monday at 1.
    pv_.setText("WOCHENTAG", core::WeekdayNames().at(d.dayOfWeek() % 7).left(2));
}

void Walk::printDays(const QDate& from, const QDate& to) {
    // The end day is exclusive, and nothing is printed beyond the month.
    for (QDate d = from; d < to && d <= monthEnd_; d = d.addDays(1)) {
        pv_.ClearPrintValues();
        dayTexts(d);
        const int t = sollOn(d);
        const ReportCode* general = generalCodeOn(d);
        const int kind = general ? val(general->verrechnung) : 0;
        // General paid, unpaid and flexitime days show like holidays.
        const bool generalDay = kind == 2 || kind == 3 || kind == 4 || kind == 5;
        // A day without a target is shown as free. After the settlement, open days count as worked
        // to the target; before it, a workday without a fitting general record is reported as
        // missing.
        if (t < 1) {
            pv_.setText("KOMMT", QStringLiteral("kein Arbeitstag"));
            pv_.setText("DRUCKCODE", QStringLiteral("S"));
        } else if (out_.settled || generalDay) {
            if (generalDay) {
                pv_.setText("KOMMT", general->bezeichnung);
                pv_.setText("DRUCKCODE", QStringLiteral("B"));
            } else {
                pv_.setText("IST", core::MinutesToText(t));
                pv_.summeIst += t;
            }
            pv_.summeSoll += t;
            pv_.summeBez += t;
            pv_.setText("SOLL", core::MinutesToText(t));
            pv_.setText("AZBEZ", core::MinutesToText(t));
        } else {
            pv_.setText("KOMMT", QStringLiteral("!!! Datensatz fehlt !!!"));
            pv_.setText("DRUCKCODE", QStringLiteral("S"));
            out_.datensaetzeFehlen = true;
        }
        emitLine();
        lastLineDay_ = std::max(lastLineDay_, d);
        lastPrinted_ = pv_.text("DATUM");
    }
}

void Walk::printRecord(std::size_t i, bool last) {
    if (!print_)
        return;
    const WorkRecord& r = in_.records[i];
    const QChar kind = r.meldeArt.at(0);
    // Kind 2 has no line of its own; its marks show on the work line.
    if (out_.settled || r.datum > monthEnd_ || !jobOk_ || kind == QLatin1Char('2')) {
        if (r.datum < monthStart_)
            pv_.setText("GZSALDO", core::MinutesToText(g_));
        return;
    }
    // Records before the month pass through the same code without a line of their own, because
    // carryOver_ is built up on the way.
    const bool inMonth = r.datum >= monthStart_;
    if (inMonth) {
        // Leave is shown as stored with the record, not as computed by the walk.
        const Balances s = i < in_.stored.size() ? in_.stored[i] : Balances{};
        pv_.urlaubRest = s.urlaub;
        pv_.urlaubVorjahr = s.urlaubVorjahr;
        pv_.urlaubGenommen = s.urlaubGenommen;
        if (!carryPrinted_) {
            if (abDatum_ < monthStart_) {
                pv_.ClearPrintValues();
                pv_.setText("DRUCKCODE", QStringLiteral("U"));
                // Names the days between the start date and the month. For March, a start on 31
                // January gives 1 February to the end of February; a start on the last day of
                // February leaves only the word.
                const QDate after = abDatum_.addDays(1);
                pv_.setText("DATUM", after < monthStart_ ? DayText(after) + QStringLiteral(" - ") +
                                                               DayText(monthStart_.addDays(-1)) +
                                                               QStringLiteral(" Übertrag")
                                                         : QStringLiteral("Übertrag"));
                pv_.ustSaldo = carryOver_;
                emitLine();
                // Targets and times from before the month must not enter the month's sums.
                pv_.summeSoll = pv_.summeIst = pv_.summeBez = 0;
            }
            carryPrinted_ = true;
            // Fills the days from the first of the month to the first record; later gaps are
            // filled by run, which waits for carryPrinted_.
            if (jobOk_ && r.datum > monthStart_)
                printDays(monthStart_, r.datum);
        }
    }
    pv_.ClearPrintValues();
    pv_.setText("DRUCKCODE", QStringLiteral("B"));
    // Records of one day share one date and one target, and both belong to the first line only, or
    // the sum would count the target again. The model's target is used because the record may have
    // changed soll_.
    if (DayText(r.datum) != lastPrinted_) {
        lastLineDay_ = std::max(lastLineDay_, r.datum);
        dayTexts(r.datum);
        const int t = sollOf(w_);
        if (t > 0)
            pv_.setText("SOLL", core::MinutesToText(t));
        pv_.summeSoll += t;
        lastPrinted_ = pv_.text("DATUM");
    }
    // soll_ is read after the record was worked in: an unpaid absence has already lowered it and
    // so does not count as paid.
    if (last && soll_ > 0) {
        pv_.setText("AZBEZ", core::MinutesToText(soll_));
        pv_.summeBez += soll_;
    }
    const bool plus = r.zeitBis == 1;
    const int zv = val(r.zeitVon);
    const auto texts = [&](const char* name, const char* on, const char* off) {
        pv_.setText(name, QString::fromUtf8(plus ? on : off));
    };
    switch (kind.unicode()) {
        case '1':
            pv_.setText("KOMMT", QStringLiteral("Eröffnungssatz"));
            break;
        case '3': {
            const ReportCode* code = nullptr;
            for (const ReportCode& c : in_.codes)
                if (c.ida.compare(r.meldeCodeIDa, Qt::CaseInsensitive) == 0)
                    code = &c;
            if (!code) {
                pv_.setText("KOMMT", QStringLiteral("Meldecode ") + r.meldeCodeIDa +
                                         QStringLiteral(" nicht gefunden!"));
                break;
            }
            pv_.setText("KOMMT", code->bezeichnung);
            texts("AGEHT", "1/2 Tag", "1 Tag");
            if (ueAbgezogen_ > 0) {
                pv_.ustOhne = -ueAbgezogen_;
                pv_.ustSaldo = u_;
            }
            if (gzAbgezogen_ > 0) {
                pv_.setText("GZAEND", QStringLiteral("-") + core::MinutesToText(gzAbgezogen_));
                pv_.setText("GZSALDO", core::MinutesToText(g_));
            }
            break;
        }
        case '4': {
            pv_.setText("DRUCKCODE", QString());
            if (r.zeitVon)
                pv_.setText("KOMMT", core::SecondsToText(*r.zeitVon));
            if (r.zeitBis)
                pv_.setText("GEHT", core::SecondsToText(*r.zeitBis));
            if (!line_.valid)
                break;
            pv_.setText("AKOMMT", core::MinutesToText(line_.start));
            pv_.setText("AGEHT", core::MinutesToText(line_.end));
            const struct {
                bool worked;
                const char *g, *bez, *unbez;
            } breaks[] = {{break1Worked_, "PAUSE1G", "PAUSE1BEZ", "PAUSE1UNBEZ"},
                          {break2Worked_, "PAUSE2G", "PAUSE2BEZ", "PAUSE2UNBEZ"}};
            for (std::size_t b = 0; b < 2; ++b) {
                pv_.setText(breaks[b].g,
                            breaks[b].worked ? QStringLiteral("J") : QStringLiteral("N"));
                // A break worked through goes to the BEZ column, one that was taken to the UNBEZ
                // column.
                if (overlap_[b] > 0)
                    pv_.setText(breaks[b].worked ? breaks[b].bez : breaks[b].unbez,
                                core::MinutesToText(overlap_[b]));
            }
            pv_.setText("IST", core::MinutesToText(line_.net));
            if (inMonth)
                pv_.summeIst += line_.net;
            if (last && ist_ != soll_) {
                const int change = ist_ - soll_;
                pv_.setText("GZAEND", (change > 0 ? QStringLiteral("+") : QString()) +
                                          core::MinutesToText(change));
            }
            pv_.setText("GZSALDO", core::MinutesToText(g_));
            pv_.ustOhne = line_.plain;
            pv_.ustMit = line_.surcharge;
            pv_.ustMitInkl = line_.weighted;
            pv_.ustProzent = line_.prozent;
            pv_.ustSumme = line_.plain + line_.surcharge;
            pv_.ustSaldo = u_;
            carryOver_ += line_.plain + line_.weighted;
            break;
        }
        case '5':
            texts("KOMMT", "Urlaubs-Zubuchung", "Urlaubs-Abbuchung");
            pv_.setText("AGEHT", DruckZahl(zv / 2.0) + QStringLiteral(" Tage"));
            break;
        case '6':
            texts("KOMMT", "Gleitzeit-Zubuchung", "Gleitzeit-Abbuchung");
            pv_.setText("AGEHT", core::MinutesToText(zv));
            pv_.setText("GZSALDO", core::MinutesToText(g_));
            break;
        case '7':
            texts("KOMMT", "Überstunden-Zubuchung", "Überstunden-Abbuchung");
            pv_.setText("AGEHT", core::MinutesToText(zv));
            pv_.ustSaldo = u_;
            break;
        case '8':
            pv_.setText("KOMMT", QStringLiteral("Allgemeiner Datensatz"));
            break;
        case '9':
            // A settlement of another date only restarts the carry-over and gets no line.
            if (r.datum != in_.abrDatum) {
                carryOver_ = u_;
                return;
            }
            // The settlement's amounts stand on its own line and on the sheet's foot.
            if (zv > 0) {
                // Overtime moved to flexitime is not paid out: zeitBis -200 with zeitVon 90 gives
                // 110 paid and 90 moved.
                pv_.ustBez = std::abs(val(r.zeitBis)) - zv;
                pv_.ustGz = zv;
            } else {
                pv_.ustBez = std::abs(val(r.zeitBis));
                if (zv < 0)
                    pv_.gzBez = -zv;
            }
            pv_.gzAbr = g_;
            pv_.ustAbr = u_;
            pv_.setText("KOMMT", QStringLiteral("Abrechnungs Datensatz"));
            pv_.setText("DRUCKCODE", QStringLiteral("L"));
            emitLine();
            // Has to be set before printDays, which then shows the remaining workdays as worked to
            // the target. The end passed there is exclusive, hence the day after the month.
            out_.settled = true;
            printDays(lastLineDay_.addDays(1), monthEnd_.addDays(1));
            return;
        default:
            break;
    }
    if (inMonth && kind >= QLatin1Char('3') && kind <= QLatin1Char('8'))
        emitLine();
}

SettleResult Walk::run() {
    const auto& recs = in_.records;
    QDate abDatum = in_.abDatum;
    // Without a settlement date, an earlier recalculation date moves the start back.
    if (!in_.abrDatum.isValid() && in_.neuBerechnenAb.isValid() && in_.neuBerechnenAb < abDatum)
        abDatum = in_.neuBerechnenAb;
    if (recs.empty()) {
        setAbort(abDatum, QStringLiteral("Kein Datensatz vorhanden"));
        return out_;
    }
    print_ = in_.drucken && !in_.buchen;
    if (in_.buchen || print_) {
        monthStart_ = QDate(in_.abrJahr, in_.abrMonat, 1);
        monthEnd_ = monthStart_.addMonths(1).addDays(-1);
    }
    lastLineDay_ = abDatum.addDays(-1);
    abDatum_ = abDatum;
    if (print_) {
        pv_.setText("ABRMONJAHR", QString::number(in_.abrMonat) + QStringLiteral(" / ") +
                                      QString::number(in_.abrJahr));
        pv_.abrDatum = in_.abrDatum;
        pv_.abrDatumLetzt = abDatum.addDays(1);
    }

    // The start record: the opening record on the start date, else the newest before it.
    std::optional<std::size_t> start;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const WorkRecord& r = recs[i];
        // Later matches overwrite earlier ones, which gives the newest only because the records
        // are in ascending date order.
        if (r.datum < abDatum || (r.datum == abDatum && r.meldeArt == QLatin1String("1")))
            start = i;
    }
    if (!start) {
        out_.abort = SettleAbort{abDatum, QStringLiteral("Eröfnungs-Satz fehlt")};
        return out_;
    }
    // stored runs parallel to records; without an entry for the start record the balances begin at
    // 0.
    const Balances b = *start < in_.stored.size() ? in_.stored[*start] : Balances{};
    g_ = b.gleitZeit;
    u_ = b.ueberStunden;
    urlaub_ = b.urlaub;
    vorjahr_ = b.urlaubVorjahr;
    genommen_ = b.urlaubGenommen;
    // With the start record's year as reference, the first day walked in a later year triggers the
    // leave change.
    lastYear_ = recs[*start].datum.year();
    pv_.urlaubRest = urlaub_;
    pv_.urlaubVorjahr = vorjahr_;
    pv_.urlaubGenommen = genommen_;

    // The start record is not replayed, as its stored balance already contains it.
    std::size_t i = *start + 1;
    QDate day = abDatum;
    while (cont_ && i < recs.size()) {
        if (!openDay(day, true))
            break;
        // A model without a half-day value uses half the target, rounded down: 465 gives 232.
        half_ = model_->halberTag ? *model_->halberTag : soll_ / 2;
        ist_ = 0;
        const int iw = idx();
        windowKnown_ = !((val(rule_->rundenAnfang) == 0 && val(model_->gleitVon[iw]) < 1) ||
                         (val(rule_->rundenAnfang) == 1 && val(model_->kernVon[iw]) < 1) ||
                         (val(rule_->rundenEnde) == 0 && val(model_->gleitBis[iw]) < 1) ||
                         (val(rule_->rundenEnde) == 1 && val(model_->kernBis[iw]) < 1));
        // The days without records since the last line, once the sheet has begun.
        if (print_ && carryPrinted_ && jobOk_ && recs[i].datum > day &&
            recs[i].datum >= monthStart_)
            printDays(lastLineDay_.addDays(1), recs[i].datum);
        if (recs[i].datum > day) {
            dayWithoutRecords(day);
        } else {
            while (cont_ && i < recs.size() && recs[i].datum == day) {
                record(i);
                ++i;
            }
        }
        day = day.addDays(1);
    }
    // A booking whose date lies after the last record books on its day.
    if (cont_ && in_.buchen && !out_.settled) {
        // day goes on where the loop above stopped, so no day is opened twice or left out.
        for (; day.isValid() && day <= monthEnd_ && cont_ && !out_.settled; day = day.addDays(1)) {
            if (!openDay(day, false))
                break;
            dayWithoutRecords(day);
        }
        if (cont_ && !out_.settled && dialogs_.error)
            dialogs_.error(QStringLiteral("Unbekannter Fehler bei der Abrechnung!"));
    }
    return out_;
}

}  // namespace

SettleResult SettleWalk(const SettleInput& in, const SettleDialogs& dialogs) {
    return Walk(in, dialogs).run();
}

}  // namespace vx::worktime
