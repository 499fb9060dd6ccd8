#include "printforms/forms/TDlgDokument.h"

#include "platform/ui/WindowService.h"
#include "printforms/channel/DeviceChannel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

TDlgDokument::TDlgDokument(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgDokument"), parent) {
    auto* rows = new QGridLayout;
    Label1 = label(this, "Label1", {});
    Edit1 = edit(this, "Edit1");
    Label2 = label(this, "Label2", QStringLiteral("Betreff"));
    Edit2 = edit(this, "Edit2");
    Label3 = label(this, "Label3", QStringLiteral("Anrede"));
    Edit3 = edit(this, "Edit3");
    CheckBoxAGB = new QCheckBox(QStringLiteral("AGBs mitschicken"), this);
    CheckBoxAGB->setObjectName(QStringLiteral("CheckBoxAGB"));
    CheckBoxAGB->hide();
    rows->addWidget(Label1, 0, 0);
    rows->addWidget(Edit1, 0, 1);
    rows->addWidget(Label2, 1, 0);
    rows->addWidget(Edit2, 1, 1);
    rows->addWidget(Label3, 2, 0);
    rows->addWidget(Edit3, 2, 1);
    rows->addWidget(CheckBoxAGB, 3, 1);
    ButtonNeu = new QPushButton(QStringLiteral("OK"), this);
    ButtonNeu->setObjectName(QStringLiteral("ButtonNeu"));
    ButtonNeu->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonNeu);
    buttons->addWidget(ButtonAbbrechen);
    auto* all = new QVBoxLayout(this);
    all->addLayout(rows);
    all->addStretch();
    all->addLayout(buttons);
    setHelpCode(83900);
    // In the fax layout an empty number is accepted: the fax driver asks for it then.
    connect(ButtonNeu, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Abort); });
}

void TDlgDokument::SetAusgabeArt(int code) {
    code_ = code;
    if (code != kFaxDruck)
        return;
    setWindowTitle(QStringLiteral(" Fax-Druck"));
    Label1->setText(QStringLiteral("Faxnummer"));
    CheckBoxAGB->show();
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Edit3)})
        w->hide();
    ButtonNeu->setText(QStringLiteral("Weiter"));
    adjustSize();
}

namespace vx::printforms {

std::optional<FaxAnswer> faxNummerAbfragen() {
    TDlgDokument dlg;
    dlg.SetAusgabeArt(TDlgDokument::kFaxDruck);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    return FaxAnswer{dlg.Edit1->text(), dlg.CheckBoxAGB->isChecked()};
}

}  // namespace vx::printforms
