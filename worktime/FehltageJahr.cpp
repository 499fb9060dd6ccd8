/*
 * Builds the year overview of one employee by walking the calendar once from 1 January to 31
 * December. For each day FillYear asks one helper for the target minutes, two record readers for
 * the general and the employee's own entries, and a third kind of helper for the slot of each
 * absence code. The contract and record helpers move forward only, so days must be requested in
 * ascending order. Each day ends as a compact text, which slot() decodes again, while the codes
 * and their counts collect in the same result.
 */
#include "worktime/FehltageJahr.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "worktime/SettleWalk.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/TableValues.h"

#include <QHash>
#include <optional>

namespace vx::worktime {

using detail::ownCursor;

namespace {

// The target minutes per weekday of a time model.
using Soll = std::array<int, 8>;

// Index 0 stays unused so that QDate::dayOfWeek (1 Monday to 7 Sunday) indexes directly. A closed
// or empty model gives zeros, which FillYear treats as no working day.
Soll sollOf(db::Table& model) {
    Soll s{};
    if (!model.isOpen() || model.isEmpty())
        return s;
    for (int d = 1; d <= 7; ++d)
        s[size_t(d)] = model.fieldByName(QStringLiteral("SollStunden%1").arg(d)).asInteger();
    return s;
}

// The contract valid on a day and its time model, loaded when the day reaches the next contract.
class VertragProTag {
public:
    VertragProTag(TDatenModul& dm, TDatenModulArbeitszeit& az, int benutzerId)
        : vertraege_(ownCursor(dm, az.TBenutzerAZ)), modelle_(ownCursor(dm, az.TAZZeiten)) {
        vertraege_->setRange({benutzerId}, {benutzerId});
        // Until a model is loaded, the one the models' view stands on.
        soll_ = sollOf(az.TAZZeiten);
    }

    // Loads on the first call and then only when `tag` reaches the next contract: with contracts
    // from 1 January and 1 July, a year needs two loads. After a failure gut_ stays false, so the
    // message appears once and the last known targets remain in use. The reference points at
    // soll_, which a later load overwrites.
    const Soll& soll(const QDate& tag) {
        if (gut_ && (!gueltigBis_ || tag >= *gueltigBis_))
            load(tag);
        return soll_;
    }

private:
    void load(const QDate& tag) {
        // One pass finds both the latest start on or before `tag` and the earliest start after it,
        // whatever the record order. For 1 August 2024 and starts on 1 January 2024, 1 July 2024
        // and 1 January 2025, the contract of 1 July applies until 1 January 2025.
        std::optional<QDate> ab, naechster;
        QString modell;
        for (vertraege_->first(); !vertraege_->eof(); vertraege_->next()) {
            const QDate d = vertraege_->fieldByName(QStringLiteral("DatumAb")).asDate();
            if (!d.isValid())
                continue;
            if (d <= tag && (!ab || d > *ab)) {
                ab = d;
                modell = vertraege_->fieldByName(QStringLiteral("ZeitenIDa")).asString();
            } else if (d > tag && (!naechster || d < *naechster)) {
                naechster = d;
            }
        }
        if (!ab) {
            gut_ = false;
            ui::showError(QStringLiteral("Die Mitarbeiterdaten für den ") + DayText(tag) +
                          QStringLiteral(" konnten nicht geladen werden!"));
            return;
        }
        // Without a later contract the end lies beyond any displayed year, so no further load is
        // triggered.
        gueltigBis_ = naechster.value_or(QDate(9999, 12, 31));
        if (!modelle_->locate(QStringLiteral("IDa"), {modell})) {
            gut_ = false;
            ui::showError(QStringLiteral("Die Arbeitszeiten \"") + modell +
                          QStringLiteral("\" konnten nicht geladen werden!"));
            return;
        }
        soll_ = sollOf(*modelle_);
    }

    std::unique_ptr<db::Table> vertraege_, modelle_;
    bool gut_ = true;
    std::optional<QDate> gueltigBis_;
    Soll soll_{};
};

// The slots of the codes met, with their day counts.
class CodeSlots {
public:
    CodeSlots(TDatenModul& dm, TDatenModulArbeitszeit& az, FehltageJahr& jahr)
        : codes_(ownCursor(dm, az.TAZMeldeCode)), jahr_(jahr) {}

    // Slot 1 becomes "!" (33) and slot 30 becomes ">" (62); slot 0 becomes a space, the same as no
    // absence.
    QChar slotChar(const QString& code) { return QChar(32 + slot(code)); }

private:
    int slot(const QString& code) {
        // Slots count from 1 because 0 means none, hence the - 1 when indexing the list.
        if (const auto it = slots_.constFind(code); it != slots_.constEnd()) {
            ++jahr_.codes[*it - 1].tage;
            return *it;
        }
        // Only codes not met before end up here; known ones are still counted when the list is
        // full. Slot 0 keeps the day text at its full width, but the day enters no count.
        if (jahr_.codes.size() >= FehltageJahr::kMaxCodes) {
            if (!gemeldet_)
                ui::showError(QStringLiteral("Maximale Anzahl (%1) unterschiedlicher Melde-Codes "
                                             "erreicht!")
                                  .arg(FehltageJahr::kMaxCodes));
            gemeldet_ = true;
            return 0;
        }
        FehltageJahr::Code c;
        c.ida = code;
        c.tage = 1;
        if (codes_->locate(QStringLiteral("IDa"), {code})) {
            c.farbe = codes_->fieldByName(QStringLiteral("Farbe")).asInteger();
            c.textWeiss = codes_->fieldByName(QStringLiteral("TextWeiss")).asBoolean();
        } else {
            // Aqua with black text for a code nobody defined.
            c.farbe = 0xFFFF00;
        }
        jahr_.codes << c;
        // Runs after the append, so the new size is exactly the slot of the entry just added.
        slots_.insert(code, int(jahr_.codes.size()));
        return int(jahr_.codes.size());
    }

    std::unique_ptr<db::Table> codes_;
    FehltageJahr& jahr_;
    QHash<QString, int> slots_;
    bool gemeldet_ = false;
};

// The records of one employee (or of the general days) over the year, day by day.
class TagesSaetze {
public:
    TagesSaetze(TDatenModul& dm, TDatenModulArbeitszeit& az, int benutzerId, int jahr)
        : t_(ownCursor(dm, az.TArbeitszeiten)) {
        // The range bounds give employee and date, so the cursor's index has to begin with these
        // two fields.
        t_->setRange({benutzerId, QDate(jahr, 1, 1)}, {benutzerId, QDate(jahr, 12, 31)});
        t_->first();
    }
    // Calls `each` with every record of `tag` in the primary order (kind, then time).
    template <class F>
    void of(const QDate& tag, F each) {
        // Records before `tag` are skipped for good and those of `tag` are consumed, so asking for
        // the same or an earlier day again yields nothing.
        while (!t_->eof() && t_->fieldByName(QStringLiteral("Datum")).asDate() < tag)
            t_->next();
        while (!t_->eof() && t_->fieldByName(QStringLiteral("Datum")).asDate() == tag) {
            each(*t_);
            t_->next();
        }
    }

private:
    std::unique_ptr<db::Table> t_;
};

}  // namespace

QString FehltageJahr::statusText() const {
    if (codes.isEmpty())
        return {};
    QStringList parts;
    for (const Code& c : codes)
        parts << c.ida + u'=' + QString::number(c.tage);
    return QStringLiteral(" Anzahl Fehltage: ") + parts.join(QStringLiteral(", "));
}

int FehltageJahr::slot(int monat, int tag) const {
    const QString& text = tage[size_t(monat)][size_t(tag)];
    // Reverses slotChar: "#" is 35 and gives slot 3, a blank gives 0. Days the month lacks have an
    // empty text and also give 0.
    return text.size() < 2 ? 0 : text.at(1).unicode() - 32;
}

FehltageJahr FillYear(TDatenModul& dm, TDatenModulArbeitszeit& az, int benutzerId, int jahr,
                      const QDate& heute) {
    FehltageJahr out;
    out.jahr = jahr;
    VertragProTag vertrag(dm, az, benutzerId);
    CodeSlots slots(dm, az, out);
    TagesSaetze allgemein(dm, az, 0, jahr);
    TagesSaetze eigene(dm, az, benutzerId, jahr);
    // The order of the appends below fixes the character positions: weekday, slot, mark, state.
    for (QDate d(jahr, 1, 1); d.year() == jahr; d = d.addDays(1)) {
        const int wochentag = d.dayOfWeek();
        QString text = QString::number(wochentag);
        bool gearbeitet = false, abwesend = false, generell = false;
        const Soll& soll = vertrag.soll(d);
        // General days come before the employee's own records, so they win: abwesend then blocks a
        // kind "3" entry, whose code is not counted either. Only the first general record of a day
        // is used.
        allgemein.of(d, [&](db::Table& r) {
            if (generell || r.fieldByName(QStringLiteral("MeldeArt")).asString() != u"8")
                return;
            text += slots.slotChar(r.fieldByName(QStringLiteral("MeldeCodeIDa")).asString());
            text += u'0';
            generell = abwesend = true;
        });
        eigene.of(d, [&](db::Table& r) {
            const QString art = r.fieldByName(QStringLiteral("MeldeArt")).asString();
            if (art == u"4") {
                gearbeitet = true;
            } else if (art == u"3" && !abwesend) {
                text += slots.slotChar(r.fieldByName(QStringLiteral("MeldeCodeIDa")).asString());
                // Has to be a single digit, otherwise the state would no longer be the fourth
                // character.
                text += QString::number(r.fieldByName(QStringLiteral("ZeitBis")).asInteger());
                abwesend = true;
            }
        });
        // Fills slot and mark so that the state keeps its position.
        if (!abwesend)
            text += QStringLiteral("  ");
        // The first match decides, so work on a general day still shows "1". A general day on
        // Wednesday with the first code met gives "3!00". A Tuesday with target minutes and no
        // records gives "2  2" in the past and "2  3" from today on.
        text += gearbeitet                     ? u'1'
                : generell                     ? u'0'
                : soll[size_t(wochentag)] <= 0 ? u'0'
                : d < heute                    ? u'2'
                                               : u'3';
        out.tage[size_t(d.month())][size_t(d.day())] = text;
    }
    return out;
}

}  // namespace vx::worktime
