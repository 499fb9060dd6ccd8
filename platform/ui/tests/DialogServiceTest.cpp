#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::ui;

namespace {

// Records the last request and answers with a fixed result.
class RecordingDialogs final : public DialogService {
public:
    DialogResult answer = DialogResult::Yes;
    MessageRequest last;
    int count = 0;
    DialogResult message(const MessageRequest& r) override {
        last = r;
        ++count;
        return answer;
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const FileRequest&) override { return {}; }
};

}  // namespace

TEST(DialogService, StandardCaptionsBeginWithABlank) {
    EXPECT_EQ(standardCaption(MessageKind::Error), " Fehler");
    EXPECT_EQ(standardCaption(MessageKind::Information), " Information");
    EXPECT_EQ(standardCaption(MessageKind::Confirmation), " Bestätigung");
    EXPECT_EQ(standardCaption(MessageKind::Warning), " Warnung");
}

TEST(DialogService, ShorthandsAskWithTheirButtonSets) {
    RecordingDialogs rec;
    DialogService* before = installDialogService(&rec);

    struct Case {
        std::function<void()> call;
        MessageKind kind;
        QList<DialogResult> buttons;
        DialogResult def;
    };
    using R = DialogResult;
    const std::vector<Case> cases = {
        {[] { showError("e"); }, MessageKind::Error, {R::Ok}, R::Ok},
        {[] { showInformation("i"); }, MessageKind::Information, {R::Ok}, R::Ok},
        {[] { askYesNo("q", R::No); }, MessageKind::Confirmation, {R::Yes, R::No}, R::No},
        {[] { askYesNoCancel("q"); },
         MessageKind::Confirmation,
         {R::Yes, R::No, R::Cancel},
         R::Yes},
        {[] { askYesNoCancelYesToAll("q", R::Cancel); },
         MessageKind::Confirmation,
         {R::Yes, R::No, R::Cancel, R::YesToAll},
         R::Cancel},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].call();
        EXPECT_EQ(rec.last.kind, cases[i].kind) << i;
        EXPECT_EQ(rec.last.buttons, cases[i].buttons) << i;
        EXPECT_EQ(effectiveDefault(rec.last), cases[i].def) << i;
    }
    rec.answer = DialogResult::No;
    EXPECT_FALSE(askYesNo("q"));
    rec.answer = DialogResult::Yes;
    EXPECT_TRUE(askYesNo("q"));
    EXPECT_EQ(installDialogService(before), &rec);
}

TEST(DialogService, DefaultFallsBackToTheFirstButton) {
    MessageRequest r;
    EXPECT_EQ(effectiveButtons(r), QList<DialogResult>{DialogResult::Ok});
    EXPECT_EQ(effectiveDefault(r), DialogResult::Ok);
    r.buttons = {DialogResult::Yes, DialogResult::No};
    r.defaultButton = DialogResult::Cancel;  // not among the buttons
    EXPECT_EQ(effectiveDefault(r), DialogResult::Yes);
}

TEST(DialogService, StandInWithoutInstalledServiceTakesTheDefault) {
    DialogService* before = installDialogService(nullptr);
    EXPECT_FALSE(askYesNo("Wirklich?", DialogResult::No));
    EXPECT_EQ(askYesNoCancel("Speichern?", DialogResult::Cancel), DialogResult::Cancel);
    installDialogService(before);
}

TEST(DialogService, TimedBoxesAskLikeBoxesAndChoosersCanBeScripted) {
    RecordingDialogs rec;
    DialogService* before = installDialogService(&rec);
    MessageRequest r;
    r.kind = MessageKind::Error;
    r.text = "Kein Drucker";
    dialogs().timedMessage(r, 2000);
    EXPECT_EQ(rec.count, 1);
    EXPECT_EQ(rec.last.text, "Kein Drucker");
    // a service without choosers answers Cancel
    EXPECT_FALSE(dialogs().chooseFont(QFont(), "Schrift"));
    EXPECT_FALSE(dialogs().chooseColor(Qt::red, "Farbe"));
    installDialogService(before);

    vx::test::ScriptedDialogs scripted;
    QFont courier("DejaVu Sans Mono", 10);
    scripted.expectFont(courier).expectColor(QColor(Qt::blue)).expectColor(std::nullopt);
    EXPECT_EQ(dialogs().chooseFont(QFont(), "Editor-Schrift"), courier);
    EXPECT_EQ(dialogs().chooseColor(Qt::red, "Farbe"), QColor(Qt::blue));
    EXPECT_FALSE(dialogs().chooseColor(Qt::red, "Farbe"));
    EXPECT_EQ(scripted.transcript().at(0).caption, "Editor-Schrift");
}

// Boxes that only tell wait for the end of the scope, in their order; questions are asked at
// once, and the service before is back afterwards.
TEST(DialogService, TellingBoxesWaitForTheEndOfTheScopeQuestionsDoNot) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Confirmation, "Weiter?", DialogResult::No)
        .expect(MessageKind::Warning, "Artikel gesperrt")
        .expect(MessageKind::Error, "Artikel fehlt");
    {
        vx::ui::MessagesAfterwards spaeter;
        showWarning("Artikel gesperrt");
        EXPECT_TRUE(scripted.transcript().empty());
        EXPECT_FALSE(askYesNo("Weiter?"));
        EXPECT_EQ(scripted.transcript().size(), 1);
        showError("Artikel fehlt");
    }
    scripted.verifyAllUsed();
    EXPECT_EQ(&dialogs(), &scripted);
}
