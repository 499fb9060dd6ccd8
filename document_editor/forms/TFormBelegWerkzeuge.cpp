// The tool buttons that lead to other modules, the delivery date's menu, and the small handlers
// of the address lines, the execution field and the contract page.
#include "document_editor/forms/TFormBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/forms/ScannerFilter.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/forms/RecordResolver.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Calls `handler` on the events of type `typ` of the watched objects and lets them go on.
class Beobachter : public QObject {
public:
    Beobachter(QObject* parent, QEvent::Type typ, std::function<void(QObject*)> handler)
        : QObject(parent), typ_(typ), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == typ_)
            handler_(watched);
        return false;
    }

private:
    QEvent::Type typ_;
    std::function<void(QObject*)> handler_;
};

// The shared three-choice dialog for a choice of the editor's core: the button's index.
std::optional<int> dreiWahl(QWidget* parent, const QString& titel, const QStringList& knoepfe,
                            const QStringList& texte) {
    return vx::ui::selectChoiceIndex({titel, knoepfe, texte}, parent);
}

// A pop-up menu of one item on `control`; it opens only when `oeffnen` agrees.
void kontextMenue(QWidget* control, const char* menueName, const char* name, const char* text,
                  std::function<void()> handler, std::function<bool()> oeffnen = {}) {
    auto* menue = new QMenu(control);
    menue->setObjectName(QString::fromLatin1(menueName));
    QAction* a = menue->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, control, std::move(handler));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menue,
                     [control, menue, oeffnen = std::move(oeffnen)](QPoint at) {
                         if (!oeffnen || oeffnen())
                             menue->popup(control->mapToGlobal(at));
                     });
}

QVariantHash belegArgumente(vx::db::Table& beleg) {
    return {{QStringLiteral("gruppe"), beleg.fieldByName(QStringLiteral("GruppeID")).asInteger()},
            {QStringLiteral("id"), beleg.fieldByName(QStringLiteral("ID")).asInteger()},
            {QStringLiteral("art"), 30}};
}

}  // namespace

void TFormBeleg::connectWerkzeuge() {
    vx::beleg::WerkzeugPorts& p = werkzeuge_.ports;
    TDatenModul& dm = kontext_.dm();
    vx::ui::Catalogue& c = vx::ui::catalogue();
    // The calendar and the file store through the ports the global keys use too.
    p.kalender = [this, &dm] {
        vx::shell::KeyPorts& k = vx::shell::keyPorts();
        if (!k.showKalenderTermine)
            return;
        if (k.setTerminKontext)
            k.setTerminKontext(vx::shell::terminKontextOf(dm, this));
        k.showKalenderTermine();
    };
    p.dateiAblage = [this, &dm] { vx::shell::OpenDateiAblage(dm, this, false); };
    // The appointments and the follow-up come with the calendar (TFormBelegNachfassen.cpp).
    p.hatDateien = [this, &c] {
        return c.pick(QStringLiteral("HasLinks"), {this, false, belegArgumente(kontext_.TBelege)})
                   .value_or(QString()) == u"1";
    };
    p.dateienExportieren = [this, &c] { c.run(QStringLiteral("AblageExportieren"), this); };
    p.mitarbeiterTextbausteine = [this, &c] {
        c.run(QStringLiteral("MitarbeiterTextbausteine"), this);
    };

    const struct {
        const char* name;
        const char* text;
        const char* hint;
        void (vx::beleg::Werkzeuge::*klick)();
    } knoepfe[] = {
        {"ButtonKalender", "Kalender", "Termin-Übersicht [Strg]+[Shift]+[T]",
         &vx::beleg::Werkzeuge::ButtonKalenderClick},
        {"ButtonTermine", "Termine", "Termine zum Beleg",
         &vx::beleg::Werkzeuge::ButtonTermineClick},
        {"ButtonNachfassen", "Nachfassen", "Angebot nachfassen",
         &vx::beleg::Werkzeuge::ButtonNachfassenClick},
        {"ButtonDateiAblage", "Ablage", "Datei-Ablage [Strg]+[Shift]+[A]",
         &vx::beleg::Werkzeuge::ButtonDateiAblageClick},
        {"ButtonUserTextbausteine", "Textbausteine", "Mitarbeiter-Textbausteine bearbeiten",
         &vx::beleg::Werkzeuge::ButtonUserTextbausteineClick},
    };
    for (const auto& k : knoepfe) {
        auto* b = add(new QToolButton(ToolBar), k.name);
        b->setText(QString::fromUtf8(k.text));
        b->setToolTip(QString::fromUtf8(k.hint));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolActions_.insert(b, ToolBar->addWidget(b));
        vx::ui::connectGuarded(b, &QToolButton::clicked, this,
                               [this, klick = k.klick] { (werkzeuge_.*klick)(); });
    }

    // The file store's pop-up opens only when the document has files.
    kontextMenue(
        control(QStringLiteral("ButtonDateiAblage")), "PopupMenuDateiAblage",
        "AlleabgelegtenDateienexportieren1", "Alle abgelegten Dateien exportieren",
        [this] { werkzeuge_.AlleabgelegtenDateienexportieren1Click(); },
        [this] { return werkzeuge_.PopupMenuDateiAblagePopup(); });

    // A double click on the contact person's address line chooses the contact person.
    auto* zeilen = new Beobachter(this, QEvent::MouseButtonDblClick, [this](QObject* o) {
        const int zeile = o->objectName().right(1).toInt();
        if (werkzeuge_.EditZeileDblClick(zeile))
            if (auto* b =
                    qobject_cast<QPushButton*>(control(QStringLiteral("ButtonAnsprechpartner"))))
                b->click();
    });
    for (const char* name : {"EditZeile3", "EditZeile4"})
        control(QString::fromLatin1(name))->installEventFilter(zeilen);

    // The execution: a free text that takes scanned codes, or a box of presets with its add
    // and remove buttons, as the settings say.
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout())) {
        auto* ausfuehrung = add(new vx::ui::DbEdit(GroupBoxBelegKopf), "EditAusfuehrung");
        ausfuehrung->setDataSource(belege_);
        ausfuehrung->setDataField(QStringLiteral("Ausfuehrung"));
        auto* vorgaben = add(new vx::ui::DbComboBox(GroupBoxBelegKopf), "ComboBoxAusfuehrung");
        vorgaben->setEditable(true);
        vorgaben->setDataSource(belege_);
        vorgaben->setDataField(QStringLiteral("Ausfuehrung"));
        auto* aufnehmen = add(new QPushButton(QStringLiteral("+"), GroupBoxBelegKopf), "ButtonAdd");
        aufnehmen->setToolTip(QStringLiteral("Text in Vorgabeliste aufnehmen"));
        auto* entfernen =
            add(new QPushButton(QStringLiteral("-"), GroupBoxBelegKopf), "ButtonRemove");
        entfernen->setToolTip(QStringLiteral("Text aus Vorgabeliste entfernen"));
        auto* l =
            add(new QLabel(QStringLiteral("Ausführung"), GroupBoxBelegKopf), "LabelAusfuehrung");
        l->setBuddy(ausfuehrung);
        labels_.insert(l->objectName(), l);
        auto* zeile = new QHBoxLayout;
        // The input-list lookups join this row.
        zeile->setObjectName(QStringLiteral("ZeileAusfuehrung"));
        zeile->addWidget(ausfuehrung, 1);
        zeile->addWidget(vorgaben, 1);
        zeile->addWidget(aufnehmen);
        zeile->addWidget(entfernen);
        for (QWidget* w : std::initializer_list<QWidget*>{vorgaben, aufnehmen, entfernen})
            w->setVisible(false);
        const int z = grid->rowCount();
        grid->addWidget(l, z, 0);
        grid->addLayout(zeile, z, 1, 1, 3);
        auto* scanner = new vx::documents::ScannerFilter(kontext_.module().scanner(),
                                                         vx::documents::mandantScanRahmen, this);
        scanner->watch(ausfuehrung, QChar());

        // The button took the focus from the box, so a typed text is in the field by now.
        const auto text = [this] {
            return kontext_.TBelege.fieldByName(QStringLiteral("Ausfuehrung")).asString();
        };
        const auto zeigen = [this, vorgaben] {
            const QString jetzt = vorgaben->currentText();
            const QSignalBlocker still(vorgaben);
            vorgaben->clear();
            vorgaben->addItems(ausfuehrung_.eintraege());
            vorgaben->setCurrentText(jetzt);
        };
        vx::ui::connectGuarded(aufnehmen, &QPushButton::clicked, this, [this, text, zeigen] {
            if (ausfuehrung_.AusfuehrungAufnehmen(text()))
                zeigen();
        });
        vx::ui::connectGuarded(entfernen, &QPushButton::clicked, this, [this, text, zeigen] {
            if (!ausfuehrung_.AusfuehrungEntfernen(text()))
                return;
            if (vx::documents::bearbeitet(kontext_.TBelege))
                kontext_.TBelege.fieldByName(QStringLiteral("Ausfuehrung")).clear();
            zeigen();
        });
        ausfuehrungZeigen_ = zeigen;
    }

    // The delivery date of the position, with its menu that gives it to the others.
    kopfAktionen_.auswahl = [this](const QString& titel, const QStringList& k,
                                   const QStringList& t) { return dreiWahl(this, titel, k, t); };
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxPosition->layout())) {
        auto* datum = add(new vx::ui::DbEdit(GroupBoxPosition), "EditFixDatum");
        datum->setDataSource(positionen_);
        datum->setDataField(QStringLiteral("FixDatum"));
        auto* l =
            add(new QLabel(QStringLiteral("Liefertermin"), GroupBoxPosition), "LabelFixDatum");
        l->setBuddy(datum);
        labels_.insert(l->objectName(), l);
        const int spalte = grid->columnCount();
        grid->addWidget(l, 0, spalte);
        grid->addWidget(datum, 1, spalte);
        kontextMenue(datum, "PopupMenuLiefertermin", "LieferterminaufPositionenbertragen1",
                     "Liefertermin auf Positionen übertragen",
                     [this] { kopfAktionen_.LieferterminMenue(); });
    }

    // The contract page's "Clear Last" stays hidden, as a tool for support.
    auto* vertrag = control(QStringLiteral("TabSheetVertrag"));
    auto* spalte = new QVBoxLayout(vertrag);
    auto* leeren = add(new QPushButton(QStringLiteral("Clear Last"), vertrag), "Button");
    leeren->setVisible(false);
    spalte->addWidget(leeren);
    spalte->addStretch(1);
    connect(leeren, &QPushButton::clicked, this, [this] { werkzeuge_.VertragLeeren(); });

    // The stock subsystem hands in its service when it is there.
    kopfAktionen_.lagerVorhanden = [this] { return buchungsDienste.lager != nullptr; };
}

void TFormBeleg::werkzeugeAnzeigen() {
    const vx::shell::KeyPorts& k = vx::shell::keyPorts();
    const vx::ui::Catalogue& c = vx::ui::catalogue();
    const struct {
        const char* name;
        bool da;
    } knoepfe[] = {
        {"ButtonKalender", bool(k.showKalenderTermine)},
        {"ButtonTermine", nachfassen_.kalender && nachfassen_.kalender->termineVorhanden()},
        {"ButtonNachfassen", nachfassen_.kalender != nullptr},
        {"ButtonDateiAblage", bool(k.showFormFileLink)},
        {"ButtonUserTextbausteine", c.hasCommand(QStringLiteral("MitarbeiterTextbausteine"))},
    };
    // Only an editor opened for a task follows up. Before the states: showing a tool-bar
    // control again gives it its action's state.
    setShown(control(QStringLiteral("ButtonNachfassen")), nachfassen_.NachfassAufgabeID > 0);
    for (const auto& b : knoepfe)
        control(QString::fromLatin1(b.name))->setEnabled(b.da);
}

void TFormBeleg::InitAusfuehrungListe() {
    const int liste = layout_.merkmale().AusfuehrungListe;
    if (liste < 1)
        return;
    TDatenModul& dm = kontext_.dm();
    const bool vorher = ausfuehrung_.geladen();
    const QStringList alt = ausfuehrung_.eintraege();
    if (ausfuehrung_.InitAusfuehrungListe(dm.programDir(), liste, dm.Mandant.ID,
                                          vx::core::toolsGlobals().CurrentUserID) &&
        (!vorher || alt != ausfuehrung_.eintraege()) && ausfuehrungZeigen_)
        ausfuehrungZeigen_();
}
