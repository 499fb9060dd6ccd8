// The header's pickers and clear buttons.
#include "document_editor/forms/TFormBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/forms/EreignisBeobachter.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/forms/EingabeListeFokus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using vx::documents::bearbeitet;

namespace {

// One row of the clear-button table: object name, caption, header field and tooltip. The caption
// and the tooltip are read as UTF-8, the field name as Latin-1. An empty hint means no tooltip; it
// must not be null, because knopf reads its first character.
struct Leeren {
    const char* name;
    const char* text;
    const char* feld;
    const char* hint;
};

// Each clears one header field while the document is edited; the terms, currency, language
// and country only before it is booked (KopfAktionen decides).
constexpr Leeren kLeeren[] = {
    {"ButtonDelProjekt", "Projekt", "ProjektID", ""},
    {"ButtonDelTour", "Tour", "TourIDa", ""},
    {"ButtonDelTBSKopf1", "Kopf 1", "TBSKopf1IDa", ""},
    {"ButtonDelTBSKopf2", "Kopf 2", "TBSKopf2IDa", ""},
    {"ButtonDelTBSFuss1", "Fuß 1", "TBSFuss1IDa", ""},
    {"ButtonDelTBSFuss2", "Fuß 2", "TBSFuss2IDa", ""},
    {"ButtonDelVertreter", "Vertreter", "MitarbeiterID", ""},
    {"ButtonDelZahlBed", "Zahlungsbed.", "ZahlungsbedingungIDa", ""},
    {"ButtonDelLfrBed", "Lieferbed.", "LieferbedingungIDa", ""},
    {"ButtonDelWaehrung", "Währung", "WaehrungIDa", ""},
    {"ButtonDelSprache", "Sprache", "SpracheIDa", ""},
    {"ButtonDelLand", "Land", "LandIDa", "Länderkennungs-Zuordnung entfernen"},
    {"ButtonDelKennung", "Kennung", "KennungIDa", "Dem Beleg zugewiesene Kennung entfernen"},
    {"ButtonDelSachbearbeiter", "Sachbearb.", "Mitarbeiter2ID", "Mitarbeiter-Zuordnung entfernen"},
    {"ButtonDelPreisStaffel", "Preisstaffel", "PreisStaffel", ""},
};

}  // namespace

// Adds button rows beneath what the header grid already holds. Each row goes in at the current
// rowCount(), so the order of the code is the order on screen. If the group's layout is not a
// grid, nothing is built and the key action for the document info is not set either.
void TFormBeleg::connectKopfWahl() {
    auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout());
    if (!grid)
        return;
    auto* waehlen = new QHBoxLayout;
    // Builds one button, registers it under its name and connects its click through
    // connectGuarded. The lambda captures by reference and is used only inside this function. The
    // handlers passed to it outlive the call, so they capture this or copies, never a local by
    // reference.
    const auto knopf = [&](QHBoxLayout* zeile, const char* name, const char* text, const char* hint,
                           auto handler) {
        auto* b = add(new QPushButton(QString::fromUtf8(text), GroupBoxBelegKopf), name);
        if (*hint)
            b->setToolTip(QString::fromUtf8(hint));
        zeile->addWidget(b);
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, handler);
        return b;
    };
    knopf(waehlen, "ButtonAnsprechpartner", "Ansprechpartner", "Ansprechpartner auswählen",
          [this] { adresse_.ChooseAnsprechpartner(kontext_.TBelege, false); });
    knopf(waehlen, "ButtonZusatzAdresse", "Zusatzadresse",
          "Zusatzadresse als Belegadresse auswählen",
          [this] { adresse_.ChooseZusatzadresse(kontext_.TBelege, true, false); });
    knopf(waehlen, "ButtonBelegBank", "Bankverbindung", "Bankverbindung zum Einzug zuweisen",
          [this] { adresse_.BankverbindungWaehlen(); });
    knopf(waehlen, "ButtonDelBankverbindung", "X Bank", "Bankverbindung von Beleg lösen", [this] {
        // The edit state is tested first, so a browsing document is not even asked about. Only the
        // key field in the record is emptied; this handler posts nothing.
        vx::db::Table& b = kontext_.TBelege;
        if (bearbeitet(b) &&
            vx::ui::askYesNo(QStringLiteral("Möchten Sie die Verknüpfung des Beleges mit der "
                                            "Bankverbindung aufheben?")))
            b.fieldByName(QStringLiteral("BankverbindungID")).clear();
    });
    // The document info window, editable while the document is edited.
    QPushButton* info = knopf(waehlen, "ButtonBelegBemerkung", "Beleg-Info", "", [this] {
        // The edit state is read at the click, not when the button is built, so the window gets
        // the state of that moment.
        vx::ui::catalogue().pick(QStringLiteral("BelegBemerkungBearbeiten"),
                                 {this, bearbeitet(kontext_.TBelege), {}});
    });
    // The key presses the button instead of calling the picker itself, so a disabled button blocks
    // the key too and both ways run the same guarded handler.
    keys_.setAction(QStringLiteral("ButtonBelegBemerkung"), [info] {
        if (info->isEnabled())
            info->click();
    });
    waehlen->addStretch(1);
    grid->addLayout(waehlen, grid->rowCount(), 1, 1, 4);

    // The pickers of the header's key fields; one whose list is not there rests.
    auto* listen = new QHBoxLayout;
    // The picker's name serves only to decide whether the button is enabled; the handler calls
    // kopfAdresse_ on its own. The catalogue is asked once, here, so a picker registered after
    // this call does not enable its button.
    const auto liste = [&](const char* name, const char* text, const char* hint, const char* picker,
                           auto handler) {
        knopf(listen, name, text, hint, handler)
            ->setEnabled(vx::ui::catalogue().hasPicker(QString::fromLatin1(picker)));
    };
    // Used below to test whether leistungenUebernehmen is set. That test runs once, so
    // connectLeistungen, which sets the callback, has to come before this function, or the
    // services button stays disabled.
    vx::beleg::KopfAdresse& k = kopfAdresse_;
    liste("ButtonTour", "&Tour", "", "EingabeListeWaehlen",
          [this] { kopfAdresse_.ButtonTourClick(); });
    liste("ButtonLand", "Land", "", "LandWaehlen", [this] { kopfAdresse_.ButtonLandClick(); });
    liste("ButtonBelegNummer", "Beleg-Nummer", "Beleg-Kennungen bearbeiten", "EingabeListeWaehlen",
          [this] { kopfAdresse_.ButtonBelegNummerClick(); });
    liste("ButtonSachbearbeiter", "Sachbearb.", "", "MitarbeiterWaehlen",
          [this] { kopfAdresse_.ButtonSachbearbeiterClick(); });
    // The take-over of open services belongs to the services of the addresses.
    knopf(listen, "ButtonLeistungen", "Leistungen", "Offene Leistungen anzeigen/übernehmen",
          [this] { kopfAdresse_.ButtonLeistungenClick(); })
        ->setEnabled(bool(k.leistungenUebernehmen));
    listen->addStretch(1);
    grid->addLayout(listen, grid->rowCount(), 1, 1, 4);

    // Two rows, so that the window keeps its width.
    QHBoxLayout* leeren = nullptr;
    // Counts the buttons so that a new row starts at every eighth. With the 15 entries of kLeeren,
    // n = 0 opens the first row (Projekt to Zahlungsbed.) and n = 8 the second, which holds the
    // remaining seven from Lieferbed. to Preisstaffel.
    int n = 0;
    for (const Leeren& l : kLeeren) {
        if (n++ % 8 == 0) {
            if (leeren)
                leeren->addStretch(1);
            leeren = new QHBoxLayout;
            leeren->setSpacing(2);
            grid->addLayout(leeren, grid->rowCount(), 1, 1, 4);
        }
        // The prefix marks the button as one that clears: "Tour" becomes "X Tour". The joined
        // bytes need an owner until knopf has turned them into a QString.
        const QByteArray text = QByteArray("X ") + l.text;
        const QString feld = QString::fromLatin1(l.feld);
        // The handler gets its own copy of the field name, as it runs long after the loop variable
        // is gone.
        QPushButton* b = knopf(leeren, l.name, text.constData(), l.hint,
                               [this, feld] { kopfAktionen_.FeldLeeren(feld); });
        // A click leaves the focus in the field the user was in, and Tab passes over the clear
        // buttons.
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Closes the last row; the loop gives a row its stretch only when the next one begins. The
    // pointer is set here because kLeeren is not empty.
    leeren->addStretch(1);
}

// Builds the lookup boxes in three independent parts: beside the execution, in a new row of the
// header, and in the position's grid. A part whose row or grid is not found is left out, and the
// others are still built.
void TFormBeleg::connectEingabeListen() {
    TDatenModul& dm = kontext_.dm();
    // A box on the shared list table TELLink. The boxes differ by their field and by the number
    // art, which goes to EingabeListeBeimFokus. Without TELLink the box is still bound to its
    // field but gets no list.
    const auto box = [&](QWidget* parent, const char* name, vx::db::DataSource* quelle,
                         const char* feld, int art) {
        auto* c = add(new vx::ui::DbLookupComboBox(parent), name);
        c->setDataSource(quelle);
        c->setDataField(QString::fromLatin1(feld));
        if (dm.TELLink) {
            c->setListSource(dm.dataSource(dm.TELLink));
            c->setKeyField(QStringLiteral("IDa"));
            c->setListFields(QStringLiteral("IDa;Bezeichnung"));
        }
        vx::shell::EingabeListeBeimFokus(c, art);
        return c;
    };
    // Ties the caption to its box, so that a shortcut in it would focus the box, and files it in
    // labels_. The key is read back from the object, so add has to name the label first.
    const auto label = [&](QWidget* parent, const char* name, const char* text, QWidget* buddy) {
        auto* l = add(new QLabel(QString::fromUtf8(text), parent), name);
        l->setBuddy(buddy);
        labels_.insert(l->objectName(), l);
        return l;
    };
    // Beside the execution, which keeps the header within the window's height.
    if (auto* zeile =
            GroupBoxBelegKopf->findChild<QHBoxLayout*>(QStringLiteral("ZeileAusfuehrung"))) {
        const struct {
            const char* name;
            const char* label;
            const char* text;
            const char* feld;
            int art;
        } kopf[] = {
            {"ComboBoxKennung", "LabelKennung", "Kennung", "KennungIDa", 19},
            {"ComboBoxTourIDa", "LabelTour", "Tour", "TourIDa", 7},
            {"ComboBoxSprache", "LabelSprache", "Sprache", "SpracheIDa", 3},
        };
        for (const auto& k : kopf) {
            // The box is made before its label, which needs it as buddy, yet the label enters the
            // row first and so stands on its left. The boxes share the spare width equally.
            auto* c = box(GroupBoxBelegKopf, k.name, belege_, k.feld, k.art);
            zeile->addWidget(label(GroupBoxBelegKopf, k.label, k.text, c));
            zeile->addWidget(c, 1);
        }
    }
    // The terms, the representative and the clerk, each shown by its name.
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout())) {
        auto* zeile = new QHBoxLayout;
        // Unlike the boxes above, each of these names its own list table, key and shown columns.
        // The key column must match what the field holds: MitarbeiterID is looked up by ID in
        // TBenutzer and shown as Name.
        const struct {
            const char* name;
            const char* label;
            const char* text;
            const char* feld;
            vx::db::Table* liste;
            const char* schluessel;
            const char* anzeige;
        } bedingungen[] = {
            {"ComboBoxKZahlBed", "LabelKZahlBed", "Zahlungsbed.", "ZahlungsbedingungIDa",
             dm.TZahlungsbedingungen, "IDa", "IDa;Bezeichnung"},
            {"ComboBoxKLieferBed", "LabelKLieferBed", "Lieferbed.", "LieferbedingungIDa",
             dm.TLieferbedingungen, "IDa", "IDa;Bezeichnung"},
            {"ComboBoxMitarbeiterID", "LabelMitarbeiterID", "Vertreter", "MitarbeiterID",
             dm.TBenutzer, "ID", "Name"},
            {"ComboBoxSachbearbeiter", "LabelSachbearbeiter", "Sachbearbeiter", "Mitarbeiter2ID",
             dm.TBenutzer, "ID", "Name"},
        };
        for (const auto& k : bedingungen) {
            auto* c = add(new vx::ui::DbLookupComboBox(GroupBoxBelegKopf), k.name);
            c->setDataSource(belege_);
            c->setDataField(QString::fromLatin1(k.feld));
            if (k.liste) {
                c->setListSource(dm.dataSource(k.liste));
                c->setKeyField(QString::fromLatin1(k.schluessel));
                c->setListFields(QString::fromLatin1(k.anzeige));
            }
            zeile->addWidget(label(GroupBoxBelegKopf, k.label, k.text, c));
            zeile->addWidget(c, 1);
        }
        grid->addLayout(zeile, grid->rowCount(), 1, 1, 4);
        // Del empties the payment terms and the language only while the prices may change;
        // the other boxes follow the header's lookup rule.
        for (const char* name : {"ComboBoxKZahlBed", "ComboBoxSprache"}) {
            // ComboBoxSprache exists only if the execution row was found above, so a missing box
            // is skipped.
            auto* c = qobject_cast<vx::ui::DbLookupComboBox*>(control(QString::fromLatin1(name)));
            if (!c)
                continue;
            // Every key press is handed to the one handler, and the field name tells it which box
            // is meant. Only Del is swallowed, whether or not the field was emptied; other keys go
            // on to the box.
            c->installEventFilter(new EreignisBeobachter(this, [this, c](QObject*, QEvent* e) {
                if (e->type() != QEvent::KeyPress)
                    return false;
                const int taste = static_cast<QKeyEvent*>(e)->key();
                kopfAdresse_.ComboBoxKZahlBedKeyDown(taste, c->dataField());
                return taste == Qt::Key_Delete;
            }));
        }
    }
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxPosition->layout())) {
        auto* c =
            box(GroupBoxPosition, "ComboBoxMengeneinheit", positionen_, "MengeneinheitIDa", 11);
        c->installEventFilter(new EreignisBeobachter(this, [this, c](QObject*, QEvent* e) {
            if (e->type() != QEvent::KeyPress ||
                static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete)
                return false;
            // Guarded, because an exception must not leave an event filter and pass through Qt's
            // event loop. Del counts as handled even when the clearing fails.
            vx::ui::guarded([this, c] { positionFelder().FeldLeeren(c->dataField()); });
            return true;
        }));
        // Read once before anything is added, since the label itself widens the grid. With 6
        // columns both widgets go into column 6; asking again for the box would give 7.
        const int spalte = grid->columnCount();
        grid->addWidget(label(GroupBoxPosition, "LabelMengeneinheit", "Einheit", c), 0, spalte);
        grid->addWidget(c, 1, spalte);
    }
}
