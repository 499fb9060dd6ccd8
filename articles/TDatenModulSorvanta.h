#pragma once

#include <QString>
#include <QStringList>

class TDatenModul;

namespace vx::articles {

// The block texts of production articles and their document positions (the Sorvanta edition
// only; callers test that the module exists): the stored text against the two columns of the
// block-text editor, its first line and first block, the typed form with restriction letters,
// and the lines that print in a document's print class.
class TDatenModulSorvanta {
public:
    explicit TDatenModulSorvanta(TDatenModul& dm) : dm_(dm) {}

    // False only while a join or split runs: the editors' change handlers then do nothing.
    bool TextCodecReady = true;
    // The first text line of the last join.
    QString FirstTextLine;

    // The stored text of the restriction column `r` and the text column `l`.
    QString JoinArtikelText(const QStringList& r, const QStringList& l);
    // The two columns of a stored text; a marked last line without text leaves `r` one longer.
    void SplitArtikelText(const QString& text, QStringList& r, QStringList& l);
    // A one-line caption: the first line without its marker and without form commands in
    // braces; the restriction part shown before " : " or left out.
    static QString GetArtikelTextFirstLine(const QString& text, bool checkRestriction,
                                           bool showRestriction);
    // The lines up to the second marked line, without their leading empty lines.
    static QString GetArtikelTextFirstBlock(const QString& text);
    // The current article's text in the typed form, converted into the stored form.
    QString EncodeArtikelText();
    static QString EncodeText(const QString& typed);
    // The lines of the current document position's text that print in its group's class.
    int CountPrintableTextLines();
    static int CountPrintableLines(const QString& text, int klasse);
    // `value` with its first character, a restriction letter, replaced by the marker; another
    // character is refused with an error box and kept.
    static QString MarkerFromLetter(const QString& value);
    // The print class of a document group (1 to 7; 0 outside 1 to 10).
    static int TextDruckKlasse(int belegGruppe);

private:
    TDatenModul& dm_;
};

}  // namespace vx::articles
