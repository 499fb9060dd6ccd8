#pragma once

#include "document_editor/ArtikelEinstellungen.h"
#include "document_editor/PositionRabatt.h"
#include "document_editor/Unterpositionen.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vx::articles {
struct PreisAnfrage;
struct PreisErgebnis;
}  // namespace vx::articles

namespace vx::db {
class Table;
}

namespace vx::beleg {

class EditorView;
class Kontext;

// What taking an article over asks of the article subsystem and the window; each absent one
// is skipped, the defaults named.
struct ArtikelHooks {
    // Price finding; default: the article subsystem's, on the data module's tables.
    std::function<bool(const articles::PreisAnfrage&, articles::PreisErgebnis&)> preisFinden;
    // The article list for choosing, preset with a search text and opened with a search index
    // (0 number, 1 search code, 2 search term); the number chosen. Default: the picker
    // "ArtikelWaehlen".
    std::function<std::optional<QString>(const QString& suchtext, int index, bool uebernehmen)>
        artikelWaehlen;
    // The "^" place holders of a text resolved for a document group and address; absent: as
    // written.
    std::function<QString(const QString& text, int gruppe, int adresseId)> platzhalter;
    // The article's text and unit in a language; absent or nothing found: the article's own.
    std::function<std::optional<std::pair<QString, QString>>(const QString& artikel,
                                                             const QString& sprache, bool melden)>
        sprachText;
    // The storage place of a new position of a delivery or goods-in note.
    std::function<void(bool abLager, bool automatisch)> lagerplatz;
    // The text in the article number field; absent: the position's article number.
    std::function<QString()> artikelNummerText;
    // The lot field is shown; it takes the focus.
    std::function<void()> losFeldFokus;
    // The document's order type carries fees.
    std::function<bool()> auftragsTypPreise;
    // The editor's article-number menu remembers a changed number.
    std::function<void(const QString& alteNummer)> nummerGeaendert;
};

// Taking an article into a position: the fill of one position from the article the article
// table stands on, the block and substitute check with the expansion of a set into its
// elements, the choice from the article list and the number change of a locked document.
class ArtikelInPosition {
public:
    ArtikelInPosition(Kontext& k, EditorView& view);
    ArtikelInPosition(const ArtikelInPosition&) = delete;
    ArtikelInPosition& operator=(const ArtikelInPosition&) = delete;

    ArtikelEinstellungen einstellungen;
    ArtikelHooks hooks;
    PositionRabatt rabatt;
    Unterpositionen unterpositionen;
    // "Artikelnummer ändern?" for the current document: 0 not asked, 1 no, 2 yes.
    int ArtikelNrAendernAntwort = 0;

    // Fill modes of SetPositionArtikel.
    enum Modus { Position = 0, Element = 1, Leistung = 2 };
    // Fills the current record of `ds` (in edit or insert state) from the current article;
    // posts nothing. Mode Element reads the element definition the set expansion stands on,
    // mode Leistung the current address instead of the document.
    void SetPositionArtikel(db::Table& ds, int modus);
    // Applies the block and substitute rules to the current article and takes it into the
    // current position, a set with its elements. False when the article was refused.
    bool CheckErsatzArtikel();
    // The article list for choosing; true when an article was taken into the position.
    bool ArtikelAuswaehlen(int suchIndex, bool vorbereiten);
    // The article number of the position of a locked document, with the position rules off.
    // Needs the setting and the employee's write right for the document's group.
    void ArtikelNummerAendern(const QString& neu);
    // Finds the article's price for the current position again (step of the fill).
    void PreisFinden(db::Table& ds, int modus);

    // Puts the article table on `ida`, by its primary key when its view hides it; the index
    // left is restored by ArtikelIndexZurueck.
    bool ArtikelAnsteuern(const QString& ida);
    void ArtikelIndexZurueck();
    bool positionenEditierbar() const;

private:
    struct SetLauf;
    // Whether taking the set element `ida` in may ask something: then the set goes in element
    // by element, as no question may wait inside a transaction.
    bool elementFragt(const QString& ida);
    void SetExpandieren(bool& alteElemente);
    void AddSetElement(SetLauf& lauf);
    QString platzhalter(const QString& text, int gruppe, int adresseId) const;

    Kontext& k_;
    EditorView& view_;
    // The element definition the set expansion stands on.
    db::Table* element_ = nullptr;
    std::optional<std::pair<QString, QString>> gemerkterIndex_;
};

}  // namespace vx::beleg
