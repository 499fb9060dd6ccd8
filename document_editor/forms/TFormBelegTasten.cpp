#include "document_editor/forms/TFormBeleg.h"

#include "document_editor/BelegTelefonwahl.h"
#include "document_editor/PositionListe.h"
#include "documents/FeldZugriff.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/PageControl.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

using vx::documents::bearbeitet;
using vx::documents::feld;

namespace {

// The typed text of a key field, once it has reached the field.
QString getippt(vx::ui::DbEdit* edit) {
    edit->link()->updateRecord();
    const vx::db::Field* f = edit->link()->field();
    return f ? f->text() : edit->text();
}

}  // namespace

// The routines of the key rows that move between positions, fields and input groups, and the
// selection key's buttons; a row whose button is there clicks it.
void TFormBeleg::connectTasten() {
    keys_.setAction(QStringLiteral("VorherigePosition"), [this] { positionWechseln(false); });
    keys_.setAction(QStringLiteral("NaechstePosition"), [this] { positionWechseln(true); });
    keys_.setAction(QStringLiteral("VorherigesFeld"), [this] { focusPreviousChild(); });
    keys_.setAction(QStringLiteral("NaechstesFeld"), [this] { focusNextChild(); });
    keys_.setAction(QStringLiteral("NaechsteGruppe"), [this] { gruppeWechseln(true); });
    keys_.setAction(QStringLiteral("VorherigeGruppe"), [this] { gruppeWechseln(false); });
    keys_.setAction(QStringLiteral("TabSheetZusatz"), [this] {
        auto* seiten = qobject_cast<QTabWidget*>(control(QStringLiteral("PageControlPos")));
        QWidget* zusatz = control(QStringLiteral("TabSheetZusatz"));
        if (seiten && zusatz && seiten->indexOf(zusatz) >= 0)
            seiten->setCurrentWidget(zusatz);
    });
    keys_.setAction(QStringLiteral("SpeedButtonAdresseID"),
                    [this] { kopfAdresse_.SpeedButtonAdresseIDClick(getippt(EditAdresseID)); });
    keys_.setAction(QStringLiteral("ChooseBelegAdresse"),
                    [this] { kopfAdresse_.SpeedButtonAdresseIDClick(getippt(EditAdresseID)); });
    keys_.setAction(QStringLiteral("SpeedButtonMatchCode"),
                    [this] { kopfAdresse_.SpeedButtonMatchCodeClick(getippt(EditMatchCode)); });
    keys_.setAction(QStringLiteral("BelegAnschriftErneuern"),
                    [this] { adresse_.BelegAnschriftErneuern(); });
    keys_.setAction(QStringLiteral("ButtonKunZahlBed"),
                    [this] { kopfAdresse_.ButtonKunZahlBedClick(); });
    keys_.setAction(QStringLiteral("ButtonKunLiefBed"),
                    [this] { kopfAdresse_.ButtonKunLiefBedClick(); });
    keys_.setAction(QStringLiteral("ButtonVertreter"),
                    [this] { kopfAdresse_.ButtonVertreterClick(); });
    keys_.setAction(QStringLiteral("ButtonTour"), [this] { kopfAdresse_.ButtonTourClick(); });
    keys_.setAction(QStringLiteral("ButtonBelegNummer"),
                    [this] { kopfAdresse_.ButtonBelegNummerClick(); });
    // Dials the document's address or contact person; a couple's reception code names whom.
    keys_.setAction(QStringLiteral("TelefonWahlTaste"), [this] {
        vx::db::Table& b = kontext_.TBelege;
        if (!b.isOpen() || b.isEmpty())
            return;
        const vx::db::Field& code = feld(b, "EmpfangsCode");
        const vx::beleg::TelefonWahl wahl = vx::beleg::BelegTelefonNummern(
            kontext_.dm(), feld(b, "AdresseID").asInteger(),
            feld(b, "AnprechpartnerID").asInteger(), code.isNull() ? -1 : code.asInteger());
        if (!wahl.titel.isEmpty() || !wahl.nummern.isEmpty())
            vx::ui::telefonwahlDialog(wahl.titel, wahl.nummern);
    });
    // The document list's quick search moves the document shown here; a record of another
    // kind is opened by the main window, which needs this window closed.
    keys_.setOptionalAction(QStringLiteral("ShowSchnellsuche"), [this] {
        TFormBelege* liste = vx::documents::formBelege();
        if (!liste)
            return false;
        if (liste->ShowSchnellsuche() == TDlgSchnellsuche::kRecordKey)
            closeEditor();
        return true;
    });
    // The other selections are their buttons: a hidden or disabled one hands the key on.
    for (const QString& aktion : keys_.aktionen()) {
        auto* knopf = qobject_cast<QAbstractButton*>(controls_.value(aktion));
        if (!knopf || keys_.hasAction(aktion))
            continue;
        keys_.setOptionalAction(aktion, [this, knopf] {
            if (!knopf->isEnabled() || !isShown(knopf))
                return false;
            knopf->click();
            return true;
        });
    }
}

void TFormBeleg::positionWechseln(bool vor) {
    vx::db::Table& p = kontext_.TBelegPositionen;
    vx::db::Table& b = kontext_.TBelege;
    positionListe().ArtikelNummerUebernehmen();
    if (!p.isOpen())
        return;
    if (!vor) {
        // A new position nobody touched goes and gives its number back.
        const bool textGetippt = speichern_.memoTextGeaendert && speichern_.memoTextGeaendert();
        if (p.state() == vx::db::State::Insert && !p.modified() && !textGetippt && bearbeitet(b)) {
            feld(b, "LetzteID").setValue(feld(p, "ID").asInteger() - 1);
            p.cancel();
        } else {
            if (bearbeitet(p))
                p.post();
            p.prior();
        }
        kontext_.auswahl.LetzteArtikelIDa = EditArtikelIDa->text();
        return;
    }
    if (bearbeitet(p))
        p.post();
    if (!p.isEmpty())
        p.next();
    if ((p.isEmpty() || p.eof()) && positionen_->autoEdit() && kontext_.schalter.BelegEditierbar &&
        bearbeitet(b)) {
        p.append();
        kontext_.auswahl.LetzteArtikelIDa.clear();
        focusArticleNumber();
        return;
    }
    kontext_.auswahl.LetzteArtikelIDa = EditArtikelIDa->text();
}

void TFormBeleg::gruppeWechseln(bool vor) {
    const auto fokus = [this](const char* name) {
        QWidget* w = control(QString::fromLatin1(name));
        if (w && isShown(w) && w->isEnabled())
            w->setFocus();
    };
    const int seite = PageControl->activePageIndex();
    QWidget* f = QApplication::focusWidget();
    const bool imKopf = f && GroupBoxBelegKopf->isAncestorOf(f);
    if (seite == TabSheetPositionen) {
        if (PageControl->setActivePage(TabSheetKopfFuss))
            fokus(vor ? "ComboBoxKZahlBed" : "EditBelegeBelegDatum");
        return;
    }
    if (seite != TabSheetKopfFuss)
        return;
    if (vor) {
        if (imKopf && seitenwechsel_.CheckAdresseZugewiesen())
            focusArticleNumber();
        else
            fokus("EditBelegeBelegDatum");
    } else if (imKopf) {
        fokus("ComboBoxKZahlBed");
    } else if (seitenwechsel_.CheckAdresseZugewiesen()) {
        focusArticleNumber();
    }
}
