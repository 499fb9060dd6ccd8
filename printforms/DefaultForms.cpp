#include "printforms/DefaultForms.h"

#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <QFile>
#include <memory>

namespace vx::printforms {

namespace {

// Lines from this mark on belong to the price columns.
const QString kPriceMark = QStringLiteral("@P");
const QString kTitleMark = QStringLiteral("@TITEL@");
// The dunning letter's form and print definition.
const QString kMahnung = QStringLiteral("Mahnung");
// The account statement's form and print definition (keys of ten characters at most).
const QString kKontoauszug = QStringLiteral("KtoAuszug");
// The firm's line of the default form, which the letterhead replaces.
const QString kFirmLines = QStringLiteral("{B}{V2.Name1}{b}\n{V2.Strasse}, {V2.Plz} {V2.Ort}");
// Each detail with a label on a line of its own, so that an empty one leaves out its label as
// well: the contact column first, then the firm's lines from the top again beside it.
const QString kLetterhead = QStringLiteral(
    "{N}{X130}Telefon: {V2.Telefon1}\n"
    "{N}{X130}Fax: {V2.Fax1}\n"
    "{N}{X130}{V2.EMail}\n"
    "{N}{X130}{V2.HomePage}\n"
    "{Y15}{B}{V2.Name1}{b}\n"
    "{N}{V2.Name2}\n"
    "{V2.Strasse}\n"
    "{V2.Plz} {V2.Ort}");
const QString kLegalLines = QStringLiteral(
    "{N}{X20}Inhaber: {V2.Inhaber}\n"
    "{N}{X20}{V2.RegGericht} {V2.HandRegBlatt}\n"
    "{N}{X20}Steuer-Nr.: {V2.SteuerNr}\n"
    "{N}{X20}USt-ID: {V2.UStID}\n"
    // The client's first bank account, on a line of its own only when the client has one.
    "{N}{X20}Bank: {V3.Bank}{X110}IBAN: {V3.IBAN}  BIC: {V3.BIC}\n");

QString documentTemplate() {
    QFile file(QStringLiteral(":/vx/printforms/Beleg.vxf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void setText(db::Table& t, const char* name, const QString& value) {
    t.fieldByName(QString::fromLatin1(name)).setValue(value);
}

void setNumber(db::Table& t, const char* name, double value) {
    t.fieldByName(QString::fromLatin1(name)).setValue(value);
}

}  // namespace

const std::vector<DefaultForm>& defaultDocumentForms() {
    static const std::vector<DefaultForm> forms{
        {QStringLiteral("Angebot"), QStringLiteral("Angebot"), true, {1}},
        {QStringLiteral("Auftrag"), QStringLiteral("Auftragsbestätigung"), true, {2}},
        {QStringLiteral("Lieferung"), QStringLiteral("Lieferschein"), false, {3}},
        {QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), true, {4, 5, 6}},
        {QStringLiteral("Gutschrift"), QStringLiteral("Gutschrift"), true, {7, 8}},
    };
    return forms;
}

QString defaultFormText(const DefaultForm& form) {
    QStringList lines;
    for (QString line : documentTemplate().split(u'\n')) {
        const qsizetype price = line.indexOf(kPriceMark);
        if (price == 0 && !form.prices)
            continue;
        if (price >= 0)
            line = form.prices ? line.remove(price, kPriceMark.size()) : line.left(price);
        lines << line.replace(kTitleMark, form.title);
    }
    return lines.join(u'\n');
}

QString blankoFormText(const DefaultForm& form) {
    QString text = defaultFormText(form);
    text.replace(kFirmLines, kLetterhead);
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text + kLegalLines;
}

bool fillBlankoForms(const db::Table& mandanten, const db::Table& formulare, int clientId) {
    const std::unique_ptr<db::Table> client = ownCursor(mandanten);
    if (!client->locate(QStringLiteral("ID"), {clientId}) ||
        client->fieldByName(QStringLiteral("BriefbogenDruck")).asInteger() != 1)
        return false;
    QStringList used;
    for (int kind = 1; kind <= 13; ++kind)
        used << client->fieldByName(QStringLiteral("Formular%1").arg(kind)).asString();
    const std::unique_ptr<db::Table> forms = ownCursor(formulare);
    bool wrote = false;
    for (const DefaultForm& form : defaultDocumentForms()) {
        // A form the user changed, or one this client does not use, stays as it is.
        if (!used.contains(form.key) || !forms->locate(QStringLiteral("IDa"), {form.key}) ||
            forms->fieldByName(QStringLiteral("Formular")).asString() != defaultFormText(form))
            continue;
        forms->edit();
        setText(*forms, "Formular", blankoFormText(form));
        forms->post();
        wrote = true;
    }
    return wrote;
}

namespace {

// A new form record with the settings every default form shares.
void appendForm(db::Table& t, const QString& key, const QString& title, int typ, int table) {
    t.append();
    setText(t, "IDa", key);
    setText(t, "Bezeichnung", title + QStringLiteral(" (Vorlage)"));
    setNumber(t, "TypID", typ);
    if (table > 0)
        setNumber(t, "TabellenNummer", table);
    setNumber(t, "Aktiv", 1);
    setNumber(t, "MandantID", 0);
    setNumber(t, "DateiAusgabe", 0);
    setNumber(t, "Ausrichtung", 0);
    setNumber(t, "DirectPrint", 0);
    setText(t, "SchriftArt", QStringLiteral("Arial"));
    setNumber(t, "SchriftGroesse", 10);
    setNumber(t, "ZeilenAbstand", 1.1);
}

void setMargins(db::Table& t, double top, double bottom, double left, double right) {
    setNumber(t, "RandOben", top);
    setNumber(t, "RandUnten", bottom);
    setNumber(t, "RandLinks", left);
    setNumber(t, "RandRechts", right);
}

}  // namespace

QString defaultListFormText(const QString& name) {
    QFile file(QStringLiteral(":/vx/printforms/") + name + QStringLiteral(".vxf"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool createDefaultForms(const db::Table& formulare) {
    const std::unique_ptr<db::Table> t = ownCursor(formulare);
    if (!t->isEmpty())
        return false;
    for (const DefaultForm& form : defaultDocumentForms()) {
        appendForm(*t, form.key, form.title, 1, 0);
        setMargins(*t, 15, 15, 20, 15);
        // Positions stop above the last page's footer, which needs some 50 mm.
        setNumber(*t, "PosDruckenBis", 235);
        setNumber(*t, "FussDruckenAb", 225);
        setText(*t, "Formular", defaultFormText(form));
        t->post();
    }
    appendForm(*t, QStringLiteral("AdrListe"), QStringLiteral("Adressliste"), 3, 10);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 265);
    setNumber(*t, "FussDruckenAb", 270);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("Adressliste")));
    t->post();
    // A sheet of 3 x 8 labels of 70 x 37 mm fills an A4 page from its edges on, row by row.
    appendForm(*t, QStringLiteral("AdrEtikett"), QStringLiteral("Adressetiketten"), 4, 10);
    setMargins(*t, 5, 0, 5, 0);
    setNumber(*t, "Tab11", 70);
    setNumber(*t, "Tab12", 37);
    setNumber(*t, "Tab13", 3);
    setNumber(*t, "Tab14", 8);
    setNumber(*t, "EtikettenVerteilung", 1);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("Etiketten")));
    t->post();
    // The cash book's list, printed from its window and before a month is booked.
    appendForm(*t, QStringLiteral("LiKasse"), QStringLiteral("Kassenbuch"), 3, 47);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 265);
    setNumber(*t, "FussDruckenAb", 270);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("Kassenbuch")));
    t->post();
    // The credits window's list of the payments with money left.
    appendForm(*t, QStringLiteral("LiGuthaben"), QStringLiteral("Liste aller Guthaben"), 3, 41);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 265);
    setNumber(*t, "FussDruckenAb", 270);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("Guthabenliste")));
    t->post();
    // The outgoing-invoice journal, printed and booked from the document list; the key holds
    // the first ten letters of the name the journal proposes.
    appendForm(*t, QStringLiteral("RechAusBuch"), QStringLiteral("Rechnungs-Ausgangsbuch"), 11, 38);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 265);
    setNumber(*t, "FussDruckenAb", 270);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("Ausgangsbuch")));
    t->post();
    appendForm(*t, kMahnung, kMahnung, 2, 40);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 250);
    setNumber(*t, "FussDruckenAb", 250);
    setText(*t, "Formular", defaultListFormText(kMahnung));
    t->post();
    // The document mailed through the companion mail program: a text file with its mail area.
    // The key holds ten characters.
    appendForm(*t, QStringLiteral("KuvertixBe"), QStringLiteral("KuvertixBeleg"), 1, 0);
    setMargins(*t, 15, 15, 20, 15);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("KuvertixBeleg")));
    t->post();
    // The account statement prints on the dunning body: the customer's items and free payments.
    appendForm(*t, kKontoauszug, QStringLiteral("Kontoauszug"), 2, 40);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 250);
    setNumber(*t, "FussDruckenAb", 250);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("Kontoauszug")));
    t->post();
    // The parcel label, one A6 label per sheet, and the day list of the parcel service.
    appendForm(*t, QStringLiteral("DPDEtikett"), QStringLiteral("DPD-Paketetikett"), 4, 86);
    setMargins(*t, 8, 0, 6, 0);
    setNumber(*t, "Tab11", 105);
    setNumber(*t, "Tab12", 148);
    setNumber(*t, "Tab13", 1);
    setNumber(*t, "Tab14", 1);
    setNumber(*t, "EtikettenVerteilung", 1);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("DPDEtikett")));
    t->post();
    appendForm(*t, QStringLiteral("DPDListe"), QStringLiteral("DPD-Tagesliste"), 3, 86);
    setMargins(*t, 15, 15, 15, 15);
    setNumber(*t, "PosDruckenBis", 265);
    setNumber(*t, "FussDruckenAb", 270);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("DPDListe")));
    t->post();
    // The web shop's exports: text files of the articles waiting for export and of the
    // categories, quotes in a text doubled.
    const struct {
        const char* key;
        const char* title;
        int typ, table;
    } shopExports[] = {{"ExArtShop", "WebShop-Artikel-Export", 24, 20},
                       {"ExKatShop", "WebShop-Kategorien-Export", 31, 115}};
    for (const auto& e : shopExports) {
        appendForm(*t, QString::fromLatin1(e.key), QString::fromLatin1(e.title), e.typ, e.table);
        setNumber(*t, "DateiAusgabe", 1);
        setNumber(*t, "PosZusammenhalten", 2);
        setText(*t, "Formular", defaultListFormText(QString::fromLatin1(e.key)));
        t->post();
    }
    // The working-time forms: the monthly time sheet, printed line by line while the settlement
    // computes it, and the employees' monthly overview of their entries.
    appendForm(*t, QStringLiteral("ArbAbr"), QStringLiteral("Arbeitszeitabrechnung"), 13, 7);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 250);
    setNumber(*t, "FussDruckenAb", 250);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("ArbAbr")));
    t->post();
    appendForm(*t, QStringLiteral("ArbZeit"), QStringLiteral("Monatsübersicht Mitarbeiter"), 3, 5);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 265);
    setNumber(*t, "FussDruckenAb", 270);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("ArbZeit")));
    t->post();
    // The cheque run's list form: one sheet per supplier with the amount the run hands over.
    appendForm(*t, QStringLiteral("Scheck"), QStringLiteral("Scheck"), 3, 40);
    setMargins(*t, 15, 15, 20, 15);
    setNumber(*t, "PosDruckenBis", 265);
    setNumber(*t, "FussDruckenAb", 270);
    setText(*t, "Formular", defaultListFormText(QStringLiteral("Scheck")));
    t->post();
    return true;
}

bool assignDefaultForms(const db::Table& mandanten, const db::Table& formulare, int clientId) {
    const std::unique_ptr<db::Table> t = ownCursor(mandanten);
    if (!t->locate(QStringLiteral("ID"), {clientId}))
        return false;
    // A client with any form of its own chose its forms: only one without any gets these.
    for (int kind = 1; kind <= 13; ++kind)
        if (!t->fieldByName(QStringLiteral("Formular%1").arg(kind)).asString().isEmpty())
            return false;
    const std::unique_ptr<db::Table> forms = ownCursor(formulare);
    bool filled = false;
    for (const DefaultForm& form : defaultDocumentForms()) {
        if (!forms->locate(QStringLiteral("IDa"), {form.key}))
            continue;
        for (int kind : form.kinds) {
            if (!filled)
                t->edit();
            t->fieldByName(QStringLiteral("Formular%1").arg(kind)).setValue(form.key);
            filled = true;
        }
    }
    if (filled)
        t->post();
    return filled;
}

const std::vector<DefaultPrintDefinition>& defaultPrintDefinitions() {
    static const std::vector<DefaultPrintDefinition> definitions{
        {QStringLiteral("Angebot"), QStringLiteral("Angebot (PDF)"), 1},
        {QStringLiteral("Auftrag"), QStringLiteral("Auftrag (PDF)"), 2},
        {QStringLiteral("Lieferung"), QStringLiteral("Lieferschein (PDF)"), 3},
        {QStringLiteral("Rechnung"), QStringLiteral("Rechnung (PDF)"), 4},
        {QStringLiteral("LiefRech"), QStringLiteral("Lieferschein & Rechnung (PDF)"), 5},
        {QStringLiteral("Barverkauf"), QStringLiteral("Barverkaufsrechnung (PDF)"), 6},
        {QStringLiteral("Korrektur"), QStringLiteral("Rechnungskorrektur (PDF)"), 7},
        {QStringLiteral("Gutschrift"), QStringLiteral("Gutschrift (PDF)"), 8},
        {kMahnung, kMahnung, 0, 1},
        {kKontoauszug, QStringLiteral("Kontoauszug"), 0, 1},
    };
    return definitions;
}

bool createDefaultPrintDefinitions(const db::Table& druck, const db::Table& positionen) {
    const std::unique_ptr<db::Table> d = ownCursor(druck);
    const std::unique_ptr<db::Table> p = ownCursor(positionen);
    bool written = false;
    for (const DefaultPrintDefinition& def : defaultPrintDefinitions()) {
        if (d->locate(QStringLiteral("IDa"), {def.key}))
            continue;
        d->append();
        setText(*d, "IDa", def.key);
        setText(*d, "Bezeichnung", def.name);
        d->post();
        p->append();
        setText(*p, "DruckIDa", def.key);
        setNumber(*p, "Position", 1);
        // The PDF printer's slot (the program's own PDF device), or the letter's printer.
        setText(*p, "Bezeichnung",
                def.printer == 8 ? QStringLiteral("PDF-Drucker") : QStringLiteral("Drucker"));
        setNumber(*p, "Drucker", def.printer);
        for (const char* flag : {"RechnungsKopie", "Inaktiv", "AndereAusrichtung"})
            p->fieldByName(QString::fromLatin1(flag)).setValue(false);
        p->post();
        written = true;
    }
    return written;
}

bool assignDefaultPrintDefinitions(const db::Table& mandanten, const db::Table& druck,
                                   int clientId) {
    const std::unique_ptr<db::Table> t = ownCursor(mandanten);
    if (!t->locate(QStringLiteral("ID"), {clientId}))
        return false;
    const std::unique_ptr<db::Table> d = ownCursor(druck);
    bool filled = false;
    for (const DefaultPrintDefinition& def : defaultPrintDefinitions()) {
        if (def.kind < 1)
            continue;
        db::Field& slot = t->fieldByName(QStringLiteral("Druck%1").arg(def.kind));
        if (!slot.asString().isEmpty() || !d->locate(QStringLiteral("IDa"), {def.key}))
            continue;
        if (!filled)
            t->edit();
        slot.setValue(def.key);
        filled = true;
    }
    if (filled)
        t->post();
    return filled;
}

bool assignDefaultDunningForms(const db::Table& mandanten, const db::Table& formulare,
                               const db::Table& druck, int clientId) {
    const std::unique_ptr<db::Table> t = ownCursor(mandanten);
    if (!t->locate(QStringLiteral("ID"), {clientId}))
        return false;
    for (int n = 1; n <= 4; ++n)
        for (const char* slot : {"FormularMahn%1", "DruckMahn%1"})
            if (!t->fieldByName(QString::fromLatin1(slot).arg(n)).asString().isEmpty())
                return false;
    if (!ownCursor(formulare)->locate(QStringLiteral("IDa"), {kMahnung}) ||
        !ownCursor(druck)->locate(QStringLiteral("IDa"), {kMahnung}))
        return false;
    t->edit();
    for (int n = 1; n <= 4; ++n)
        for (const char* slot : {"FormularMahn%1", "DruckMahn%1"})
            t->fieldByName(QString::fromLatin1(slot).arg(n)).setValue(kMahnung);
    t->post();
    return true;
}

bool assignDefaultStatementForm(const db::Table& mandanten, const db::Table& formulare,
                                const db::Table& druck, int clientId) {
    const std::unique_ptr<db::Table> t = ownCursor(mandanten);
    if (!t->locate(QStringLiteral("ID"), {clientId}))
        return false;
    for (const char* slot : {"FormularKontoauszug", "DruckKontoauszug"})
        if (!t->fieldByName(QString::fromLatin1(slot)).asString().isEmpty())
            return false;
    if (!ownCursor(formulare)->locate(QStringLiteral("IDa"), {kKontoauszug}) ||
        !ownCursor(druck)->locate(QStringLiteral("IDa"), {kKontoauszug}))
        return false;
    t->edit();
    for (const char* slot : {"FormularKontoauszug", "DruckKontoauszug"})
        t->fieldByName(QString::fromLatin1(slot)).setValue(kKontoauszug);
    t->post();
    return true;
}

}  // namespace vx::printforms
