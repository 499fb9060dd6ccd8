#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The form-language texts the form designer writes into a form text. Positions are 0-based
// offsets into the text.
namespace vx::printforms::designer {

// The designer's layout class of a form type: 1 documents and sheets, 2 lists and exports,
// 3 labels.
int layoutClass(int typId);
// The tab stops the designer offers for a form of the type: 10 in classes 2 and 3, else 20.
int tabStopCount(int typId);

// One separator line "{W  " + name + "  " + (80 - length of name) "=" + "}".
QString bereichsZeile(const QString& name);

// The area names an empty form of the type gets, or the refusal when the type has none.
struct Bereiche {
    QStringList names;
    QString error;
};
Bereiche bereicheFuerTyp(int typId, bool pseudoArtikel);

// The separator lines of the import columns in `firstLine`, cut with `separator` and `quote`
// (0 for none), numbered from 1. After every 100 columns `proceed(count)` is asked; false stops.
QStringList importSpalten(QString firstLine, QChar separator, QChar quote,
                          const std::function<bool(int count)>& proceed);

// The separator text of a CSV export form for the designer: by `PosDruckenBis`, "{A9}", ";",
// "," or the first character of `TabText1` (none when it is empty).
QString separatorText(int posDruckenBis, const QString& tabText1);

// A field the chooser returned.
struct FeldWahl {
    int tabelle = 0;
    QString feld;
    bool gespeichert = false;  // a stored field of the table
    bool memo = false;
};
// What the field reference depends on in the form.
struct FeldZiel {
    int typId = 1;
    int tabellenNummer = 0;
    bool dateiAusgabe = false;
    int posDruckenBis = 0;
    int posZusammenhalten = 0;
    QString tabText1;
    QString tabText2;
};
// The reference to `feld` inserted at `cursor` of `text`.
QString feldReferenz(const FeldWahl& feld, const FeldZiel& ziel, const QString& text, int cursor);

// The tab-stop command: `nummer` is ignored with `vonLetztem`; `ausrichtung` 0 links,
// 1 rechts, 2 zentriert, 3 dezimal.
QString tabStopText(const QString& nummer, int ausrichtung, int wert, bool vonLetztem);

// A text with its selection.
struct Markiert {
    QString text;
    int start = 0;
    int length = 0;
};
// Wraps the selection in "{c}" .. "{lower c}" (c is B, I or U); the result stays selected.
Markiert stilUmschliessen(const Markiert& in, QChar command);

// The conditions' lines indented by `width` blanks per level ("[" opens, "|" is the else,
// "]" closes); width 0 takes the leading blanks away.
QString bedingungenEinruecken(const QString& text, int width);

// The text-module key written at `cursor` ("{Tkey}" without its braces), or none.
std::optional<QString> textbausteinBeiCursor(const QString& text, int cursor);
// The key before `cursor` back to the previous blank or line break: its start and text.
struct KeyVorCursor {
    int start = 0;
    QString key;
};
KeyVorCursor keyVorCursor(const QString& text, int cursor);

// The first free key for a new form: `typed` filled to 10 characters with "0" and raised at
// its 10th character while `taken` holds; none when the raise runs out.
std::optional<QString> naechsteFreieKennung(const QString& typed,
                                            const std::function<bool(const QString&)>& taken);
inline const char* const kKennungErschoepft = "Die Kennung kann nicht weiter erhöht werden!";

}  // namespace vx::printforms::designer
