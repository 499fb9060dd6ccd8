/*
 * Writes one year's deliveries into the current warehouse to a CSV file with one line per article.
 * LieferungenExportieren walks the bookings in article order and feeds matching ones to
 * ExportZeilen, which sums them by month and adds totals from the assignment rows. A change of
 * article, and the end of the walk, flushes the finished line. Errors are gathered into one text,
 * and finish learns from it whether the file is to be kept.
 */
#include "stock/warehouse/LieferExport.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/IniValues.h"
#include "core/tools/AnsiTextFile.h"
#include "core/tools/ExportCoding.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/LagerSchluessel.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cmath>

namespace vx::stock {

using db::Table;

namespace {

// One line per article: the months' deliveries, then the rows at the warehouse.
class ExportZeilen {
public:
    ExportZeilen(TDatenModulLager& m, const QString& ort, QString q, QString s)
        : m_(m), ort_(ort), q_(std::move(q)), s_(std::move(s)) {}

    // The mask stands only at both ends of a line, so any quoting between fields has to come with
    // the separator s_. Columns must stay in step with zeile: number, name, twelve months, total
    // and the five values of plaetze.
    QString kopf() const {
        QString k = q_ + QStringLiteral("Nummer") + s_ + QStringLiteral("Artikel");
        for (int i = 1; i <= 12; ++i)
            k += s_ + QString::number(i);
        for (const char* t :
             {"Gesamtmenge", "Plätze", "2 Wochen", "Jahr", "Liefereinheiten", "Liefermenge"})
            k += s_ + QString::fromUtf8(t);
        return k + q_;
    }
    void buchung(double menge, int monat) {
        // Each booking is rounded by itself before it is added: two of 2.5 count as 3 + 3 = 6.
        // monat must lie between 1 and 12, as it indexes the array directly.
        monate_[size_t(monat - 1)] += std::lround(menge);
        // A flag of its own, because quantities can round to 0 or cancel out and the article still
        // gets its line.
        gebucht_ = true;
    }
    bool gebucht() const { return gebucht_; }
    // The line of `artikel`; the counters start again.
    QString zeile(const QString& artikel) {
        QString z = q_;
        const QVariantList texte =
            m_.dm().TArtikelLink && m_.dm().TArtikelLink->isOpen()
                ? m_.dm().TArtikelLink->lookup(QStringLiteral("IDa"), {artikel},
                                               QStringLiteral("EANCode;SuchBegriff"))
                : QVariantList();
        // lookup answers with both texts or the article counts as unknown; it then appears under
        // its own number, and its quantities are still exported.
        if (texte.size() == 2) {
            // The code is brought to 8 characters: "4012345678901" gives "45678901" and "123"
            // gives "00000123".
            const QString ean = texte.at(0).toString();
            z += (ean.size() > 8 ? ean.right(8) : ean.rightJustified(8, u'0')) + s_ +
                 wert(texte.at(1).toString()) + s_;
        } else {
            z += wert(artikel) + s_ + QStringLiteral("- unbekannt -") + s_;
        }
        long gesamt = 0;
        for (long n : monate_) {
            z += QString::number(n) + s_;
            // Summed from the rounded months, so the total always equals the columns beside it.
            gesamt += n;
        }
        z += QString::number(gesamt) + s_;
        z += plaetze(artikel) + q_;
        // Cleared for the next article, which is why zeile may be called only once per article.
        monate_.fill(0);
        gebucht_ = false;
        return z;
    }

private:
    // A value keeps the line's field count: its quotes doubled, line breaks as blanks.
    QString wert(QString text) const {
        if (!q_.isEmpty())
            text.replace(q_, q_ + q_);
        // The pair goes first; otherwise a Windows line break would turn into two blanks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        return text;
    }
    QString plaetze(const QString& artikel) {
        // The cursor is kept in zeilen_ from article to article and separate from the module's
        // link table, whose index and range stay untouched.
        Table& z = core::ownCursor(zeilen_, m_.TLagerArtikelLink);
        z.setIndexName(QStringLiteral("ArtikelIdx"));
        // Article and warehouse are the leading fields of the range, so it covers all places of
        // this article in this warehouse. Without any row the five values are 0.
        z.setRange({artikel, ort_}, {artikel, ort_});
        long n = 0, bedarf = 0, jahr = 0, einheiten = 0, menge = 0;
        for (db::SnapshotWalk walk(z); walk.next();) {
            ++n;
            bedarf += std::lround(z.fieldByName("Bedarf").asFloat());
            jahr += std::lround(z.fieldByName("BedarfJahr").asFloat());
            einheiten += std::lround(z.fieldByName("BedarfEinheiten").asFloat());
            menge += std::lround(z.fieldByName("BedarfMenge").asFloat());
        }
        QStringList teile;
        for (long v : {n, bedarf, jahr, einheiten, menge})
            teile << QString::number(v);
        return teile.join(s_);
    }

    TDatenModulLager& m_;
    QString ort_, q_, s_;
    std::array<long, 12> monate_{};
    bool gebucht_ = false;
    std::unique_ptr<Table> zeilen_;
};

core::CsvSettings csvWerte(const core::CsvIni& csv) {
    core::CsvSettings s;
    s.Trenner = csv.Trenner;
    s.Maske = csv.Maske;
    s.TrennerVersand = csv.TrennerVersand;
    s.MaskeVersand = csv.MaskeVersand;
    s.TrennerFibu = csv.TrennerFibu;
    s.MaskeFibu = csv.MaskeFibu;
    return s;
}

}  // namespace

std::optional<QString> LieferungenExportieren(TDatenModulLager& m, int jahr,
                                              const QString& programmOrdner,
                                              const core::CsvIni& csv) {
    Table& orte = m.TLagerOrte;
    // Bookings and assignments are opened only in multi-warehouse mode, so nothing can be read
    // without it.
    if (orte.isEmpty() || !m.multiLager())
        return std::nullopt;
    const QString ort = orte.fieldByName("IDa").asString();
    const QDir ordner(QDir(programmOrdner).filePath(QStringLiteral("EXPORT")));
    // mkpath also creates parent folders and succeeds when the folder is already there.
    if (!ordner.mkpath(QStringLiteral("."))) {
        ui::showError(QStringLiteral("Der Ordner ") + ordner.path() +
                      QStringLiteral(" kann nicht angelegt werden!"));
        return std::nullopt;
    }
    // The unloading point is data: it names a file inside the folder, never one elsewhere.
    const QString datei = ordner.filePath(
        core::cleanFileName(orte.fieldByName("LagerCode2").asString()) +
        QStringLiteral(" Gesamt ") + QString::number(jahr) + QStringLiteral(".csv"));
    // The closing slash matters: without it a path in a neighbouring folder such as EXPORT2 would
    // pass the prefix test as well.
    const QString innen = QFileInfo(ordner.path()).absoluteFilePath() + u'/';
    if (!QFileInfo(datei).absoluteFilePath().startsWith(innen)) {
        ui::showError(QStringLiteral("Zugriff auf \"") + datei + QStringLiteral("\" verweigert!"));
        return std::nullopt;
    }
    core::CsvMasking maske;
    // Must run before ExportZeilen is built, which takes its mask and separator from the result.
    maske.CSVMaskieren(1, csvWerte(csv));
    core::AnsiTextFile out;
    if (!out.open(datei)) {
        // errno is read straight after the failed open, before another call can change it.
        ui::showError(QString::number(errno) + QStringLiteral(": Zugriff auf \"") + datei +
                      QStringLiteral("\" verweigert!"));
        return std::nullopt;
    }
    ExportZeilen zeilen(m, ort, maske.CsvMaske, maske.CsvTrenner);
    QString fehler;
    try {
        out.writeLine(zeilen.kopf());
        Table& b = m.TLagerBuchung;
        db::ViewGuard blick(b);
        // Detached from its master, the table shows the bookings of all warehouses; the walk picks
        // the right ones itself.
        b.setMasterSource(nullptr);
        // The grouping below relies on this order. If an article's bookings were scattered, it
        // would get several lines.
        b.setIndexName(QStringLiteral("ArtikelIdx"));
        QString artikel;
        bool erste = true;
        for (db::SnapshotWalk walk(b); walk.next();) {
            const QString a = b.fieldByName("ArtikelIDa").asString();
            if (erste || a != artikel) {
                // An article whose bookings all belong to other warehouses or years gets no line.
                if (zeilen.gebucht())
                    out.writeLine(zeilen.zeile(artikel));
                artikel = a;
                erste = false;
            }
            const QDate datum = b.fieldByName("Datum").asDate();
            // Only the receiving side is compared, so goods leaving this warehouse are not
            // counted.
            if (b.fieldByName("ZuLagerOrtIDa").asString() == ort && datum.year() == jahr)
                zeilen.buchung(b.fieldByName("Menge").asFloat(), datum.month());
        }
        // No further change of article follows the last booking, so its line is written here.
        if (zeilen.gebucht())
            out.writeLine(zeilen.zeile(artikel));
    } catch (const db::DbError& e) {
        fehler = e.message();
    }
    // A write error does not throw; it is asked for after the walk and must not replace an earlier
    // database error.
    if (fehler.isEmpty() && out.failed())
        fehler = out.errorString();
    // finish stands left of the && so that it runs after an error too, then with false. Its own
    // error text is taken only if none was noted before.
    if (!out.finish(fehler.isEmpty()) && fehler.isEmpty())
        fehler = out.errorString();
    if (!fehler.isEmpty()) {
        ui::showError(fehler + fehlerCode(64));
        return std::nullopt;
    }
    return datei;
}

}  // namespace vx::stock
