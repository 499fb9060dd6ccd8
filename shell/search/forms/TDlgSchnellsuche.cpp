#include "shell/search/forms/TDlgSchnellsuche.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using vx::shell::kQuickSearchRowHeight;
using vx::shell::kQuickSearchRows;

namespace {

constexpr int kWidth = 400;
constexpr int kRowsTop = 44;
constexpr int kButtonsGap = 12;
constexpr int kButtonHeight = 26;
// The address search keeps its last row (the country) while its height counts one row less, so
// the created height holds one row more than the seven edits.
constexpr int kSpareRow = kQuickSearchRowHeight;

}  // namespace

TDlgSchnellsuche::TDlgSchnellsuche(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgSchnellsuche"), parent) {
    setWindowTitle(QLatin1Char(' ') + QGuiApplication::applicationDisplayName());
    setHelpCode(89100);
    setKeyPreview(true);
    // The focused edit is painted aqua, the others in the window colour.
    setStyleSheet(QStringLiteral("QLineEdit:focus { background-color: aqua; }"));

    headline_ = new QLabel(this);
    headline_->setObjectName(QStringLiteral("PanelHeadline"));
    headline_->setAlignment(Qt::AlignCenter);
    headline_->setAutoFillBackground(true);
    headline_->setStyleSheet(QStringLiteral(
        "#PanelHeadline { background-color: grey; color: white; font-weight: bold; }"));
    headline_->setGeometry(0, 0, kWidth, 34);

    for (int row = 0; row < kQuickSearchRows; ++row) {
        const int y = kRowsTop + row * kQuickSearchRowHeight;
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(8, y, 130, 21);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(row + 1));
        edit->setGeometry(146, y, 210, 21);
        labels_[size_t(row)] = label;
        edits_[size_t(row)] = edit;
        if (row == 0 || row == 1 || row == 3) {
            auto* picker = new QToolButton(this);
            picker->setObjectName(QStringLiteral("Button%1").arg(row + 1));
            picker->setAutoRaise(true);
            picker->setText(QStringLiteral("…"));
            picker->setFocusPolicy(Qt::NoFocus);
            picker->setGeometry(360, y, 22, 21);
            vx::ui::connectGuarded(picker, &QToolButton::clicked, this, [this, row] { pick(row); });
            pickerButtons_[size_t(row)] = picker;
        }
        if (row < 2) {
            vx::ui::connectGuarded(edit, &QLineEdit::textEdited, this,
                                   [this, edit, row](const QString& text) {
                                       if (!(row == 0 ? upper1_ : upper2_))
                                           return;
                                       const QString up = text.toUpper();
                                       if (up != text) {
                                           const int pos = edit->cursorPosition();
                                           edit->setText(up);
                                           edit->setCursorPosition(pos);
                                       }
                                   });
        }
    }

    createdHeight_ = kRowsTop + kQuickSearchRows * kQuickSearchRowHeight + kSpareRow + kButtonsGap +
                     kButtonHeight + kButtonsGap;
    const int buttonsTop = createdHeight_ - kButtonHeight - kButtonsGap;
    buttonMem_ = new QPushButton(QStringLiteral("&Merksatz"), this);
    buttonMem_->setObjectName(QStringLiteral("ButtonMem"));
    buttonMem_->setToolTip(QStringLiteral("Zum gemerkten Datensatz [F12]"));
    buttonMem_->setFocusPolicy(Qt::TabFocus);
    vx::ui::connectGuarded(buttonMem_, &QPushButton::clicked, this, [this] { takeMemory(); });
    buttonSuchen_ = new QPushButton(QStringLiteral("Suchen"), this);
    buttonSuchen_->setObjectName(QStringLiteral("ButtonSuchen"));
    // A click keeps the focus on the edit that is to be searched.
    buttonSuchen_->setFocusPolicy(Qt::TabFocus);
    vx::ui::connectGuarded(buttonSuchen_, &QPushButton::clicked, this, [this] { search(); });
    buttonAbbrechen_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    buttonAbbrechen_->setObjectName(QStringLiteral("ButtonAbbrechen"));
    vx::ui::connectGuarded(buttonAbbrechen_, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    buttonMem_->setGeometry(8, buttonsTop, 100, kButtonHeight);
    buttonSuchen_->setGeometry(kWidth - 200, buttonsTop, 90, kButtonHeight);
    buttonAbbrechen_->setGeometry(kWidth - 100, buttonsTop, 90, kButtonHeight);
    setFixedSize(kWidth, createdHeight_);
}

void TDlgSchnellsuche::PrepareSearch(int kind, const std::optional<QStringList>& labels,
                                     bool memoryAllowed) {
    kind_ = kind;
    const vx::shell::QuickSearchLayout l =
        vx::shell::prepareSearchLayout(kind, labels, memoryAllowed, createdHeight_);
    headline_->setText(l.headline);
    for (int row = 0; row < kQuickSearchRows; ++row) {
        labels_[size_t(row)]->setVisible(l.rowShown[size_t(row)]);
        labels_[size_t(row)]->setText(l.labels[size_t(row)]);
        edits_[size_t(row)]->setVisible(l.rowShown[size_t(row)]);
        if (QToolButton* picker = pickerButtons_[size_t(row)]) {
            picker->setVisible(!l.pickerHint[size_t(row)].isEmpty());
            picker->setToolTip(l.pickerHint[size_t(row)]);
        }
    }
    buttonSuchen_->setVisible(true);
    upper1_ = l.upperCase1;
    upper2_ = l.upperCase2;
    memoryAllowed_ = l.memoryAllowed;
    // Buttons follow the bottom edge, so fewer rows make the dialog shorter.
    const int buttonsTop = l.height - kButtonHeight - kButtonsGap;
    for (QPushButton* b : {buttonMem_, buttonSuchen_, buttonAbbrechen_})
        b->move(b->x(), buttonsTop);
    setFixedSize(kWidth, l.height);
}

vx::shell::ScanSettings TDlgSchnellsuche::currentScanSettings() const {
    if (scanSettings_)
        return scanSettings_();
    vx::shell::ScanSettings s;
    if (const vx::core::ClientSettings* cs = vx::core::clientSettings()) {
        s.header = cs->Mandant.BarcodeHeader;
        s.terminator = cs->Mandant.BarcodeTerminator;
        if (!cs->Mandant.BarcodeChar.isNull())
            s.marker = cs->Mandant.BarcodeChar;
    }
    s.zeitGlobal = vx::core::switches().System.ZeitGlobal;
    s.inventar = vx::core::switches().System.Inventar;
    s.activeMandantID = vx::core::toolsGlobals().CurrentMandantID;
    return s;
}

void TDlgSchnellsuche::formShow() {
    for (QLineEdit* e : edits_)
        e->clear();
    if (edits_[0]->isVisibleTo(this)) {
        const int row = std::clamp(SearchRow, 0, kQuickSearchRows - 1);
        edits_[size_t(row)]->setFocus();
    }
    const vx::shell::ScanSettings settings = currentScanSettings();
    scanner_.reset(settings);
    vx::shell::ScanResult& result = vx::shell::scanResult();
    result.ScanKind = 0;
    result.ScanFromMemory = false;

    const auto mem = vx::shell::memoryButton(vx::shell::rememberedRecord(), memoryAllowed_,
                                             settings.activeMandantID, groupName_);
    buttonMem_->setVisible(mem.has_value());
    if (mem)
        buttonMem_->setToolTip(mem->hint);
}

int TDlgSchnellsuche::focusedRow() const {
    QWidget* focus = focusWidget();
    for (int row = 0; row < kQuickSearchRows; ++row) {
        if (edits_[size_t(row)] == focus)
            return row;
    }
    return -1;
}

bool TDlgSchnellsuche::formKeyDown(QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    // The scanner types like a keyboard; its keys must reach no edit and no button.
    if (!event.text().isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        switch (scanner_.key(event.text().front(), vx::shell::scanResult(),
                             qint64(event.timestamp()))) {
            case vx::shell::ScannerInput::Step::Ordinary:
                break;
            case vx::shell::ScannerInput::Step::Swallowed:
            case vx::shell::ScannerInput::Step::Refused:
                return true;
            case vx::shell::ScannerInput::Step::Complete:
                setModalResult(kRecordKey);
                return true;
            case vx::shell::ScannerInput::Step::HandedBack:
                // No scan after all: the keys go where the user typed them.
                if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
                    edit->insert(scanner_.handedBack());
                return true;
        }
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (focusWidget() == buttonAbbrechen_)
                return false;
            const int row = focusedRow();
            if (row >= 0 && !edits_[size_t(row)]->text().isEmpty())
                buttonSuchen_->click();
            else
                focusNextChild();
            return true;
        }
        case Qt::Key_Escape:
            buttonAbbrechen_->click();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        case Qt::Key_Down:
            focusNextChild();
            return true;
        case Qt::Key_F5: {
            const int row = focusedRow();
            if (row >= 0 && pickerButtons_[size_t(row)] &&
                pickerButtons_[size_t(row)]->isVisibleTo(this))
                pickerButtons_[size_t(row)]->click();
            return true;
        }
        case Qt::Key_F12:
            if (buttonMem_->isVisibleTo(this))
                buttonMem_->click();
            return true;
        default:
            return false;
    }
}

void TDlgSchnellsuche::search() {
    const int row = focusedRow();
    if (row >= 0) {
        SearchRow = row;
        SearchText = edits_[size_t(row)]->text();
        setModalResult(vx::ui::DialogResult::Ok);
    } else if (edits_[0]->isVisibleTo(this)) {
        edits_[0]->setFocus();
    }
}

void TDlgSchnellsuche::takeMemory() {
    if (!buttonMem_->isVisibleTo(this))
        return;
    vx::shell::takeRememberedRecord(vx::shell::rememberedRecord(), vx::shell::scanResult());
    setModalResult(kRecordKey);
}

void TDlgSchnellsuche::pick(int row) {
    QLineEdit* edit = edits_[size_t(row)];
    std::optional<QString> chosen;
    QString suffix;
    if (row == 0 && kind_ == 2) {
        if (pickers_.artikelNummerKennung)
            chosen = pickers_.artikelNummerKennung();
    } else if (row == 3) {
        if (pickers_.land)
            chosen = pickers_.land();
        suffix = QStringLiteral("-");  // the postcode is typed behind the country
    } else if (pickers_.suchCode) {
        chosen = pickers_.suchCode(edit->text());
    }
    if (!chosen)
        return;
    edit->setText(*chosen + suffix);
    edit->setFocus();
    edit->end(false);
}

TDlgSchnellsuche& DlgSchnellsuche() {
    static QPointer<TDlgSchnellsuche> dialog;
    if (!dialog) {
        dialog = new TDlgSchnellsuche;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete dialog.data(); });
    }
    return *dialog;
}

vx::ui::DialogResult runQuickSearch(int kind, const std::optional<QStringList>& labels,
                                    bool memoryAllowed, int searchRow) {
    TDlgSchnellsuche& dlg = DlgSchnellsuche();
    dlg.PrepareSearch(kind, labels, memoryAllowed);
    dlg.SearchRow = searchRow;
    return vx::ui::runModal(dlg);
}
