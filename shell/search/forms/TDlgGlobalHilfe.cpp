#include "shell/search/forms/TDlgGlobalHilfe.h"

#include "platform/os/Shell.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"
#include "shell/search/HelpWiki.h"

#include <QAbstractTextDocumentLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The first visible line when the window was closed last (-1: not yet).
int& rememberedLine() {
    static int line = -1;
    return line;
}

QLabel* linkLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}

}  // namespace

TDlgGlobalHilfe::TDlgGlobalHilfe(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgGlobalHilfe"), parent) {
    setWindowTitle(QStringLiteral(" Velmarix Globalhilfe"));
    setSizeGripEnabled(true);

    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("RichEditHilfe"));
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setStyleSheet(QStringLiteral("QTextEdit { padding: 2px 5px 0px 8px; }"));
    text_->setHtml(vx::shell::globalHelpText());

    auto* wiki = linkLabel(this, QStringLiteral("LabelWiki"), QStringLiteral("Online-Wiki"));
    wiki->setToolTip(QStringLiteral("Link zum Online-Wiki [F1]"));
    vx::ui::connectGuarded(wiki, &QLabel::linkActivated, this,
                           [] { vx::shell::OnlineHilfeAufrufen(); });
    auto* forum = linkLabel(this, QStringLiteral("LabelForum"), QStringLiteral("Forum"));
    vx::ui::connectGuarded(forum, &QLabel::linkActivated, this,
                           [] { vx::os::openUrl(QUrl(vx::shell::helpForumAddress())); });

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("ButtonOK"));
    ok_->setDefault(true);
    vx::ui::connectGuarded(ok_, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });

    // Equal side columns keep the OK button centred at every width.
    auto* bottom = new QGridLayout;
    bottom->addWidget(wiki, 0, 0, Qt::AlignLeft);
    bottom->addWidget(ok_, 0, 1, Qt::AlignHCenter);
    bottom->addWidget(forum, 0, 2, Qt::AlignRight);
    bottom->setColumnStretch(0, 1);
    bottom->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(bottom);

    resize(560, 480);
    setMinimumSize(560, 480);
}

int TDlgGlobalHilfe::firstVisibleLine() const {
    return text_->cursorForPosition(QPoint(0, 0)).block().blockNumber();
}

void TDlgGlobalHilfe::scrollToLine(int line) {
    const QTextBlock block = text_->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    text_->setTextCursor(cursor);
    const int y = int(text_->document()->documentLayout()->blockBoundingRect(block).top());
    text_->verticalScrollBar()->setValue(y);
}

void TDlgGlobalHilfe::formShow() {
    if (rememberedLine() >= 0)
        scrollToLine(rememberedLine());
}

void TDlgGlobalHilfe::formClose() {
    rememberedLine() = firstVisibleLine();
}

bool TDlgGlobalHilfe::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F1 &&
        (event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::ControlModifier)) {
        // The help window has no code of its own: the page is that of the window underneath.
        vx::shell::OnlineHilfeAufrufen();
        return true;
    }
    return false;
}

void GlobalHilfe(QWidget* parent) {
    TDlgGlobalHilfe dlg(parent);
    vx::ui::runModal(dlg);
}
