/*
 * Answers whether an address carries the dunning stop, and remembers the last answer so that a run
 * of documents for one address needs a single lookup.
 */
#include "accounting/records/Mahnstopp.h"

#include "core/tools/ErrorReport.h"

#include <QString>

namespace vx::accounting::records {

bool Mahnstopp::CheckMahnstopp(int adresseId) {
    if (adresseId < 0) {
        last_ = adresseId;
        return false;
    }
    // A mark changed in the meantime shows only after another number has been asked for.
    if (adresseId == last_)
        return answer_;
    const std::optional<bool> mark = lookup_ ? lookup_(adresseId) : std::nullopt;
    if (!mark) {
        const QString nr = QString::number(adresseId);
        core::ReportError(QStringLiteral("MahnStopp"), nr,
                          QStringLiteral("Fehler beim Laden der Adresse Nr. ") + nr +
                              QStringLiteral(" zur Prüfung auf Mahnstopp!"));
        // Forgetting the number makes the next call look it up again, so a failure isn't kept as a
        // "no".
        last_ = -1;
        answer_ = false;
        return false;
    }
    last_ = adresseId;
    answer_ = *mark;
    return answer_;
}

}  // namespace vx::accounting::records
