/*
 * Draws the start window and switches it between two looks: a progress display while the program
 * starts, and an information box with an OK button. Both looks share one set of widgets, so the
 * constructor creates them all and keeps the button hidden until ShowAsInformation swaps the
 * parts. Progress calls have to paint the window themselves, and they leave user input waiting.
 */
#include "shell/forms/TFormStart.h"

#include "platform/ui/ActionGuard.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

TFormStart::TFormStart(QWidget* parent) : vx::ui::Form(QStringLiteral("TFormStart"), parent) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(511, 123);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel_ = panel;
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setStyleSheet(QStringLiteral("QFrame { background: silver; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* lay = new QVBoxLayout(panel);

    auto* top = new QHBoxLayout;
    auto* iconName = new QLabel(panel);
    iconName->setObjectName(QStringLiteral("IconName"));
    iconName->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    logoName_ = new QLabel(QStringLiteral(" ") + QApplication::applicationDisplayName(), panel);
    logoName_->setObjectName(QStringLiteral("LogoName"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(27);
    f.setBold(true);
    f.setItalic(true);
    logoName_->setFont(f);
    logoName_->setStyleSheet(QStringLiteral("color: rgb(0, 80, 208);"));
    top->addWidget(iconName);
    top->addWidget(logoName_, 1);
    lay->addLayout(top);

    auto* label3 = new QLabel(QStringLiteral("Auftragsbearbeitung und Fakturierung"), panel);
    label3->setObjectName(QStringLiteral("Label3"));
    auto* label2 = new QLabel(QStringLiteral("Das Programm wird gestartet ..."), panel);
    label2->setObjectName(QStringLiteral("Label2"));
    label2_ = label2;
    lay->addWidget(label3);
    lay->addWidget(label2);

    progressBar_ = new QProgressBar(panel);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressBar_->setToolTip(QStringLiteral("0 %"));
    lay->addWidget(progressBar_);
    labelStart_ = new QLabel(panel);
    labelStart_->setObjectName(QStringLiteral("LabelStart"));
    labelStart_->setAlignment(Qt::AlignCenter);
    lay->addWidget(labelStart_);
    buttonOK_ = new QPushButton(QStringLiteral("OK"), panel);
    buttonOK_->setObjectName(QStringLiteral("ButtonOK"));
    buttonOK_->hide();
    vx::ui::connectGuarded(buttonOK_, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    lay->addWidget(buttonOK_, 0, Qt::AlignRight);

    // Example: an area of 1920 by 1040 at 0,0 has its centre at 959,519; less the window's own
    // centre 255,61 this puts the corner at 704,458.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormStart::ShowNextStep(int position, const QString& text) {
    // QProgressBar ignores a value outside its range, so 1200 passed on as it is would leave the
    // bar where it stood.
    progressBar_->setValue(std::min(position, 1000));
    progressBar_->setToolTip(QString::number(position) + QStringLiteral(" %"));
    // An empty text keeps the last status line, so a caller can move the bar alone.
    if (!text.isEmpty())
        labelStart_->setText(text);
    repaint();
    // User input stays queued, so no click reaches a half-built program.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormStart::ShowAsInformation(const QString& supportAdresse) {
    // The start's progress text has no place in the information box.
    label2_->hide();
    progressBar_->hide();
    labelStart_->setText(QStringLiteral("Supportanfragen bitte richten an ") + supportAdresse);
    buttonOK_->show();
    // The selector limits the colour to the panel; the constructor's plain QFrame rule also covers
    // the labels, as QLabel derives from QFrame.
    panel_->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: palette(button); }"));
    // A fixed window cannot grow with its layout, so the height is raised here where needed.
    setFixedSize(width(), std::max(height(), sizeHint().height()));
}
