#pragma once

#include "addresses/distribution/VerteilerDruck.h"
#include "printforms/printing/BelegDruck.h"

#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::documents {
class FormularDruck;
}

namespace vx::printforms {

class DocumentPrinting;
class EtikettenDrucken;

// The distribution's outputs over the running program's print engine: the document for one
// address through the editor's output, the print-form dialog of the distribution forms, and
// the delivery notes' print dialog and entries.
class ProgramVerteilerDruck final : public addresses::VerteilerDruck {
public:
    // `beleg`: the editor's output of the document for one distribution entry; absent: nothing
    // is output. `dialog`: the delivery notes' print dialog; absent: confirmed as proposed.
    using BelegAusgabe = std::function<bool(int art, db::Table& zeile, bool druckDialog)>;
    ProgramVerteilerDruck(TDatenModul& dm, DocumentPrinting& printing, BelegAusgabe beleg,
                          DruckDialog dialog);
    ~ProgramVerteilerDruck() override;

    bool belegFuerAdresse(int art, db::Table& zeile, bool druckDialog) override;
    std::optional<addresses::FormularAuswahl> formularWaehlen(int typ, const QString& zweck,
                                                              bool liste) override;
    void formularWahlFreigeben() override;
    bool lieferscheinDialog(QString& formular, QString& druck) override;
    bool etikettenDrucken(const EtikettenLauf& lauf) override;
    void empfaengerLaden(int adresse, int ansprechpartner) override;
    bool eintragAktiv(db::Table& eintrag, int nummer, bool dialogListe) override;
    bool eintragDrucken(db::Table& eintrag) override;

private:
    TDatenModul& dm_;
    DocumentPrinting& printing_;
    BelegAusgabe beleg_;
    DruckDialog dialog_;
    std::unique_ptr<documents::FormularDruck> formular_;
    std::unique_ptr<EtikettenDrucken> wahl_;
    std::optional<DruckDialogWahl> angehakt_;
};

}  // namespace vx::printforms
