/*
 * Builds the header and the data lines of the UPS export as quoted or plain separated text. Both
 * use the same joint between fields, so the header names and the values have to keep the same
 * order. Values are cleaned of the character that would break a field, and list positions become
 * the carrier's short codes.
 */
#include "shipping/ups/UpsExportLine.h"

#include <array>

namespace vx::shipping::ups {

namespace {

// The first name, ImportID, has no entry in the value list of UpsExportLine; the empty field at
// the start of each line stands for it. A column added here needs its value at the same place
// there.
constexpr std::array<const char*, 38> kUpsHeaderNames = {
    "ImportID",     "Referenz1",     "Referenz2",     "KundenNr",
    "Name",         "Kontaktperson", "Adresse1",      "Adresse2",
    "Adresse3",     "Land",          "Plz",           "Stadt",
    "StaatProvinz", "Telefon",       "EMail",         "SteuerID",
    "Versender",    "VMandant",      "VName",         "VKontaktperson",
    "VAdresse1",    "VAdresse2",     "VAdresse3",     "VLand",
    "VPlz",         "VStadt",        "VStaatProvinz", "VEMail",
    "VSteuerID",    "TatGewicht",    "AnzahlPakete",  "WarenBeschreibung",
    "ServiceArt",   "PaketTyp",      "Frankatur",     "Samstag",
    "Dokumente",    "Retour"};

QString upsCode(int position, std::initializer_list<const char*> codes) {
    // A position outside the list, such as -1 for no selection, gives an empty field and no access
    // past the end.
    if (position < 0 || position >= int(codes.size()))
        return {};
    return QLatin1String(codes.begin()[position]);
}

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QString UpsJoint(const UpsCsv& csv) {
    // A blank as quote means no quoting. With quote " and separator ; the joint is ";" including
    // both quotes, without quoting it is the bare semicolon.
    if (csv.quote == u' ')
        return QString(csv.separator);
    return QString(csv.quote) + csv.separator + csv.quote;
}

QString UpsClean(const QString& value, const UpsCsv& csv) {
    // The first character of the joint is the one that could end a field: the quote when there is
    // one, otherwise the separator. So A"B;C becomes AB;C with quotes and A"BC without. Control
    // characters go too, which keeps a line break from splitting the record.
    const QChar cut = UpsJoint(csv).at(0);
    QString out;
    out.reserve(value.size());
    for (const QChar c : value)
        if (c != cut && c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    return out;
}

QString UpsWeightText(const QString& weight) {
    // Gives a whole number a decimal part: 2 becomes 2,0 and 2,5 stays as it is.
    return weight.contains(u',') ? weight : weight + QStringLiteral(",0");
}

QString UpsServiceCode(int position) {
    return upsCode(position, {"SV", "EP", "ES", "ST"});
}
QString UpsPakettypCode(int position) {
    return upsCode(position, {"CP", "EB", "EE", "PK", "TB"});
}
QString UpsFrankaturCode(int position) {
    return upsCode(position, {"PP", "TP"});
}

QString UpsExportHeader(const UpsCsv& csv) {
    QStringList names;
    for (const char* n : kUpsHeaderNames)
        names << QLatin1String(n);
    // The joint only holds the quotes between two names, so the outermost two are added here.
    const QString q = csv.quote == u' ' ? QString() : QString(csv.quote);
    return q + names.join(UpsJoint(csv)) + q;
}

QString UpsExportLine(const UpsShipment& s, const UpsSender& sender, const QString& suffix,
                      const QString& weight, const UpsCsv& csv) {
    const auto c = [&csv](const QString& v) { return UpsClean(v, csv); };
    // The order follows the header from its second name on. The client number stands before the
    // first reference, so client 3 with reference R1 and suffix /2 gives 3-R1/2. The empty strings
    // keep the place of sender columns that have no value.
    const QStringList values = {QString::number(sender.mandant) + u'-' + c(s.referenz1 + suffix),
                                c(s.referenz2),
                                c(s.kundenNr),
                                c(s.name),
                                c(s.zHd),
                                c(s.adresse1),
                                c(s.adresse2),
                                c(s.adresse3),
                                c(s.land),
                                c(s.plz),
                                c(s.stadt),
                                c(s.staatProvinz),
                                c(s.telefon),
                                c(s.eMail),
                                c(s.steuerID),
                                c(s.versender),
                                QString::number(sender.mandant),
                                c(sender.name1),
                                c(sender.name2),
                                c(sender.strasse),
                                QString(),
                                QString(),
                                c(sender.land),
                                c(sender.plz),
                                c(sender.ort),
                                QString(),
                                c(sender.eMail),
                                c(sender.ustID),
                                UpsWeightText(weight),
                                QStringLiteral("1"),
                                c(s.ware),
                                UpsServiceCode(s.service),
                                UpsPakettypCode(s.pakettyp),
                                UpsFrankaturCode(s.kosten),
                                flag(s.samstag),
                                flag(s.dokumente),
                                flag(s.retour)};
    const QString joint = UpsJoint(csv);
    const QString q = csv.quote == u' ' ? QString() : QString(csv.quote);
    // Starting with a quote and a joint yields the empty first field. Each value is followed by a
    // joint, so the line also ends with an empty field: value A alone would give "";"A";"".
    QString line = q + joint;
    for (const QString& v : values)
        line += v + joint;
    return line + q;
}

}  // namespace vx::shipping::ups
