#pragma once

#include "documents/booking/BuchungsDienste.h"
#include "documents/commands/DruckLaeufe.h"

#include <QVariant>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::printforms {

class DocumentPrinting;

// The output of the document TBelege stands on: each active entry of its kind's print
// definition on the entry's slot, with the entry's alternative form where it names one; fax,
// PDF and mail hand-off once on slot 10 - channel; without a definition the first slot. A
// document not printed before is printed (status 2) after its output.
class BelegDruck final : public documents::DruckDienst {
public:
    // `lauf` runs a print definition (the runner's job 1); without it the entries print here.
    BelegDruck(TDatenModul& dm, DocumentPrinting& printing,
               documents::DruckDefinitionLauf lauf = {})
        : dm_(dm), printing_(printing), lauf_(std::move(lauf)) {}

    void BelegDrucken(const documents::BelegDaten& b) override;
    bool BelegAusgeben(int kanal) override;
    bool PrintBeleg(int kanal) override;
    void setAlternativDruck(const QString& druck) override { alternativ_ = druck; }
    bool RunDruckDefinition(const QString& formular, const QString& druck, int kanal) override;

private:
    bool definitionDrucken(const QString& definition, db::Table& form, int kanal);
    void gedrucktSetzen(int kanal);
    // The job row of the output, before it runs; its ID.
    QVariant jobAnlegen(int kanal, const QString& formular);
    void jobGescheitert(const QVariant& job);

    TDatenModul& dm_;
    DocumentPrinting& printing_;
    documents::DruckDefinitionLauf lauf_;
    QString alternativ_;
};

// The print service of booking, the editor and the document list over the program's engine;
// `lauf` runs its print definitions.
std::unique_ptr<documents::DruckDienst> makeDruckDienst(TDatenModul& dm, DocumentPrinting& printing,
                                                        documents::DruckDefinitionLauf lauf = {});

// The engine of the runner's print routines: label copies, print definitions, and the invoices
// of delivery notes.
std::unique_ptr<documents::FormularDruck> makeFormularDruck(TDatenModul& dm,
                                                            DocumentPrinting& printing);

}  // namespace vx::printforms
