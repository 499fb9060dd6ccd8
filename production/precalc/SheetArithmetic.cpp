/*
 * Does the arithmetic of the pre-calculation: sheet counts with their waste, size classes, ink
 * coverage and performance values from breakpoints. The functions keep no state and work on their
 * arguments alone. They fail in two ways: missing master data or unfitting text is shown as a
 * message and counts as 0, while numbers that cannot be computed throw CalcFailure.
 */
#include "production/precalc/SheetArithmetic.h"

#include "platform/ui/DialogService.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::production {

int NetSheets(const OptD& auflage, const OptI& nutzen) {
    const double q = std::nearbyint(auflage.value_or(0));
    const int u = nutzen.value_or(0) == 0 ? 1 : *nutzen;
    // The limit of 2e9 keeps the result within int. Infinite or NaN run lengths and negative ups
    // end here too.
    if (!std::isfinite(q) || std::fabs(q) > 2e9 || u < 0) {
        throw CalcFailure{};
    }
    const qint64 whole = qint64(q);
    // 1001 copies at 4 ups give 250 with remainder 1, hence 251 sheets; 1000 copies give exactly
    // 250.
    return int(whole / u + (whole % u > 0 ? 1 : 0));
}

int AddMarkup(int sheets, int percent) {
    if (percent <= 0) {
        return sheets;
    }
    // The small deduction stops an exact result from being rounded up once more: 100 sheets plus
    // 10 percent become 109.99999, cut to 109, plus 1 is 110. 101 sheets give 111.09999 and so
    // 112.
    const double raised = double(sheets) * (double(percent) / 100.0 + 1.0) - 0.00001;
    if (!(raised < double(std::numeric_limits<int>::max())))
        throw CalcFailure{};
    return int(std::trunc(raised)) + 1;
}

int MarkupPercent(int sheets, int klass, const std::vector<SurchargeRow>& rows,
                  ui::DialogService& dialogs) {
    if (klass <= 0) {
        return 0;
    }
    // The first match is the tightest one only if the rows ascend by druckbogen: with rows for 500
    // and 1000, 501 sheets take the row for 1000.
    const auto row = std::find_if(rows.begin(), rows.end(), [sheets](const SurchargeRow& r) {
        return r.druckbogen >= sheets;
    });
    if (row == rows.end()) {
        ui::MessageRequest box;
        box.kind = ui::MessageKind::Error;
        box.text = QStringLiteral("Kein Aufschlag-Wert für %1 Druckbogen gefunden!").arg(sheets);
        dialogs.message(box);
        return 0;
    }
    switch (klass) {
        case 1:
            return row->wenig.value_or(0);
        case 2:
            return row->mittel.value_or(0);
        case 3:
            return row->viel.value_or(0);
        default:
            return 0;
    }
}

// The sides are compared as given, without swapping them, and the first fitting class wins, so the
// classes must run from small to large. An empty side counts as 0.
int SheetClassOf(const OptI& side1, const OptI& side2, const SheetClasses& classes) {
    const int a = side1.value_or(0);
    const int b = side2.value_or(0);
    for (int i = 0; i < 4; ++i) {
        if (a <= classes[size_t(i)].side1 && b <= classes[size_t(i)].side2) {
            return i + 1;
        }
    }
    return 5;
}

namespace {

void coverageError(ui::DialogService& dialogs, const QString& text) {
    ui::MessageRequest box;
    box.kind = ui::MessageKind::Error;
    box.text = text;
    dialogs.message(box);
}

}  // namespace

double InkCoverage(const QString& text, int colours, ui::DialogService& dialogs) {
    if (text.isEmpty()) {
        return 0;
    }
    const QStringList parts = text.split(QLatin1Char(','));
    qint64 sum = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok) {
            coverageError(dialogs, QStringLiteral("Ungültige Deckung!"));
            return 0;
        }
        sum += value;
    }
    // A single value holds for any number of colours, so it is returned before the count is
    // checked.
    if (parts.size() == 1) {
        return double(sum);
    }
    if (parts.size() != colours) {
        coverageError(
            dialogs,
            QStringLiteral("Unzureichende Anzahl von Deckungen für Farbverbrauch (erwartet %1)!")
                .arg(colours));
        return 0;
    }
    // The mean over the colours: "30,50,40" with 3 colours gives 120 / 3 = 40.
    return double(sum) / double(parts.size());
}

double PerformanceValue(double q, const WorkProcessRow& process, const PerformanceRow& row,
                        ui::DialogService& dialogs) {
    if (q < 0.001) {
        return 0;
    }
    int m = 0;
    // The highest filled breakpoint ends the table; an empty one below it stays in and reads as 0.
    for (int i = 5; i >= 1; --i) {
        if (process.einheit[size_t(i - 1)]) {
            m = i;
            break;
        }
    }
    if (m == 0) {
        ui::MessageRequest box;
        box.kind = ui::MessageKind::Error;
        box.text = QStringLiteral("Arbeitsvorgang %1-%2: Keine Einheiten definiert!")
                       .arg(process.kostenstelleID)
                       .arg(process.id);
        dialogs.message(box);
        return 0;
    }
    const auto e = [&process](int i) { return double(process.einheit[size_t(i - 1)].value_or(0)); };
    const auto w = [&row](int i) { return row.wert[size_t(i - 1)].value_or(0); };
    const int z = process.zuordnung.value_or(0);
    double r = 0;
    int i = 1;
    // These kinds add up bracket by bracket, a breakpoint being the first unit of its bracket.
    // With breakpoints 1 and 101, values 2 and 1 and q = 150, this gives 100 * 2 + 50 * 1 = 250.
    if (z == 2 || z == 5) {
        while (i < m && e(i + 1) <= q) {
            r += (e(i + 1) - e(i)) * w(i);
            ++i;
        }
        return r + (q - e(i) + 1) * w(i);
    }
    while (i < m && e(i + 1) <= q) {
        ++i;
    }
    const bool interpolating = z == 0 || z == 1 || z == 3;
    // Straight line between two breakpoints: 100 with 10 and 200 with 20 give 15 for q = 150. A q
    // below the first breakpoint extends the same line downwards, so 50 gives 5. The last
    // condition keeps the divisor positive.
    if (e(i) != q && i < m && interpolating && e(i + 1) > e(i)) {
        return w(i) + (w(i + 1) - w(i)) / (e(i + 1) - e(i)) * (q - e(i));
    }
    if (!interpolating) {
        return w(i) * q;
    }
    if (e(i) == q) {
        return w(i);
    }
    if (e(i) == 0) {
        throw CalcFailure{};
    }
    // Beyond the last breakpoint the value grows in proportion: 20 at 200 becomes 30 at 300.
    return w(i) / e(i) * q;
}

}  // namespace vx::production
