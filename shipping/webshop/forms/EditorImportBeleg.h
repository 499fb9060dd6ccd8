#pragma once

#include "shipping/webshop/ImportBeleg.h"

class TDatenModul;

namespace vx::shipping::webshop {

// The document of an imported order in the program's document editor.
class EditorImportBeleg final : public ImportBelegEditor {
public:
    explicit EditorImportBeleg(TDatenModul& dm) : dm_(dm) {}

    bool verfuegbar() override;
    void TakeOverBeleg(int art) override;
    bool AssignBelegNummer() override;
    void SetBelegAdresse() override;
    bool CheckErsatzArtikel() override;
    void AddLosText() override;
    void KalkBelegSumme() override;
    void zusatzPositionen(bool melden) override;
    db::Table& positionen() override;
    db::Table& belegAdressen() override;
    std::optional<QString> artikelWaehlen(const QString& nummer) override;
    std::optional<int> losWaehlen() override;

    // The save, print and booking choice for the document's group; nullopt when cancelled.
    std::optional<int> speichernWahl();
    void PrintAfterSave(int wahl);
    // The editor's question whether an address of another address group may be changed; off
    // while orders are taken over.
    void adressGruppeFragen(bool on);

private:
    TDatenModul& dm_;
};

}  // namespace vx::shipping::webshop
