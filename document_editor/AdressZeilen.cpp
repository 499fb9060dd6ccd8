/*
 * Text and placement rules of the address block, worked out from the arguments alone without
 * tables or dialogs. The callers read the fields, pass them in and write the returned lines back,
 * where an empty third line means that the field is to be cleared.
 */
#include "document_editor/AdressZeilen.h"

#include "core/tools/NameText.h"

namespace vx::beleg {

namespace {

// A part followed by one blank, nothing when the part is empty.
QString mitBlank(const QString& part) {
    return part.isEmpty() ? QString() : part + QLatin1Char(' ');
}

}  // namespace

PaarZeilen paarZeilen(const QString& name1, const QString& name2) {
    using namespace vx::core;
    // Affix and surname are compared together, so "von Muster" and "Muster" count as different
    // names and give two lines.
    const QString nachname1 = NameListPart4(name1) + NameListPart1(name1);
    const QString nachname2 = NameListPart4(name2) + NameListPart1(name2);
    if (nachname1 != nachname2)
        return {JoinNameList(name2) + QStringLiteral(" und"), JoinNameList(name1)};
    // The man comes first, each with title and first name, and the shared surname is written once
    // at the end.
    return {mitBlank(NameListPart3(name2)) + NameListPart2(name2) + QStringLiteral(" und ") +
                mitBlank(NameListPart3(name1)) + NameListPart2(name1) + QLatin1Char(' ') +
                mitBlank(NameListPart4(name1)) + NameListPart1(name1),
            QString()};
}

OrtZeilen ortZeilen(const QString& strasse, const QString& plz, const QString& ort) {
    return {strasse, plz + QLatin1Char(' ') + ort};
}

OrtZeilen postfachZeilen(const QString& postfach, const QString& postfachPlz,
                         const QString& postfachOrt, const QString& ort) {
    return {QStringLiteral("Postfach ") + postfach,
            postfachPlz + QLatin1Char(' ') + (postfachOrt.isEmpty() ? ort : postfachOrt)};
}

AnschriftZone anschriftZone(bool eigenesLand, bool egLand) {
    if (eigenesLand)
        return Inland;
    return egLand ? EUAusland : Welt;
}

AnsprechpartnerPlatz ansprechpartnerPlatz(int bisher, bool zeile3Leer, bool zeile5Leer) {
    if (bisher > 0)
        return {bisher, false};
    if (zeile3Leer)
        return {3, false};
    if (zeile5Leer)
        return {4, true};
    return {};
}

QString ansprechpartnerText(const QString& textVor, const QString& anrede, const QString& name) {
    return mitBlank(textVor) + mitBlank(anrede) + vx::core::JoinNameList(name);
}

QString losBezeichnung(const QString& bisher, const QString& losText, const QString& losIDa,
                       bool wareneingang) {
    // With lot text "Blau" and lot number "L7" the result is "Blau", a line break and "L7";
    // without lot text the old description stays in front.
    const QString text = losText.isEmpty() ? bisher : losText;
    if (wareneingang || losIDa.isEmpty())
        return text;
    return text + QStringLiteral("\r\n") + losIDa;
}

}  // namespace vx::beleg
