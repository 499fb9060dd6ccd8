#pragma once

namespace vx::beleg {

class ArtikelInPosition;
class EditorView;
class Kontext;

// The buttons beside the position grid and the take-over of a typed article number: by EAN
// code, then by number, then from the article list.
class PositionListe {
public:
    PositionListe(Kontext& k, EditorView& view, ArtikelInPosition& artikel)
        : k_(k), view_(view), artikel_(artikel) {}

    void ButtonRNewClick();
    void ButtonRDelClick();
    void ButtonRUpClick();
    void ButtonRDownClick();

    // Takes the article number typed into the position being edited; always true.
    bool ArtikelNummerUebernehmen();
    // Searches the typed number in the article link cursor, by EAN code or by number, and puts
    // the article table on the article found.
    bool FindArtikelNummer(bool eanCode);

private:
    Kontext& k_;
    EditorView& view_;
    ArtikelInPosition& artikel_;
};

}  // namespace vx::beleg
