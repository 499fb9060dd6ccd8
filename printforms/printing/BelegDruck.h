#pragma once

#include "document_editor/AusgabeDruck.h"
#include "documents/commands/DruckLaeufe.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}
namespace vx::db {
class Table;
}

namespace vx::printforms {

class DocumentPrinting;

// What the user chose in the print dialog of a document's output: the form, the print
// definition and the `Position` of each of its entries left ticked.
struct DruckDialogWahl {
    QString formular, druck;
    QList<int> eintraege;
};

// The print dialog under its headline, proposing a form (empty: none to choose) and a print
// definition whose entries `regel` ticks; nullopt when cancelled. The print-forms windows
// provide it.
using DruckDialog = std::function<std::optional<DruckDialogWahl>(
    const QString& ueberschrift, const QString& formular, const QString& druck,
    const std::function<bool(db::Table& eintrag)>& regel)>;

// The engine of a document's output: the document TBelege stands on printed with a form
// through a print definition, each active entry on its slot with the entry's alternative form
// where it names one; fax, PDF and mail hand-off once on slot 10 - channel. After the print
// dialog the entries ticked there print instead of the active ones.
class BelegDruck final : public beleg::DruckMotor {
public:
    // `lauf` runs a print definition (the runner's job 1); without it the entries print here.
    // The bags run on `runner`, the program's when none is given.
    BelegDruck(TDatenModul& dm, DocumentPrinting& printing,
               documents::DruckDefinitionLauf lauf = {}, batch::BatchRunner* runner = nullptr)
        : dm_(dm), printing_(printing), lauf_(std::move(lauf)), runner_(runner) {}

    // Without a dialog the print goes on as if it had been confirmed.
    void setDruckDialog(DruckDialog dialog) { dialog_ = std::move(dialog); }

    bool RunDruckDefinition(const QString& formular, const QString& druck,
                            beleg::OutputContext& ctx) override;
    bool druckDialog(const QString& ueberschrift, QString& formular, QString& druck) override;
    // The lines of the address from the address lookup cursor, with the post-office box.
    std::array<QString, 6> empfaengerZeilen(int adresseId, QString& landText) override;
    bool laufSichtbar() const override;
    // The bags run as the runner's jobs 7 to 9 on the engine taschenDruck() gives; without
    // those jobs they print as one run of the definition.
    bool taschenDrucken(const QString& titel, int aktion, const QString& formular,
                        const QString& druck, beleg::OutputContext& ctx) override;
    // The engine the bag jobs print on: the current form on a slot, the entries ticked in the
    // print dialog of the bag run in progress.
    documents::FormularDruck& taschenDruck();

private:
    bool definitionDrucken(const QString& definition, db::Table& form, int kanal,
                           const QList<int>* angehakt);

    TDatenModul& dm_;
    DocumentPrinting& printing_;
    documents::DruckDefinitionLauf lauf_;
    batch::BatchRunner* runner_;
    DruckDialog dialog_;
    // The last dialog's definition and its ticked entries.
    std::optional<DruckDialogWahl> gewaehlt_;
    std::unique_ptr<documents::FormularDruck> taschen_;
    // Whether each entry of the bag run's definition, in its order, was ticked.
    QList<bool> taschenHaken_;
};

// Whether an entry of a print definition applies to a letter to address `adresseId`: by the
// client's and the address's copy flags and the address's print options with its country's.
std::function<bool(db::Table& eintrag)> adressEintragsRegel(TDatenModul& dm, int adresseId);

// The engine of the runner's print routines: label copies, print definitions, and the invoices
// of delivery notes.
std::unique_ptr<documents::FormularDruck> makeFormularDruck(TDatenModul& dm,
                                                            DocumentPrinting& printing);

}  // namespace vx::printforms
