/*
 * Turns an order file into unprinted DPD parcels. CheckOrderDialog converts the typed entries into
 * the OrderDefaults that fill what a line leaves open, and ReadOrderFile parses the whole text in
 * memory, so a bad line is refused before a parcel is written. ImportOrderFile runs the steps in
 * order: rights, parsing, a trial draw of as many numbers as there are orders, then one
 * transaction over all parcels. The trial only shows that the sender's range would suffice; no
 * parcel number is stored here.
 */
#include "shipping/dpd/DpdOrderImport.h"

#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/TextTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdNumberRange.h"
#include "shipping/dpd/DpdParcelCodes.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace vx::shipping::dpd {

namespace {

constexpr int kOrderColumns = 12;

// An empty text drops the leading part as well as its "\r", so the message then starts with
// "Fehler in Zeile 4" instead of a blank line.
QString lineError(const QString& text, int line) {
    return (text.isEmpty() ? QString() : text + QStringLiteral("\r")) +
           QStringLiteral("Fehler in Zeile %1\rFehler E168").arg(line);
}

// Whether the sender can give `count` numbers, drawn on a copy of its range.
NumberDraw rangeHolds(db::Table& senders, int count) {
    // The draws advance only this local copy; nothing is written back to the senders table.
    SenderRange range{senders.fieldByName("PaketNummerVon").asString(),
                      senders.fieldByName("PaketNummerBis").asString(),
                      senders.fieldByName("PaketNummerNext").asString(),
                      senders.fieldByName("PaketNummerStart").asDate()};
    NumberDraw draw;
    // Drawing one by one, not subtracting next from bis, lets DrawPaketNummer apply its own rules
    // for a used-up range. The first failed draw is returned with its error text.
    for (int i = 0; i < count; ++i) {
        draw = DrawPaketNummer(range, core::Clock::today());
        if (draw.number.isEmpty())
            return draw;
    }
    return draw;
}

}  // namespace

std::optional<double> OrderWeight(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // German comes first so that "1.234,5" gives 1234.5. It rejects "2.5", where the dot would be
    // a misplaced thousands separator, and the C locale then reads that as 2.5.
    double v = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<OrderDialogRefusal> CheckOrderDialog(const OrderDialogEntries& e,
                                                   OrderDefaults& out) {
    // The first failing check decides the message and the focus. Empty fields are tested before
    // malformed ones, and `out` stays untouched until all checks have passed.
    if (e.adresse.trimmed().isEmpty())
        return OrderDialogRefusal{QStringLiteral("Geben Sie eine Adressnummer ein!"),
                                  QStringLiteral("Adresse")};
    if (e.referenz1.trimmed().isEmpty())
        return OrderDialogRefusal{QStringLiteral("Geben Sie eine Referenz1 ein!"),
                                  QStringLiteral("Referenz1")};
    // An index of -1, the default for no choice, gives an empty code and ends here.
    const QString code = ServiceCodeOfIndex(e.serviceIndex);
    if (code.isEmpty())
        return OrderDialogRefusal{QStringLiteral("Wählen Sie einen Service aus!"),
                                  QStringLiteral("Service")};
    if (e.gewicht.trimmed().isEmpty())
        return OrderDialogRefusal{QStringLiteral("Geben Sie eine Gewicht ein!"),
                                  QStringLiteral("Gewicht")};
    bool ok = false;
    const int adresse = e.adresse.trimmed().toInt(&ok);
    if (!ok || adresse < 1)
        return OrderDialogRefusal{QStringLiteral("Geben Sie eine gültige Adressnummer ein!"),
                                  QStringLiteral("Adresse")};
    const std::optional<double> gewicht = OrderWeight(e.gewicht);
    // The limit lets 0.01 pass and refuses 0, negative weights and 0.009 itself.
    if (!gewicht || *gewicht <= 0.009)
        return OrderDialogRefusal{QStringLiteral("Geben Sie eine zulässiges Gewicht ein!"),
                                  QStringLiteral("Gewicht")};
    // The values are assigned by position and must follow the member order of OrderDefaults. The
    // texts go in as typed; trimming served only the checks.
    out = {adresse, e.zuHaenden, e.telefon, e.referenz1, e.referenz2, code, *gewicht, e.absender};
    return std::nullopt;
}

OrderFile ReadOrderFile(const QString& text) {
    OrderFile file;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        // The text was split at line ends before quotes were looked at, so a quoted field that
        // runs over two lines is refused here too.
        if (line.count(QLatin1Char('"')) % 2 != 0) {
            file.badLine = i + 1;
            return file;
        }
        QStringList fields;
        while (fields.size() < kOrderColumns && !line.isEmpty())
            fields << core::CutNextField(line, QLatin1Char(';'), QLatin1Char('"'), true).trimmed();
        // A short line is padded with empty fields so that the fixed positions up to 11 can be
        // read; fields after the twelfth are ignored.
        while (fields.size() < kOrderColumns)
            fields << QString();
        OrderLine o;
        o.line = i + 1;
        o.name1 = fields.at(0);
        o.name2 = fields.at(1);
        o.zuHaenden = fields.at(2);
        o.strasse = fields.at(3);
        // The country, phone and reference columns are not taken over.
        o.plz = fields.at(5);
        o.ort = fields.at(6);
        o.gewicht = OrderWeight(fields.at(10));
        // Another text than "0" or "1" leaves the value unset, and the import then takes the
        // dialog's choice.
        if (fields.at(11) == QLatin1String("0") || fields.at(11) == QLatin1String("1"))
            o.absender = fields.at(11) == QLatin1String("1");
        file.orders.push_back(o);
    }
    return file;
}

std::optional<int> ImportOrderFile(TDatenModulDPD& dpd, const OrderDefaults& d,
                                   const QString& path) {
    // The import's right is checked here too, not only by its hidden button.
    if (!core::BenutzerRechte().DarfBenutzerBearbeiten) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        return std::nullopt;
    }
    try {
        RefuseReadOnly();
    } catch (const db::Aborted&) {
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ui::showError(QStringLiteral("Zugriff auf \"") + QDir::toNativeSeparators(path) +
                      QStringLiteral("\" verweigert!"));
        return std::nullopt;
    }
    const OrderFile file = ReadOrderFile(QString::fromUtf8(f.readAll()));
    // `f` lives until the function returns, and Windows would not delete the file below while it
    // is still open.
    f.close();
    if (file.badLine > 0) {
        ui::showError(lineError({}, file.badLine));
        return std::nullopt;
    }
    // Must come before the trial draw: with a count of 0 rangeHolds draws nothing, and its empty
    // number would look like a refusal.
    if (file.orders.empty())
        return 0;
    db::Table& senders = dpd.TDPDMandanten;
    senders.refreshRecord();
    const NumberDraw enough = rangeHolds(senders, int(file.orders.size()));
    if (enough.number.isEmpty()) {
        ui::showError(enough.error);
        return std::nullopt;
    }
    db::Table& p = dpd.TDPDPakete;
    int stored = 0;
    int line = 0;
    QString failure;
    // Failures are only collected inside this block. The transaction object is destroyed before a
    // handler runs, so no transaction waits open while the user reads the message.
    try {
        db::Transaction tx(p.database());
        for (const OrderLine& o : file.orders) {
            // Set before the record is touched, so that an exception from one of the following
            // steps names this order's line.
            line = o.line;
            p.append();
            // -1 marks a parcel as imported and not yet printed; PrintUnprintedLabels selects by
            // this value.
            p.fieldByName("Status").setValue(-1);
            p.fieldByName("ISOAlpha2CountryCode").setValue(QStringLiteral("DE"));
            p.fieldByName("AdresseID").setValue(d.adresseId);
            p.fieldByName("ZuHaenden").setValue(o.zuHaenden.isEmpty() ? d.zuHaenden : o.zuHaenden);
            p.fieldByName("Telefon").setValue(d.telefon);
            p.fieldByName("Referenz1").setValue(d.referenz1);
            p.fieldByName("Referenz2").setValue(d.referenz2);
            p.fieldByName("ServiceCode").setValue(d.serviceCode);
            p.fieldByName("Gewicht").setValue(o.gewicht.value_or(d.gewicht));
            p.fieldByName("Absender").setValue(o.absender.value_or(d.absender) ? 1 : 0);
            p.fieldByName("Name1").setValue(o.name1);
            p.fieldByName("Name2").setValue(o.name2);
            p.fieldByName("Strasse").setValue(o.strasse);
            p.fieldByName("Plz").setValue(o.plz);
            p.fieldByName("Ort").setValue(o.ort);
            p.post();
            ++stored;
        }
        tx.commit();
    } catch (const db::DbError& e) {
        failure = lineError(e.message(), line);
        stored = -1;
    } catch (const db::Aborted&) {
        failure = lineError({}, line);
        stored = -1;
    }
    // -1 means failure here, not a count. A record still being inserted is cancelled first, then
    // both tables are read again before the message appears.
    if (stored < 0) {
        if (p.state() != db::State::Browse)
            p.cancel();
        p.refresh();
        senders.refreshRecord();
        ui::showError(failure);
        return std::nullopt;
    }
    p.refresh();
    senders.refreshRecord();
    ui::MessageRequest done;
    done.kind = ui::MessageKind::Information;
    done.text = QString::number(stored) + QStringLiteral(" Aufträge importiert.\rDatei ") +
                QFileInfo(path).fileName();
    // Buttons and texts pair up by position, so Ignore is the answer behind "&Datei löschen". A
    // failed deletion is reported but leaves the import successful.
    done.buttons = {ui::DialogResult::Ok, ui::DialogResult::Ignore};
    done.buttonTexts = {QStringLiteral("&OK"), QStringLiteral("&Datei löschen")};
    if (ui::dialogs().message(done) == ui::DialogResult::Ignore && !QFile::remove(path))
        ui::showError(QStringLiteral("Datei konnte nicht gelöscht werden!"));
    return stored;
}

}  // namespace vx::shipping::dpd
