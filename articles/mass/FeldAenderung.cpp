#include "articles/mass/FeldAenderung.h"

#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

const QString kTrenner = QStringLiteral(" = ");

QString ohneEndLeer(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

}  // namespace

std::optional<FeldAenderung> FeldAenderungLesen(const QString& zeile) {
    const qsizetype at = zeile.indexOf(kTrenner);
    if (at < 0)
        return std::nullopt;
    return FeldAenderung{zeile.left(at), zeile.mid(at + kTrenner.size())};
}

std::optional<QString> BuildChangeLine(const db::Field& feld, const QString& wert) {
    const QString v = ohneEndLeer(wert);
    if (feld.dataType() == db::FieldType::Boolean && v != u"0" && v != u"1")
        return std::nullopt;
    return feld.fieldName() + kTrenner + v;
}

bool LogischWahr(const QString& wert) {
    const QString v = wert.toUpper();
    for (const char* w : {"1", "WAHR", "TRUE", "JA", "RICHTIG"})
        if (v == QLatin1String(w))
            return true;
    return false;
}

void ArtikelFelderAendern(batch::JobContext& job, db::Table& artikel, const QStringList& zeilen) {
    db::SnapshotWalk walk(artikel);
    job.SetMaximum(walk.size());
    while (job.jobOk() && walk.next()) {
        job.Step();
        const QString ida = artikel.fieldByName(QStringLiteral("IDa")).asString();
        artikel.edit();
        FeldAenderung zeile;
        try {
            for (const QString& z : zeilen) {
                const std::optional<FeldAenderung> a = FeldAenderungLesen(z);
                if (!a)
                    continue;
                zeile = *a;
                db::Field& f = artikel.fieldByName(a->feld);
                if (f.dataType() == db::FieldType::Boolean)
                    f.setValue(LogischWahr(a->wert));
                else if (a->wert.isEmpty())
                    f.clear();
                else
                    f.setAsString(a->wert);
            }
            artikel.post();
            ++job.state().Counter0;
        } catch (const std::exception& e) {
            if (artikel.state() != db::State::Browse)
                artikel.cancel();
            job.state().JobOk = false;
            const auto* dbError = dynamic_cast<const db::DbError*>(&e);
            core::ReportError(
                QStringLiteral("ArtikelFelder.Ändern"),
                ida + QStringLiteral(" / ") + zeile.feld + QStringLiteral(" / ") + zeile.wert,
                dbError ? dbError->message() : QString::fromLocal8Bit(e.what()));
        }
    }
}

}  // namespace vx::articles
