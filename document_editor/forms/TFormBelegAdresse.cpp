#include "document_editor/forms/TFormBelegAdresse.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/Kontext.h"
#include "document_editor/forms/KeyFieldEvents.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using vx::beleg::EintrittsText;

namespace {

constexpr int kBelegAdresseHelpCode = 32000;

vx::ui::DbEdit* edit(QWidget* parent, vx::db::DataSource* source, const char* field,
                     const QString& name) {
    auto* e = new vx::ui::DbEdit(parent);
    e->setObjectName(name);
    e->setDataSource(source);
    e->setDataField(QString::fromLatin1(field));
    return e;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The text as the focused edit shows it, which entry and exit compare.
QString feldText(vx::ui::DbEdit* e) {
    const vx::db::Field* f = e->link()->field();
    return f ? f->text() : e->text();
}

// The lines get the focus through their frame's first line.
class ZeilenRahmen : public QFrame {
public:
    explicit ZeilenRahmen(QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("EditZeilenContainer"));
        setFrameShape(QFrame::StyledPanel);
        setFocusPolicy(Qt::NoFocus);
    }
    QWidget* erste = nullptr;

protected:
    void focusInEvent(QFocusEvent*) override {
        if (erste)
            erste->setFocus();
    }
};

}  // namespace

TFormBelegAdresse::TFormBelegAdresse(vx::beleg::Kontext& kontext,
                                     vx::beleg::AdresseInBeleg& adresse, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormBelegAdresse"), parent), adresse_(kontext, adresse) {
    setHelpCode(kBelegAdresseHelpCode);
    TDatenModul& dm = kontext.dm();
    vx::db::DataSource* source = dm.dataSource(&kontext.TBelegAdressen);
    vx::db::DataSource* laender = dm.dataSource(dm.TLaender);
    auto* spalte = new QVBoxLayout(this);
    auto* anschrift = new QGroupBox(QStringLiteral(" Anschrift "), this);
    anschrift->setObjectName(QStringLiteral("GroupBoxAnschrift"));
    auto* g = new QGridLayout(anschrift);
    spalte->addWidget(anschrift);

    auto* rahmen = new ZeilenRahmen(anschrift);
    auto* zeilen = new QVBoxLayout(rahmen);
    zeilen->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        const QByteArray field = "Zeile" + QByteArray::number(i + 1);
        EditZeile[i] =
            edit(rahmen, source, field.constData(), QStringLiteral("EditZeile%1").arg(i + 1));
        EditZeile[i]->setFrame(false);
        zeilen->addWidget(EditZeile[i]);
    }
    rahmen->erste = EditZeile[0];
    rahmen->setMinimumWidth(280);
    g->addWidget(rahmen, 0, 0, 6, 1);
    g->setColumnStretch(0, 1);

    ButtonAdresseID = button(anschrift, "ButtonAdresseID", QStringLiteral("Adress-Nummer"));
    EditAdresseID = edit(anschrift, source, "AdresseID", QStringLiteral("EditAdresseID"));
    SpeedButtonAdresseID =
        toolButton(anschrift, "SpeedButtonAdresseID", QStringLiteral("Adresse auswählen"));
    ButtonMatchCode = button(anschrift, "ButtonMatchCode", QStringLiteral("Matchcode"));
    EditMatchCode = edit(anschrift, source, "Matchcode", QStringLiteral("EditMatchCode"));
    EditMatchCode->setUpperCase(true);
    SpeedButtonMatchCode =
        toolButton(anschrift, "SpeedButtonMatchCode", QStringLiteral("Adresse auswählen"));
    g->addWidget(ButtonAdresseID, 0, 1);
    g->addWidget(EditAdresseID, 0, 2);
    g->addWidget(SpeedButtonAdresseID, 0, 3);
    g->addWidget(ButtonMatchCode, 1, 1);
    g->addWidget(EditMatchCode, 1, 2);
    g->addWidget(SpeedButtonMatchCode, 1, 3);
    ButtonZusatzAdresse =
        toolButton(anschrift, "ButtonZusatzAdresse", QStringLiteral("Zusatzadresse auswählen"));
    ButtonZusatzAdresse->setText(QStringLiteral("Zusatzadresse"));
    ButtonAnsprechpartner =
        toolButton(anschrift, "ButtonAnsprechpartner", QStringLiteral("Ansprechpartner auswählen"));
    ButtonAnsprechpartner->setText(QStringLiteral("Ansprechpartner"));
    g->addWidget(ButtonZusatzAdresse, 2, 1, 1, 3);
    g->addWidget(ButtonAnsprechpartner, 3, 1, 1, 3);
    ButtonLand = button(anschrift, "ButtonLand", QStringLiteral("Land"));
    ComboBoxLand = new vx::ui::DbLookupComboBox(anschrift);
    ComboBoxLand->setObjectName(QStringLiteral("ComboBoxLand"));
    ComboBoxLand->setDataSource(source);
    ComboBoxLand->setDataField(QStringLiteral("LandIDa"));
    ComboBoxLand->setListSource(laender);
    ComboBoxLand->setKeyField(QStringLiteral("IDa"));
    ComboBoxLand->setListFields(QStringLiteral("IDa;Bezeichnung"));
    ButtonDelLand = toolButton(anschrift, "ButtonDelLand", QString());
    ButtonDelLand->setText(QStringLiteral("X"));
    EditLandtext = edit(anschrift, source, "LandText", QStringLiteral("EditLandtext"));
    g->addWidget(ButtonLand, 6, 0);
    auto* land = new QHBoxLayout;
    land->addWidget(ComboBoxLand);
    land->addWidget(ButtonDelLand);
    land->addWidget(EditLandtext, 1);
    g->addLayout(land, 6, 1, 1, 3);

    auto* bearbeitung = new QGroupBox(this);
    auto* b = new QGridLayout(bearbeitung);
    const struct {
        const char* label;
        const char* datum;
        const char* benutzer;
    } stempel[] = {{"erfasst", "ErfasstDatum", "ErfasstBenutzer"},
                   {"geändert", "GeaendertDatum", "GeaendertBenutzer"}};
    int row = 0;
    for (const auto& s : stempel) {
        b->addWidget(new QLabel(QString::fromUtf8(s.label), bearbeitung), row, 0);
        auto* datum = edit(bearbeitung, source, s.datum,
                           QStringLiteral("Edit") + QString::fromLatin1(s.datum));
        const QByteArray name = QByteArray(s.benutzer) + QByteArrayLiteral("Name");
        auto* benutzer = edit(bearbeitung, source, name.constData(),
                              QStringLiteral("Edit") + QString::fromLatin1(s.benutzer));
        for (vx::ui::DbEdit* e : std::initializer_list<vx::ui::DbEdit*>{datum, benutzer}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        b->addWidget(datum, row, 1);
        b->addWidget(benutzer, row, 2);
        ++row;
    }
    spalte->addWidget(bearbeitung);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ButtonSpeichern = button(this, "ButtonSpeichern", QStringLiteral("Speichern"));
    ButtonLoeschen = button(this, "ButtonLoeschen", QStringLiteral("Löschen"));
    ButtonAbbrechen = button(this, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    for (QPushButton* k : {ButtonSpeichern, ButtonLoeschen, ButtonAbbrechen})
        knoepfe->addWidget(k);
    spalte->addLayout(knoepfe);

    using vx::ui::connectGuarded;
    EintrittsText& eintritt = adresse_.eintritt();
    new KeyFieldEvents<TFormBelegAdresse>(
        EditAdresseID,
        [this, &eintritt] { eintritt.betreten(EintrittsText::AdresseID, feldText(EditAdresseID)); },
        [this] { adresse_.EditAdresseIDExit(feldText(EditAdresseID)); },
        [this] { SpeedButtonAdresseID->click(); });
    new KeyFieldEvents<TFormBelegAdresse>(
        EditMatchCode,
        [this, &eintritt] { eintritt.betreten(EintrittsText::MatchCode, feldText(EditMatchCode)); },
        [this] { adresse_.EditMatchCodeExit(feldText(EditMatchCode)); },
        [this] { SpeedButtonMatchCode->click(); });
    for (QAbstractButton* k :
         std::initializer_list<QAbstractButton*>{ButtonAdresseID, SpeedButtonAdresseID})
        connectGuarded(k, &QAbstractButton::clicked, this, [this] { chooseAdresse(true); });
    for (QAbstractButton* k :
         std::initializer_list<QAbstractButton*>{ButtonMatchCode, SpeedButtonMatchCode})
        connectGuarded(k, &QAbstractButton::clicked, this, [this] { chooseAdresse(false); });
    connectGuarded(ButtonZusatzAdresse, &QToolButton::clicked, this, [this] {
        if (EditAdresseID->hasFocus())
            adresse_.ZusatzAdresse(EintrittsText::AdresseID, EditAdresseID->text());
        else if (EditMatchCode->hasFocus())
            adresse_.ZusatzAdresse(EintrittsText::MatchCode, EditMatchCode->text());
        else
            adresse_.ZusatzAdresse(EintrittsText::Keins, QString());
    });
    connectGuarded(ButtonAnsprechpartner, &QToolButton::clicked, this,
                   [this] { adresse_.Ansprechpartner(); });
    connectGuarded(ButtonLand, &QPushButton::clicked, this, [this] { landWaehlen(); });
    connectGuarded(ButtonDelLand, &QToolButton::clicked, this, [this] { adresse_.LandLoeschen(); });
    connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] {
        adresse_.Speichern();
        setModalResult(vx::ui::DialogResult::Ok);
    });
    connectGuarded(ButtonLoeschen, &QPushButton::clicked, this, [this] {
        if (adresse_.Loeschen())
            setModalResult(vx::ui::DialogResult::Ok);
    });
    connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                   [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

void TFormBelegAdresse::chooseAdresse(bool nachNummer) {
    adresse_.ChooseAdresse(nachNummer, EditAdresseID->text(), EditMatchCode->text());
    (nachNummer ? EditAdresseID : EditMatchCode)->setFocus();
}

void TFormBelegAdresse::landWaehlen() {
    const std::optional<QString> land = vx::ui::catalogue().pick(
        QStringLiteral("LandWaehlen"),
        {parentWidget() ? parentWidget() : this, adresse_.landWaehlbar(), {}});
    adresse_.LandGewaehlt(land);
}

void TFormBelegAdresse::formShow() {
    setWindowTitle(adresse_.caption());
    const vx::beleg::AbweichendeAdresse::Knoepfe k = adresse_.knoepfe();
    ButtonSpeichern->setVisible(k.speichernSichtbar);
    ButtonLoeschen->setVisible(k.speichernSichtbar);
    ButtonLoeschen->setEnabled(k.loeschenAktiv);
    ButtonZusatzAdresse->setEnabled(k.zusatzadresseAktiv);
    ButtonAnsprechpartner->setEnabled(k.ansprechpartnerAktiv);
    EditAdresseID->setFocus();
}

bool TFormBelegAdresse::canClose() {
    return adresse_.AskSaveChanges();
}

bool TFormBelegAdresse::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_F5 && adresse_.knoepfe().speichernSichtbar) {
        if (EditAdresseID->hasFocus())
            SpeedButtonAdresseID->click();
        else if (EditMatchCode->hasFocus())
            SpeedButtonMatchCode->click();
        else
            return false;
        return true;
    }
    if (event.key() == Qt::Key_F2 && ButtonSpeichern->isVisible()) {
        ButtonSpeichern->click();
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    return false;
}
