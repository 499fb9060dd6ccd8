#include "worktime/DruckWerte.h"

#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

TEST(DruckWerte, NamesAreMatchedAfterTheirMarkAndMinutesPrintAsTheTimeSheetShowsThem) {
    vx::test::ScriptedDialogs dialogs;
    DruckWerte w;
    w.texte.insert(QStringLiteral("KOMMT"), QStringLiteral("5:30:00"));
    w.abrDatum = QDate(2024, 4, 30);
    w.ustBez = 14 * 60 + 13;
    w.gzAbr = 0;
    w.ustAbr = -90;
    w.ustOhne = 0;
    w.ustMit = 30;
    w.ustProzent = 25;
    w.gzBez = 100;
    w.urlaub = 30;
    w.urlaubRest = 24.5;
    const struct {
        const char* name;
        const char* text;
    } faelle[] = {
        {"@kommt", "5:30:00"},       {"#KoMmT", "5:30:00"}, {"@GEHT", ""},
        {"@ABRDATUM", "30.04.2024"}, {"@USTBEZ", "14:13"},  {"@USTOHNE", ""},
        {"@GZABR", "0:00"},          {"@USTABR", "-1:30"},  {"@BEZGESAMT", "15:53"},
        {"@USTPROZENT", "25"},       {"@URLAUB", "30"},     {"@URLAUBREST", "24,5"},
        {"@URLAUBGENOMMEN", "0"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(w.GetDruckVariable(QString::fromLatin1(f.name)), QString::fromUtf8(f.text))
            << f.name;
    w.ustMit = 0;
    EXPECT_EQ(w.GetDruckVariable(QStringLiteral("@USTPROZENT")), QString());
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Arbeitszeit-Variable \"#xyz\" nicht gefunden!"));
    EXPECT_EQ(w.GetDruckVariable(QStringLiteral("#xyz")), QString());
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace vx::worktime::test
