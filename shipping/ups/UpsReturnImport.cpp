/*
 * Brings the carrier's parcel lines into the parcel table. ImportUPS lets takeOver move the file
 * aside, parses the copy, and has store sort out duplicates and references before appendRows
 * writes the rows inside a transaction. Parsing ends before the table is touched, so one bad date
 * or weight refuses the whole file. The copy on disk is the state kept between runs: while it
 * exists, the next run reads it again instead of taking a new file.
 */
#include "shipping/ups/UpsReturnImport.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QThread>
#include <stdexcept>

namespace vx::shipping::ups {

namespace {

// The position gives the group number counted from 1, so A is 1 and B is 7; a changed order would
// link parcels to other groups.
const QString kUpsGroupLetters = QStringLiteral("ATLRGPBSEI");
const QString kUpsImportRoutine = QStringLiteral("Zeit.ImportUPS");
constexpr int kUpsTakeTries = 10;

// UTF-8 is tried first because windows-1252 text with umlauts is rarely valid UTF-8: a lone byte
// FC for ü raises the error and leads to the second decoding. Stateless makes a sequence cut off
// at the end count as an error too.
QString decodeUpsReturn(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder returns a lazy result. Converting it to QString here runs the decoding, so
    // hasError has a meaning only after this line.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

// A blank as quote character means that fields are not quoted. Stripping needs a quote at both
// ends, so a lone quote character stays.
QString unquoted(QString field, QChar quote) {
    field = field.trimmed();
    if (quote != u' ' && field.size() >= 2 && field.startsWith(quote) && field.endsWith(quote))
        field = field.mid(1, field.size() - 2);
    return field;
}

// An empty weight is allowed and gives a null value with ok true. "2,5" gives 2.5, while "1.234,5"
// fails because two points remain after the replacement.
QVariant weightOf(const QString& text, bool& ok) {
    ok = true;
    if (text.isEmpty())
        return {};
    const double w = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? QVariant(w) : QVariant();
}

// Field 1 to 7 of every parcel line; throws with the message naming the line.
std::vector<UpsReturnParcel> parseUpsReturn(const QString& text, const UpsCsv& csv) {
    std::vector<UpsReturnParcel> out;
    const QStringList lines = text.split(QStringLiteral("\n"));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(QStringLiteral("\"Paket")) || line.trimmed().isEmpty())
            continue;
        // value() gives an empty string for a field that is missing. A line without a date is
        // therefore refused below, while missing references just stay empty.
        const QStringList f = line.split(csv.separator);
        UpsReturnParcel p;
        p.line = i + 1;
        p.nummer = unquoted(f.value(0), csv.quote);
        if (p.nummer.isEmpty())
            continue;
        const QString datum = unquoted(f.value(1), csv.quote);
        p.datum = QDate::fromString(datum, QStringLiteral("yyyyMMdd"));
        bool weightOk = false;
        p.gewicht = weightOf(unquoted(f.value(2), csv.quote), weightOk);
        // When both date and weight are wrong, the message names the weight. The date must fill
        // exactly eight characters, such as 20240131.
        if (datum.size() != 8 || !p.datum.isValid() || !weightOk)
            throw std::runtime_error(QStringLiteral("Fehler in Zeile %1: %2")
                                         .arg(p.line)
                                         .arg(weightOk ? QStringLiteral("ungültiges Datum")
                                                       : QStringLiteral("ungültiges Gewicht"))
                                         .toStdString());
        p.serviceArt = unquoted(f.value(3), csv.quote).left(30);
        p.paketTyp = unquoted(f.value(4), csv.quote).left(15);
        p.referenz1 = unquoted(f.value(5), csv.quote).left(35);
        p.referenz2 = unquoted(f.value(6), csv.quote).left(35);
        // Overlong texts are cut, not refused. The number is cut before store looks for
        // duplicates, so the comparison uses the same value that is saved.
        p.nummer = p.nummer.left(35);
        out.push_back(p);
    }
    return out;
}

}  // namespace

// "12-B4711/x" gives client 12, group 7 and document 4711. "12-" names only the client, text
// without a hyphen names nothing, and "abc-A1" sets bad. An unknown group letter or a document
// number too large for int leaves just that part null.
UpsReference ReadUpsReference(const QString& referenz1) {
    UpsReference r;
    const qsizetype dash = referenz1.indexOf(u'-');
    if (dash < 0)
        return r;
    bool ok = false;
    const int mandant = referenz1.left(dash).trimmed().toInt(&ok);
    if (!ok) {
        r.bad = true;
        return r;
    }
    r.mandant = mandant;
    const QString rest = referenz1.mid(dash + 1);
    if (rest.isEmpty())
        return r;
    const qsizetype group = kUpsGroupLetters.indexOf(rest.at(0));
    if (group >= 0)
        r.gruppe = int(group + 1);
    qsizetype end = 1;
    // Starts behind the group letter. The bound of 128 is needed because isDigit also accepts the
    // digits of other scripts.
    while (end < rest.size() && rest.at(end).isDigit() && rest.at(end).unicode() < 128)
        ++end;
    if (end > 1) {
        const int beleg = rest.mid(1, end - 1).toInt(&ok);
        if (ok)
            r.beleg = beleg;
    }
    return r;
}

std::optional<UpsBelegAdresse> FindUpsBeleg(TDatenModul& dm, int mandant, int gruppe, int beleg,
                                            bool& clientKnown) {
    clientKnown = false;
    const core::schema::SwitchSet sw = core::schemaSwitches();
    db::Table clients(*dm.database(), QStringLiteral("TUpsMandanten"));
    clients.setTableName(QStringLiteral("Mandanten"));
    core::pointAtFolder(clients, core::catalogueFolder(clients.tableName(), sw, dm.tableFolders()));
    clients.open();
    if (!clients.findKey({mandant}))
        return std::nullopt;
    // From here on an empty result means that the document is missing, not the client; store
    // treats the two cases differently.
    clientKnown = true;
    core::MandantOrdnerDaten m;
    m.ID = mandant;
    m.DatenVerzeichnis = clients.fieldByName(QStringLiteral("DatenVerzeichnis")).value();
    m.EigeneDatenbank = clients.fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean();
    m.EigeneAdressen = clients.fieldByName(QStringLiteral("EigeneAdressen")).asBoolean();
    m.EigeneArtikel = clients.fieldByName(QStringLiteral("EigeneArtikel")).asBoolean();
    m.EigeneMwStSaetze = clients.fieldByName(QStringLiteral("EigeneMwStSaetze")).asBoolean();
    clients.close();
    const core::MandantVerzeichnisse v =
        core::computeMandantVerzeichnisse(dm.programDir(), m, core::switches().System.AdresseInfo);
    db::Table belege(*dm.database(), QStringLiteral("TUpsBelege"));
    belege.setTableName(QStringLiteral("Belege"));
    const QString folder = core::catalogueFolder(
        belege.tableName(), sw, core::tableFolders(dm.programDir(), v, m.EigeneMwStSaetze));
    if (!dm.database()->tableExists(folder, belege.tableName()))
        return std::nullopt;
    core::pointAtFolder(belege, folder);
    belege.open();
    if (!belege.findKey({gruppe, beleg}))
        return std::nullopt;
    UpsBelegAdresse a;
    a.adresseID = belege.fieldByName(QStringLiteral("AdresseID")).value();
    a.ansprechpartnerID = belege.fieldByName(QStringLiteral("AnprechpartnerID")).value();
    return a;
}

// The file paths are formed by plain appending, so folder must end with a separator.
UpsReturnImport::UpsReturnImport(TDatenModul& dm, db::Table& pakete, QString folder, UpsCsv csv)
    : dm_(dm), pakete_(pakete), folder_(std::move(folder)), csv_(csv) {}

QString UpsReturnImport::path() const {
    return folder_ + QStringLiteral("VelmarixUPS.csv");
}
QString UpsReturnImport::takenPath() const {
    return folder_ + QStringLiteral("VelmarixUPS.import.csv");
}

// parseUpsReturn recognises this line by its opening quote and "Paket". With another first column
// name it would be read as a parcel and refused for its date.
QString UpsReturnImport::headerLine() {
    return QStringLiteral(
        "\"Paketnummer\";\"Datum\";\"TatGewicht\";\"ServiceArt\";\"PaketTyp\";"
        "\"Referenz1\";\"Referenz2\"\r\n");
}

void UpsReturnImport::tell(bool interactive, const QString& text, bool error) {
    if (interactive) {
        if (error)
            ui::showError(text);
        else
            ui::showInformation(text);
        return;
    }
    if (error)
        core::ReportError(kUpsImportRoutine, QString(), text, true);
    if (timeMessage)
        timeMessage(text);
}

// True means that a copy lies at takenPath, new or left over. A file just created at the user's
// wish still gives false, as it holds no parcels yet.
bool UpsReturnImport::takeOver(bool interactive) {
    // A copy a failed run left is read again first; what came since waits for the next run.
    if (QFileInfo::exists(takenPath()))
        return true;
    if (!QFileInfo::exists(path())) {
        if (interactive && ui::askYesNo(QStringLiteral("Datei nicht vorhanden!\rAnlegen?"))) {
            QFile f(path());
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                f.write(headerLine().toLatin1());
        }
        return false;
    }
    QFile file(path());
    for (int i = 0; i < kUpsTakeTries; ++i) {
        if (file.rename(takenPath()))
            break;
        if (pause)
            pause();
        else
            QThread::msleep(10);
    }
    if (!QFileInfo::exists(takenPath())) {
        if (interactive)
            ui::showError(QStringLiteral("Fehler ") + QString::number(int(file.error())));
        return false;
    }
    // Only when the carrier's program has not begun a new file meanwhile.
    QFile fresh(path());
    if (fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        fresh.write(headerLine().toLatin1());
    return true;
}

// The loop only reads and collects; the writing comes after it. Each UpsRow points into parcels,
// so that vector must stay unchanged until appendRows is done.
bool UpsReturnImport::store(const std::vector<UpsReturnParcel>& parcels, bool interactive,
                            UpsReturnCounts& counts) {
    const int current = core::toolsGlobals().CurrentMandantID;
    pakete_.setIndexName(QStringLiteral("NummerIdx"));
    std::vector<UpsRow> rows;
    QSet<QString> seen;
    // Duplicates and links are read before the transaction: no box is shown inside it.
    for (const UpsReturnParcel& p : parcels) {
        ++counts.lines;
        const QString key = p.nummer.toUpper();
        // The set catches repeats within the file, which findKey cannot see because nothing has
        // been appended yet. Through the upper-case key "1za" and "1ZA" count as the same number
        // within the file.
        if (seen.contains(key) || pakete_.findKey({p.nummer})) {
            ++counts.doppelt;
            continue;
        }
        seen.insert(key);
        UpsRow r{&p, ReadUpsReference(p.referenz1), std::nullopt};
        // An unreadable client costs the parcel its links only; the row is still stored, with
        // client, group and document left null.
        if (r.ref.bad) {
            tell(interactive,
                 QStringLiteral("Ungültiger Mandant in \"%1\"").arg(p.referenz1) +
                     core::ErrorNumberText(55),
                 true);
        } else if (!r.ref.mandant.isNull() && !r.ref.gruppe.isNull() && !r.ref.beleg.isNull()) {
            bool clientKnown = false;
            r.adresse = FindUpsBeleg(dm_, r.ref.mandant.toInt(), r.ref.gruppe.toInt(),
                                     r.ref.beleg.toInt(), clientKnown);
            if (!clientKnown) {
                core::ReportError(kUpsImportRoutine, QString(),
                                  QStringLiteral("UPS Import (M%1): Beleg nicht gefunden %2-%3-%4")
                                      .arg(current)
                                      .arg(r.ref.mandant.toInt())
                                      .arg(r.ref.gruppe.toInt())
                                      .arg(r.ref.beleg.toInt()),
                                  true);
                // Without a known client the row keeps no client, group or document. If the client
                // is known but the document is missing, these stay and only the address is left
                // out.
                r.ref = UpsReference{};
            }
        } else if (!r.ref.mandant.isNull()) {
            bool clientKnown = false;
            // Only clientKnown matters here, so group and document are passed as 0 and the result
            // is ignored.
            FindUpsBeleg(dm_, r.ref.mandant.toInt(), 0, 0, clientKnown);
            if (!clientKnown)
                r.ref = UpsReference{};
        }
        rows.push_back(std::move(r));
    }
    db::Transaction tx(*dm_.database());
    try {
        appendRows(rows);
    } catch (...) {
        // The refused record must not be saved later by the next move of the cursor.
        if (pakete_.state() != db::State::Browse)
            pakete_.cancel();
        throw;
    }
    // Each line ended up either as a duplicate or as a row, so 12 lines with 2 duplicates give 10
    // here.
    counts.importiert = int(rows.size());
    tx.commit();
    return true;
}

void UpsReturnImport::appendRows(const std::vector<UpsRow>& rows) {
    const int benutzer = core::toolsGlobals().CurrentUserID;
    for (const UpsRow& r : rows) {
        pakete_.append();
        // Null values are not assigned, so parts the reference did not name stay as append left
        // them.
        const auto set = [this](const char* f, const QVariant& v) {
            if (!v.isNull())
                pakete_.fieldByName(QLatin1String(f)).setValue(v);
        };
        set("Hauptkontrollnummer", r.parcel->nummer);
        set("Datum", r.parcel->datum);
        set("TatGewicht", r.parcel->gewicht);
        set("ServiceArt", r.parcel->serviceArt);
        set("PaketTyp", r.parcel->paketTyp);
        set("Referenz1", r.parcel->referenz1);
        set("Referenz2", r.parcel->referenz2);
        set("MandantID", r.ref.mandant);
        set("BelegGruppeID", r.ref.gruppe);
        set("BelegID", r.ref.beleg);
        if (r.adresse) {
            set("AdresseID", r.adresse->adresseID);
            set("AnsprechpartnerID", r.adresse->ansprechpartnerID);
        }
        if (benutzer > 0)
            set("ErfasstBenutzerID", benutzer);
        pakete_.post();
    }
}

std::optional<UpsReturnCounts> UpsReturnImport::ImportUPS(bool interactive) {
    if (interactive)
        ui::showInformation(QStringLiteral("Import aus ") + path());
    if (!QDir(folder_).exists()) {
        if (interactive)
            ui::showError(QStringLiteral("Das Verzeichnis existiert nicht!"));
        return std::nullopt;
    }
    if (!takeOver(interactive))
        return std::nullopt;
    std::vector<UpsReturnParcel> parcels;
    {
        // The block closes the file before the copy is removed below, because Windows does not
        // delete or rename a file that is open this way. The handler closes it early for the same
        // reason.
        QFile taken(takenPath());
        if (!taken.open(QIODevice::ReadOnly)) {
            tell(interactive, taken.errorString() + core::ErrorNumberText(56), true);
            return std::nullopt;
        }
        try {
            parcels = parseUpsReturn(decodeUpsReturn(taken.readAll()), csv_);
        } catch (const std::runtime_error& e) {
            taken.close();
            // Kept under a name of its own, so the next run does not stumble over it again.
            QFile::rename(takenPath(),
                          folder_ + QStringLiteral("VelmarixUPS.fehler.") +
                              core::Clock::now().toString(QStringLiteral("yyyyMMddhhmmss")) +
                              QStringLiteral(".csv"));
            tell(interactive, QString::fromStdString(e.what()) + core::ErrorNumberText(56), true);
            return std::nullopt;
        }
    }
    UpsReturnCounts counts;
    // A database error leaves the copy in place, so the next run starts from it. Exceptions of
    // other types pass on to the caller.
    try {
        store(parcels, interactive, counts);
    } catch (const db::DbError& e) {
        tell(interactive, e.message() + core::ErrorNumberText(56), true);
        return std::nullopt;
    }
    // Must come after store, since removing the copy earlier would lose the parcels if the
    // transaction failed. Should the copy survive, the next run finds its numbers already stored
    // and counts them as duplicates.
    QFile::remove(takenPath());
    if (interactive)
        ui::showInformation(QStringLiteral("%1 Pakete in der Datei,\r%2 doppelt,\r%3 importiert.")
                                .arg(counts.lines)
                                .arg(counts.doppelt)
                                .arg(counts.importiert));
    return counts;
}

}  // namespace vx::shipping::ups
