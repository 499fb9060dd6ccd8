#pragma once

#include <QString>
#include <array>

namespace vx::shell {

// --- The save-choice dialog: one decision about a document, up to four buttons.

// Output of a document: 1 print, 2 fax, 3 PDF; any other value counts as print.
int ausgabeArt(int ausgabe);
// The output word with its accelerator ("&Faxen") and plain ("Faxen").
QString ausgabeWort(int ausgabe, bool mitAccelerator);

// The layout for one use: headline and the captions of the four buttons ("&&" shows one "&");
// an empty caption is a hidden button. Unknown uses show no button.
struct SpeichernLayout {
    QString headline;
    std::array<QString, 4> buttons;
    int sichtbar() const;
};
// `belegGruppe`: the group of the current document (use 1 orders and quick letters book before
// the output).
SpeichernLayout speichernLayout(int verwendung, int ausgabe, int belegGruppe);
// Help code of a use.
inline int speichernHilfeCode(int verwendung) {
    return 89400 + verwendung;
}
// The button a letter presses in a use (0: none): in use 1 "d" and, for fax, "f" press
// button 2, "b" button 3.
int speichernTaste(int verwendung, int ausgabe, QChar zeichen);

// --- The document-kind dialog: the 13 kinds.

struct BelegArtZeile {
    int art;
    int gruppe;         // its write right enables the button
    bool vertragNicht;  // not offered in contract mode
};
const std::array<BelegArtZeile, 13>& belegArtZeilen();
QString belegArtCaption(int art, bool editionSorvanta);
// Mode of the document editor: 1 documents, 2 contracts.
QString belegArtHeadline(int editorModus);
// Whether the button of a kind is enabled: the write right of its group, and in contract mode
// not for the kinds contracts cannot have. `schreiben` is indexed by group (1 .. 10).
bool belegArtErlaubt(int art, const std::array<bool, 11>& schreiben, int editorModus);
inline constexpr int kBelegArtHilfeCode = 82400;

}  // namespace vx::shell
