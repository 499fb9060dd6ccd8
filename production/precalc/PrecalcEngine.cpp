/*
 * Computes the prices of a job's lines for each run and adds them up to the final price. In edit
 * mode recalculate first prices the wanted lines, then calcSection sums each chosen section and
 * adds its markup, and calcTotals adds profit and commission. The sections meet in
 * `sectionTotal_`, which keeps its values between calls, so sections must be summed before the
 * totals are formed. The print sheet count is shared by production and material lines through the
 * waste percentages cached in the job's head.
 */
#include "production/precalc/PrecalcEngine.h"

#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/ui/DialogService.h"
#include "production/precalc/SheetArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::production {

namespace {

// A missing key becomes an empty string, so a message about keys 4 and 12 without a third reads
// "4-12-".
QString keyText(const OptI& value) {
    return value ? QString::number(*value) : QString();
}

// A stored quantity or minute count: whole, and inside the Integer range of the field.
qint64 wholeWert(double value) {
    // Rounding comes before the range test, so the number tested is the one stored. NaN and
    // infinity are refused first because a range comparison alone would let NaN pass.
    const double whole = core::RundeWert(0, value);
    if (!std::isfinite(whole) || std::fabs(whole) > double(std::numeric_limits<qint32>::max())) {
        throw CalcFailure{};
    }
    return qint64(whole);
}

// Passes the value through or ends the computation of the line, so no NaN or infinity from a
// product is rounded into a price.
double finite(double value) {
    if (!std::isfinite(value)) {
        throw CalcFailure{};
    }
    return value;
}

// Null and 0 both count as unset. The material computation relies on this, since it divides by the
// sheet sides.
bool sideSet(const OptI& side) {
    return side.value_or(0) != 0;
}

}  // namespace

// Master data and dialogs are held by reference and must outlive the engine; the settings are
// copied.
PrecalcEngine::PrecalcEngine(const CalcMasterData& master, CalcSettings settings,
                             ui::DialogService& dialogs)
    : master_(master), settings_(settings), dialogs_(dialogs) {}

// The section numbers start at 1 and the array at 0. The clamp keeps the index in range, so `All`
// yields the production sums.
const SectionDisplay& PrecalcEngine::section(CalcSection section) const {
    return sections_[size_t(std::clamp(int(section), 1, 3) - 1)];
}

// Only shows the message. The caller must itself stop or put a usable value in place.
void PrecalcEngine::error(const QString& text) {
    ui::MessageRequest box;
    box.kind = ui::MessageKind::Error;
    box.text = text;
    dialogs_.message(box);
}

void PrecalcEngine::recalculate(CalcJob& job, CalcSection section, bool allLines, bool editMode,
                                const CurrentLines& current) {
    if (editMode) {
        // The waste percentages are derived again from the waste class on every recalculation.
        job.head.aufschlag = RunI{};
    }
    // A section that is not chosen enters calcTotals with the sum this engine last computed for
    // it, or with zero if there was none.
    const bool all = section == CalcSection::All;
    if (all || section == CalcSection::Production) {
        calcSection(job, job.production, current.production, allLines, editMode,
                    job.head.aufschlagProduktion, 0);
        if (editMode) {
            job.head.zeilenProduktion = int(job.production.size());
        }
    }
    if (all || section == CalcSection::Material) {
        calcSection(job, job.material, current.material, allLines, editMode,
                    job.head.aufschlagMaterial, 1);
        if (editMode) {
            job.head.zeilenMaterial = int(job.material.size());
        }
    }
    if (all || section == CalcSection::Services) {
        calcSection(job, job.services, current.service, allLines, editMode,
                    job.head.aufschlagFremdleistung, 2);
        if (editMode) {
            job.head.zeilenFremdleistung = int(job.services.size());
        }
    }
    // Must come last, as it reads the section sums set above.
    calcTotals(job, editMode);
}

// One body serves the three line types; the calcLine overload picks the pricing. `index` selects a
// block of kRuns slots in `sectionTotal_`: with four runs, material (1) and the third run (n = 2)
// use slot 6.
template <typename Line>
void PrecalcEngine::calcSection(CalcJob& job, std::vector<Line>& lines, int current, bool allLines,
                                bool editMode, const OptD& percent, int index) {
    // Zeroed up front because runs without a quantity are skipped below and must add nothing to
    // the totals.
    for (int n = 0; n < kRuns; ++n) {
        sectionTotal_[size_t(index * kRuns + n)] = 0;
    }
    // An empty section has no current line to compute.
    if (editMode && !allLines && current >= 0 && current < int(lines.size())) {
        calcLine(job, lines[size_t(current)]);
    }
    std::array<double, kRuns> sums{};
    for (Line& line : lines) {
        if (editMode && allLines) {
            calcLine(job, line);
        }
        for (int n = 0; n < kRuns; ++n) {
            // A line without a price counts as zero. Outside edit mode these are the stored
            // prices, summed as they stand.
            sums[size_t(n)] += line.preis[size_t(n)].value_or(0);
        }
    }
    SectionDisplay& shown = sections_[size_t(index)];
    for (int n = 0; n < kRuns; ++n) {
        const size_t r = size_t(n);
        if (!job.position.auflage[r]) {
            shown.sum[r].reset();
            shown.markup[r].reset();
            shown.total[r].reset();
            continue;
        }
        // The markup is rounded on the section's sum, not line by line. With a sum of 200 and 15
        // percent it is 30 and the total 230; an empty percentage adds nothing.
        const double markup =
            percent ? core::RundeWert(settings_.priceDecimals, *percent * sums[r] / 100) : 0;
        sectionTotal_[size_t(index * kRuns + n)] = sums[r] + markup;
        shown.sum[r] = sums[r];
        shown.markup[r] = markup;
        shown.total[r] = sums[r] + markup;
    }
}

// Each rate builds on the step before. With 1000 from the sections, 10 percent profit and 5
// percent commission, the profit is 100, the second subtotal 1100, the commission 55 and the final
// price 1155.
void PrecalcEngine::calcTotals(CalcJob& job, bool editMode) {
    const CalcHead& head = job.head;
    for (int n = 0; n < kRuns; ++n) {
        const size_t r = size_t(n);
        if (!job.position.auflage[r]) {
            // The display is emptied in either mode, but the position's price only in edit mode,
            // so viewing a job changes none of its data.
            if (editMode) {
                job.position.kalkPreis[r].reset();
            }
            totals_.subtotal1[r].reset();
            totals_.profit[r].reset();
            totals_.subtotal2[r].reset();
            totals_.commission[r].reset();
            totals_.finalPrice[r].reset();
            continue;
        }
        const double sub1 = sectionTotal_[r] + sectionTotal_[size_t(kRuns) + r] +
                            sectionTotal_[size_t(2 * kRuns) + r];
        const int decimals = settings_.priceDecimals;
        const double profit = head.aufschlagGewinn
                                  ? core::RundeWert(decimals, *head.aufschlagGewinn * sub1 / 100)
                                  : 0;
        const double sub2 = sub1 + profit;
        const double commission =
            head.aufschlagProvision
                ? core::RundeWert(decimals, *head.aufschlagProvision * sub2 / 100)
                : 0;
        const double finalPrice = sub2 + commission;
        totals_.subtotal1[r] = sub1;
        totals_.profit[r] = profit;
        totals_.subtotal2[r] = sub2;
        totals_.commission[r] = commission;
        totals_.finalPrice[r] = finalPrice;
        if (editMode) {
            job.position.kalkPreis[r] = finalPrice;
        }
    }
}

// Net sheets come from the run's quantity and its `nutzen`, and the waste percentage goes on top.
// `percent` refers to the job's head: the first call for a run looks the percentage up and stores
// it, later calls reuse it. A percentage already present is used as it is, which is why
// recalculate empties them first.
int PrecalcEngine::printSheets(CalcJob& job, int run) {
    const size_t r = size_t(run);
    const int net = NetSheets(job.position.auflage[r], job.head.nutzen[r]);
    OptI& percent = job.head.aufschlag[r];
    if (!percent) {
        const int klass = job.head.aufschlagID.value_or(0);
        // Class 0 or a run without a quantity gets 0 percent without a lookup.
        percent = klass == 0 || !job.position.auflage[r]
                      ? 0
                      : MarkupPercent(net, klass, master_.aufschlag, dialogs_);
    }
    return AddMarkup(net, *percent);
}

// Works on a copy and takes it over only on success, so a failure in the third run does not leave
// the first two changed. A false result means that computeProduction has already shown its
// message; an exception gets the general one here. Percentages cached in the job's head meanwhile
// are kept.
void PrecalcEngine::calcProductionLine(CalcJob& job, ProductionLine& line) {
    // The line keeps what it had when its computation fails.
    ProductionLine work = line;
    try {
        if (computeProduction(job, work)) {
            line = std::move(work);
        }
    } catch (const CalcFailure&) {
        ui::MessageRequest box;
        box.kind = ui::MessageKind::Information;
        box.text = QStringLiteral("Produktion: Fehler in Kalkulation (%1-%2-%3)!")
                       .arg(keyText(line.kostenstelleID), keyText(line.arbeitsvorgangID),
                            keyText(line.leistungID));
        dialogs_.message(box);
    }
}

// Takes one of three ways: lines without a `leistungID` are priced from typed quantities, kinds 7
// to 9 from areas, and the others from the performance row. Returns false once a missing master
// record has been reported. Works directly on `line`, so callers need a copy if they want to keep
// the old values.
bool PrecalcEngine::computeProduction(CalcJob& job, ProductionLine& line) {
    const CalcHead& head = job.head;
    const int lineKind = line.zuordnung.value_or(0);
    const bool area = lineKind == 7 || lineKind == 8 || lineKind == 9;
    const double satz = line.satz.value_or(0);
    const bool inHours = line.betragZeit.value_or(0) == 1;
    // Typed values are whole numbers: minutes for hour amounts, otherwise thousandths, so 1500
    // reads as 1.5.
    const auto typed = [inHours](const std::optional<qint64>& wert) {
        const qint64 v = wert.value_or(0);
        return inHours ? core::MinutesToDecimalHours(int(v)) : double(v) / 1000.0;
    };

    if (!line.leistungID && !area) {
        for (int n = 0; n < kRuns; ++n) {
            const size_t r = size_t(n);
            if (!job.position.auflage[r]) {
                line.preis[r].reset();
                continue;
            }
            // A later run without a quantity takes over that of the first run. A typed 0 is a
            // value and stays.
            if (n > 0 && !line.wert[r] && line.wert[0]) {
                line.wert[r] = line.wert[0];
            }
            // Rounded to three decimals whatever the price setting. A rate of 12.5 and a stored
            // 1500 give 18.75.
            line.preis[r] = core::RundeWert(3, finite(satz * typed(line.wert[r])));
        }
        return true;
    }

    const QString k = keyText(line.kostenstelleID);
    const QString a = keyText(line.arbeitsvorgangID);
    if (!line.kostenstelleID || !master_.hasCostCentre(*line.kostenstelleID)) {
        error(QStringLiteral("Kostenstellen %1 nicht gefunden!").arg(k));
        return false;
    }
    // Area lines need the work process too, because kind 9 takes its divisor and the doubling
    // flags from it.
    const WorkProcessRow* process =
        line.arbeitsvorgangID ? master_.workProcess(*line.kostenstelleID, *line.arbeitsvorgangID)
                              : nullptr;
    if (!process) {
        error(QStringLiteral("Arbeitsvorgang %1-%2 nicht gefunden!").arg(k, a));
        return false;
    }
    // Stays null for area lines. They leave the run loop's body before the code that dereferences
    // it.
    const PerformanceRow* performance = nullptr;
    if (!area) {
        performance =
            master_.performance(*line.kostenstelleID, *line.arbeitsvorgangID, *line.leistungID);
        if (!performance) {
            error(QStringLiteral("Leistung %1-%2-%3 nicht gefunden!")
                      .arg(k, a, keyText(line.leistungID)));
            return false;
        }
    }

    // A colour count on the line wins over the head's, even when it is 0.
    const int colours = line.farben ? *line.farben : head.farben.value_or(0);
    // The code alone does not double anything; the work process must also carry the flag that goes
    // with it.
    const bool doubled =
        (head.produktionsCode == QLatin1String("U") && process->doppeltUmschlagen) ||
        (head.produktionsCode == QLatin1String("S") && process->doppeltSchoenWider);
    // Both sides are divided by 1000 before multiplying, so 700 by 500 gives 0.35. The motif size
    // counts only when both of its sides are present; otherwise the raw format is used, with a
    // missing side as 0.
    const auto formatArea = [&head](bool useMotif) {
        if (useMotif && head.motivFormat1 && head.motivFormat2) {
            return double(*head.motivFormat1) / 1000 * double(*head.motivFormat2) / 1000;
        }
        return double(head.rohFormat1.value_or(0)) / 1000 * double(head.rohFormat2.value_or(0)) /
               1000;
    };
    // Determined at the first run that needs it and then reused, so InkCoverage is called at most
    // once for the line.
    std::optional<double> coverage;

    for (int n = 0; n < kRuns; ++n) {
        const size_t r = size_t(n);
        // Only an explicit 0 in `use` switches a run off; null leaves it on.
        if (!job.position.auflage[r] || line.use[r] == 0) {
            line.wert[r].reset();
            line.preis[r].reset();
            continue;
        }
        // Turns the dependency code into a quantity: 1 the run, 2 `nutzen` times sheets, 3 sheets,
        // 4 colours, 5 colours times sheets. With `perColour`, code 5 yields the sheets alone and
        // the caller multiplies by the colours later. For 100 sheets and 4 colours that is 100
        // instead of 400. Other codes give 1.
        const auto dependency = [&](int d, bool perColour) {
            const int kind = d == 5 ? (perColour ? 3 : 4) : d;
            double result = 1;
            switch (kind) {
                case 1:
                    result = std::nearbyint(job.position.auflage[r].value_or(0));
                    break;
                case 2:
                    result = double(head.nutzen[r].value_or(0)) * printSheets(job, n);
                    break;
                case 3:
                    result = printSheets(job, n);
                    break;
                case 4:
                    result = colours;
                    break;
                default:
                    break;
            }
            if (d == 5 && !perColour) {
                result *= printSheets(job, n);
            }
            return result;
        };
        const auto sheetClassValue = [&] {
            // Sheet classes count from 1, so the index is one less. A class without a value gives
            // 0.
            const int klass =
                SheetClassOf(head.druckBogen1[r], head.druckBogen2[r], master_.sheetClasses);
            return performance->wert[size_t(klass - 1)].value_or(0);
        };

        if (area) {
            double v = 0;
            if (lineKind == 9) {
                // With an area of 0.5, `nutzen` 2, 4 colours and 100 sheets the product is 400. A
                // unit of 10 and a coverage of 30 then turn it into 400 / 10 / 100 * 30 = 12.
                v = formatArea(true) * head.nutzen[r].value_or(0) * colours * printSheets(job, n);
                if (!coverage) {
                    coverage = InkCoverage(line.leistung, colours, dialogs_);
                }
                const int unit = process->einheit[0].value_or(0);
                // Must precede the division; the failure makes the caller keep the old line.
                if (unit == 0) {
                    throw CalcFailure{};
                }
                v = v / unit / 100 * *coverage;
                if (doubled) {
                    v *= 2;
                }
            } else if (lineKind == 8) {
                v = formatArea(true) * colours;
            } else {
                v = double(head.druckBogen1[r].value_or(0)) / 1000 *
                    (double(head.druckBogen2[r].value_or(0)) / 1000) * colours;
            }
            // Stored in thousandths, while the price is taken from the unrounded value, so the
            // rounding of the stored quantity does not enter it.
            line.wert[r] = wholeWert(v * 1000);
            line.preis[r] = core::RundeWert(settings_.priceDecimals, finite(satz * v));
            continue;
        }

        // Both codes come from the work process: `d` says where the quantity comes from, `z` how
        // it is priced. The line's own `zuordnung` was used only to recognise area lines.
        const int d = process->abhaengigkeit.value_or(0);
        const int z = process->zuordnung.value_or(0);
        double q = 0;
        double result = 0;
        if (d == 0) {
            // A typed quantity; the kind's rules price it as they price a derived one.
            q = typed(line.wert[r]);
            result = z == 6 ? sheetClassValue() * q
                            : PerformanceValue(q, *process, *performance, dialogs_);
        } else if (z == 6) {
            q = dependency(d, false);
            result = sheetClassValue() * q;
        } else {
            // For code 5 the performance is looked up with the sheets of one colour and then
            // multiplied. With 4 colours and 100 sheets that is four times the value for 100, not
            // the value for 400.
            q = dependency(d, true);
            result = PerformanceValue(q, *process, *performance, dialogs_);
            if (d == 5) {
                const double c = dependency(4, true);
                q *= c;
                result *= c;
            }
        }
        if (doubled) {
            q *= 2;
            result *= 2;
        }
        finite(q);
        finite(result);
        // For kinds 1 and 2 the result is in minutes and `satz` is an hourly rate: 30 minutes at
        // 48 cost 24. For the others the result is already the price and `satz` plays no part. A
        // typed quantity (`d` is 0) is not overwritten in either case.
        if (z == 1 || z == 2) {
            if (d != 0) {
                line.wert[r] = wholeWert(result);
            }
            line.preis[r] = core::RundeWert(settings_.priceDecimals, finite(satz / 60 * result));
        } else {
            if (d != 0) {
                line.wert[r] = wholeWert(q * 1000);
            }
            line.preis[r] = result;
        }
    }
    return true;
}

// Classes 0 to 3 are valid, and an empty one only where the caller allows it. Otherwise the field
// itself is set to 0 after the message, so the computation goes on without a markup. An allowed
// empty field stays empty but returns 0.
int PrecalcEngine::checkMarkupClass(OptI& field, bool emptyAllowed) {
    if ((!field && !emptyAllowed) || (field && (*field < 0 || *field > 3))) {
        error(QStringLiteral("Ungültiger Wert für Aufschlag!"));
        field = 0;
    }
    return field.value_or(0);
}

// The class check comes first because it can change the field on which `automatic` depends. Its
// return value is not enough here: an empty class means a typed quantity, while class 0 still
// allows a derived one.
void PrecalcEngine::calcMaterialLine(CalcJob& job, MaterialLine& line) {
    checkMarkupClass(line.aufschlagID, true);
    const bool automatic = line.aufschlagID && line.abhaengigkeit.value_or(0) > 0;
    const double satz = line.satz.value_or(0);
    for (int n = 0; n < kRuns; ++n) {
        const size_t r = size_t(n);
        // For derived quantities this test guarantees that the four sides read below are present
        // and not zero. Typed quantities need only the run.
        const bool skipped = !job.position.auflage[r] ||
                             (automatic && (line.use[r] == 0 || !sideSet(job.head.druckBogen1[r]) ||
                                            !sideSet(job.head.druckBogen2[r]) ||
                                            !sideSet(line.bogen1) || !sideSet(line.bogen2)));
        if (skipped) {
            line.wert[r].reset();
            line.preis[r].reset();
            continue;
        }
        double v = 0;
        if (automatic) {
            const int b1 = *line.bogen1;
            const int b2 = *line.bogen2;
            const int d1 = *job.head.druckBogen1[r];
            const int d2 = *job.head.druckBogen2[r];
            // Print sheets cut from one stock sheet, the better of both orientations, in whole
            // pieces. A stock sheet of 1000 by 700 and a print sheet of 500 by 350 give 2 * 2 = 4
            // one way and 2 * 1 = 2 the other, so 4.
            int per = std::max((b1 / d1) * (b2 / d2), (b1 / d2) * (b2 / d1));
            // When nothing fits, one stock sheet is counted per print sheet, which also keeps the
            // division below defined.
            if (per == 0) {
                per = 1;
            }
            // The job's waste is already included; the line's own class adds its markup on top.
            int sheets = printSheets(job, n);
            if (*line.aufschlagID == 0) {
                line.aufschlag[r] = 0;
            } else {
                line.aufschlag[r] =
                    MarkupPercent(sheets, *line.aufschlagID, master_.aufschlag, dialogs_);
                sheets = AddMarkup(sheets, *line.aufschlag[r]);
            }
            // Rounds up to whole stock sheets: 101 sheets at 4 each need 25 and one more, 26.
            v = double(sheets / per + (sheets % per > 0 ? 1 : 0));
            line.wert[r] = core::RundeWert(settings_.quantityDecimals, v);
        } else {
            // A missing typed quantity becomes a stored 0. The price uses the rounded quantity, so
            // both agree on the line.
            line.wert[r] = core::RundeWert(settings_.quantityDecimals, line.wert[r].value_or(0));
            v = *line.wert[r];
        }
        line.preis[r] = core::RundeWert(settings_.priceDecimals, satz * v);
    }
}

void PrecalcEngine::calcServiceLine(CalcJob& job, ServiceLine& line) {
    // Unlike a material line, a service line may not leave the class empty; it is reported and
    // becomes 0.
    const int klass = checkMarkupClass(line.aufschlagID, false);
    for (int n = 0; n < kRuns; ++n) {
        const size_t r = size_t(n);
        if (!job.position.auflage[r]) {
            continue;
        }
        if (!line.wert[r]) {
            // No value for a used run: no price of an earlier computation is left to be summed.
            line.preis[r].reset();
            line.aufschlag[r].reset();
            continue;
        }
        // Without a price unit the value is the run's flat price, and the division below is
        // avoided.
        if (line.preiseinheitMenge == 0) {
            line.preis[r] = line.wert[r];
            continue;
        }
        // The value is a price per `preiseinheitMenge` pieces: 25 per 1000 at a run of 4000 gives
        // 100. With a class, the quantity is instead what the sheets yield including this line's
        // own markup. That starts from the net sheets, so the job's waste is not added as well.
        double q = *job.position.auflage[r];
        if (klass == 0) {
            line.aufschlag[r] = 0;
        } else {
            const int net = NetSheets(job.position.auflage[r], job.head.nutzen[r]);
            line.aufschlag[r] = MarkupPercent(net, klass, master_.aufschlag, dialogs_);
            q = double(job.head.nutzen[r].value_or(0)) * AddMarkup(net, *line.aufschlag[r]);
        }
        line.preis[r] = *line.wert[r] * q / line.preiseinheitMenge;
    }
    // The line is stored with its saving rounding before the section sums it.
    for (int n = 0; n < kRuns; ++n) {
        const size_t r = size_t(n);
        if (line.wert[r]) {
            line.wert[r] = core::RundeWert(settings_.priceDecimals, *line.wert[r]);
        }
        if (line.preis[r]) {
            line.preis[r] = core::RundeWert(settings_.priceDecimals, *line.preis[r]);
        }
    }
}

bool CalcMasterData::hasCostCentre(int id) const {
    return std::find(kostenstellen.begin(), kostenstellen.end(), id) != kostenstellen.end();
}

// The result points into the vector and is valid only while that is left unchanged. Null means no
// such process; among duplicates the first is taken.
const WorkProcessRow* CalcMasterData::workProcess(int kostenstelleID, int id) const {
    const auto it = std::find_if(
        arbeitsvorgaenge.begin(), arbeitsvorgaenge.end(),
        [&](const WorkProcessRow& w) { return w.kostenstelleID == kostenstelleID && w.id == id; });
    return it == arbeitsvorgaenge.end() ? nullptr : &*it;
}

const PerformanceRow* CalcMasterData::performance(int kostenstelleID, int arbeitsvorgangID,
                                                  int id) const {
    const auto it =
        std::find_if(leistungen.begin(), leistungen.end(), [&](const PerformanceRow& p) {
            return p.kostenstelleID == kostenstelleID && p.arbeitsvorgangID == arbeitsvorgangID &&
                   p.id == id;
        });
    return it == leistungen.end() ? nullptr : &*it;
}

}  // namespace vx::production
