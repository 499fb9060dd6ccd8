#pragma once

#include <QString>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::webshop {

class ImportTakeOver;
class TDatenModulImportAuftrag;

// What the document of an imported order needs of the document editor, which makes and keeps
// the new document. The program's editor window provides it.
class ImportBelegEditor {
public:
    virtual ~ImportBelegEditor() = default;
    // The editor may be used now.
    virtual bool verfuegbar() = 0;
    // A new empty document of kind `art`; the documents' cursor inserting it afterwards.
    virtual void TakeOverBeleg(int art) = 0;
    virtual bool AssignBelegNummer() = 0;
    // The current address into the document as its address.
    virtual void SetBelegAdresse() = 0;
    // The current article into the position being inserted, with the block and substitute
    // checks; false when it was refused.
    virtual bool CheckErsatzArtikel() = 0;
    // The current lot's text into the position.
    virtual void AddLosText() = 0;
    virtual void KalkBelegSumme() = 0;
    // The positions of the surcharge rules that match the document; `melden` also says when
    // none matched.
    virtual void zusatzPositionen(bool melden) = 0;
    // The document's positions and its extra address as the editor holds them.
    virtual db::Table& positionen() = 0;
    virtual db::Table& belegAdressen() = 0;
    // The article list preset with `nummer`; the article chosen, nullopt when none was.
    virtual std::optional<QString> artikelWaehlen(const QString& nummer) = 0;
    // The lot list of the position's article; the lot's `ID` chosen, nullopt when none was.
    virtual std::optional<int> losWaehlen() = 0;
};

// Step 3 of a take-over: the document of the chosen kind made in the editor for the assigned
// address, with the delivery address and bank connection chosen, and one position per ordered
// article with the shop's quantity and, where the user agrees, its price. Returns whether the
// take-over goes on (the document then waits in the editor for step 4); false with `abandon`
// set when it was given up (the document cancelled), unset when the step stays. With
// `zusatzAutomatisch` the matching surcharge positions follow without a question.
bool CreateImportDocument(TDatenModulImportAuftrag& module, const ImportTakeOver& takeOver,
                          ImportBelegEditor& editor, int art, int bankId, bool zusatzAutomatisch,
                          bool& abandon);

}  // namespace vx::shipping::webshop
