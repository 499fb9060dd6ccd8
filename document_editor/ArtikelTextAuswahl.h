#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace vx::beleg {

// The section codes never offered in a document of group `gruppe`.
QString ArtikelTextOhneBereiche(int gruppe);

// The distinct section codes of an article text in their order of first appearance: a line
// "^" + code opens a section, except "^" alone and a code "+".
QString ArtikelTextKennungen(const QString& text);

// One section as it is offered.
struct ArtikelTextBereich {
    QChar kennung;
    QString text;
};

// The walk through the sections of an article text: each offered section is taken or left,
// and the taken ones make up the result. Results break lines with "\n".
class ArtikelTextAuswahl {
public:
    // Takes the text and the document's group; true when the text has a section code.
    bool Vorbereiten(const QString& text, int gruppe);
    const QString& kennungen() const { return kennungen_; }
    // The codes that get a button of their own: the first nine.
    QString knopfKennungen() const { return kennungen_.left(9); }

    // Starts over with an empty result; nullopt: nothing is left to offer.
    std::optional<ArtikelTextBereich> beginnen();
    // Takes `text` (the offered section as the user left it), then offers the next one.
    std::optional<ArtikelTextBereich> ja(const QString& text);
    // Leaves the offered section out.
    std::optional<ArtikelTextBereich> nein();
    // The result becomes the whole text's variant for `kennung`.
    void nurKennung(QChar kennung);

    const QString& ergebnis() const { return ergebnis_; }

private:
    std::optional<ArtikelTextBereich> naechster();

    QString text_, rest_, ergebnis_, kennungen_, ohne_;
};

}  // namespace vx::beleg
