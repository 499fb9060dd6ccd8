#include "documents/forms/ScannerFilter.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

using vx::documents::ScannerEingabe;
using vx::documents::ScannerFilter;

vx::shell::ScanSettings rahmen() {
    vx::shell::ScanSettings s;
    s.header = QStringLiteral("@@");
    s.terminator = QStringLiteral("\r");
    return s;
}

void tippen(QLineEdit& edit, const QString& keys) {
    for (QChar c : keys) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(&edit, Qt::Key_Return);
        else
            QTest::keyClicks(&edit, QString(c));
    }
}

// A scan begun in one field and finished in another is one scan; only the code characters the
// field accepts reach it.
TEST(ScannerFilter, AScanSpreadOverTwoEditsIsRecognisedOnce) {
    ScannerEingabe scanner;
    ScannerFilter filter(scanner, rahmen);
    QLineEdit erstes, zweites;
    filter.watch(&erstes, QLatin1Char(' '));
    filter.watch(&zweites, QLatin1Char(' '));
    QSignalSpy spy(&filter, &ScannerFilter::gescannt);
    tippen(erstes, QStringLiteral("@@12"));
    tippen(zweites, QStringLiteral("3\r"));
    EXPECT_EQ(erstes.text(), QStringLiteral("12"));
    EXPECT_EQ(zweites.text(), QStringLiteral("3"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QObject*>(), &zweites);
    EXPECT_FALSE(spy.at(0).at(1).toBool());
    EXPECT_EQ(spy.at(0).at(2).toString(), QStringLiteral("123"));
}

TEST(ScannerFilter, AFieldForArticleNumbersKeepsOtherCodesOut) {
    ScannerEingabe scanner;
    ScannerFilter filter(scanner, rahmen);
    QLineEdit artikel;
    filter.watch(&artikel, QLatin1Char('2'));
    QSignalSpy spy(&filter, &ScannerFilter::gescannt);
    tippen(artikel, QStringLiteral("@@#345\r"));
    EXPECT_TRUE(artikel.text().isEmpty());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    tippen(artikel, QStringLiteral("@@#278\rx"));
    EXPECT_EQ(artikel.text(), QStringLiteral("78x"));
    EXPECT_EQ(spy.count(), 2);
}

// A run after the prefix longer than any scan, typed into an edit or a memo: each ends with
// exactly what was typed, and a scan after it is read.
TEST(ScannerFilter, ARunLongerThanAnyScanEndsInTheFieldAsTyped) {
    ScannerEingabe scanner;
    ScannerFilter filter(scanner, rahmen);
    QLineEdit edit;
    QPlainTextEdit memo;
    filter.watch(&edit, QLatin1Char(' '));
    filter.watch(&memo, QLatin1Char(' '));
    QSignalSpy spy(&filter, &ScannerFilter::gescannt);
    QString run = QStringLiteral("ab@@#2");
    for (int i = 0; i < 250; ++i)
        run += QChar(u'a' + i % 26);
    QTest::keyClicks(&edit, run);
    EXPECT_EQ(edit.text(), run);
    QTest::keyClicks(&memo, run);
    EXPECT_EQ(memo.toPlainText(), run);
    EXPECT_EQ(spy.count(), 0);
    tippen(edit, QStringLiteral("@@12\r"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(edit.text(), run + QStringLiteral("12"));
}

// Keys with the time they were typed: a pause longer than a scanner makes gives the keys held
// back to the field, where they were typed.
TEST(ScannerFilter, KeysTypedByHandAfterThePrefixReachTheField) {
    ScannerEingabe scanner;
    ScannerFilter filter(scanner, rahmen);
    QLineEdit edit;
    filter.watch(&edit, QLatin1Char(' '));
    QSignalSpy spy(&filter, &ScannerFilter::gescannt);
    ulong zeit = 5000;
    for (QChar c : QStringLiteral("x@@1y")) {
        zeit += c == u'y' ? 400 : 5;
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        e.setTimestamp(zeit);
        QCoreApplication::sendEvent(&edit, &e);
    }
    EXPECT_EQ(edit.text(), QStringLiteral("x@@1y"));
    EXPECT_EQ(spy.count(), 0);
}

}  // namespace
