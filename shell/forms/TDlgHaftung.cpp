#include "shell/forms/TDlgHaftung.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/WebLinks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

QString haftungText() {
    return QStringLiteral(
        "<h3>Nutzungsbedingungen &amp; Haftung</h3>"
        "<p><b>1. Nutzung</b><br>Das Programm darf auf den Arbeitsplätzen des Anwenders für "
        "die Auftragsbearbeitung und Fakturierung des eigenen Betriebs genutzt werden.</p>"
        "<p><b>2. Daten</b><br>Für die Sicherung seiner Daten ist der Anwender selbst "
        "verantwortlich. Vor jeder Aktualisierung und vor Wartungsarbeiten ist eine "
        "vollständige Datensicherung anzulegen.</p>"
        "<p><b>3. Haftung</b><br>Das Programm wird ohne Gewähr für eine bestimmte Eignung "
        "überlassen. Für Schäden, die aus der Nutzung entstehen, wird nur bei Vorsatz und grober "
        "Fahrlässigkeit gehaftet. Belege, Steuerbeträge und Exporte sind vom Anwender vor ihrer "
        "Verwendung zu prüfen.</p>"
        "<p><b>4. Danksagung</b><br>Das Programm verwendet freie Bibliotheken (Qt, SQLite, "
        "libsodium); ihre Lizenzen liegen dem Programm bei.</p>");
}

TDlgHaftung::TDlgHaftung(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgHaftung"), parent) {
    setWindowTitle(QStringLiteral(" Nutzungsbedingungen & Haftung"));
    setFixedSize(449, 484);
    auto* lay = new QVBoxLayout(this);
    richEdit_ = new QTextBrowser(this);
    richEdit_->setObjectName(QStringLiteral("RichEditHaftung"));
    richEdit_->setReadOnly(true);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->setHtml(haftungText());
    richEdit_->document()->setDocumentMargin(6);
    lay->addWidget(richEdit_, 1);
    radio1_ = new QRadioButton(QStringLiteral("Ich akzeptiere die Bedingungen"), this);
    radio1_->setObjectName(QStringLiteral("RadioButton1"));
    radio2_ = new QRadioButton(QStringLiteral("Ich lehne die Bedingungen ab"), this);
    radio2_->setObjectName(QStringLiteral("RadioButton2"));
    radio2_->setChecked(true);
    lay->addWidget(radio1_);
    lay->addWidget(radio2_);
    auto* foot = new QHBoxLayout;
    auto* label1 = new QLabel(
        QStringLiteral("<a href=\"https://www.velmarix.example\">www.velmarix.example</a>"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setStyleSheet(QStringLiteral("color: navy; text-decoration: underline;"));
    vx::ui::connectGuarded(label1, &QLabel::linkActivated, this,
                           [](const QString& url) { vx::ui::browserOeffnen(url); });
    buttonOK_ = new QPushButton(QStringLiteral("Weiter"), this);
    buttonOK_->setObjectName(QStringLiteral("ButtonOK"));
    buttonOK_->setDefault(true);
    buttonOK_->setEnabled(false);
    buttonCancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    buttonCancel_->setObjectName(QStringLiteral("BitBtn2"));
    foot->addWidget(buttonOK_);
    foot->addWidget(buttonCancel_);
    foot->addStretch(1);
    foot->addWidget(label1);
    lay->addLayout(foot);
    vx::ui::connectGuarded(radio1_, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
    vx::ui::connectGuarded(buttonOK_, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    vx::ui::connectGuarded(buttonCancel_, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TDlgHaftung::formShow() {
    if (!ZustimmungErforderlich) {
        radio1_->hide();
        radio2_->hide();
        buttonCancel_->hide();
        buttonOK_->setEnabled(true);
        buttonOK_->setText(QStringLiteral("OK"));
    }
}

void TDlgHaftung::RadioButton1Click() {
    buttonOK_->setEnabled(radio1_->isChecked());
}
