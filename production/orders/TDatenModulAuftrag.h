#pragma once

#include "core/datamodule/ClientModule.h"
#include "documents/booking/BuchungsDienste.h"
#include "production/orders/MassNamen.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class DataSource;
class Field;
class Table;
}  // namespace vx::db
namespace vx::core {
class SaveTransaction;
}

namespace vx::production {

class MaterialBuchung;

// What the order module reaches in the windows that show its data; absent members are skipped.
struct AuftragModulPorts {
    // The document editor exists and is visible.
    std::function<bool()> editorSichtbar;
    // The editor's order memo shows the current part anew.
    std::function<void()> memoNeuLaden;
    // The editor's post-calculation text.
    std::function<void(const QString& text)> kalkulationText;
    // The production overview's alteration-price text, while the overview is shown.
    std::function<void(const QString& text)> aenderungPreisText;
    // The new quantity of a material line, asked in the quantity dialog; nullopt: cancelled.
    std::function<std::optional<double>(db::Table& material)> mengeFragen;
};

// The production orders of the order edition: one order per document position with its three
// texts and prices, the order types, the size tables, the customers' measurements and the
// material lines, which leave stock with the booked document and return on cancelling.
class TDatenModulAuftrag final : public core::ClientModule, public documents::ProduktionDienst {
public:
    explicit TDatenModulAuftrag(TDatenModul& dm);
    ~TDatenModulAuftrag() override;
    TDatenModulAuftrag(const TDatenModulAuftrag&) = delete;
    TDatenModulAuftrag& operator=(const TDatenModulAuftrag&) = delete;

    std::unique_ptr<db::Table> TAuftraege, TAuftragsTypen, TMasse, TAdresseMasse, TAuftragMaterial;
    std::unique_ptr<db::DataSource> DSAuftraege, DSAuftragsTypen, DSMasse, DSAdresseMasse,
        DSAuftragMaterial;
    AuftragModulPorts ports;

    // ClientModule: the five tables with the client's.
    void setDatabaseNames(TDatenModul& dm) override;
    void openTables(TDatenModul& dm) override;
    void closeTables() override;
    int openSteps() const override { return 5; }
    void openTerminalTables(TDatenModul& dm) override;

    void SetDatabaseNames() { setDatabaseNames(dm_); }
    void OpenTables() { openTables(dm_); }
    void CloseTables() { closeTables(); }
    // The display formats of the client's decimals.
    void SetDisplayFormats();

    // The measurement names, read from the program folder's file.
    MassNamenListe MassNamen;
    int MassAnzahl1() const { return MassNamen.anzahl1; }
    int MassAnzahl2() const { return MassNamen.anzahl2; }
    void LoadMassNamen();
    QString GetMassName(const QString& mass, bool numerisch) const;
    static QString MassNummerText(int n);
    // The calculated difference fields of the measurements, one per named measure.
    int AdresseMasseFelderBasis = 0;
    bool MasseBerechnen = false;
    bool MasseVergleichen = false;

    // The texts of the current order.
    int AuftragTextTeil = 1;
    QString GetAuftragText(int teil) const;
    void SetAuftragText(const QString& text, int teil);
    // Takes the editor's changed memo into part `teil` while the order may be changed.
    void SaveMemoAuftrag(const QString& memoText, int teil);
    // Puts the current position's order into editing, making it when there is none.
    void AuftragBearbeiten();
    bool AuftragInBearbeitung() const;

    // Deletes the order of the position `position` is on, with its material lines, in one
    // transaction: the position deletion's own once installPositionDelete() watches it.
    void DeletePositionAuftrag(db::Table& position);
    // The deletion of a position on `positionen` and that of its order and lines go together:
    // installed after the position's own rules, so that it commits after them.
    void installPositionDelete(db::Table& positionen);

    // The material line's article when it went into editing.
    QString LetzteArtikelIDa;
    // Books the current line of the material table (or of `material`); messages after the
    // transaction. True when stock and line were written.
    bool BookMaterialMenge(bool reverse, bool remove, double menge);
    bool BookMaterialMenge(db::Table& material, bool reverse, bool remove, double menge);
    // Asks the new quantity of the current line and books the difference; with `checkDocument`
    // only while its document is booked.
    void EnterMaterialMenge(bool checkDocument);
    void EnterMaterialMenge(db::Table& material, bool checkDocument);

    // The owner's size while the measurements window shows a record: the standard measures
    // of that size fill the `MassGr` fields while `MasseBerechnen` is set.
    std::function<QString()> MasseGroesse;

    // ProduktionDienst: the booking's question and step.
    documents::MasseUebernahme StoreMasseFragen(int gruppe, int belegId, int barcode,
                                                const QString& text) override;
    bool StoreMasseInAdresse(int gruppe, int code, int belegId, int barcode, int empfaengerId,
                             documents::MasseUebernahme wahl, QString& fehler) override;
    bool BookAllMaterial(int gruppe, int belegId, int barcode, bool storno,
                         QString& fehler) override;

    MaterialBuchung& materialBuchung();

private:
    void auftraegeRegeln();
    void materialRegeln();
    void stammRegeln();
    void auftraegeGeaendert(db::Field* field);

    void uninstallPositionDelete();

    TDatenModul& dm_;
    std::unique_ptr<MaterialBuchung> buchung_;
    db::Table* positionen_ = nullptr;
    std::unique_ptr<core::SaveTransaction> positionLoeschen_;
};

// The module the data module holds, nullptr outside the order edition.
TDatenModulAuftrag* DatenModulAuftrag(TDatenModul& dm);

}  // namespace vx::production
