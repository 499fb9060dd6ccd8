/*
 * Resolves a special variable, given by number or name, to its printed text and to the value used
 * for calculating and comparing. read translates the name, fills a Context and hands it to the
 * first table entry whose number range and form types fit; the reader puts its answer into the
 * Context's result. Values come from the run's totals and counters, the engine state, the
 * calculator's variables or the owner's hooks. In a probe the payment term and the dunning sum are
 * looked at without printing or adding, which keeps a test from changing the output.
 */
#include "printforms/conditions/SpecialVariables.h"

#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/TextFunctions.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

#include <QStringView>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vx::printforms {

// The working state of one read call, handed to the reader by reference. text, flag and external
// set the text alone, while clientNumber and money set the number with it, unrounded.
struct SpecialVariables::Context {
    FormState& s;
    SpecialVariables& owner;
    int number;
    QString name;
    QString rest;
    bool probe;
    ResolvedValue result;
    bool restConsumed = false;

    RunState& run() { return s.run(); }
    EngineState& engine() { return s.engine; }
    void text(const QString& t) { result.text = t; }
    // Client format: the client's decimals; the number becomes the reference's number.
    void clientNumber(double value) {
        // Two decimals apply when the owner has no hook for the client's setting.
        const int decimals = owner.hooks_.clientDecimals ? owner.hooks_.clientDecimals() : 2;
        result.text = core::FormatNumber(value, decimals);
        result.number = value;
    }
    void money(double value) {
        result.text = core::FormatNumber(value, 2);
        result.number = value;
    }
    void flag(bool on) { result.text = on ? QStringLiteral("1") : QStringLiteral("0"); }
    void external() {
        // A missing hook leaves the text as it was; a hook without an answer clears it.
        if (owner.hooks_.external)
            result.text = owner.hooks_.external(s, number, s.form.typ).value_or(QString());
    }
};

namespace {

using Context = SpecialVariables::Context;
using Reader = void (*)(Context&);

// Values of the form type, compared for equality; they are not bits to be combined.
constexpr int Document = 1, Dunning = 2, Labels = 4;

QString specialVariablesDateText(const QDate& d) {
    // An invalid date gives empty text, so a date missing in the data prints nothing.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The day that dates stored as numbers count from; it must stay the same as the base in dayNumber.
const QDate SpecialVariablesDayZero(1899, 12, 30);

// "#NAME" markers of a payment-term text replaced by their values, from the start each time.
QString fillTermVariables(Context& c, const PaymentTermData& d, QString text) {
    // Works out the instalments when a marker first needs them and keeps them in the owner, so the
    // markers of one text agree and later calls reuse the amounts while computed stays set.
    const auto instalments = [&]() -> const InstalmentAmounts& {
        InstalmentAmounts& a = c.owner.instalments();
        if (!a.computed)
            a = ComputeInstalmentAmounts(d.endbetrag, d.instalments);
        return a;
    };
    const auto percent = [](const std::optional<double>& p) {
        return p ? core::FormatNumber(*p, 2, false, true) : QString();
    };
    qsizetype at = 0;
    while (c.s.running() && (at = text.indexOf(u'#')) >= 0) {
        qsizetype end = at + 1;
        // A name consists of ASCII letters and the digits 1 and 2, so "#NETTODATUM." ends before
        // the full stop. A letter directly after a name would become part of it.
        while (end < text.size() && (QStringView(u"12").contains(text.at(end)) ||
                                     (text.at(end).isLetter() && text.at(end).unicode() < 128)))
            ++end;
        // Upper case makes the marker's spelling irrelevant: "#Konto" is found as KONTO.
        const QString name = text.mid(at + 1, end - at - 1).toUpper();
        QString value;
        // A document of 1 March with 10 valutaTage and 14 skontoTage gives 25.03. The SKONTOBETRAG
        // below is what remains to be paid: 1000 at 3 percent gives 970, not 30.
        if (name == u"SKONTODATUM")
            value = specialVariablesDateText(d.belegdatum.addDays(d.valutaTage + d.skontoTage));
        else if (name == u"SKONTOPROZENT")
            value = core::FormatNumber(d.skontoProzent, 2, false, true);
        else if (name == u"SKONTOBETRAG")
            value = core::FormatNumber(d.endbetrag * (100 - d.skontoProzent) / 100, 2);
        else if (name == u"NETTODATUM")
            value = specialVariablesDateText(d.belegdatum.addDays(d.valutaTage + d.nettoTage));
        else if (name == u"NETTOBETRAG")
            value = core::FormatNumber(d.endbetrag, 2);
        else if (name == u"WAEHRUNG")
            value = d.waehrung;
        else if (name == u"ABSCHLAGPROZENT1")
            value = percent(d.instalments.prozent1);
        else if (name == u"ABSCHLAGPROZENT2")
            value = percent(d.instalments.prozent2);
        else if (name == u"ABSCHLAGBETRAG1")
            value = core::FormatNumber(instalments().first, 2);
        else if (name == u"ABSCHLAGBETRAG2")
            value = core::FormatNumber(instalments().second, 2);
        else if (name == u"ABSCHLAGREST")
            value = core::FormatNumber(instalments().rest, 2);
        else if (name == u"BANKNAME" || name == u"KONTO" || name == u"BLZ") {
            // The account is fetched when a marker asks for it. Its entries must stand in the
            // order bank name, account number, BLZ; without an account the marker becomes empty.
            const auto account = d.bankAccount ? d.bankAccount(c.s) : std::nullopt;
            if (account)
                value = account->at(name == u"BANKNAME" ? 0 : name == u"KONTO" ? 1 : 2);
        } else {
            // An unknown name is reported and its marker removed, since the value is still empty;
            // a lone "#" ends up here as well.
            FormularError(c.engine(), QStringLiteral("Unbekannte Variable in Zahlungsbedingung"),
                          name, true);
        }
        // The replaced range includes the "#", so the next search does not meet this marker again.
        text.replace(at, end - at, value);
    }
    return text;
}

void paymentTerm(Context& c) {
    // Set before the early exits, so that read leaves the result empty instead of printing the
    // rest, which for number 21 is a measure and not text.
    c.restConsumed = true;
    const auto data = c.owner.hooks().paymentTerm ? c.owner.hooks().paymentTerm(c.s) : std::nullopt;
    if (!data)
        return;
    const int group = data->documentGroup;
    // Number 21 serves five document groups, 22 to 24 serve group 4 alone; elsewhere the variable
    // stays empty without a message.
    const bool allowed = c.number == 21 ? QList<int>{1, 2, 4, 5, 10}.contains(group) : group == 4;
    if (!allowed)
        return;
    c.run().markUsed(52);
    if (!data->termFound) {
        // Takes back the mark set just above, as no term was found. An empty key means that the
        // document names no term, which is no error.
        c.run().TableUsed[52] = false;
        if (!data->termKey.isEmpty())
            FormularError(c.engine(), QStringLiteral("Zahlungsbedingung nicht gefunden"),
                          data->termKey, true);
        return;
    }
    if (c.probe) {
        // "X" merely signals that something would be printed. The test has to agree with the
        // printing below: group 5 prints nothing without its own text, the others can fall back on
        // bezeichnung.
        const bool shows = QList<int>{1, 2, 4, 10}.contains(group) ||
                           (group == 5 && !data->drucktextGutschrift.isEmpty());
        c.text(shows ? QStringLiteral("X") : QString());
        return;
    }
    switch (c.number) {
        case 21: {
            // Groups 1, 2 and 10 have no print text of their own and so take bezeichnung below.
            const QString printText = group == 4   ? data->drucktext
                                      : group == 5 ? data->drucktextGutschrift
                                                   : QString();
            if (printText.isEmpty()) {
                if (group != 5)
                    c.text(data->bezeichnung);
                return;
            }
            if (!c.s.ports.text)
                return;
            // The filled text goes straight to the text port, so the result itself stays empty.
            // The rest gives a length in millimetres, converted to dots for the port.
            const QString filled = fillTermVariables(c, *data, printText);
            // An unknown marker can stop the run while the text is being filled, and then nothing
            // is printed.
            if (c.s.running())
                c.s.ports.text->flowText(c.s, core::MmToDots(c.rest.toDouble(), c.engine().DpiX),
                                         filled);
            return;
        }
        case 22:
            // Counts from the document date alone; valutaTage plays no part, unlike in the
            // "#SKONTODATUM" marker.
            c.text(specialVariablesDateText(data->belegdatum.addDays(data->skontoTage)));
            return;
        case 23:
            // 200 at 3 percent gives 194, based on betragBrutto and not on endbetrag as in the
            // markers.
            c.money(data->betragBrutto * (100 - data->skontoProzent) / 100);
            return;
        default:
            c.text(specialVariablesDateText(data->belegdatum.addDays(data->nettoTage)));
    }
}

void dunningSum(Context& c) {
    RunState& r = c.run();
    // Reading also does the bookkeeping: on a dunning form that is not being probed, the amount is
    // added to the totals that variables 1 and 10 to 12 show, so each such read counts once more.
    c.money(r.RunTotal[33]);
    if (c.s.form.typ != Dunning || c.probe)
        return;
    const double amount = r.RunTotal[33];
    switch (c.engine().CurrentArea) {
        case 3:
            r.RunTotal[10] += amount;
            r.RunTotal[1] += amount;
            break;
        case 6:
            r.RunTotal[11] += amount;
            r.RunTotal[1] += amount;
            break;
        // This area lowers the overall total while its own total grows: 50 from area 3 and 20 from
        // area 9 leave 30 in RunTotal[1].
        case 9:
            r.RunTotal[12] += amount;
            r.RunTotal[1] -= amount;
            break;
        default:
            break;
    }
}

// One rule of the table: a range of numbers, both ends included, and the form types it holds for.
// Readers are plain function pointers, so they cannot capture anything and get all they need from
// the Context.
struct Entry {
    int from;
    int to;
    std::vector<int> formTypes;  // empty: every form type
    Reader reader;
};

// The document's kind ("A", "T": the printed name) or group, upper case with "G".
void documentName(Context& c) {
    QString rest = c.rest;
    const bool kind = rest.startsWith(u'A') || rest.startsWith(u'T');
    const bool printed = rest.startsWith(u'T');
    // The letter is cut off so that a following "G" can be recognised: "AG" gives the kind in
    // capitals, "G" alone the group in capitals.
    if (kind)
        rest.remove(0, 1);
    const auto& hook = c.owner.hooks().documentName;
    QString name = hook ? hook(kind, printed) : QString();
    if (rest == u"G")
        name = name.toUpper();
    c.text(name);
    // The rest held instructions, so it must not be printed in place of an empty name.
    c.restConsumed = true;
}

// The first entry for the number whose form types hold the form's wins.
const std::vector<Entry>& table() {
    // Built on first use and then shared by later reads. An entry for certain form types has to
    // stand before the general one for the same number, or it would never be reached; number 20
    // therefore comes before the range 19 to 20.
    static const std::vector<Entry> entries = {
        {-1, -1, {}, [](Context& c) { c.external(); }},
        {1,
         1,
         {},
         [](Context& c) {
             // The cheque amount goes before the form type, so in dunning list mode even a label
             // form shows it.
             if (c.engine().DunningListMode)
                 c.clientNumber(c.engine().ChequeAmount);
             else if (c.s.form.typ == Labels)
                 c.external();
             else
                 c.clientNumber(c.run().RunTotal[1]);
         }},
        {2,
         2,
         {},
         [](Context& c) {
             if (c.engine().DunningListMode)
                 c.text(DigitsInWords(c.engine().ChequeAmount));
             else if (c.s.form.typ == Labels)
                 c.clientNumber(0);
             else if (c.s.form.typ == 24)
                 c.external();
             else
                 c.clientNumber(c.run().RunTotal[2]);
         }},
        {3, 3, {Document}, documentName},
        {3, 3, {3, 23, 24}, [](Context& c) { c.external(); }},
        {3, 3, {11}, [](Context& c) { c.clientNumber(c.run().RunTotal[3]); }},
        {3, 3, {}, [](Context& c) { c.text(core::MinutesToText(c.run().RunCounter[3])); }},
        {4,
         4,
         {},
         [](Context& c) {
             const QDate today = core::Clock::today();
             c.text(c.rest == u"X" ? core::DateToLongText(today) : specialVariablesDateText(today));
         }},
        {5,
         5,
         {},
         [](Context& c) {
             c.text(core::Clock::now().time().toString(QStringLiteral("hh:mm:ss")));
         }},
        {6, 6, {}, [](Context& c) { c.text(QString::number(c.s.page.pageNumber)); }},
        {7, 7, {}, [](Context& c) { c.text(QString::number(c.s.page.pageNumber + 1)); }},
        {8, 8, {}, [](Context& c) { c.text(QString::number(c.engine().RecordCounter)); }},
        {9, 9, {}, [](Context& c) { c.flag(c.run().LastPage); }},
        {10, 10, {7, 14, 25}, [](Context& c) { c.external(); }},
        {10, 10, {}, [](Context& c) { c.clientNumber(c.run().RunTotal[10]); }},
        {11, 11, {25}, [](Context& c) { c.external(); }},
        {11, 11, {}, [](Context& c) { c.clientNumber(c.run().RunTotal[11]); }},
        {12, 12, {}, [](Context& c) { c.clientNumber(c.run().RunTotal[12]); }},
        {13, 13, {15}, [](Context& c) { c.external(); }},
        {13, 13, {}, [](Context& c) { c.text(QString::number(c.run().RunCounter[13])); }},
        {14, 14, {}, [](Context& c) { c.text(QString::number(c.run().RunCounter[14])); }},
        // The time the run counted, as whole hours and the minutes left.
        {15,
         15,
         {7, 14},
         [](Context& c) {
             // Counter 13 holds hours and 14 minutes, which may exceed 59: 2 and 90 make 210
             // minutes.
             c.text(core::MinutesToText(c.run().RunCounter[13] * 60 + c.run().RunCounter[14]));
             c.result.number = 0;
         }},
        {15, 15, {}, [](Context& c) { c.text(QString::number(c.run().RunCounter[15])); }},
        {16, 16, {}, [](Context& c) { c.flag(c.s.out.noPageBreak); }},
        {17, 17, {}, [](Context& c) { c.text(QString::number(int(c.engine().Ausgabe))); }},
        {18, 18, {}, [](Context& c) { c.text(QString::number(c.run().PositionNumber)); }},
        {20, 20, {10, 12}, [](Context& c) { c.text(c.engine().Status.text); }},
        {19, 20, {}, [](Context& c) { c.external(); }},
        {21, 24, {Document}, paymentTerm},
        {21, 24, {}, [](Context& c) { c.restConsumed = true; }},
        {25,
         29,
         {},
         [](Context& c) {
             c.external();
             // The hook supplies text alone, so the number for calculations is read back from it.
             c.result.number = core::DottedTextToFloat(c.result.text);
         }},
        {30, 32, {}, [](Context& c) { c.external(); }},
        {33, 33, {}, dunningSum},
        {34, 34, {}, [](Context& c) { c.clientNumber(c.run().RunTotal[34]); }},
        {35, 37, {}, [](Context& c) { c.external(); }},
        {38,
         38,
         {},
         [](Context& c) {
             // A number the caller knew, a fax or mail run, or the number the fax prompt of
             // this run asked for (nothing stays of it after the run).
             if (c.engine().FaxNummerBekannt || c.engine().Ausgabe != AusgabeModus::Drucker ||
                 !c.engine().FaxNummer.isEmpty())
                 c.text(c.engine().FaxNummer);
         }},
        {39,
         39,
         {},
         [](Context& c) {
             if (c.engine().Ausgabe != AusgabeModus::Drucker)
                 c.flag(c.engine().AGBMitschicken);
         }},
        {40,
         40,
         {},
         [](Context& c) {
             if (c.engine().Ausgabe != AusgabeModus::Drucker)
                 c.flag(c.engine().BelegDateienMitschicken);
         }},
        {41,
         45,
         {},
         [](Context& c) {
             // Numbers 41 to 45 are elements 0 to 4. The value is also kept as the variable,
             // because comparisons prefer that to the text: 2.345 is compared as such even when
             // two decimals are printed.
             const double value = c.owner.calculations().variables().numbers[c.number - 41];
             c.clientNumber(value);
             c.result.variable = value;
         }},
        {46,
         49,
         {},
         [](Context& c) {
             const QString& value = c.owner.calculations().variables().texts[c.number - 46];
             c.text(value);
             c.result.variable = value;
             // A text variable can take part in calculations too, so its number is read from the
             // text.
             c.result.number = core::DottedTextToFloat(value);
         }},
        {50, 50, {}, [](Context&) {}},
        {51,
         53,
         {},
         [](Context& c) {
             // A test print shows a placeholder, "<Drucktext1>" for number 51, and does not call
             // the hook.
             if (c.engine().TestPrint)
                 c.text(QStringLiteral("<Drucktext%1>").arg(c.number - 50));
             else
                 c.external();
         }},
        {55,
         55,
         {},
         [](Context& c) {
             const double day = c.owner.calculations().variables().date;
             // A negative day stands for no date and prints nothing, yet it is still passed on as
             // the variable. The cast drops the time of day: 2.75 prints as 01.01.1900.
             if (day >= 0)
                 c.text(specialVariablesDateText(SpecialVariablesDayZero.addDays(qint64(day))));
             c.result.variable = day;
             // Set by hand, because read marks only numbers below 50 as special.
             c.result.special = true;
         }},
        // The program hands the component's number as text, not as a field of its own.
        {60,
         60,
         {},
         [](Context& c) {
             c.external();
             c.result.special = true;
         }},
    };
    return entries;
}

}  // namespace

// Digits are tried first, then the names regardless of case. An unknown name gives 0, which has no
// table entry, so read reports it; -1 is a valid result that leads to the external hook.
int SpecialVariables::number(const QString& name) {
    bool ok = false;
    const int n = name.trimmed().toInt(&ok);
    if (ok)
        return n;
    static const std::pair<const char*, int> names[] = {
        {"DATUM", 4}, {"ZEIT", 5}, {"SEITE", 6}, {"SEITE+", 7}, {"INVENTURDATUM", -1},
    };
    for (const auto& [text, number] : names)
        if (name.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return number;
    return 0;
}

ResolvedValue SpecialVariables::read(FormState& state, const QString& name, const QString& rest,
                                     bool probe) {
    Context c{state, *this, number(name), name, rest, probe, {}};
    // Defaults are set before the reader runs, so that it can override them, as the entries for 55
    // and 60 do.
    c.result.bufferIndex = c.number;
    c.result.special = c.number < 50;
    c.result.formattedType = db::FieldType::String;
    for (const Entry& e : table()) {
        if (c.number < e.from || c.number > e.to)
            continue;
        // A form type that does not fit moves the search on to the next entry and is not an error
        // yet.
        if (!e.formTypes.empty() &&
            std::find(e.formTypes.begin(), e.formTypes.end(), state.form.typ) == e.formTypes.end())
            continue;
        e.reader(c);
        // The emptiness is recorded before the rest can take the text's place, so callers can
        // still tell that the variable had no value.
        c.result.empty = c.result.text.isEmpty();
        // Text after the variable serves as its substitute: number 50 has no value and so yields
        // the rest, as does 39 when the output goes to the printer. A reader that used the rest as
        // an instruction prevents this through restConsumed.
        if (c.result.empty && !c.restConsumed)
            c.result.text = rest;
        c.result.rest = rest;
        return c.result;
    }
    // Reached when no entry fits the number and form type; the result then carries the defaults
    // and no text.
    FormularError(state.engine, QStringLiteral("Unbekannte Sondervariable \"") + name + u'"', rest,
                  true);
    return c.result;
}

}  // namespace vx::printforms
