#pragma once

#include <QPointer>
#include <memory>

class TDatenModul;

class QWidget;

namespace vx::calendar {
class InfoFenster;
class TDatenModulTermin;
class TerminDialoge;
class TerminePage;
}  // namespace vx::calendar
namespace vx::documents {
class BelegFelderPruefung;
class PositionFelder;
}  // namespace vx::documents

namespace vx::app {

// The appointment module of the run with its windows, made by the start in normal and terminal
// mode: it opens and closes with the client's tables and fills the appointment keys (the
// context, the quick appointment and the new info) while it lives. Goes before the data module.
class TerminAssembly {
public:
    explicit TerminAssembly(TDatenModul& dm);
    ~TerminAssembly();
    TerminAssembly(const TerminAssembly&) = delete;
    TerminAssembly& operator=(const TerminAssembly&) = delete;

    calendar::TDatenModulTermin& modul() const { return *modul_; }
    // The document check moves a position's appointments with its address.
    void attach(documents::BelegFelderPruefung& pruefung) const;
    // The positions' customer texts for the delivery dates are computed while the calendar is.
    void attach(documents::PositionFelder& felder) const;
    // The address list's "Termine/Kontakte" page, on the list of the run once it exists.
    void attachAdressen();
    // The open-items list's "Termine/Kontakte" page, likewise.
    void attachOffenePosten();
    // The main menu's "Info-Portal": the received infos.
    void zeigeInfos(QWidget* parent) const;
    // Every document editor reaches the appointments of its document through the module of
    // its data module; the offer's follow-up is not part of it.
    static void registerEditorParts();

private:
    // The week calendar's sheet: its forms, the printer slots and job 85.
    void installKalenderDruck(TDatenModul& dm);

    std::unique_ptr<calendar::TDatenModulTermin> modul_;
    std::unique_ptr<calendar::TerminDialoge> dialoge_;
    std::unique_ptr<calendar::InfoFenster> infos_;
    QPointer<calendar::TerminePage> adressenSeite_;
    QPointer<QObject> offenePostenSeite_;
};

}  // namespace vx::app
