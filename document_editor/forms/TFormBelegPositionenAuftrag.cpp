// The order page of a position: the three order texts, the appointments of the position and
// the buttons that lead to the production data, each through the port of its subsystem.

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/PositionBearbeiten.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PageControl.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Runs a handler on the key presses and focus entries of a control.
class MemoBeobachter : public QObject {
public:
    // Both handlers are moved into the filter, and the parent owns it, so anything the handlers
    // capture must live at least as long as that parent.
    MemoBeobachter(QObject* parent, std::function<void()> taste, std::function<void()> eintritt)
        : QObject(parent), taste_(std::move(taste)), eintritt_(std::move(eintritt)) {}

protected:
    // Runs before the watched control handles the event, so the key handler still sees the text as
    // it was before the key took effect. The base class result is passed on and no event is held
    // back, so typing and focus work as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            vx::ui::guarded(taste_);
        else if (event->type() == QEvent::FocusIn)
            eintritt_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> taste_, eintritt_;
};

// The order of the entries is the order in which the columns are put into the layout. Field name
// and title are separate: the field Notizen appears under the title Notiz. The titles are read as
// UTF-8, so umlauts can be used there, but not in the field names, which are read as Latin-1.
vx::ui::GridLayout terminSpalten() {
    const struct {
        const char* field;
        int width;
        const char* title;
    } spalten[] = {{"Datum", 80, "Datum"},
                   {"Zeit", 50, "Zeit"},
                   {"Status", 40, "Status"},
                   {"Notizen", 300, "Notiz"}};
    vx::ui::GridLayout out;
    for (const auto& s : spalten) {
        vx::ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(s.field);
        c.width = s.width;
        c.title = QString::fromUtf8(s.title);
        out << c;
    }
    return out;
}

}  // namespace

void TFormBeleg::LoadAuftragMemo() {
    auftragSeite().LoadAuftragMemo();
}

// The switch and the Mandant ID are read on each call and not kept, so the range follows their
// current values the next time it is set.
void TFormBeleg::RangeTermineShowToPosition(vx::db::Table& termine) {
    vx::beleg::RangeTermineShowToPosition(termine, kontext_.TBelegPositionen,
                                          vx::core::switches().TermineGlobal,
                                          kontext_.dm().Mandant.ID);
}

// Builds the page first and connects it last, because the handlers capture the finished widgets.
// They also hold the AuftragSeite by reference, so that object has to stay in place as long as the
// form can send clicks or keys. PageControlPos must already be registered with the form when this
// runs.
void TFormBeleg::connectAuftragSeite() {
    vx::beleg::AuftragSeite& a = auftragSeite();
    auto* pc = qobject_cast<vx::ui::PageControl*>(control(QStringLiteral("PageControlPos")));
    auto* seite = add(new QWidget(pc), "TabSheetAuftrag");
    pc->addTab(seite, QStringLiteral("Auftrag"));
    auto* zeile = new QHBoxLayout(seite);

    auto* gruppe =
        add(new QGroupBox(vx::beleg::AuftragSeite::GruppenTitel(1), seite), "GroupBoxAenderung");
    auto* g = new QGridLayout(gruppe);
    auto* knoepfe = new QButtonGroup(gruppe);
    const char* namen[] = {"ButtonAnzeigeProdHin", "ButtonAnzeigePreisfindung",
                           "ButtonAnzeigeAenderung"};
    const char* texte[] = {"Produktionshinweis", "Preisfindung", "Änderungen"};
    auto* umschalter = new QHBoxLayout;
    // The group id is i + 1, so the buttons carry the part numbers 1 to 3 that GruppenTitel and
    // AuftragTextZeigen take. The arrays of names and captions must keep the same order. The first
    // button starts checked, matching the title built for part 1.
    for (int i = 0; i < 3; ++i) {
        auto* k = add(new QPushButton(QString::fromUtf8(texte[i]), gruppe), namen[i]);
        k->setCheckable(true);
        k->setChecked(i == 0);
        knoepfe->addButton(k, i + 1);
        umschalter->addWidget(k);
    }
    auto* preisLabel = add(new QLabel(QStringLiteral("Preis"), gruppe), "LabelAenderungPreis");
    auto* preis = add(new vx::ui::DbEdit(gruppe), "EditAenderungPreis");
    preis->setMaximumWidth(90);
    preisLabel->setBuddy(preis);
    labels_.insert(preisLabel->objectName(), preisLabel);
    // The price belongs to part 3 only, and the page starts on part 1, so label and edit stay
    // hidden until the switch below shows them.
    preisLabel->setVisible(false);
    preis->setVisible(false);
    umschalter->addStretch(1);
    umschalter->addWidget(preisLabel);
    umschalter->addWidget(preis);
    g->addLayout(umschalter, 0, 0);
    auto* memo = add(new QPlainTextEdit(gruppe), "MemoAuftrag");
    g->addWidget(memo, 1, 0);
    zeile->addWidget(gruppe, 3);

    auto* termine = add(new vx::ui::DbGrid(seite), "DBGridTermine");
    termine->setGridLayout(terminSpalten());
    // Open appointments by their date; the appointments module binds the grid to its view.
    termine->setCellStyler([termine](int row, int, bool selected, bool) {
        // The model is fetched on each call instead of being captured once, because the grid gets
        // its data only after this function has set the styler.
        const vx::ui::CursorModel* m = termine->cursorModel();
        const std::optional<vx::beleg::TerminFarbe> f = vx::beleg::TerminFarben(
            m->value(row, QStringLiteral("Status")).toString(),
            m->value(row, QStringLiteral("Datum")).toDate(), QDate::currentDate(), selected);
        // An appointment for which TerminFarben gives no colours gets an empty style, so the grid
        // draws it as an ordinary cell.
        return f ? vx::ui::CellStyle{f->hintergrund, f->text} : vx::ui::CellStyle{};
    });
    zeile->addWidget(termine, 2);

    auto* spalte = new QVBoxLayout;
    // Each call appends its button below the previous one, so the order of the calls is the order
    // on screen. The helper captures local variables by reference and must not be kept beyond this
    // function.
    const auto knopf = [&](const char* name, const char* text, const char* hint) {
        auto* k = add(new QPushButton(QString::fromUtf8(text), seite), name);
        k->setToolTip(QString::fromUtf8(hint));
        spalte->addWidget(k);
        return k;
    };
    auto* masse = knopf("ButtonMasse", "Maße", "Maße anzeigen");
    auto* material = knopf("ButtonMaterial", "Material", "Material zum Auftrag erfassen");
    auto* vorKalk = knopf("ButtonVorKalk", "Kalkulation", "Produktionskosten kalkulieren [Strg+K]");
    // The post-calculation's results, as the order module reports them.
    spalte->addWidget(add(new QLabel(seite), "StaticTextKalkulation"));
    auto* stufe = knopf("ButtonProduktionsStufe", "Produktionsstufe", "Produktionsstufe wählen");
    auto* liefertermin =
        knopf("ButtonLieferdatum", "Liefertermine", "Liefertermine im Kalender nachschlagen");
    spalte->addStretch(1);
    zeile->addLayout(spalte);

    // The header's order type, shown where order types are used.
    auto* auftragsTyp = add(new QPushButton(QStringLiteral("Auftrags-Typ"), GroupBoxBelegKopf),
                            "ButtonAuftragsTyp");
    auftragsTyp->setVisible(false);
    // rowCount() is the first row after the existing ones, so the button goes below the header
    // fields without covering any of them.
    if (auto* kopf = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout()))
        kopf->addWidget(auftragsTyp, kopf->rowCount(), 0);

    // Text set from here is not user input: the memo's signals are blocked while it is replaced,
    // and the modified flag is cleared afterwards, so that the flag then tells only of later
    // typing.
    a.memoZeigen = [memo](const QString& text) {
        const QSignalBlocker still(memo);
        memo->setPlainText(text);
        memo->document()->setModified(false);
    };
    a.memoText = [memo] { return memo->toPlainText(); };
    // Each focus entry selects the whole text, so the next typed character replaces it unless the
    // caret is moved first. The form owns the filter.
    memo->installEventFilter(new MemoBeobachter(
        this, [&a] { a.MemoAuftragKeyDown(); }, [memo] { memo->selectAll(); }));
    vx::ui::connectGuarded(knoepfe, &QButtonGroup::idClicked, this,
                           [&a, knoepfe, gruppe, preisLabel, preis](int teil) {
                               // The switch can be refused. Title and price visibility change only
                               // on success, so they keep describing the part whose text is still
                               // in the memo.
                               if (a.AuftragTextZeigen(teil, vx::core::switches().EditionAuftrag)) {
                                   gruppe->setTitle(vx::beleg::AuftragSeite::GruppenTitel(teil));
                                   preisLabel->setVisible(teil == 3);
                                   preis->setVisible(teil == 3);
                               }
                               // The exclusive group has already checked the clicked button,
                               // whatever the outcome. Checking the button of a.teil() brings it
                               // back in line: if part 3 was clicked and teil() still gives 1, the
                               // first button is checked again. setChecked sends no idClicked, so
                               // this does not start another round.
                               knoepfe->button(a.teil())->setChecked(true);
                           });

    vx::ui::connectGuarded(masse, &QPushButton::clicked, this, [&a] { a.ButtonMasseClick(); });
    vx::ui::connectGuarded(material, &QPushButton::clicked, this,
                           [&a] { a.ButtonMaterialClick(); });
    vx::ui::connectGuarded(vorKalk, &QPushButton::clicked, this, [&a, vorKalk] {
        // While the calculation runs the button is disabled, which also stops the key action
        // registered further down, since that asks isEnabled() first.
        vorKalk->setEnabled(false);
        const vx::core::Switches& s = vx::core::switches();
        vx::ui::guarded([&] {
            a.ButtonVorKalkClick(s.AufKalkAktiv, s.EditionSorvanta, true, s.EditionAuftrag);
        });
        vorKalk->setEnabled(true);
    });
    vx::ui::connectGuarded(stufe, &QPushButton::clicked, this,
                           [&a] { a.ButtonProduktionsStufeClick(); });
    vx::ui::connectGuarded(liefertermin, &QPushButton::clicked, this,
                           [&a] { a.ButtonLieferdatumClick(); });
    vx::ui::connectGuarded(auftragsTyp, &QPushButton::clicked, this,
                           [&a] { a.ButtonAuftragsTypClick(); });
    // This button is created elsewhere and looked up by name; where the form has none, the
    // connection is left out.
    if (auto* uebersicht =
            qobject_cast<QPushButton*>(control(QStringLiteral("ButtonAuftragArtikel"))))
        vx::ui::connectGuarded(uebersicht, &QPushButton::clicked, this,
                               [&a] { a.ButtonAuftragArtikelClick(); });
    // The key goes through click(), so it takes the same path as the mouse, including the
    // disabling during a run.
    keys_.setAction(QStringLiteral("ButtonVorKalk"), [vorKalk] {
        if (vorKalk->isEnabled())
            vorKalk->click();
    });
    keys_.setAction(QStringLiteral("ButtonAuftragsTyp"), [auftragsTyp] { auftragsTyp->click(); });
}
