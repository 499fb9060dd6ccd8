/*
 * Turns a shop's order file into order and position records in two separate passes.
 * ImportOrderFile picks the file and hands its bytes to read, which converts line after line into
 * an OrderBatch; store then writes that batch. The conversion goes through the real table fields
 * of two cursors, inside scratch records that read cancels again, so a refused value shows up
 * before the first record is posted. One Run carries the line number, the current order's keys and
 * the look-up caches through the helpers of a read.
 */
#include "shipping/webshop/OrderFileReader.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/TextTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "shipping/webshop/OrderText.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace vx::shipping::webshop {

namespace {

// The order's fields in the order the reader fills them.
enum Head {
    // These values index kHeadFields and ImportedOrder::head alike, so a new field needs its name
    // at the same place in kHeadFields, ahead of HeadCount.
    OrderId,
    KundenID,
    Kunde,
    AnredeIDa,
    Name1,
    Name2,
    Strasse,
    Plz,
    Ort,
    LandIDa,
    Telefon1,
    EMail,
    Konto,
    BLZ,
    Kontoinhaber,
    BestellDatum,
    ZahlBedIDa,
    Bemerkung,
    LieferAnredeIDa,
    LieferName1,
    LieferName2,
    LieferStrasse,
    LieferPlz,
    LieferOrt,
    LieferLandIDa,
    Fax,
    HeadCount
};

const char* const kHeadFields[HeadCount] = {
    "Order-ID",        "KundenID",    "Kunde",        "AnredeIDa",     "Name1",      "Name2",
    "Strasse",         "Plz",         "Ort",          "LandIDa",       "Telefon1",   "EMail",
    "Konto",           "BLZ",         "Kontoinhaber", "BestellDatum",  "ZahlBedIDa", "Bemerkung",
    "LieferAnredeIDa", "LieferName1", "LieferName2",  "LieferStrasse", "LieferPlz",  "LieferOrt",
    "LieferLandIDa",   "Fax"};

enum Position { PosID, IDa, ArtikelBezeichnung, Menge, Einzelpreis, PositionCount };

// store walks this list by index, so the values readPosition collects must sit in the same order.
const char* const kPositionFields[PositionCount] = {"PosID", "IDa", "ArtikelBezeichnung", "Menge",
                                                    "Einzelpreis"};

// Which part of a line an error falls in; it decides the error's number.
enum ErrorPart { OrderPart, PositionPart, LinePart };

// Each column index used below lies under this bound; splitLine pads to it, so cols can be indexed
// directly even when a line is short.
constexpr int kColumns = 61;

// UTF-8 when the file is valid UTF-8, else the shop's Windows code page.
QString decodeFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Assigning to a QString carries out the conversion, and hasError knows the outcome only after
    // that. "Müller" saved as windows-1252 holds the byte 0xFC, which never occurs in UTF-8, so
    // such a file goes on to the second decoder.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

bool blankLine(const QString& line) {
    return core::TrimText(line).isEmpty();
}

// The fields of a data line: the first "&amp;" shortened, split at every ";" (no quoting),
// trimmed, missing ones empty and those beyond the last column dropped.
std::vector<QString> splitLine(const QString& text) {
    // This has to come before the split: the ";" that ends "&amp;" would otherwise cut the column
    // in two and shift the ones after it.
    const QString line = ShortenFirstAmpersand(text);
    std::vector<QString> cols;
    cols.reserve(kColumns);
    for (const QStringView part : QStringView(line).split(QLatin1Char(';'))) {
        if (int(cols.size()) == kColumns)
            break;
        cols.push_back(core::TrimText(part.toString()));
    }
    cols.resize(kColumns);
    return cols;
}

// "Nachname, Vorname"; the family name alone without a given name.
QString joinName(const QString& given, const QString& family) {
    // Both parts are corrected before they are joined: "anna" and "von berg" give "von Berg,
    // Anna".
    const QString g = CorrectNameCase(given, NameCase::GivenName);
    const QString f = CorrectNameCase(family, NameCase::FamilyName);
    return g.isEmpty() ? f : f + QStringLiteral(", ") + g;
}

// Both values go in with a single arg call, so a "%2" inside the refused text is not taken for a
// place marker.
QString refusedText(const QString& text, const char* field) {
    return QStringLiteral("'%1' ist kein gültiger Wert für Feld '%2'")
        .arg(text, QString::fromLatin1(field));
}

struct Failure {
    QString text;
    ErrorPart part;
};

}  // namespace

// The state of one read call. line is the line being converted, while orderId and posKey belong to
// the current order and stay in force for its further lines. Once stopped is set, nothing clears
// it.
struct OrderFileReader::Run {
    int line = 0;
    QVariant orderId;
    QVariant posKey;
    // Keyed by the lower-case text. An empty value records a look-up that found nothing, so the
    // table is not searched again, though the user is still asked each time.
    QHash<QString, QString> countries, terms;
    bool stopped = false;
};

OrderFileReader::OrderFileReader(TDatenModulImportAuftrag& module, OrderFileLayout layout)
    : module_(module), layout_(std::move(layout)) {}

// Drops a record left half filled, for instance when an exception other than those caught here
// ended a read. A cursor that was never created is null and is passed over.
OrderFileReader::~OrderFileReader() {
    for (auto* t : {orders_.get(), positions_.get()}) {
        if (t && t->isOpen() && t->state() != db::State::Browse)
            t->cancel();
    }
}

// part is an ErrorPart added to the first number of the layout: a refused position value (1) gives
// E177 with selector 1 and E180 with selector 2.
QString OrderFileReader::errorNumber(int part) const {
    const int first = layout_.selector == 2 ? 179 : 176;
    return QStringLiteral("Fehler E") + QString::number(first + part);
}

void OrderFileReader::showLineError(const Run& run, const QString& text, int part) {
    ui::showError(QStringLiteral("Zeile %1: ").arg(run.line) + text + QLatin1Char('\r') +
                  errorNumber(part));
}

// Any answer but Yes lets the import go on with the value as it is. The message names run.orderId,
// so read sets that before it calls readOrder.
bool OrderFileReader::askImportAbort(Run& run, const QString& message) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.text = QStringLiteral("Order-ID ") + run.orderId.toString() + QLatin1Char('\r') + message +
             QStringLiteral("\rImport abbrechen?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(r) == ui::DialogResult::Yes)
        run.stopped = true;
    return run.stopped;
}

// An empty name gives an empty result without a question. An unknown name asks the user and also
// gives an empty result, so the caller must test run.stopped to tell "go on without a country"
// from "stop".
QString OrderFileReader::landIDa(Run& run, const QString& name) {
    if (name.isEmpty())
        return {};
    auto known = run.countries.constFind(name.toLower());
    if (known == run.countries.cend()) {
        db::Table& t = core::ownCursor(countries_, *module_.dm().TLaender);
        // The cursor is kept between calls, so the index is switched on first use only.
        if (t.indexName() != QLatin1String("LandIdx"))
            t.setIndexName(QStringLiteral("LandIdx"));
        const QString ida = t.findKey({name}) ? t.fieldByName("IDa").asString() : QString();
        known = run.countries.insert(name.toLower(), ida);
    }
    if (known->isEmpty())
        askImportAbort(run, QStringLiteral("Unbekanntes Land: >") + name + QLatin1Char('<'));
    return *known;
}

// Follows the pattern of landIDa with its own cursor and cache, and leaves the same duty to the
// caller: test run.stopped afterwards.
QString OrderFileReader::zahlBedIDa(Run& run, const QString& text) {
    if (text.isEmpty())
        return {};
    auto known = run.terms.constFind(text.toLower());
    if (known == run.terms.cend()) {
        db::Table& t = core::ownCursor(terms_, *module_.dm().TZahlungsbedingungen);
        if (t.indexName() != QLatin1String("WebShopIdx"))
            t.setIndexName(QStringLiteral("WebShopIdx"));
        const QString ida = t.findKey({text}) ? t.fieldByName("IDa").asString() : QString();
        known = run.terms.insert(text.toLower(), ida);
    }
    if (known->isEmpty())
        askImportAbort(run,
                       QStringLiteral("Unbekannte Zahlungsbedingung: >") + text + QLatin1Char('<'));
    return *known;
}

// Converts the order's part of its first line. It relies on read having put both cursors into a
// new record, because values are written to the fields and read back from them. A nullopt means
// the user has already seen a message or question, so the caller adds none.
std::optional<ImportedOrder> OrderFileReader::readOrder(Run& run,
                                                        const std::vector<QString>& cols) {
    db::Table& o = *orders_;
    ImportedOrder order;
    order.line = run.line;
    order.head.resize(HeadCount);
    // Each value as its field takes it: converted, and cut to the field's size.
    const auto put = [&](Head h, const QVariant& v) {
        db::Field& f = o.fieldByName(kHeadFields[h]);
        f.setValue(v);
        order.head[h] = f.value();
    };
    // col counts from 1, unlike the direct cols[...] uses below: text(Plz, 13) reads cols[12],
    // which lies between the street in cols[11] and the town in cols[13].
    const auto text = [&](Head h, int col) {
        db::Field& f = o.fieldByName(kHeadFields[h]);
        f.setAsString(cols[col - 1]);
        order.head[h] = f.value();
    };
    try {
        put(OrderId, run.orderId);
        // The position key is taken once per order and reused by readPosition for all its lines. A
        // value the field refuses is therefore reported as an error of the order, not of the
        // position.
        db::Field& key = positions_->fieldByName(kPositionFields[PosID]);
        key.setAsString(cols[2]);
        run.posKey = key.value();
        text(KundenID, 6);
        // A flag, not a number: true when the column that also fills KundenID has text.
        put(Kunde, !cols[5].isEmpty());
        put(AnredeIDa, cols[6].toUpper());
        put(Name1, joinName(cols[7], cols[8]));
        put(Name2, CorrectNameCase(cols[9], NameCase::SecondLine));
        put(Strasse, CorrectNameCase(cols[11], NameCase::Street));
        text(Plz, 13);
        put(Ort, CorrectNameCase(cols[13], NameCase::Town));
        put(LandIDa, landIDa(run, cols[14]));
        // The user chose Yes in landIDa's question, so the order is given up without a further
        // message.
        if (run.stopped)
            return std::nullopt;
        text(Telefon1, 16);
        text(EMail, 17);
        text(Konto, 18);
        text(BLZ, 19);
        text(Kontoinhaber, 20);
        QString datum = cols[22];
        // A date of eight characters has a two-digit year, which is put into this century:
        // "31.12.24" becomes "31.12.2024". Other lengths go to the field unchanged.
        if (datum.size() == 8)
            datum.insert(6, QStringLiteral("20"));
        o.fieldByName(kHeadFields[BestellDatum]).setAsString(datum);
        order.head[BestellDatum] = o.fieldByName(kHeadFields[BestellDatum]).value();
        put(ZahlBedIDa, zahlBedIDa(run, cols[23]));
        if (run.stopped)
            return std::nullopt;
        // An empty currency counts as unsupported too. The question is asked only when the text
        // differs from "EUR", and No accepts the order with its amounts unconverted.
        if (cols[24] != QLatin1String("EUR") &&
            askImportAbort(run, QStringLiteral("Nicht unterstützte Währung: ") + cols[24]))
            return std::nullopt;
        text(Bemerkung, 32);
        put(LieferAnredeIDa, cols[40].toUpper());
        put(LieferName1, joinName(cols[42], cols[43]));
        put(LieferName2, CorrectNameCase(cols[44], NameCase::SecondLine));
        put(LieferStrasse, CorrectNameCase(cols[46], NameCase::Street));
        text(LieferPlz, 48);
        put(LieferOrt, CorrectNameCase(cols[48], NameCase::Town));
        put(LieferLandIDa, landIDa(run, cols[51]));
        if (run.stopped)
            return std::nullopt;
        text(Fax, 54);
    } catch (const db::DbError& e) {
        showLineError(run, e.message(), OrderPart);
        return std::nullopt;
    }
    return order;
}

// Converts the position part, which every data line has, including the one that starts an order.
// The column numbers count from 1. The position joins the order only after all four values were
// accepted.
bool OrderFileReader::readPosition(Run& run, const std::vector<QString>& cols,
                                   ImportedOrder& order) {
    db::Table& p = *positions_;
    std::vector<QVariant> values(PositionCount);
    values[PosID] = run.posKey;
    try {
        for (const auto& [field, col] : {std::pair{IDa, 56}, std::pair{ArtikelBezeichnung, 57},
                                         std::pair{Menge, 59}, std::pair{Einzelpreis, 60}}) {
            db::Field& f = p.fieldByName(kPositionFields[field]);
            f.setAsString(cols[col - 1]);
            values[field] = f.value();
        }
    } catch (const db::DbError& e) {
        showLineError(run, e.message(), PositionPart);
        return false;
    }
    order.positions.push_back(std::move(values));
    return true;
}

// An unknown selector is answered with an empty batch before the bytes are looked at. Past the
// header check, every failing exit must go through fail, which takes both cursors out of their
// scratch records.
std::optional<OrderBatch> OrderFileReader::read(const QByteArray& bytes) {
    OrderBatch batch;
    if (layout_.selector != 1 && layout_.selector != 2)
        return batch;
    QStringList lines = decodeFile(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    QString header = lines.value(0);
    // Compares only as many fields as the template has, so "A;B" accepts a file starting with
    // "A;B;C". Each call cuts a field off its string, which is what ends the loop.
    for (QString tmpl = layout_.header; !tmpl.isEmpty();) {
        if (NextImportField(tmpl) != NextImportField(header)) {
            ui::showError(QStringLiteral("Dies ist keine gültige Datei für den Import!"));
            return std::nullopt;
        }
    }
    // Empty lines at the end are what editors and shops leave there; one inside is an error.
    while (lines.size() > 1 && blankLine(lines.last()))
        lines.removeLast();

    db::Table& o = core::ownCursor(orders_, module_.TImportAuftraege);
    db::Table& p = core::ownCursor(positions_, module_.TImportPositionen);
    // The values are converted in records that are never posted.
    o.append();
    p.append();
    Run run;
    std::optional<qint64> previous;
    const auto fail = [&]() -> std::optional<OrderBatch> {
        o.cancel();
        p.cancel();
        return std::nullopt;
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        run.line = int(i + 1);
        const std::vector<QString> cols = splitLine(lines.at(i));
        bool ok = false;
        const qint64 number = cols[1].toLongLong(&ok);
        // The number must fit a 32-bit integer. A blank line between data lines also ends here,
        // since its empty column is no number.
        if (!ok || number < INT_MIN || number > INT_MAX) {
            showLineError(run, refusedText(cols[1], kHeadFields[OrderId]), LinePart);
            return fail();
        }
        // Only neighbouring lines are grouped: the numbers 7, 7, 8, 7 give three orders, the first
        // with two positions.
        if (!previous || *previous != number) {
            run.orderId = number;
            std::optional<ImportedOrder> order = readOrder(run, cols);
            if (!order)
                return fail();
            batch.orders.push_back(std::move(*order));
            previous = number;
        }
        // back() always exists here, because previous is empty on the first data line and that
        // line therefore adds an order.
        if (!readPosition(run, cols, batch.orders.back()))
            return fail();
        ++batch.positions;
    }
    o.cancel();
    p.cancel();
    return batch;
}

// Writes the values read has already converted, so it expects head and positions in the order of
// the field lists. Posting can still fail, and then the whole batch is rolled back.
bool OrderFileReader::store(const OrderBatch& batch) {
    db::Table& o = core::ownCursor(orders_, module_.TImportAuftraege);
    db::Table& p = core::ownCursor(positions_, module_.TImportPositionen);
    db::Transaction tx(o.database());
    try {
        for (const ImportedOrder& order : batch.orders) {
            o.append();
            for (int h = 0; h < HeadCount; ++h)
                o.fieldByName(kHeadFields[h]).setValue(order.head[h]);
            o.post();
            // Taken after the post, from the stored order; the positions are tied to their order
            // by it.
            const QVariant id = o.fieldByName("ID").value();
            for (const std::vector<QVariant>& values : order.positions) {
                p.append();
                p.fieldByName("AuftragID").setValue(id);
                for (int f = 0; f < PositionCount; ++f)
                    p.fieldByName(kPositionFields[f]).setValue(values[f]);
                p.post();
            }
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // Unposted records are cancelled before the rollback, so that neither cursor is left in an
        // edit state.
        for (db::Table* t : {&o, &p}) {
            if (t->state() != db::State::Browse)
                t->cancel();
        }
        tx.rollback();
        ui::showError(e.message() + QLatin1Char('\r') + errorNumber(LinePart));
        return false;
    } catch (const db::Aborted&) {
        // Cleans up as above but shows no message of its own.
        for (db::Table* t : {&o, &p}) {
            if (t->state() != db::State::Browse)
                t->cancel();
        }
        tx.rollback();
        return false;
    }
    // The records were written through the reader's own cursor, so the module's table has to be
    // told to read again.
    module_.TImportAuftraege.refresh();
    return true;
}

// Without settings the selector stays 0, for which read gives an empty batch and nothing is
// imported.
OrderFileLayout LayoutFromSettings() {
    OrderFileLayout layout;
    if (const TDatenModulIni* ini = DatenModulIni()) {
        layout.selector = ini->Belege.ImportAuftrag;
        layout.header = ini->WebShop.ImportHeader;
    }
    return layout;
}

// False covers a cancelled dialog, a refused file and an empty batch alike. Once the orders are
// stored the result is true, whether or not the file is deleted afterwards.
bool ImportOrderFile(TDatenModulImportAuftrag& module, const OrderFileLayout& layout) {
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Open;
    request.caption = QStringLiteral("Datei mit Aufträgen auswählen ...");
    QString folder = module.dm().tableFolders().client;
    core::AddTrailingBackslash(folder);
    request.folder = folder + QStringLiteral("Import");
    request.filter = QStringLiteral("Alle Dateien (*)");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (chosen.isEmpty())
        return false;
    const QString path = chosen.first();
    if (!ui::askYesNo(QStringLiteral("Möchten Sie alle Aufträge aus der Datei\r") + path +
                      QStringLiteral("\rimportieren?")))
        return false;
    QByteArray bytes;
    {
        // The inner block closes the file before the import starts; Windows would not delete it at
        // the end while it was still open here.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ui::showError(QStringLiteral("Zugriff auf \"") + path +
                          QStringLiteral("\" verweigert!"));
            return false;
        }
        bytes = file.readAll();
    }
    OrderFileReader reader(module, layout);
    const std::optional<OrderBatch> batch = reader.read(bytes);
    if (!batch || batch->orders.empty() || !reader.store(*batch))
        return false;
    // The path is joined on after both arg calls, so a "%1" in a file name stays as it is. The
    // file is removed only after a Yes.
    if (ui::askYesNo(QStringLiteral("%1 Aufträge mit insgesamt %2 Positionen importiert.\rDatei ")
                         .arg(batch->orders.size())
                         .arg(batch->positions) +
                     path + QStringLiteral(" löschen?")) &&
        !QFile::remove(path))
        ui::showError(QStringLiteral("Datei konnte nicht gelöscht werden!"));
    return true;
}

}  // namespace vx::shipping::webshop
