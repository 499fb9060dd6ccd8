/*
 * Stands in for the calendar in editor tests by answering state queries from two flags and logging
 * the other calls as short texts in one list, so that a test can compare both their content and
 * their order.
 */
#pragma once

#include "document_editor/BelegKalender.h"

#include <QStringList>

namespace vx::test {

// The calendar's side as the editor sees it: what was asked of it, in order; its follow-up
// dialog shows once asked to.
class KalenderAttrappe : public vx::beleg::BelegKalender {
public:
    bool nachfassenVorhanden() const override { return erzeugt; }
    bool nachfassenSichtbar() const override { return sichtbar; }
    void nachfassenNachVorn() override { rufe << QStringLiteral("vorn"); }
    // Only the visible flag is reset; `erzeugt` stays set, so a closed dialog still counts as
    // existing.
    void nachfassenSchliessen() override {
        sichtbar = false;
        rufe << QStringLiteral("schliessen");
    }
    void nachfassenErzeugen(std::optional<int> tage, const QString& art) override {
        erzeugt = true;
        // A missing day count is logged as "-", which keeps it apart from 0 days.
        rufe << QStringLiteral("erzeugen %1 %2").arg(tage ? QString::number(*tage) : "-", art);
    }
    void nachfassenZeigen(const vx::beleg::TerminBereich& b, int aufgabe,
                          bool editierbar) override {
        sichtbar = true;
        bereich = b;
        rufe << QStringLiteral("zeigen %1 %2").arg(aufgabe).arg(editierbar ? "edit" : "lesen");
    }
    void termineZeigen(const vx::beleg::TerminBereich& b,
                       const vx::beleg::BelegTerminKontext& k) override {
        bereich = b;
        kontext = k;
        rufe << QStringLiteral("termine");
    }

    bool erzeugt = false;
    bool sichtbar = false;
    // Holds the range of the latest call, whether that was `nachfassenZeigen` or `termineZeigen`.
    vx::beleg::TerminBereich bereich;
    vx::beleg::BelegTerminKontext kontext;
    QStringList rufe;
};

}  // namespace vx::test
