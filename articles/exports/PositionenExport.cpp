/*
 * Exports the document positions of the current article as a text file with one quoted value per
 * column. run() first asks for the separator, the status filter and the file name, and a cancelled
 * separator or file dialog ends it before a file is opened. It then walks the positions cursor,
 * computes each total with one of two formulas, and writes the line through CsvWert(). Stopping
 * goes through the job's JobOk flag, which the loop tests before each position, while a write
 * error ends the run at once.
 */
#include "articles/exports/PositionenExport.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/Switches.h"
#include "core/tools/AnsiTextFile.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace vx::articles {

namespace {

using ui::DialogResult;

// The order has to match the `values` array in run(): both have fourteen entries, and nothing else
// ties a heading to its column.
const char* const kKopf[] = {"Nummer",      "Datum",  "AdressNr.",   "Match-Code", "Status",
                             "StatusText",  "Pos",    "Bezeichnung", "Menge",      "Multiplikator",
                             "Einzelpreis", "Rabatt", "Gesamtpreis", "Währung"};

// A missing column and a null value both come back as nullopt, so the caller decides whether empty
// means 0.
std::optional<double> number(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    if (!f || f->isNull())
        return std::nullopt;
    return f->asFloat();
}

QString text(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

// Quantity, discount and Preis1 stay optional because the price unit formula treats an empty
// quantity or Preis1 differently from a 0. A missing MultiplikatorJN column counts as not used.
PositionBetrag betragOf(db::Table& t) {
    PositionBetrag p;
    p.menge = number(t, "Menge");
    p.multiplikator = number(t, "Multiplikator").value_or(0);
    const db::Field* jn = t.findField(QStringLiteral("MultiplikatorJN"));
    p.multiplikatorJN = jn && jn->asBoolean();
    p.einzelPreis = number(t, "EinzelPreis").value_or(0);
    p.rabatt = number(t, "Rabatt");
    p.preis1 = number(t, "Preis1");
    return p;
}

}  // namespace

// Example with two decimals: quantity 3 times multiplier 1.5 is 4.5, at 2.00 each 9.00, less 10
// percent (0.90) gives 8.10. The discount is rounded on its own and taken from the rounded base,
// so rounding only once at the end could give another last digit.
double PositionGesamtpreis(const PositionBetrag& p, int nachKommaMenge, int nachKommaPreis) {
    const double menge = p.menge.value_or(0);
    // A multiplier that is switched on but 0 or at most 0.0009 is ignored: quantity 3 then stays 3
    // instead of making the total 0.
    const double quantity = p.multiplikatorJN && p.multiplikator > 0.0009
                                ? core::RundeWert(nachKommaMenge, menge * p.multiplikator)
                                : core::RundeWert(nachKommaMenge, menge);
    const double base = core::RundeWert(nachKommaPreis, p.einzelPreis * quantity);
    if (!p.rabatt || *p.rabatt == 0)
        return base;
    return base - core::RundeWert(nachKommaPreis, *p.rabatt * base / 100);
}

// Example: Preis1 12.00 for a price unit of 100 and quantity 250 gives 12.00 * 250 / 100 = 30.00.
// The discount is not applied here.
double PreiseinheitGesamtpreis(const PositionBetrag& p, int preiseinheitMenge, int nachKommaMenge,
                               int nachKommaPreis) {
    if (!p.menge || !p.preis1)
        return 0;
    const double quantity = core::RundeWert(nachKommaMenge, *p.menge);
    // A unit of 0 would divide by zero, so the total is then Preis1, whatever the quantity.
    const double total =
        preiseinheitMenge == 0 ? *p.preis1 : *p.preis1 * quantity / preiseinheitMenge;
    return core::RundeWert(nachKommaPreis, total);
}

QString CsvWert(QString value) {
    // The pair goes first, otherwise one Windows line break would become two blanks.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    // Inner quotes are doubled before the outer ones are added, so a"b becomes "a""b". Separators
    // inside the value can stay, since the outer quotes enclose them.
    value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + value + u'"';
}

void PositionenExport::prepareSaveDialog(const QString& artikel, const QString& gruppe,
                                         const QString& folder) {
    // Later calls change nothing, even for another article or folder.
    if (prepared_)
        return;
    prepared_ = true;
    // Article numbers may hold "/" or "\", which must not lead the file elsewhere.
    fileName_ = core::cleanFileName(artikel + u' ' + gruppe);
    folder_ = folder;
}

// An empty key is normal and returns 0 without a question. Nothing is remembered between calls, so
// each position with an unknown unit asks again.
int PositionenExport::preiseinheitMenge(const QString& key, batch::JobContext& job) {
    if (key.isEmpty())
        return 0;
    db::Table* units = dm_.TPreiseinheiten;
    const QVariantList v =
        units ? units->lookup(QStringLiteral("IDa"), {key}, QStringLiteral("Menge"))
              : QVariantList();
    if (!v.isEmpty())
        return v.first().toInt();
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.text = QStringLiteral("Preiseinheit ") + key + QStringLiteral(" nicht gefunden!\rWeiter?");
    r.buttons = {DialogResult::Yes, DialogResult::No};
    // Only the flag is set. run() still writes the current line, with Preis1 as its total because
    // the result is 0, and leaves the loop at the next test.
    if (ui::dialogs().message(r) != DialogResult::Yes)
        job.state().JobOk = false;
    return 0;
}

void PositionenExport::run(batch::JobContext& job) {
    db::Table* positionen = dm_.TArtikelBelegPositionen;
    if (!positionen || !positionen->isOpen())
        return;
    // Yes and No only carry the captions for tab and semicolon; any other answer ends the run.
    const DialogResult trenner =
        ui::askWithButtons(QStringLiteral("Trennzeichen?"), ui::MessageKind::Confirmation,
                           {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
                           {QStringLiteral("&Tabulator"), QStringLiteral("&Semikolon"), QString()});
    if (trenner != DialogResult::Yes && trenner != DialogResult::No)
        return;
    const QChar separator = trenner == DialogResult::Yes ? u'\t' : u';';
    const bool nurGebuchte =
        ui::askYesNo(QStringLiteral("Nur gebuchte Positionen (keine erfassten oder stornierten)?"));

    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Positionen exportieren ...");
    request.filter = QStringLiteral("Textdateien (*.csv)");
    request.folder = folder_;
    request.fileName = fileName_;
    request.profile = QStringLiteral("csv");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    // A name typed without an extension gets one: "liste" becomes "liste.csv", while "liste.txt"
    // is kept.
    QString path = chosen.first();
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");

    core::AnsiTextFile file;
    // Shared by the error exits: it gives up the unfinished file before the message is shown.
    const auto failed = [&file] {
        file.finish(false);
        ui::showError(QStringLiteral("Fehler beim Exportieren der Daten!"));
    };
    if (!file.open(path))
        return failed();
    QStringList kopf;
    for (const char* k : kKopf)
        kopf << QString::fromUtf8(k);
    file.writeLine(kopf.join(separator));
    // Only failed() is tested, because writeLine() also returns false when it merely replaced
    // characters.
    if (file.failed())
        return failed();

    const int nkMenge = dm_.Mandant.NachKommaMenge;
    const int nkPreis = dm_.Mandant.NachKommaPreis;
    const bool preiseinheiten = core::switches().EditionSorvanta;
    int count = 0;
    // Counts the filtered positions too, which is why Step() comes before the status test.
    job.SetMaximum(int(positionen->recordCount()));
    positionen->first();
    while (job.jobOk() && !positionen->eof()) {
        job.Step();
        const int status = positionen->fieldByName(QStringLiteral("BelegStatus")).asInteger();
        // Status 3 to 19 passes; 2 and 20 are left out. The cursor has to move before `continue`,
        // or the loop would stay on this record.
        if (nurGebuchte && (status < 3 || status > 19)) {
            positionen->next();
            continue;
        }
        const PositionBetrag p = betragOf(*positionen);
        // The unit is looked up only for the price unit formula, so the other branch never raises
        // the question about an unknown unit.
        const double total =
            preiseinheiten ? PreiseinheitGesamtpreis(
                                 p, preiseinheitMenge(text(*positionen, "MengeneinheitIDa"), job),
                                 nkMenge, nkPreis)
                           : PositionGesamtpreis(p, nkMenge, nkPreis);
        // Entries 0 and 6, the document and position numbers, are used again in the log line
        // below, so inserting a column before them means changing those indexes.
        const QString values[] = {text(*positionen, "BelegID"),
                                  text(*positionen, "Belegdatum"),
                                  text(*positionen, "AdresseID"),
                                  text(*positionen, "MatchCode"),
                                  text(*positionen, "BelegStatus"),
                                  text(*positionen, "StatusText"),
                                  text(*positionen, "ID"),
                                  core::TextToOneLine(text(*positionen, "Bezeichnung"), 100),
                                  text(*positionen, "Menge"),
                                  text(*positionen, "Multiplikator"),
                                  text(*positionen, "EinzelPreis"),
                                  text(*positionen, "Rabatt"),
                                  core::TrimText(core::FormatAmount(total, nkPreis)),
                                  text(*positionen, "WaehrungIDa")};
        QStringList line;
        for (const QString& v : values)
            line << CsvWert(v);
        // False has two meanings: with failed() the write went wrong and the run ends; without it
        // the line is written with "?" for some characters and is only logged.
        if (!file.writeLine(line.join(separator))) {
            if (file.failed())
                return failed();
            job.AddLine(QStringLiteral("Position ") + values[0] + u'/' + values[6] +
                        QStringLiteral(": Zeichen ohne Platz im Zeichensatz durch \"?\" ersetzt"));
        }
        ++count;
        positionen->next();
    }
    const bool complete = job.jobOk();
    // finish() is called for a stopped run as well, but its result matters only for a complete
    // one; a stopped run goes on to the warning.
    if (!file.finish(complete) && complete)
        return failed();
    positionen->first();
    job.state().Counter1 = count;
    QString message = QStringLiteral("Datei mit ") + QString::number(count) +
                      QStringLiteral(" Positionen nach \"") + path +
                      QStringLiteral("\" exportiert!");
    if (complete) {
        ui::showInformation(message);
    } else {
        message += QStringLiteral("\rAbbruch durch Benutzer!");
        ui::showWarning(message);
    }
}

// The handler keeps a reference to export_, so removePositionenExport() must run before that
// object is destroyed. Returns false when the registry refuses the code.
bool registerPositionenExport(batch::ActionRegistry& registry, PositionenExport& export_) {
    return registry.add(kAktionPositionenExport, batch::actionOwner(kAktionPositionenExport),
                        [&export_](batch::JobContext& job) { export_.run(job); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removePositionenExport(batch::ActionRegistry& registry) {
    registry.remove(kAktionPositionenExport);
}

}  // namespace vx::articles
