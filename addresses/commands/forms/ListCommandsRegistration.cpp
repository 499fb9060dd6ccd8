/*
 * Connects the address list's buttons and grid menu items to the record the list stands on.
 * registerListCommands stores each one as a catalogue command that finds the form it was raised
 * from and runs a handler on it. The handlers read the tables of the global data module at that
 * moment, let the functions of ListCommandTexts compose the text and pass it to the clipboard, the
 * mail program or the browser. The visibility of the tax items is set separately by
 * applyTaxReportItems.
 */
#include "addresses/commands/forms/ListCommandsRegistration.h"

#include "addresses/commands/ListCommandTexts.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridColumnEdit.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WebLinks.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

namespace vx::addresses {

namespace {

QString text(db::Table& t, const char* field) {
    return t.fieldByName(QString::fromLatin1(field)).asString();
}

// The order matters: a null table is ruled out first, and a closed one before it is asked for
// records.
bool hasRecord(db::Table* t) {
    return t && t->isOpen() && !t->isEmpty();
}

// An unknown key ends as empty text: value(0) of an empty list is an invalid QVariant, whose
// string is empty.
QString anredeText(TDatenModul& dm, const QString& key) {
    if (key.isEmpty() || !dm.TAnreden)
        return {};
    return dm.TAnreden->lookup(QStringLiteral("IDa"), {key}, QStringLiteral("Anrede"))
        .value(0)
        .toString();
}

// Looks at the keyboard focus at the moment of the command. A control that takes the focus when it
// is used would turn this false, and the command would fall back to the address itself.
bool contactFocused(TFormAdressen& form, TDatenModul& dm) {
    return form.DBGridAnsprechpartner && form.DBGridAnsprechpartner->hasFocus() &&
           hasRecord(dm.TAnsprechpartner);
}

void mail(TFormAdressen& form, const Briefanrede& briefanrede) {
    TDatenModul* dm = DatenModul();
    if (!dm || !hasRecord(dm->TAdressen))
        return;
    db::Table& a = *dm->TAdressen;
    QString to = text(a, "EMail"), anrede = text(a, "AnredeIDa"), name = text(a, "Name1");
    // Recipient, form of address and name change together, so the salutation fits the person who
    // gets the mail. A contact person without a mail address changes none of them.
    if (contactFocused(form, *dm) && !text(*dm->TAnsprechpartner, "EMail").isEmpty()) {
        db::Table& p = *dm->TAnsprechpartner;
        to = text(p, "EMail");
        anrede = text(p, "AnredeIDa");
        name = text(p, "Name");
    }
    // Stays unset when the user's record is not found, which leaves "##N" in the signature; a
    // found record replaces it, even if its name is empty.
    std::optional<QString> employee;
    const QVariantList found = dm->TBenutzerLink->lookup(
        QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID}, QStringLiteral("Name"));
    if (!found.isEmpty())
        employee = found.first().toString();
    const QString signature = DatenModulIni() ? DatenModulIni()->Adressen.Signatur : QString();
    const QString salutation = briefanrede ? briefanrede(anrede, name) : QString();
    // The mail program gets recipient and body only as encoded parts of a mailto link.
    ui::emailSchreiben(to, {}, MailBody(salutation, signature, employee));
}

void addColumn(TFormAdressen& form) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TAdressen)
        return;
    // Offers the fields of the table's definition, so the choice does not depend on the columns
    // the grid shows at present.
    QStringList names;
    for (const db::FieldDef& field : dm->TAdressen->definition().fields)
        names << field.name;
    ui::addChosenColumn(*form.DBGridAdressen, names);
}

void saveColumns(TFormAdressen& form) {
    // Asked first because the layout is meant for all workstations; without a yes nothing is
    // written.
    if (!ui::askYesNo(QStringLiteral("Soll die derzeitige Darstellung der Adressen für alle "
                                     "Arbeitsplätze gespeichert werden?")))
        return;
    const QString path = ui::layoutSavePath(QStringLiteral("AdrCols"), ui::currentScreenDpiMode());
    if (!form.DBGridAdressen->saveLayout(path))
        ui::showError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden!").arg(path));
}

}  // namespace

// Gathers the values for AddressClipboardText; the result is empty without a current address.
QString currentAddressText(TFormAdressen& form) {
    TDatenModul* dm = DatenModul();
    if (!dm || !hasRecord(dm->TAdressen))
        return {};
    db::Table& a = *dm->TAdressen;
    ClipboardAddress c;
    c.anrede = anredeText(*dm, text(a, "AnredeIDa"));
    c.name1 = text(a, "Name1");
    c.name2 = text(a, "Name2");
    c.strasse = text(a, "Strasse");
    c.plz = text(a, "Plz");
    c.ort = text(a, "Ort");
    c.landIDa = text(a, "LandIDa");
    // The country's name is optional: with the table closed or the code unknown, `land` stays
    // empty and the text has no country line.
    if (dm->TLaender && dm->TLaender->isOpen() && !c.landIDa.isEmpty())
        c.land =
            dm->TLaender->lookup(QStringLiteral("IDa"), {c.landIDa}, QStringLiteral("Bezeichnung"))
                .value(0)
                .toString();
    c.clientLandIDa = dm->Mandant.LandIDa;
    // The contact's fields are read only in this case; otherwise the flag stays false and the text
    // leaves the contact line out.
    if (contactFocused(form, *dm)) {
        db::Table& p = *dm->TAnsprechpartner;
        c.contactFocused = true;
        c.textVorAnsprechpartner =
            core::MandantDatensatz(*dm->TMandanten, dm->Mandant).TextVorAnsprechpartner();
        c.contactAnrede = anredeText(*dm, text(p, "AnredeIDa"));
        c.contactName = text(p, "Name");
    }
    return AddressClipboardText(c);
}

void applyTaxReportItems(TFormAdressen& form) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return;
    // A FibuFormat of 0 counts as no bookkeeping interface here. With the Buchhaltung right,
    // FibuFormat 1 and UmsatzsteuerSystem 0 both items show; with system 1 only
    // EinnahmenUeberschuss does.
    const TaxReportItems items =
        UpdateTaxReportMenus(core::BenutzerRechte().Buchhaltung, dm->Mandant.UmsatzsteuerSystem,
                             dm->Mandant.FibuFormat != 0);
    // The form may lack either item, so each is looked up and set on its own.
    if (QAction* a = form.item(QStringLiteral("UmsatzsteuerImMonat")))
        a->setVisible(items.umsatzsteuerImMonat);
    if (QAction* a = form.item(QStringLiteral("EinnahmenUeberschuss")))
        a->setVisible(items.einnahmenUeberschuss);
}

namespace {

// The map, the route from the client or a search for the current address, as [Map] gives
// them; with both a map and a route the user chooses.
void KarteRouteMenu(TFormAdressen& form) {
    TDatenModul* dm = DatenModul();
    const TDatenModulIni* ini = DatenModulIni();
    if (!dm || !ini || !hasRecord(dm->TAdressen))
        return;
    const core::MapIni& map = ini->Map;
    db::Table& a = *dm->TAdressen;
    // With only one of Link and Route set, that one is used without asking. Search is reached only
    // through the dialog, so it needs both of the others.
    QString vorlage = map.Link.isEmpty() ? map.Route : map.Link;
    if (!map.Link.isEmpty() && !map.Route.isEmpty()) {
        const QString strasse = text(a, "Strasse");
        ui::SelectRequest r;
        // Reads like "Hauptstr. 5, 12345 Bad Ems"; without a street the comma goes as well.
        r.headline = (strasse.isEmpty() ? QString() : strasse + QStringLiteral(", ")) +
                     text(a, "Plz") + u' ' + text(a, "Ort");
        r.helpNumber = 4;
        r.buttons = {QStringLiteral("Auf &Karte zeigen"), QStringLiteral("&Route berechnen")};
        r.texts = {QStringLiteral("Zeigt den Ort auf der Karte an."),
                   QStringLiteral("Berechnet eine Route mit der Mandanten-Adresse als "
                                  "Ausgangspunkt.")};
        // The third button has two meanings, depending on whether a search template exists. The
        // check after the dialog must use the same condition, or index 2 would be taken for the
        // wrong one.
        if (!map.Search.isEmpty()) {
            r.buttons << QStringLiteral("&Info suchen");
            r.texts << QStringLiteral("Übergibt Daten der Adresse für eine Recherche im Internet.");
        } else {
            r.buttons << QStringLiteral("&Abbrechen");
            r.texts << QStringLiteral("Anzeige abbrechen. Ich habe es mir anders überlegt.");
        }
        const std::optional<int> chosen = ui::selectChoiceIndex(r, &form);
        // Ends on a dialog closed without a choice and on the cancel button, which is index 2 when
        // there is no search template.
        if (!chosen || (*chosen == 2 && map.Search.isEmpty()))
            return;
        vorlage = *chosen == 0 ? map.Link : *chosen == 1 ? map.Route : map.Search;
    }
    if (vorlage.isEmpty())
        return;
    // The positions count, not the names: the values must come in the order ä, Ä, ö, Ö, ü, Ü, ß
    // that MapUmlauteErsetzen expects.
    const MapUmlaute ersatz{map.Ka, map.Ga, map.Ko, map.Go, map.Ku, map.Gu, map.Sz};
    QString mandant;
    if (dm->TMandanten && dm->TMandanten->isOpen()) {
        const QVariantList m = dm->TMandanten->lookup(QStringLiteral("ID"), {dm->Mandant.ID},
                                                      QStringLiteral("Strasse;Plz;Ort"));
        // The lookup gives three values only when the client's record is found. Otherwise the
        // place stays empty, and so does its spot in the link.
        if (m.size() == 3)
            mandant = MapPlace(m[0].toString(), m[1].toString(), m[2].toString(), ersatz);
    }
    const QString ziel = MapPlace(text(a, "Strasse"), text(a, "Plz"), text(a, "Ort"), ersatz);
    // The field names come from the template in the settings, so findField is used and a name the
    // table does not have gives empty text. The lambda may hold `a` by reference because it is
    // called only while MapLinkText runs.
    ui::browserOeffnen(MapLinkText(vorlage, map.Char, mandant, ziel, [&a](const QString& name) {
        const db::Field* f = a.findField(name);
        return f ? f->asString() : QString();
    }));
}

}  // namespace

void registerListCommands(ui::Catalogue& c, Briefanrede briefanrede) {
    // Wraps a handler so that it runs only when the command comes from an address list; from
    // another widget, or from none, nothing happens. The handler is moved into the stored command,
    // while `c` is used only during registration.
    auto onList = [&c](const char* item, std::function<void(TFormAdressen&)> action) {
        c.addCommand(QString::fromLatin1(item), [action = std::move(action)](QWidget* origin) {
            if (auto* form = qobject_cast<TFormAdressen*>(origin))
                action(*form);
        });
    };
    onList("ToolButtonAdresse", [](TFormAdressen& form) {
        // Without a data module the clipboard keeps its content and the user hears a beep.
        if (!DatenModul()) {
            QApplication::beep();
            return;
        }
        QApplication::clipboard()->setText(currentAddressText(form));
    });
    // The callback is copied into the command, as it is needed long after this function has
    // returned.
    onList("ToolButtonEMail", [briefanrede](TFormAdressen& form) { mail(form, briefanrede); });
    onList("ButtonHomePage", [](TFormAdressen&) {
        TDatenModul* dm = DatenModul();
        if (!dm || !hasRecord(dm->TAdressen))
            return;
        const QString homepage = text(*dm->TAdressen, "Homepage");
        if (!homepage.isEmpty())
            ui::browserOeffnen(homepage);
    });
    onList("ButtonMapLink", KarteRouteMenu);
    onList("GridNew", addColumn);
    onList("GridDelete", [](TFormAdressen& form) { ui::removeRightColumn(*form.DBGridAdressen); });
    onList("GridSave", saveColumns);
}

}  // namespace vx::addresses
