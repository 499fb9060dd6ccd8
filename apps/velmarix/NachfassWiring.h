#pragma once

#include "document_editor/BelegKalender.h"

#include <functional>
#include <memory>

class TDatenModul;

namespace vx::calendar {
class AngebotNachfassen;
class TDlgAngebotNachfassen;
}  // namespace vx::calendar
namespace vx::calendar::tasks {
class TaskRules;
}

namespace vx::app {

// The document editor's calendar: the follow-up dialog of an offer, made once on the task
// rules of the run and released with them, or when the desk is built anew. The appointments
// overview of a document goes through its port.
class NachfassKalender final : public beleg::BelegKalender {
public:
    NachfassKalender(TDatenModul& dm, calendar::tasks::TaskRules& rules);
    ~NachfassKalender() override;
    NachfassKalender(const NachfassKalender&) = delete;
    NachfassKalender& operator=(const NachfassKalender&) = delete;

    bool nachfassenVorhanden() const override;
    bool nachfassenSichtbar() const override;
    void nachfassenNachVorn() override;
    void nachfassenSchliessen() override;
    void nachfassenErzeugen(std::optional<int> tage, const QString& terminArt) override;
    void nachfassenZeigen(const beleg::TerminBereich& bereich, int aufgabeId,
                          bool editierbar) override;
    void termineZeigen(const beleg::TerminBereich& bereich,
                       const beleg::BelegTerminKontext& kontext) override;
    bool termineVorhanden() const override { return bool(termineUebersicht); }

    // The appointments overview of a document, installed by the module that shows it; empty:
    // the editor's appointments button rests.
    std::function<void(const beleg::TerminBereich&, const beleg::BelegTerminKontext&)>
        termineUebersicht;

    // Closes the dialog's tables and lets it go.
    void release();
    calendar::TDlgAngebotNachfassen* dialog() const { return dlg_.get(); }

private:
    TDatenModul& dm_;
    calendar::tasks::TaskRules& rules_;
    std::unique_ptr<calendar::AngebotNachfassen> daten_;
    std::unique_ptr<calendar::TDlgAngebotNachfassen> dlg_;
};

}  // namespace vx::app
