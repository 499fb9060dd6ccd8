#include "document_editor/forms/TFormBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbMemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

using vx::documents::bearbeitet;

// The header's own handlers: markup of the focused text, deleting a cancelled document, the
// accounting zone, the cash discount before sums and the delivery-note export.
void TFormBeleg::connectKopfAktionen() {
    vx::beleg::KopfAktionen& a = kopfAktionen_;
    TDatenModul& dm = kontext_.dm();
    a.exportEinstellung = vx::beleg::LieferscheinExportLesen(
        QDir(dm.programDir()).filePath(QStringLiteral("Velmarix.ini")));
    connect(ButtonDelete, &QToolButton::clicked, this, [this] { kopfAktionen_.ButtonDeleteClick(); });

    const auto werkzeug = [this](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(ToolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(hint));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        controls_.insert(b->objectName(), b);
        toolActions_.insert(b, ToolBar->addWidget(b));
        return b;
    };
    const struct {
        const char* name;
        const char* text;
        const char* hint;
        char buchstabe;
    } markierungen[] = {
        {"ButtonFett", "F", "Steuerzeichen für Fettdruck einfügen [Strg]+[B]", 'b'},
        {"ButtonKursiv", "K", "Steuerzeichen für Kursiv einfügen [Strg]+[K]", 'i'},
        {"ButtonUnterstrichen", "U", "Steuerzeichen für Unterstreichung einfügen [Strg]+[U]", 'u'},
    };
    for (const auto& m : markierungen) {
        QToolButton* b = werkzeug(m.name, m.text, m.hint);
        connect(b, &QToolButton::clicked, this,
                [this, c = QChar::fromLatin1(m.buchstabe)] { TextMarkieren(c); });
    }
    QToolButton* exportKnopf = werkzeug("ButtonExport", "Export", "Beleg in Datei schreiben");
    connect(exportKnopf, &QToolButton::clicked, this, [this] {
        kopfAktionen_.ButtonExportClick(kontext_.dm().programDir());
    });

    auto* zeile = new QHBoxLayout;
    auto* fibu = new QComboBox(GroupBoxBelegKopf);
    fibu->setObjectName(QStringLiteral("ComboBoxFibu"));
    fibu->addItems({QStringLiteral("Inland"), QStringLiteral("EU-Ausland"), QStringLiteral("Welt")});
    controls_.insert(fibu->objectName(), fibu);
    auto* fibuLabel = new QLabel(QStringLiteral("Fibu-Zone"), GroupBoxBelegKopf);
    fibuLabel->setBuddy(fibu);
    connect(fibu, &QComboBox::activated, this, [this, fibu](int index) {
        fibu->setCurrentIndex(kopfAktionen_.ComboBoxFibuChange(index));
    });
    auto* skonto = new QCheckBox(QStringLiteral("Vor-Summen-Skonto"), GroupBoxBelegKopf);
    skonto->setObjectName(QStringLiteral("CheckBoxVorSummenSkonto"));
    controls_.insert(skonto->objectName(), skonto);
    connect(skonto, &QCheckBox::clicked, this, [this, skonto](bool an) {
        if (isVisible())
            skonto->setChecked(kopfAktionen_.CheckBoxVorSummenSkontoClick(an));
    });
    zeile->addWidget(fibuLabel);
    zeile->addWidget(fibu);
    zeile->addWidget(skonto);
    zeile->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout()))
        grid->addLayout(zeile, grid->rowCount(), 1, 1, 4);
}

void TFormBeleg::TextMarkieren(QChar buchstabe) {
    if (!positionen_->autoEdit())
        return;
    auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    static const QStringList kopf = {QStringLiteral("MemoKopftext"), QStringLiteral("MemoFusstext"),
                                     QStringLiteral("MemoAnlagen")};
    static const QStringList position = {QStringLiteral("MemoBezeichnung"),
                                         QStringLiteral("MemoAuftrag"), QStringLiteral("MemoText")};
    if (!memo || !(kopf.contains(memo->objectName()) || position.contains(memo->objectName())))
        return;
    if (position.contains(memo->objectName()) && !bearbeitet(kontext_.TBelegPositionen))
        kontext_.TBelegPositionen.edit();
    QTextCursor c = memo->textCursor();
    const int start = c.selectionStart();
    const int laenge = c.selectionEnd() - start;
    const vx::beleg::Markierung m =
        vx::beleg::TextMarkieren(memo->toPlainText(), start, laenge, buchstabe);
    c.insertText(m.text.mid(start, m.laenge));
    c.setPosition(m.start);
    c.setPosition(m.start + m.laenge, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
}
