/*
 * Converts article texts between the stored form, the two editor columns and the typed form, and
 * derives captions, first blocks and print counts from them. In the stored form a line may carry a
 * restriction part, split from its text by kSep and able to begin with a marker character. Typed
 * text passes through EncodeText, which has MarkerFromLetter turn the leading letter into that
 * marker. For printing, TextDruckKlasse gives the class by which CountPrintableLines judges the
 * markers.
 */
#include "articles/TDatenModulSorvanta.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/BlockTextLines.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::articles {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kSep(core::kRestrictionSeparator);

// The codec is not ready while a join or split fills the columns, on every way out.
class NotReady {
public:
    explicit NotReady(bool& ready) : ready_(ready) { ready_ = false; }
    // Sets true rather than the earlier value, so guards on the same flag must not be nested; an
    // inner one would release it too soon.
    ~NotReady() { ready_ = true; }
    NotReady(const NotReady&) = delete;
    NotReady& operator=(const NotReady&) = delete;

private:
    bool& ready_;
};

}  // namespace

QString TDatenModulSorvanta::JoinArtikelText(const QStringList& r, const QStringList& l) {
    const NotReady guard(TextCodecReady);
    QString text;
    FirstTextLine = l.isEmpty() ? QString() : l.first();
    for (qsizetype i = 0; i < l.size(); ++i) {
        // A missing or empty restriction gives a plain line without separator: "A" and "" beside
        // "x" and "y" become "A", kSep, "x" and then just "y".
        const QString line = i < r.size() && !r[i].isEmpty() ? r[i] + kSep + l[i] : l[i];
        // Only an empty last line is dropped; empty lines further up are part of the text.
        if (i == l.size() - 1 && (line.isEmpty() || line == QString(kSep)))
            continue;
        text += line + kCrLf;
    }
    // The surplus entry becomes a marked line without text, the case in which SplitArtikelText
    // leaves `r` one longer.
    if (r.size() > l.size())
        text += r.last() + kSep + kCrLf;
    return text;
}

void TDatenModulSorvanta::SplitArtikelText(const QString& text, QStringList& r, QStringList& l) {
    const NotReady guard(TextCodecReady);
    r.clear();
    l.clear();
    const QStringList lines = core::splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& s = lines[i];
        const bool last = i == lines.size() - 1;
        // The first separator divides the line; later ones remain in the text.
        const qsizetype p = s.indexOf(kSep);
        if (p >= 0) {
            r << s.left(p);
            const QString rest = s.mid(p + 1);
            if (!(last && rest.isEmpty()))
                l << rest;
        } else if (!(last && s.isEmpty())) {
            // The empty entry keeps both columns at the same row index.
            r << QString();
            l << s;
        }
    }
}

QString TDatenModulSorvanta::GetArtikelTextFirstLine(const QString& text, bool checkRestriction,
                                                     bool showRestriction) {
    const QStringList lines = core::splitLines(text);
    QString s = lines.isEmpty() ? QString() : lines.first();
    // Only a marked first line loses its marker.
    const bool marked = !s.isEmpty() && core::markerByte(s[0]) >= 0 && s.contains(kSep);
    if (marked)
        s.remove(0, 1);
    if (checkRestriction) {
        const qsizetype p = s.indexOf(kSep);
        // If the marker is followed by "2", kSep and "Blech", this yields "2 : Blech" with the
        // restriction shown and "Blech" without.
        if (p >= 0)
            s = showRestriction ? s.left(p) + QStringLiteral(" : ") + s.mid(p + 1) : s.mid(p + 1);
    }
    QString out;
    // Text is kept only at depth 0, so nested braces vanish as a whole and an unclosed one drops
    // the rest of the line.
    int depth = 0;
    for (QChar c : s) {
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

QString TDatenModulSorvanta::GetArtikelTextFirstBlock(const QString& text) {
    QString block;
    bool found = false;
    const QStringList lines = core::splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString s = lines[i];
        const qsizetype p = s.indexOf(kSep);
        if (p >= 0) {
            // Lines ahead of the first marked line belong to the block as well; the second marked
            // line ends it.
            if (found)
                break;
            s.remove(0, p + 1);
            found = true;
        }
        if (i == lines.size() - 1 && s.isEmpty())
            continue;
        // No break is written while the block is empty, which drops leading empty lines but keeps
        // those in between.
        if (!block.isEmpty())
            block += kCrLf;
        block += s;
    }
    return block;
}

QString TDatenModulSorvanta::EncodeArtikelText() {
    if (!dm_.TArtikel || !dm_.TArtikel->isOpen())
        return {};
    return EncodeText(dm_.TArtikel->fieldByName(QStringLiteral("Bezeichnung")).asString());
}

// A line ":x" gets no marker, "A:x" becomes marker, separator and x, and a line without a colon is
// taken as restriction alone. Lines are trimmed first, so the letter may be indented.
QString TDatenModulSorvanta::EncodeText(const QString& typed) {
    QString text;
    const QStringList lines = core::splitLines(typed);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString t = lines[i].trimmed();
        if (!t.isEmpty()) {
            const qsizetype p = t.indexOf(QLatin1Char(':'));
            if (p == 0) {
                text += kSep + t.mid(1);
            } else if (p > 0) {
                // Only the first colon becomes the separator: in "A:1:2" the text is "1:2".
                t[p] = kSep;
                text += MarkerFromLetter(t);
            } else {
                text += MarkerFromLetter(t + kSep);
            }
        }
        // Breaks stand between lines only, whereas JoinArtikelText ends each line it writes with
        // one.
        if (i < lines.size() - 1)
            text += kCrLf;
    }
    return text;
}

int TDatenModulSorvanta::CountPrintableTextLines() {
    db::Table* t = dm_.TBelegPositionen;
    if (!t || !t->isOpen())
        return 0;
    return CountPrintableLines(
        t->fieldByName(QStringLiteral("Bezeichnung")).asString(),
        TextDruckKlasse(t->fieldByName(QStringLiteral("BelegGruppeID")).asInteger()));
}

int TDatenModulSorvanta::CountPrintableLines(const QString& text, int klasse) {
    int count = 0;
    // A marker governs its own line and the unmarked ones after it, up to the next marker; lines
    // before the first marker print. One plain line, a non-printing marker with one line after it
    // and a printing marker with one line after it count 1 + 0 + 2 = 3.
    bool prints = true;
    const QStringList lines = core::splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& s = lines[i];
        const int marker = core::lineMarker(s);
        if (marker >= 0) {
            prints = core::markerPrints(marker, klasse);
            if (prints)
                ++count;
        } else if (!(i == lines.size() - 1 && s.isEmpty()) && prints) {
            ++count;
        }
    }
    return count;
}

QString TDatenModulSorvanta::MarkerFromLetter(const QString& value) {
    if (value.isEmpty())
        return value;
    int marker = -1;
    // Only these capitals are accepted; a small letter is refused too. The caller goes on with the
    // unchanged line, so a text with several bad lines raises one box for each.
    switch (value[0].unicode()) {
        case u'A':
            marker = 231;
            break;
        case u'I':
            marker = 255;
            break;
        case u'N':
            marker = 128;
            break;
        case u'T':
            marker = 132;
            break;
        case u'X':
            marker = 251;
            break;
        default:
            ui::showError(QStringLiteral("Ungültiges Zeichen für Artikeltext (") + value[0] +
                          QStringLiteral(")!"));
            return value;
    }
    QString out = value;
    out[0] = QChar(marker);
    return out;
}

int TDatenModulSorvanta::TextDruckKlasse(int belegGruppe) {
    // Entry 0 is a filler, as groups start at 1. Several groups share a class: 3 and 9 both give
    // 4.
    static constexpr int kKlassen[11] = {0, 1, 2, 4, 5, 5, 6, 7, 7, 4, 2};
    return belegGruppe >= 1 && belegGruppe <= 10 ? kKlassen[belegGruppe] : 0;
}

}  // namespace vx::articles
