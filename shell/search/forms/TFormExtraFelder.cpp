#include "shell/search/forms/TFormExtraFelder.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/search/forms/TDlgExtraFeld.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vx::shell::ExtraFeldMode;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    return b;
}

}  // namespace

TFormExtraFelder::TFormExtraFelder(vx::db::Table& link, vx::db::Table* benutzer, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormExtraFelder"), parent),
      link_(link),
      benutzer_(benutzer),
      cursor_(std::make_unique<vx::db::Table>(link.database(), QStringLiteral("TExtraFelder"))) {
    setKeyPreview(true);
    cursor_->setTableName(QStringLiteral("ExtraFelder"));
    cursor_->addCalculatedField(QStringLiteral("Feld"), vx::db::FieldType::String, 120);
    cursor_->addCalculatedField(QStringLiteral("ErfasstBenutzerName"), vx::db::FieldType::String,
                                44);
    cursor_->addCalculatedField(QStringLiteral("GeaendertBenutzerName"), vx::db::FieldType::String,
                                44);
    cursor_->onCalcFields = [this](vx::db::Table& t) { calcFields(t); };
    cursor_->onNewRecord = [](vx::db::Table& t) {
        vx::shell::initExtraFeldRecord(t, vx::shell::extraFieldContext());
    };
    source_ = std::make_unique<vx::db::DataSource>(cursor_.get());

    headline_ = new QLabel(this);
    headline_->setObjectName(QStringLiteral("PanelHeadline"));
    headline_->setAutoFillBackground(true);
    headline_->setMinimumHeight(28);
    grid_ = new vx::ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid"));
    grid_->setReadOnly(true);
    grid_->setDataSource(source_.get());
    vx::ui::connectGuarded(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        if (!take_->isHidden())
            Take();
    });

    new_ = button(this, "ButtonNew", QStringLiteral("Neu"));
    edit_ = button(this, "ButtonEdit", QStringLiteral("Ändern"));
    delete_ = button(this, "ButtonDelete", QStringLiteral("Löschen"));
    auto* close = button(this, "ButtonClose", QStringLiteral("&Schließen"));
    take_ = new QPushButton(QStringLiteral("&Übernehmen"), this);
    take_->setObjectName(QStringLiteral("ButtonTake"));
    take_->hide();
    vx::ui::connectGuarded(new_, &QPushButton::clicked, this, [this] { EditEntry(true); });
    vx::ui::connectGuarded(edit_, &QPushButton::clicked, this, [this] { EditEntry(false); });
    vx::ui::connectGuarded(delete_, &QPushButton::clicked, this, [this] { DeleteEntry(); });
    vx::ui::connectGuarded(take_, &QPushButton::clicked, this, [this] { Take(); });
    vx::ui::connectGuarded(close, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {new_, edit_, delete_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(take_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline_);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    resize(520, 360);
}

TFormExtraFelder::~TFormExtraFelder() {
    // The dialog's controls and the grid are bound to this form's cursor, which goes first.
    delete dialog_;
    grid_->setDataSource(nullptr);
}

void TFormExtraFelder::PrepareView(int mode, bool take, const QString& fieldName) {
    const vx::shell::ExtraFeldKontext& ctx = vx::shell::extraFieldContext();
    fieldName_ = fieldName;
    view_ = vx::shell::extraFeldView(vx::shell::extraFeldMode(mode, ctx.definition), take, ctx,
                                     fieldName, vx::core::MayEditEmployees());
    setWindowTitle(view_.windowCaption);
    headline_->setText(view_.headline);
    headline_->setAlignment((view_.headlineCentred ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
    headline_->setStyleSheet(
        QStringLiteral("#PanelHeadline { background-color: %1; color: white; font-weight: bold; }")
            .arg(view_.headlinePurple ? QStringLiteral("purple") : QStringLiteral("grey")));
    new_->setVisible(view_.newShown);
    edit_->setVisible(view_.editShown);
    delete_->setVisible(view_.deleteShown);
    take_->setVisible(view_.takeShown);
    setHelpCode(view_.helpCode);

    vx::ui::GridLayout columns;
    for (const vx::shell::ExtraFeldColumn& c : view_.columns) {
        vx::ui::ColumnLayout col;
        col.fieldName = c.field;
        col.title = c.title;
        col.width = 150;
        columns << col;
    }
    if ((view_.mode == ExtraFeldMode::ChangeLog || view_.mode == ExtraFeldMode::Deleted) &&
        columns.size() == 3)
        columns[0].width = qMax(80, grid_->width() - columns[1].width - columns[2].width - 30);
    grid_->setGridLayout(columns);
}

void TFormExtraFelder::calcFields(vx::db::Table& t) {
    if (benutzer_) {
        for (const char* who : {"Erfasst", "Geaendert"}) {
            const vx::db::Field& id = t.fieldByName(QString::fromLatin1(who) + "BenutzerID");
            if (!id.isNull())
                t.fieldByName(QString::fromLatin1(who) + "BenutzerName")
                    .setValue(vx::shell::EmployeeNameOf(*benutzer_, id.asInteger()));
        }
    }
    if (view_.mode == ExtraFeldMode::Values || view_.mode == ExtraFeldMode::Deleted) {
        const QString ida = t.fieldByName(QStringLiteral("IDa")).asString();
        t.fieldByName(QStringLiteral("Feld"))
            .setValue(vx::shell::extraFeldLabel(link_, vx::shell::extraFieldContext(), ida));
    }
}

void TFormExtraFelder::formShow() {
    cursor_->setFolder(link_.folder());
    if (!cursor_->isOpen())
        cursor_->open();
    vx::shell::applyExtraFeldRange(*cursor_, view_.mode, vx::shell::extraFieldContext(),
                                   fieldName_);
}

void TFormExtraFelder::formClose() {
    cursor_->close();
    if (view_.mode == ExtraFeldMode::ChangeLog)
        cursor_->setIndexName(QString());
}

bool TFormExtraFelder::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_Escape:
            setModalResult(vx::ui::DialogResult::Cancel);
            return true;
        case Qt::Key_F2:
            if (new_->isVisibleTo(this))
                EditEntry(true);
            return true;
        case Qt::Key_F8:
            if (edit_->isVisibleTo(this))
                EditEntry(false);
            return true;
        case Qt::Key_F7:
            if (delete_->isVisibleTo(this))
                DeleteEntry();
            return true;
        default:
            return false;
    }
}

void TFormExtraFelder::EditEntry(bool isNew) {
    if (isNew && view_.mode == ExtraFeldMode::Values &&
        !vx::shell::mayAddExtraFeldValue(cursor_->recordCount(), link_.recordCount()))
        return;
    if (!isNew && cursor_->isEmpty())
        return;
    if (!dialog_)
        dialog_ = new TDlgExtraFeld(*source_, link_, this);
    try {
        if (isNew)
            cursor_->append();
        else
            cursor_->edit();
        dialog_->PrepareEdit(!isNew);
        vx::ui::runModal(*dialog_);
    } catch (const std::exception&) {
        if (cursor_->state() == vx::db::State::Edit || cursor_->state() == vx::db::State::Insert)
            cursor_->cancel();
        throw;
    }
    if (cursor_->state() == vx::db::State::Edit || cursor_->state() == vx::db::State::Insert)
        cursor_->cancel();
}

void TFormExtraFelder::DeleteEntry() {
    vx::shell::deleteExtraFeldEntry(*cursor_, link_, vx::shell::extraFieldContext(),
                                    view_.mode == ExtraFeldMode::Definitions,
                                    vx::core::MayEditEmployees());
}

void TFormExtraFelder::Take() {
    if (cursor_->isEmpty())
        return;
    const QString ida = cursor_->fieldByName(QStringLiteral("IDa")).asString();
    if (ida.isEmpty())
        return;
    taken_ = ida;
    setModalResult(vx::ui::DialogResult::Ok);
}

QString ChooseExtraFeld(bool take, vx::db::Table& link, vx::db::Table* benutzer, QWidget* parent) {
    vx::ui::FormRegistry& registry = vx::ui::FormRegistry::instance();
    if (!vx::ui::mayOpenForm(registry.find(QStringLiteral("TFormExtraFelder")), true))
        return {};
    if (const QObject* progress = registry.find(QStringLiteral("TDlgProgress"));
        progress && !vx::ui::mayOpenForm(progress, false))
        return {};
    TFormExtraFelder form(link, benutzer, parent);
    form.PrepareView(1, take, QString());
    if (vx::ui::runModal(form) != vx::ui::DialogResult::Ok)
        return {};
    return form.takenIdentifier();
}

QString ChooseExtraFeld(bool take) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TExtraFelderLink)
        return {};
    return ChooseExtraFeld(take, *dm->TExtraFelderLink, dm->TBenutzerLink);
}

void ShowExtraFeldHistory(int mode, const QString& fieldName, vx::db::Table& link,
                          vx::db::Table* benutzer, QWidget* parent) {
    if (!vx::ui::mayOpenForm(
            vx::ui::FormRegistry::instance().find(QStringLiteral("TFormExtraFelder")), true))
        return;
    TFormExtraFelder form(link, benutzer, parent);
    form.PrepareView(mode, false, fieldName);
    vx::ui::runModal(form);
}
