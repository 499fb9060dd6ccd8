#pragma once

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Table.h"
#include "stock/booking/NeuBuchungsLauf.h"

#include <QString>
#include <cmath>

namespace vx::stock {

// A re-booking job's protocol lines go to the job's log; a write that fails stops the job.
class JobProtokoll final : public NeuBuchungsLauf {
public:
    explicit JobProtokoll(batch::JobContext& job) : job_(job) {}
    void AddLine(const QString& zeile) override { job_.AddLine(zeile); }
    void anhalten() override { job_.state().JobOk = false; }

private:
    batch::JobContext& job_;
};

// More than 0.0009 apart, the threshold of every re-booking protocol; the difference is rounded
// first, so that a stored 0.0009 is not taken for more.
inline bool neuBuchungAbweichend(double neu, double alt) {
    return std::round(std::abs(neu - alt) * 1e8) / 1e8 > 0.0009;
}

// A line of a re-booking's protocol: into the open protocol file, else into the job's log.
inline void protokollZeile(TDatenModul& dm, batch::JobContext& job, const QString& text) {
    if (!dm.UniqueFileText.isOpen() || !dm.UniqueFileText.writeLine(text))
        job.AddLine(text);
}

// A step that walks `t` anew: its caption, and the progress over the table's records.
inline void schrittUeber(batch::JobContext& job, const QString& kopf, db::Table& t) {
    job.SetHeadline(kopf);
    t.refresh();
    job.SetMaximum(int(t.recordCount()));
    job.SetPosition(0);
}

// The plural a re-booking caption names a document group with.
inline QString gruppenMehrzahl(int gruppe) {
    switch (gruppe) {
        case 2:
            return QStringLiteral("Aufträge");
        case 3:
            return QStringLiteral("Lieferscheine");
        case 4:
            return QStringLiteral("Rechnungen");
        case 5:
            return QStringLiteral("Gutschriften");
        case 7:
            return QStringLiteral("Bestellungen");
        default:
            return QStringLiteral("Eingangs-Lieferscheine");
    }
}

}  // namespace vx::stock
